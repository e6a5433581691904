#include "support/HeadlessGame.hpp"

#include "models/Player.hpp"
#include "state/StatesManager.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela::test {

void freshGameState() {
    StatesManager::instance().clear();
    SoundManager::instance().reset();
    Player::reset();
}

HeadlessGame::HeadlessGame(HeadlessPlatform::Options options, std::string startState) : platform(options) {
    Platform::install(&platform);
    freshGameState();
    Root::TIME = 0;
    session = std::make_unique<GameSession>(options.width, options.height, std::move(startState));
    session->endFirstFrame();
    stage = &session->stage();
    main = &session->main();
}

HeadlessGame::~HeadlessGame() {
    session.reset();
    StatesManager::instance().clear();
    Platform::install(nullptr);
}

InstalledPlatform::InstalledPlatform(HeadlessPlatform::Options options) : platform(options) {
    Platform::install(&platform);
}

InstalledPlatform::~InstalledPlatform() { Platform::install(nullptr); }

}  // namespace tivela::test
