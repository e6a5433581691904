/*
 * Drives a headless game in hand-counted 10 ms frames to check what entering the menu state sets
 * up, how a press on play leads into the run, and how a return to the menu leads a player into the
 * shop. The tests move between states through StatesManager and read the outcome from singletons
 * and static data such as RunParam, ScreenLog and MissionManager. Because that data is shared by
 * the whole process, the fixture swaps in a fake shop before a game starts and puts the hooks back
 * after the game is gone. Delays are measured by counting frames until a condition holds.
 */
#include "state/list/MenuStat.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ProfileCopy.hpp"
#include "display/MovieClip.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "enums/EEvent.hpp"
#include "game/Hero.hpp"
#include "game/MissionManager.hpp"
#include "game/Tutorial.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/RunParam.hpp"
#include "models/ScreenLog.hpp"
#include "models/ShopInfo.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "state/list/MenuHooks.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Button.hpp"
#include "tools/EventManager.hpp"
#include "tools/GameCamera.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

namespace fs = std::filesystem;
using test::HeadlessGame;
using M = MissionList;

constexpr int FRAME_MS = 10;
constexpr int MAX_FRAMES = 2000;  // far more than the entrance takes
const fs::path FIXTURES = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles";

std::string_view state() { return StatesManager::instance().state(); }

// An empty optional compares unequal to a plain string, so a silent channel fails a check instead
// of throwing.
std::optional<std::string> music() { return SoundManager::instance().channelSound(SoundManager::MUSIC_CHANNEL); }

// Also null when there is no layer at all, so callers test the result before using it.
std::shared_ptr<DisplayObject> onLayer(std::string_view name) {
    const auto& layer = MenuLayer::clip();
    return layer ? layer->getChildByName(name) : nullptr;
}

// The shop as the visits find it: one button per section, in the shop's own list.
class FakeShop : public Object {
public:
    // Static because the factory is a plain function pointer and the click callback captures
    // nothing; neither could carry a per-test object. SetUp empties it.
    static inline std::vector<std::string> clicked;

    FakeShop() {
        ScreenLog::opened("shop");  // as the real shop logs its opening
        for (const char* section : {"plants", "upgrades", "costumes", "animals", "tricks"}) {
            auto clip = std::make_shared<MovieClip>();
            auto label = std::make_shared<TextField>();
            label->setName("label");
            clip->addChild(label);
            auto button = Button::make(clip, "shop");
            button->setText(section);
            button->setParam(section);
            // The argument is the button's own param, so a click records its section name.
            button->setOnClick(Callback::lambda([](const Args& args) { clicked.emplace_back(args[0].text()); }));
        }
    }
    static std::shared_ptr<Object> make() { return std::make_shared<FakeShop>(); }
};

// SetUp starts no game: each test does that itself, since some need another opening state or a
// stored profile.
class MenuStatTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeShop::clicked.clear();
        MenuStat::makeShop = &FakeShop::make;
    }
    void TearDown() override {
        // The game goes first, so it ends with the fake shop still installed, and whatever it logs
        // on the way out is wiped by the clear below.
        game.reset();
        MenuStat::makeShop = savedShop;
        MenuHooks::showStartBoost = nullptr;
        ScreenLog::clear();
    }

    // The game from a copy of a fixture's profile (none: a new player).
    void start(const char* fixture = nullptr) {
        HeadlessPlatform::Options options;
        if (fixture) {
            // Copied once per test, so a second start() finds what the first game saved. Once a
            // copy exists, a different fixture name has no effect.
            if (!copy) copy = std::make_unique<ProfileCopy>(FIXTURES / fixture);
            options.profileDir = copy->folder();
        }
        game.reset();  // one game at a time: the old one's end clears the states
        game = std::make_unique<HeadlessGame>(options);
        game->frame(FRAME_MS);
    }
    // Back to the menu as after a run: the end state saves and returns.
    void backFromRun() {
        // Returns void because the ASSERT macros require it; a failure there leaves this helper,
        // and the calling test carries on.
        StatesManager::instance().setState(EStates::END);
        game->passEndScreens(MAX_FRAMES, FRAME_MS);
        for (int i = 0; i < MAX_FRAMES && state() != EStates::MENU; ++i) game->frame(FRAME_MS);
        ASSERT_EQ(state(), EStates::MENU);
    }
    // The way a player leaves the shop.
    void leaveShop() {
        MenuLayer::goDown();
        // 60 frames are 0.6 s, within which the layer has to be down.
        game->frames(60, FRAME_MS);
        ASSERT_FALSE(MenuLayer::up());
    }
    void pressPlay() {
        const auto button = onLayer(MenuStat::PLAY_BUTTON);
        ASSERT_TRUE(button);
        game->tap(*button, FRAME_MS);
    }
    // Frames until `done`; how many it took (MAX_FRAMES: never).
    template <class Done>
    int framesUntil(Done done) {
        // The condition is tested before the first frame, so one that already holds gives 0. The
        // result times FRAME_MS is the game time that passed.
        int frames = 0;
        while (!done() && frames < MAX_FRAMES) {
            game->frame(FRAME_MS);
            ++frames;
        }
        return frames;
    }

    // Initialised while the fixture is constructed, before SetUp overwrites the pointer, so this
    // holds the real factory.
    std::shared_ptr<Object> (*savedShop)() = MenuStat::makeShop;
    std::unique_ptr<ProfileCopy> copy;
    std::unique_ptr<HeadlessGame> game;
};

