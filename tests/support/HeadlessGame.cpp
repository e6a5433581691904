#include "support/HeadlessGame.hpp"

#include "state/StatesManager.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela::test {

HeadlessGame::HeadlessGame(HeadlessPlatform::Options options, std::string startState)
    : platform(options), stage(std::make_shared<Stage>()) {
    Platform::install(&platform);
    StatesManager::instance().clear();
    SoundManager::instance().reset();
    Root::TIME = 0;
    Root::STAGE = stage;
    main = std::make_shared<Main>(std::move(startState));
    stage->addChild(main);
}

HeadlessGame::~HeadlessGame() {
    stage->removeChild(main);
    main.reset();
    StatesManager::instance().clear();
    Root::STAGE.reset();
    Platform::install(nullptr);
}

InstalledPlatform::InstalledPlatform(HeadlessPlatform::Options options) : platform(options) {
    Platform::install(&platform);
}

InstalledPlatform::~InstalledPlatform() { Platform::install(nullptr); }

}  // namespace tivela::test
