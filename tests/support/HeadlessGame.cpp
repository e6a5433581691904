/*
 * Sets up and takes down what tests run on: a whole game session moved by frames, or only a
 * platform with its local services. Both install their own platform as the current one for the
 * process and uninstall it at the end, so two of them must not be alive at once. Input is queued
 * as events, which the next frame takes in.
 */
#include "support/HeadlessGame.hpp"

#include <fstream>
#include <stdexcept>

#include "display/Stage.hpp"
#include "models/Player.hpp"
#include "models/PurchaseLog.hpp"
#include "models/ScreenLog.hpp"
#include "platform/InputEvent.hpp"
#include "tools/DebugParam.hpp"
#include "tools/GAnalytics.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/EndStat.hpp"
#include "display/MovieClip.hpp"
#include "tools/Button.hpp"
#include "tools/Tween.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela::test {

void freshGameState() {
    StatesManager::instance().clear();
    ScreenLog::clear();
    PurchaseLog::clear();
    SoundManager::instance().reset();
    Player::reset();
}

HeadlessGame::HeadlessGame(HeadlessPlatform::Options options, std::string startState) : platform(options) {
    // Comes first, so that whatever the resets and the session ask of the current platform is
    // answered by this one.
    Platform::install(&platform);
    freshGameState();
    Root::TIME = 0;
    session = std::make_unique<GameSession>(options.width, options.height, std::move(startState));
    session->endFirstFrame();
    // Both pointers are borrowed from the session and end with it.
    stage = &session->stage();
    main = &session->main();
}

HeadlessGame::~HeadlessGame() {
    // A game left on the menu (its layer, the upper screen, a guided visit's lock) leaves the next one free.
    if (MenuLayer::up()) MenuLayer::goDown();
    while (Root::lockCount() > 0) Root::unlockScreen();
    MenuLayer::destroy();
    // The session goes while its platform is still installed, as its parts may still ask for the
    // current one when they are destroyed.
    session.reset();
    Platform::install(nullptr);
}

void HeadlessGame::tap(const DisplayObject& object, int ms) {
    const Rectangle box = object.getBounds(stage);
    tapAt(box.x + box.width / 2, box.y + box.height / 2, ms);
}

void HeadlessGame::passEndScreens(int maxFrames, int ms) {
    // The button is looked up anew on each pass, since a tap may bring another screen. Either
    // branch moves exactly one frame, so `maxFrames` bounds the frames as well as the passes.
    for (int i = 0; i < maxFrames && StatesManager::instance().state() == EStates::END; ++i) {
        const EndStat* end = EndStat::current();
        const auto& next = end ? end->nextButton() : nullptr;
        const auto& clip = next ? next->clip() : nullptr;
        // The button is ready when it is opaque, no tween runs on it and the screen is unlocked;
        // until then a frame passes without a tap.
        if (clip && clip->alpha() == 1 && !Tween::isTweenOf(clip) && Root::lockCount() == 0) tap(*clip, ms);
        else frame(ms);
    }
}

void HeadlessGame::tapAt(double x, double y, int ms) {
    constexpr std::int32_t FINGER = 1;
    platform.queueInput(InputEvent{InputEvent::Type::TOUCH_BEGIN, FINGER, x, y});
    platform.queueInput(InputEvent{InputEvent::Type::TOUCH_END, FINGER, x, y});
    frame(ms);
}

std::unique_ptr<HeadlessGame> settledMenu(const std::filesystem::path& profile, int frames, int ms) {
    HeadlessPlatform::Options options;
    options.profileDir = profile;
    auto game = std::make_unique<HeadlessGame>(options);
    game->frames(frames, ms);
    return game;
}

void writeServiceSettings(const std::filesystem::path& folder, const std::string& json) {
    // The unnamed stream closes at once, so the file is complete for a load that follows directly.
    std::ofstream(folder / ServiceSettings::FILE_NAME) << json;
}

InstalledPlatform::InstalledPlatform(HeadlessPlatform::Options options, const std::string& settings)
    : platform(options) {
    Platform::install(&platform);
    const std::filesystem::path folder = platform.store().folder();
    // Must precede the load below, which reads this file over the game's own settings.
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
    // Taken down in this order so that analytics closes while the services still exist, and the
    // platform lets go of its plain pointer before they are destroyed.
    GAnalytics::close();
    platform.setServices(nullptr);
    services.reset();
    Platform::install(nullptr);
}

}  // namespace tivela::test