// The speed set when the entrance's first grip is shot; the tests use it as a marker for that
// moment.
bool gripSpeed() { return std::abs(RunParam::speed - 13 * Root::SCALE) < 1e-9; }

TEST_F(MenuStatTest, EnteringStartsMissionsAndResetsTheWorld) {
    // Opening in the test state gives a world with rocks and no missions, so the changes checked
    // below must come from entering the menu.
    game = std::make_unique<HeadlessGame>(HeadlessPlatform::Options{}, std::string(EStates::TEST));
    game->frame(FRAME_MS);
    MissionManager& missions = MissionManager::instance();
    ASSERT_EQ(missions.mission(0), nullptr);
    ASSERT_FALSE(RockManager::instance().rocks().empty());  // the playground's opening ground

    StatesManager::instance().setState(EStates::MENU);
    // No frame runs between the state change and these checks, so they see the values exactly as
    // entry left them, before any scrolling.
    const MissionManager::Mission* first = missions.mission(0);
    ASSERT_NE(first, nullptr);
    const double count = first->count.value();
    missions.update(first->type, -1);
    EXPECT_EQ(first->count.value(), count - 1) << "missions count from the menu on";

    EXPECT_TRUE(RockManager::instance().rocks().empty());
    EXPECT_DOUBLE_EQ(RunParam::speed, 15 * Root::SCALE * Root::WIDTH / Root::HEIGHT);
    EXPECT_EQ(RunParam::pixelDistance, 0);
    const auto& target = GameCamera::instance().target();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->x(), 30);
    EXPECT_EQ(target->y(), RockManager::BOUND - Root::HEIGHT / 2.0);
    EXPECT_EQ(music(), "menu");
    for (std::string_view name : {MenuStat::PLAY_BUTTON, MenuStat::SHOP_BUTTON}) EXPECT_TRUE(onLayer(name)) << name;
    // The whole list is compared, so an entry logged twice would fail too.
    EXPECT_EQ(ScreenLog::screens, std::vector<std::string>{"menu"});

    game->frame(FRAME_MS);
    EXPECT_DOUBLE_EQ(target->x(), 30 + 10 * Root::SCALE * Root::TIMELAP_SCALE) << "the world scrolls on";
}

TEST_F(MenuStatTest, PlayRunsTheEntranceIntoTheRun) {
    start();
    ASSERT_TRUE(MenuStat::playTakesInput());
    pressPlay();
    EXPECT_FALSE(MenuStat::playTakesInput()) << "one press, one run";
    EXPECT_EQ(music(), "ingame");
    EXPECT_FALSE(RockManager::instance().rocks().empty()) << "the opening ground is laid";
    EXPECT_EQ(RunParam::distance, 0);
    EventManager::dispatch(EEvent::LAUNCH_GAME, {500});  // no start-boost panel: nobody listens
    EXPECT_EQ(RunParam::distance, 0);
    game->frames(60, FRAME_MS);
    EXPECT_FALSE(MenuLayer::clip()) << "the title has slid away with the layer";

    // Hitting the frame limit means the grip never came, and the timing below would have no
    // starting point.
    ASSERT_LT(framesUntil(gripSpeed), MAX_FRAMES);
    const Hero& hero = Hero::instance();
    EXPECT_EQ(GameCamera::instance().target(), hero.clip()) << "a grip shot makes the camera follow him";
    EXPECT_EQ(state(), EStates::MENU);
    // The first grip is shot 0.5 s after his arrival, the run begins at 2.7 s.
    const int toRun = framesUntil([] { return state() != EStates::MENU; });
    ASSERT_EQ(state(), EStates::INGAME);
    // 2.7 s less 0.5 s leaves 2.2 s, or 220 frames, give or take one.
    EXPECT_NEAR(toRun * FRAME_MS, 2200, FRAME_MS);
    EXPECT_DOUBLE_EQ(RunParam::speed, Player::speed());
    EXPECT_FALSE(hero.isJumping());
}

