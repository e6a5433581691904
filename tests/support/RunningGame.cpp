/*
 * Plays the whole game headless, as a player would at the screen. The constructor lays the files
 * in the folder, makes the game on it and runs the frame that brings up the menu; startRun then
 * presses through to a run, and fall waits for the hero to drop. Time moves in the frames these
 * calls run, and queued input waits for the next one. The profile is read back from the disk, not
 * from the game's memory.
 */
#include "support/RunningGame.hpp"

#include <fstream>

#include "display/DisplayObjectContainer.hpp"
#include "display/Stage.hpp"
#include "game/Hero.hpp"
#include "game/managers/RockManager.hpp"
#include "models/RunStats.hpp"
#include "platform/InputEvent.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "components/ShopComponent.hpp"
#include "state/list/MenuStat.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela::test {

namespace {

// A sixtieth of a second rounded up; the limits below come to about 10, 15 and 61 seconds of game
// time.
constexpr int FRAME_MS = 17;
constexpr int MENU_FRAMES = 600;      // for the menu to take the press
constexpr int ENTRANCE_FRAMES = 900;  // for the entrance to hand over to the run
constexpr int FALL_FRAMES = 3600;     // for a run left alone to fall below the world

}  // namespace

RunningGame::RunningGame(const std::string& profile, const std::string& services) {
    // The temporary stream closes with this statement, so the record is on disk before the game is
    // made. A profile of {"a": 1} is written as {"player": {"a": 1}}.
    if (!profile.empty()) std::ofstream(folder.path() / "player.json") << R"({"player": )" << profile << "}";
    if (!services.empty()) writeServiceSettings(folder.path(), services);
    HeadlessPlatform::Options options;
    options.profileDir = folder.path();
    game = std::make_unique<HeadlessGame>(options);
    RunStats::clear();
    game->frame(FRAME_MS);  // initialisation: the menu
}

RunningGame::~RunningGame() {
    // RunStats outlives the game object, so it is cleared once the game is gone.
    game.reset();
    RunStats::clear();
}

bool RunningGame::startRun() {
    for (int i = 0; i < MENU_FRAMES && state() == EStates::MENU; ++i) {
        // A guided visit may have taken the menu up to the shop: back down first.
        const auto& layer = MenuLayer::clip();
        const bool up = MenuLayer::up();
        const auto button =
            layer ? layer->getChildByName(up ? ShopComponent::BACK_BUTTON : MenuStat::PLAY_BUTTON) : nullptr;
        // Until the button is unlocked, at rest and opaque, the loop only runs frames. A press on
        // back goes round again for the play button.
        if (button && Root::lockCount() == 0 && !Tween::isTweenOf(button) && button->alpha() == 1) {
            tap(button);
            if (!up) break;
            continue;
        }
        frames(1);
    }
    for (int i = 0; i < ENTRANCE_FRAMES && state() != EStates::INGAME; ++i) frames(1);
    return state() == EStates::INGAME;
}

void RunningGame::frames(int count) { game->frames(count, FRAME_MS); }

void RunningGame::key(std::int32_t code) {
    for (InputEvent::Type type : {InputEvent::Type::KEY_DOWN, InputEvent::Type::KEY_UP}) {
        InputEvent e;
        e.type = type;
        e.key = code;
        game->platform.queueInput(e);
    }
    frames(1);
}

void RunningGame::tap(const std::shared_ptr<DisplayObject>& object) {
    if (object) game->tap(*object, FRAME_MS);
}

bool RunningGame::fall() {
    // Untouched, he runs off the end of a rock sooner or later.
    for (int i = 0; i < FALL_FRAMES && state() == EStates::INGAME; ++i) {
        if (Hero::instance().isAlmostDead()) return true;
        frames(1);
    }
    return false;
}

std::shared_ptr<DisplayObject> RunningGame::onStage(std::string_view name) const {
    return game->stage->getChildByName(name);
}

std::shared_ptr<DisplayObject> RunningGame::part(const std::shared_ptr<DisplayObject>& object,
                                                 std::string_view name) {
    const DisplayObjectContainer* container = object ? object->asContainer() : nullptr;
    if (!container) return nullptr;
    // Direct children are matched before anything deeper, then each child's subtree in order;
    // `object` itself is never matched.
    if (auto found = container->getChildByName(name)) return found;
    for (int i = 0; i < container->numChildren(); ++i)
        if (auto found = part(container->getChildAt(i), name)) return found;
    return nullptr;
}

nlohmann::json RunningGame::saved() const {
    std::ifstream file(folder.path() / "player.json");
    // With exceptions off, a missing or broken file gives a discarded value, which ends as a null
    // json below.
    const nlohmann::json record = nlohmann::json::parse(file, nullptr, false);
    return record.is_object() && record.contains("player") ? record["player"] : nlohmann::json();
}

std::string_view RunningGame::state() const { return StatesManager::instance().state(); }

}  // namespace tivela::test
