#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "components/ChestOpenerComponent.hpp"
#include "components/ContinueComponent.hpp"
#include "components/PauseComponent.hpp"
#include "components/ShopComponent.hpp"
#include "components/StartBoostComponent.hpp"
#include "display/MovieClip.hpp"
#include "game/managers/ChestManager.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "platform/InputEvent.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/EndStat.hpp"
#include "state/list/MenuStat.hpp"
#include "support/RunningGame.hpp"
#include "tools/Button.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;

const fs::path FIXTURES = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles";
constexpr const char* PLAYER = R"({"coins": 10, "seed": 1, "level": 3, "tutorial": {"dico": {"trust": 1}}})";

// The "player" entry of a fixture's profile.
std::string fixture(const char* name) {
    std::ifstream in(FIXTURES / name / "player.json");
    return nlohmann::json::parse(in)["player"].dump();
}

// Up to `frames` frames until `reached` holds; whether it did.
bool until(test::RunningGame& game, int frames, const std::function<bool()>& reached) {
    for (int i = 0; i < frames && !reached(); ++i) game.frames(1);
    return reached();
}

// The end screens of a run of `distance` metres, as the run's end leaves them.
void endRun(int distance) {
    RunStats::clear();
    RunStats::begin();
    RunStats::end(RunStats::LOST, distance);
    RunParam::distance = distance;
    StatesManager::instance().setState(EStates::END);
}

// The end screens' "next" tapped once it has come in.
bool tapNext(test::RunningGame& game) {
    const auto shown = [] {
        const EndStat* end = EndStat::current();
        const auto& clip = end && end->nextButton() ? end->nextButton()->clip() : nullptr;
        return clip && clip->alpha() == 1 && !Tween::isTweenOf(clip);
    };
    if (!until(game, 600, shown)) return false;
    game.tap(EndStat::current()->nextButton()->clip());
    return true;
}

struct ExitCase {
    const char* screen;
    std::string profile;
    // Brings the game to the screen; false if it never opened.
    std::function<bool(test::RunningGame&)> open;
};

// The game brought to a screen, then ended as the program ends it: the
// session goes, the platform is put away, and the program's exit destroys
// whatever is left game-wide. Exits 0 when that went cleanly, 3 when the
// screen never opened.
[[noreturn]] void closeOn(const ExitCase& c) {
    test::RunningGame game(c.profile);
    if (!c.open(game)) {
        std::fprintf(stderr, "the %s screen never opened\n", c.screen);
        std::exit(3);
    }
    game.game->session.reset();
    Platform::install(nullptr);
    std::exit(0);
}

// Screens that hold tweens, listeners or the screens of their states when the
// player closes the game on them.
TEST(GameExit, ClosedOnAScreenThatHoldsTweensOrListenersTheProgramEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ExitCase cases[] = {
        {"egg opener", PLAYER,
         [](test::RunningGame& game) {
             ChestManager::instance().list().push_back({ChestManager::SILVER, ChestManager::COIN, 60, {}, false});
             endRun(0);
             return tapNext(game) &&
                    until(game, 60, [] { return EndStat::current() && EndStat::current()->chestOpener().shown(); });
         }},
        {"level-up", fixture("level-4"),
         [](test::RunningGame& game) {
             endRun(60);
             return tapNext(game) &&
                    until(game, 300, [] { return EndStat::current() && EndStat::current()->levelUp().shown(); });
         }},
        {"shop", PLAYER,
         [](test::RunningGame& game) {
             const auto button = until(game, 600, [] { return MenuStat::playTakesInput(); })
                                     ? MenuLayer::clip()->getChildByName(MenuStat::SHOP_BUTTON)
                                     : nullptr;
             game.tap(button);
             return until(game, 120, [] { return ShopComponent::instance != nullptr; });
         }},
        {"start boost", fixture("boost-seeds"),
         [](test::RunningGame& game) {
             game.startRun();
             return StartBoostComponent::shown();
         }},
        {"pause", PLAYER,
         [](test::RunningGame& game) {
             if (!game.startRun()) return false;
             game.key(InputEvent::KEY_P);
             return game.onStage(PauseComponent::NAME) != nullptr;
         }},
        {"continue", PLAYER,
         [](test::RunningGame& game) {
             return game.startRun() && game.fall() &&
                    until(game, 120, [&game] { return game.onStage(ContinueComponent::NAME) != nullptr; });
         }},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EXIT(closeOn(c), ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace tivela