TEST_F(MenuStatTest, LeavingDuringTheEntranceCancelsItsSteps) {
    start();
    pressPlay();
    ASSERT_LT(framesUntil(gripSpeed), MAX_FRAMES);
    StatesManager::instance().setState(EStates::TEST);
    // Read after the state change, so anything the change itself sets is already included and only
    // late entrance steps could alter it.
    const double speed = RunParam::speed;
    // A copy of the pointer keeps the object alive, so equality later really means the same
    // object.
    const auto target = GameCamera::instance().target();
    // 3 s, against the 2.2 s that remain between the first grip and the run.
    game->frames(300, FRAME_MS);  // past every step the entrance had left
    EXPECT_EQ(state(), EStates::TEST);
    EXPECT_EQ(RunParam::speed, speed);
    EXPECT_EQ(GameCamera::instance().target(), target);
}

// Difficulty 4 starts at 8.6 x SCALE; 2000 m bought runs x 1.56 faster, with no entrance.
TEST_F(MenuStatTest, ABoughtStartDropsTheHeroInFaster) {
    start();
    // Returning true makes the menu hold the run back until LAUNCH_GAME brings the chosen
    // distance.
    MenuHooks::showStartBoost = [] { return true; };  // over the game's own panel
    ASSERT_EQ(Player::difficulty(), 4);
    pressPlay();
    EXPECT_EQ(music(), "menu") << "the run waits for the panel's choice";
    EventManager::dispatch(EEvent::LAUNCH_GAME, {2000});
    // 8.6 x 1.56 = 13.416, so the speed is 13.416 x SCALE, distinct from the 13 x SCALE of a grip.
    EXPECT_NEAR(RunParam::speed, 8.6 * 1.56 * Root::SCALE, 1e-9);
    EXPECT_EQ(RunParam::distance, 2000);
    // One metre is 100 x SCALE pixels, so 2000 m give 200000 x SCALE.
    EXPECT_DOUBLE_EQ(RunParam::pixelDistance, 2000 * 100 * Root::SCALE);
    EXPECT_EQ(music(), "ingame");
    EventManager::dispatch(EEvent::LAUNCH_GAME, {4000});  // heard once
    EXPECT_EQ(RunParam::distance, 2000);

    const int toRun = framesUntil([] { return state() != EStates::MENU; });
    EXPECT_EQ(state(), EStates::INGAME);
    // Half a second is far shorter than the entrance, whose part after the first grip alone takes
    // 2.2 s.
    EXPECT_NEAR(toRun * FRAME_MS, 500, FRAME_MS);
    EXPECT_FALSE(gripSpeed()) << "no entrance for a bought start";
}

