#include "support/HeadlessGame.hpp"

#include <fstream>
#include <stdexcept>

#include "models/Player.hpp"
#include "tools/DebugParam.hpp"
#include "tools/GAnalytics.hpp"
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

void writeServiceSettings(const std::filesystem::path& folder, const std::string& json) {
    std::ofstream(folder / ServiceSettings::FILE_NAME) << json;
}

InstalledPlatform::InstalledPlatform(HeadlessPlatform::Options options, const std::string& settings)
    : platform(options) {
    Platform::install(&platform);
    const std::filesystem::path folder = platform.store().folder();
    if (!settings.empty()) writeServiceSettings(folder, settings);
    std::string error;
    std::optional<ServiceSettings> loaded =
        ServiceSettings::load(std::filesystem::path(TIVELA_ASSET_DIR) / "data" / ServiceSettings::FILE_NAME,
                              folder / ServiceSettings::FILE_NAME, error);
    if (!loaded) throw std::runtime_error(error);
    services = std::make_unique<LocalServices>(std::move(*loaded), platform, nullptr, DebugParam::version);
    platform.setServices(services.get());
}

InstalledPlatform::~InstalledPlatform() {
    GAnalytics::close();
    platform.setServices(nullptr);
    services.reset();
    Platform::install(nullptr);
}

}  // namespace tivela::test