// With a plant mission and an upgrade mission waiting, no visit made yet.
TEST_F(MenuStatTest, VisitsGuideOncePerEntryAndOnceInAPlayersLife) {
    start("shop-visits");
    ASSERT_TRUE(MissionManager::instance().hasMission(M::B_PLANT));
    ASSERT_TRUE(MissionManager::instance().hasMission(M::B_UPGRADE));
    EXPECT_TRUE(ScreenLog::visits.empty()) << "the first menu after launch guides nowhere";
    EXPECT_EQ(Root::lockCount(), 0);

    backFromRun();
    ASSERT_EQ(ScreenLog::visits.size(), 1u);
    EXPECT_EQ(ScreenLog::visits[0].section, "plants");
    EXPECT_EQ(ScreenLog::visits[0].hint, "plants");
    // Checked before the shop is even up: the visit is marked as used when it begins, not when it
    // ends.
    EXPECT_FALSE(Tutorial::isValid("gotoplantsplants"));
    EXPECT_EQ(Root::lockCount(), 1) << "input waits for the visit";
    EXPECT_NEAR(framesUntil([] { return MenuLayer::up(); }) * FRAME_MS, 500, FRAME_MS);
    EXPECT_EQ(ScreenLog::screens.back(), "shop");
    EXPECT_NEAR(framesUntil([] { return !FakeShop::clicked.empty(); }) * FRAME_MS, 1000, FRAME_MS);
    EXPECT_EQ(FakeShop::clicked, std::vector<std::string>{"plants"});
    // The hint shows at 2.2 s (with a lock of its own while it comes in); the visit's lock goes at 2.3 s.
    game->frames(75, FRAME_MS);
    const int held = Root::lockCount();
    // Waits for a drop rather than a fixed count, because the hint's lock may be held at the same
    // time. 2.3 less 2.25 s leaves 5 frames.
    EXPECT_NEAR(framesUntil([held] { return Root::lockCount() < held; }) * FRAME_MS, 50, FRAME_MS);
    game->frames(300, FRAME_MS);
    leaveShop();

    // The plant visit is used up, so the waiting upgrade mission now gets its turn.
    backFromRun();
    ASSERT_EQ(ScreenLog::visits.size(), 2u);
    EXPECT_EQ(ScreenLog::visits[1].section, "upgrades");
    EXPECT_EQ(ScreenLog::visits[1].hint, "upgrades");
    game->frames(300, FRAME_MS);
    leaveShop();
    backFromRun();
    EXPECT_EQ(ScreenLog::visits.size(), 2u) << "each visit once";

    // The flags went with the last save: a new launch guides nowhere either.
    ScreenLog::clear();
    // Reuses the same profile copy, flags included; a fresh copy of the fixture would guide the
    // player again.
    start("shop-visits");
    backFromRun();
    EXPECT_TRUE(ScreenLog::visits.empty());
}

TEST_F(MenuStatTest, MissionsNothingCanAdvanceAreCompletedOnReturn) {
    start("shop-visits");
    for (ShopItem& item : ShopInfo::DATA.items()) {
        const auto& upgrades = *ShopInfo::DATA.section("upgrades");
        // Items sit in one list and a section holds just their keys, so upgrades are picked out by
        // key.
        if (std::find(upgrades.begin(), upgrades.end(), item.key) != upgrades.end()) item.level = item.levelMax;
    }
    MissionManager& missions = MissionManager::instance();
    const int slot = missions.getMissionIndex(M::B_UPGRADE);
    ASSERT_FALSE(missions.isMissionComplete(slot));
    // A detour through the test state makes the next line a new entry, which is when the menu
    // looks at the missions.
    StatesManager::instance().setState(EStates::TEST);
    StatesManager::instance().setState(EStates::MENU);
    EXPECT_TRUE(missions.isMissionComplete(slot)) << "every upgrade is at its highest level";
}

TEST_F(MenuStatTest, TheCheapCostumeJoinsOnceACostumeMissionIsReached) {
    start();
    const auto cheapCount = [] {
        const auto& costumes = *ShopInfo::DATA.section("costumes");
        // Counting, rather than finding, also exposes a duplicate.
        return std::count(costumes.begin(), costumes.end(), "cheap");
    };
    StatesManager::instance().setState(EStates::TEST);
    StatesManager::instance().setState(EStates::MENU);
    EXPECT_EQ(cheapCount(), 0) << "no costume mission yet";

    // A costume mission awarded once: the list holds "cheap" from then on, once.
    const nlohmann::ordered_json awarded = nlohmann::ordered_json::parse(R"([{"id": "035", "complete": true, "deleted": true}])");
    MissionManager::instance().loadMission(&awarded);
    ASSERT_TRUE(MissionManager::instance().finished(M::B_COSTUME));
    // The first entry adds the costume at the front; the second must find it there and leave the
    // count at 1.
    for (int entry = 0; entry < 2; ++entry) {
        StatesManager::instance().setState(EStates::TEST);
        StatesManager::instance().setState(EStates::MENU);
        EXPECT_EQ(cheapCount(), 1);
        EXPECT_EQ(ShopInfo::DATA.section("costumes")->front(), "cheap");
    }
}

}  // namespace
}  // namespace tivela
