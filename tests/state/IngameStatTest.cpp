#include "state/list/IngameStat.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Callback.hpp"
#include "components/PauseComponent.hpp"
#include "display/MovieClip.hpp"
#include "display/Stage.hpp"
#include "enums/EEvent.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/Tricks.hpp"
#include "game/Tutorial.hpp"
#include "game/Particle.hpp"
#include "game/MissionManager.hpp"
#include "game/managers/RockManager.hpp"
#include "models/MissionList.hpp"
#include "models/Player.hpp"
#include "models/ShopInfo.hpp"
#include "models/RunParam.hpp"
#include "models/RunStats.hpp"
#include "platform/InputEvent.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Animation.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/DebugParam.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

using Type = InputEvent::Type;

constexpr int TICK_MS = 25;  // one base step: TIMELAP_SCALE 1
constexpr double LOW = 0.6;  // of the screen height: below the top fifth
constexpr int LEFT_FINGER = 1;
constexpr int RIGHT_FINGER = 2;

std::string_view state() { return StatesManager::instance().state(); }

Hero& hero() { return Hero::instance(); }

// The bus events of the pause screen, counted.
struct PauseNotices {
    int pauses = 0;
    int unpauses = 0;
    void onPause() { ++pauses; }
    void onUnpause() { ++unpauses; }
};

class IngameStatTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<test::HeadlessGame>(HeadlessPlatform::Options{}, std::string(EStates::TEST));
        game->frame(TICK_MS);  // the game's modules are set up at its first tick
        RunStats::clear();
        GAnalytics::clearJournal();
    }
    void TearDown() override {
        game.reset();
        DebugParam::keyboardControls = true;
        RunStats::clear();
    }

    // What the menu's play control leaves for a run: missions counting, the
    // opening ground, the hero coming in, the player's start speed.
    void beginRun() {
        MissionManager::instance().start();
        RockManager& rocks = RockManager::instance();
        rocks.reset();
        GameCamera::instance().reset();
        rocks.initMenu();
        RunParam::pixelDistance = 0;
        RunParam::distance = 0;
        RunParam::speed = Player::speed();
        hero().init();
        StatesManager::instance().setState(EStates::INGAME);
    }
    // Far enough that the first metres' hold no longer keeps him over the ground.
    static void pastTheStart() {
        RunParam::distance = 1000;
        RunParam::pixelDistance = RunParam::distance * 100 * Root::SCALE;
    }

    void input(Type type, int id, double xPart, double yPart) {
        game->platform.queueInput(InputEvent{type, id, xPart * Root::WIDTH, yPart * Root::HEIGHT});
    }
    void press(int id, double xPart, double yPart) { input(Type::TOUCH_BEGIN, id, xPart, yPart); }
    void release(int id, double xPart, double yPart) { input(Type::TOUCH_END, id, xPart, yPart); }
    void tap(int id, double xPart, double yPart) {
        press(id, xPart, yPart);
        release(id, xPart, yPart);
    }
    void key(Type type, std::int32_t code) {
        InputEvent e;
        e.type = type;
        e.key = code;
        game->platform.queueInput(e);
    }
    void keyPress(std::int32_t code) {
        key(Type::KEY_DOWN, code);
        key(Type::KEY_UP, code);
    }
    void tick(int count = 1) { game->frames(count, TICK_MS); }
    // One event of a game pad (the first one plugged in unless told).
    void pad(Type type, std::int32_t control, double value = 0, std::int32_t which = 0) {
        InputEvent e;
        e.type = type;
        e.control = control;
        e.value = value;
        e.pad = which;
        game->platform.queueInput(e);
    }

    std::shared_ptr<DisplayObject> control(std::string_view name) const {
        return game->stage->getChildByName(name);
    }
    static int touchEvents(std::string_view side) {
        int n = 0;
        for (const GAnalytics::Message& m : GAnalytics::journal())
            if (m.kind == "event" && m.category == "Touch" && m.action == side) ++n;
        return n;
    }
    bool overlayShown() const { return control(PauseComponent::NAME) != nullptr; }
    // A tap on the pause screen's resume button.
    void tapResume() {
        const std::shared_ptr<DisplayObject> screen = control(PauseComponent::NAME);
        ASSERT_TRUE(screen);
        const Rectangle box = screen->asContainer()->getChildByName("resumeBtn")->getBounds(game->stage);
        tap(LEFT_FINGER, (box.x + box.width / 2) / Root::WIDTH, (box.y + box.height / 2) / Root::HEIGHT);
    }

    std::unique_ptr<test::HeadlessGame> game;
};

// Where a finger lands decides what it does; the fading of the two buttons
// for a level 3 player shows which control took the touch. Every border
// belongs to neither side: a touch on it only counts for analytics.
TEST_F(IngameStatTest, TouchAreas) {
    constexpr double PIXEL_X = 1.0 / 1280;
    constexpr double PIXEL_Y = 1.0 / 720;
    constexpr double LINE = IngameStat::TOP_AREA;
    constexpr double CORNER = IngameStat::PAUSE_CORNER;
    struct Case {
        const char* name;
        double x, y;  // of the screen
        bool grip, jump, pause;
        const char* analytics;  // the "Touch" event's side, or none
    };
    const Case cases[] = {
        {"left half grips", 0.25, LOW, true, false, false, nullptr},
        {"right half jumps", 0.75, LOW, false, true, false, nullptr},
        {"the middle line does neither", 0.5, LOW, false, false, false, "left"},
        {"a pixel left of the middle grips", 0.5 - PIXEL_X, LOW, true, false, false, nullptr},
        {"a pixel right of the middle jumps", 0.5 + PIXEL_X, LOW, false, true, false, nullptr},
        {"top fifth on the left", 0.3, 0.1, false, false, false, "left"},
        {"top fifth on the right, left of the corner", 0.85, 0.1, false, false, false, "right"},
        {"the corner pauses", 0.95, 0.1, false, false, true, nullptr},
        {"the corner's left edge does nothing", CORNER, 0.1, false, false, false, "right"},
        {"a pixel right of the corner's edge pauses", CORNER + PIXEL_X, 0.1, false, false, true, nullptr},
        {"the top fifth's line on the left does nothing", 0.25, LINE, false, false, false, "left"},
        {"the top fifth's line on the right does nothing", 0.75, LINE, false, false, false, "right"},
        {"the top fifth's line under the corner does nothing", 0.95, LINE, false, false, false, "right"},
        {"a pixel below the line grips", 0.25, LINE + PIXEL_Y, true, false, false, nullptr},
        {"a pixel below the line jumps", 0.75, LINE + PIXEL_Y, false, true, false, nullptr},
        {"a pixel above the line in the corner pauses", 0.95, LINE - PIXEL_Y, false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::level = 3;
        beginRun();
        GAnalytics::clearJournal();
        press(LEFT_FINGER, c.x, c.y);
        tick();
        EXPECT_DOUBLE_EQ(control(IngameStat::GRIP_BUTTON)->alpha(), c.grip ? 0.95 : 1);
        EXPECT_DOUBLE_EQ(control(IngameStat::JUMP_BUTTON)->alpha(), c.jump ? 0.95 : 1);
        EXPECT_EQ(hero().isJumping(), c.jump);
        EXPECT_EQ(touchEvents("left") + touchEvents("right"), c.analytics ? 1 : 0);
        if (c.analytics) { EXPECT_EQ(touchEvents(c.analytics), 1); }
        EXPECT_EQ(overlayShown(), c.pause);
        release(LEFT_FINGER, c.x, c.y);
        tick();
        if (c.pause) {
            tapResume();
            tick(2);
        }
        StatesManager::instance().setState(EStates::TEST);
    }
}

TEST_F(IngameStatTest, FirstLeftTouchOfARunGrips) {
    beginRun();
    tick(10);
    ASSERT_FALSE(hero().join());
    press(LEFT_FINGER, 0.25, LOW);
    // From a rock he jumps first and fires 0.1 s later.
    for (int i = 0; i < 10 && !hero().join(); ++i) tick();
    EXPECT_TRUE(hero().join());
    EXPECT_EQ(RunStats::current.grips, 1);
}

TEST_F(IngameStatTest, SecondLeftFingerOnlyCountsForAnalytics) {
    Player::level = 3;
    beginRun();
    press(LEFT_FINGER, 0.25, LOW);
    tick();
    press(LEFT_FINGER + 10, 0.1, 0.9);
    tick();
    EXPECT_DOUBLE_EQ(control(IngameStat::GRIP_BUTTON)->alpha(), 0.95) << "the second finger is not a grip";
    EXPECT_EQ(touchEvents("left"), 1);

    release(LEFT_FINGER, 0.25, LOW);
    release(LEFT_FINGER + 10, 0.1, 0.9);
    press(LEFT_FINGER, 0.25, LOW);
    tick();
    EXPECT_DOUBLE_EQ(control(IngameStat::GRIP_BUTTON)->alpha(), 0.9) << "let go, the left half grips again";
}

// Experienced players see each control fade with their presses; the 18th
// takes it off the screen. The next run brings it back.
TEST_F(IngameStatTest, ControlsFadeForExperiencedPlayersOnly) {
    struct Case {
        int level;
        std::string_view button;
        double x;
        bool fades;
    };
    const Case cases[] = {
        {3, IngameStat::JUMP_BUTTON, 0.75, true},
        {3, IngameStat::GRIP_BUTTON, 0.25, true},
        {2, IngameStat::JUMP_BUTTON, 0.75, false},
        {2, IngameStat::GRIP_BUTTON, 0.25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
        Player::level = c.level;
        beginRun();
        const std::shared_ptr<DisplayObject> button = control(c.button);
        ASSERT_TRUE(button);
        for (int i = 0; i < 17; ++i) tap(LEFT_FINGER, c.x, LOW);
        tick();
        EXPECT_TRUE(control(c.button)) << "still there after 17 presses";
        tap(LEFT_FINGER, c.x, LOW);
        tick();
        EXPECT_EQ(control(c.button) == nullptr, c.fades);
        if (!c.fades) { EXPECT_DOUBLE_EQ(button->alpha(), 1); }

        StatesManager::instance().setState(EStates::TEST);
        beginRun();
        EXPECT_EQ(control(c.button), button) << "back for the next run";
        EXPECT_DOUBLE_EQ(button->alpha(), 1);
        StatesManager::instance().setState(EStates::TEST);
    }
}

// Distance counts the whole pixels run forward: 25.6 pixels in a tick add
// 25 (of the 72 of a metre on a screen 720 pixels high); moving back adds
// nothing, and the metre missions count the same.
TEST_F(IngameStatTest, DistanceCountsWholePixelsForwardOnly) {
    ASSERT_DOUBLE_EQ(Root::SCALE, 0.72);
    for (MissionList::Mission& m : MissionList::DATA) {  // "011": run without cubes, counted in pixels
        if (m.id == "011") break;
        m.complete = m.deleted = true;
    }
    beginRun();
    const MissionManager::Mission* noCubes = MissionManager::instance().mission(0);
    ASSERT_TRUE(noCubes && noCubes->type == MissionList::R_NO_CUBES);
    const double count = noCubes->count.value();

    RunParam::speed = 25.6;
    tick();
    EXPECT_EQ(RunParam::pixelDistance, 25);
    EXPECT_EQ(RunParam::distance, 0);
    EXPECT_EQ(noCubes->count.value(), count - 25);

    hero().setX(hero().x() - 100);  // swung back further than he runs in a tick
    tick();
    EXPECT_EQ(RunParam::pixelDistance, 25);
    EXPECT_EQ(noCubes->count.value(), count - 25);

    tick(2);
    EXPECT_EQ(RunParam::pixelDistance, 75);
    EXPECT_EQ(RunParam::distance, 1);
    const auto* counter = control(IngameStat::COUNTER)->asContainer();
    ASSERT_TRUE(counter);
    const auto text = std::dynamic_pointer_cast<BitmapText>(counter->getChildByName("label"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "1 m");
    EXPECT_EQ(text->clip()->numChildren(), 3) << "drawn in glyphs";
    EXPECT_TRUE(counter->contains(text->clip()));
}

// Below the lower border a player without a seed falls on and the run ends
// 50 x S lower (the offer to a player with one: ContinueOfferTest).
TEST_F(IngameStatTest, FallingBelowTheWorldWithoutASeedEndsTheRun) {
    struct Case {
        const char* name;
        double below;  // pixels below BOUND at the start
    };
    const double lost = 50 * Root::SCALE;
    const Case cases[] = {
        {"he falls on", 1},
        {"already past saving", 2 * lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunStats::clear();
        Player::seed = 0;
        beginRun();
        pastTheStart();
        hero().setY(RockManager::BOUND + c.below);
        hero().speed = {};
        double lastY = hero().y();
        int ticks = 0;
        while (state() == EStates::INGAME && ticks < 100) {
            EXPECT_FALSE(SoundManager::instance().paused());
            EXPECT_FALSE(overlayShown());
            lastY = hero().y();
            tick();
            ++ticks;
        }
        ASSERT_EQ(state(), EStates::END);
        ASSERT_EQ(RunStats::finished.size(), 1u);
        EXPECT_EQ(RunStats::finished[0].cause, RunStats::LOST);
        EXPECT_EQ(RunStats::finished[0].continued, 0);
        EXPECT_GT(lastY, RockManager::BOUND + lost);
        if (c.below < lost) {
            EXPECT_GT(RunStats::finished[0].ticks, 0) << "the run went on below the border";
            EXPECT_GT(ticks, 1);
        } else {
            EXPECT_EQ(ticks, 1) << "ended at the first tick";
        }
        StatesManager::instance().setState(EStates::TEST);
    }
}

// A run that ends within the banner's show, with the hero tumbling, leaves
// neither the banner nor the tumble's hint over the end screen.
TEST_F(IngameStatTest, ARunEndingWithTheBannerUpAndTheHeroTumblingLeavesNeither) {
    Player::seed = 0;
    Player::level = 1;
    beginRun();
    pastTheStart();
    tick();
    Benny& benny = Benny::instance();
    benny.collide(hero());
    ASSERT_TRUE(benny.activated());
    hero().startFall();
    tick();
    ASSERT_TRUE(benny.banner().bitmap()->visible());
    ASSERT_NE(hero().fallHint()->parent(), nullptr);
    hero().setY(RockManager::BOUND + 100 * Root::SCALE);
    tick();
    ASSERT_EQ(state(), EStates::END);
    EXPECT_FALSE(benny.banner().bitmap()->visible());
    EXPECT_EQ(hero().fallHint()->parent(), nullptr);
    for (const auto& p : Particle::masterList()) EXPECT_FALSE(p->visible() && p->parent());
}

// The music fades out and the wind grows as the hero climbs; space has a sound of its own.
TEST_F(IngameStatTest, VolumesFollowTheHeight) {
    struct Case {
        double y;  // design units
        double music, wind, space;
    };
    const Case cases[] = {
        {600, 1, 0, 0},
        {0, 0.6, 0.06, 0},
        {-1200, 0, 0.18, 0},
        {-8500, 0, 0.3 * 0.64, 0.7 * 0.36},
    };
    SoundManager& sounds = SoundManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        beginRun();
        pastTheStart();
        sounds.playMusic("ingame", true);
        hero().setY(c.y * Root::SCALE);
        hero().speed.y = -1.4 * Root::SCALE;  // gravity holds him where he is for the tick
        tick();
        EXPECT_NEAR(hero().y(), c.y * Root::SCALE, 1e-6);
        EXPECT_NEAR(sounds.channelVolume(SoundManager::MUSIC_CHANNEL), c.music * sounds.musicVolume(), 1e-9);
        EXPECT_NEAR(sounds.channelVolume(9), c.wind * sounds.musicVolume(), 1e-9);
        EXPECT_EQ(sounds.channelSound(7).has_value(), c.space > 0);
        if (c.space > 0) { EXPECT_NEAR(sounds.channelVolume(7), c.space * sounds.fxVolume(), 1e-9); }
        StatesManager::instance().setState(EStates::TEST);
        sounds.stopSound(7);
    }
}

// However the run is paused, it stands still until the pause screen is
// left, and then runs and takes touches again.
TEST_F(IngameStatTest, PauseAndResumeNeverFreeze) {
    enum class Way { CORNER, BACK, P, BACKGROUND, RESUME };
    struct Case {
        const char* name;
        Way pause, resume;
    };
    const Case cases[] = {
        {"pause corner, the resume button", Way::CORNER, Way::RESUME},
        {"back key twice", Way::BACK, Way::BACK},
        {"P twice", Way::P, Way::P},
        {"background, the resume button", Way::BACKGROUND, Way::RESUME},
        {"background, back key", Way::BACKGROUND, Way::BACK},
    };
    PauseNotices notices;
    EventManager::addListener(EEvent::PAUSE, Callback::of<&PauseNotices::onPause>(&notices));
    EventManager::addListener(EEvent::UNPAUSE, Callback::of<&PauseNotices::onUnpause>(&notices));
    SoundManager& sounds = SoundManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices = {};
        beginRun();
        tick();
        switch (c.pause) {
            case Way::CORNER: tap(LEFT_FINGER, 0.95, 0.05); break;
            case Way::BACK: keyPress(InputEvent::KEY_BACK); break;
            case Way::P: keyPress(InputEvent::KEY_P); break;
            case Way::BACKGROUND:
                game->platform.deactivate();
                game->platform.advance(200);
                game->platform.activate();
                game->platform.advance(200);
                break;
            case Way::RESUME: break;
        }
        tick();
        const long long ticks = RunStats::current.ticks;
        const double x = hero().x();
        tick(5);
        EXPECT_EQ(RunStats::current.ticks, ticks) << "paused";
        EXPECT_EQ(hero().x(), x);
        EXPECT_TRUE(sounds.paused());
        EXPECT_TRUE(overlayShown());
        EXPECT_EQ(notices.pauses, 1);

        switch (c.resume) {
            case Way::RESUME: tapResume(); break;
            case Way::BACK: keyPress(InputEvent::KEY_BACK); break;
            case Way::P: keyPress(InputEvent::KEY_P); break;
            default: break;
        }
        tick(2);
        EXPECT_FALSE(sounds.paused());
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(notices.unpauses, 1);
        EXPECT_EQ(RunStats::current.ticks, ticks + 2) << "running again";
        EXPECT_EQ(notices.pauses, 1) << "resumed once, not paused again";

        press(RIGHT_FINGER, 0.75, LOW);
        tick();
        EXPECT_TRUE(hero().isJumping()) << "touches reach the run again";
        release(RIGHT_FINGER, 0.75, LOW);
        tick();
        StatesManager::instance().setState(EStates::TEST);
    }
    EventManager::removeListener(EEvent::PAUSE, Callback::of<&PauseNotices::onPause>(&notices));
    EventManager::removeListener(EEvent::UNPAUSE, Callback::of<&PauseNotices::onUnpause>(&notices));
}

// A hint opening and closing under the pause screen leaves the run paused; the
// back key during a hint closes it once a touch could, and never pauses.
TEST_F(IngameStatTest, AHintAndThePauseScreenNeverUndoEachOther) {
    beginRun();
    tick();
    keyPress(InputEvent::KEY_BACK);
    tick();
    ASSERT_TRUE(overlayShown());
    EventManager::dispatch(EEvent::TUTORIAL_SHOW);
    EventManager::dispatch(EEvent::TUTORIAL_HIDE);
    const long long ticks = RunStats::current.ticks;
    tick(3);
    EXPECT_EQ(RunStats::current.ticks, ticks) << "still paused";
    EXPECT_TRUE(overlayShown());
    keyPress(InputEvent::KEY_BACK);
    tick(2);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(RunStats::current.ticks, ticks + 2);

    ASSERT_TRUE(Tutorial::showHint("jumpAgain", true));
    tick(2);
    keyPress(InputEvent::KEY_BACK);  // too early: the hint stays, no pause screen
    tick();
    EXPECT_TRUE(Tutorial::hintDisplayed());
    EXPECT_FALSE(overlayShown());
    tick(70);
    keyPress(InputEvent::KEY_BACK);
    tick();
    EXPECT_FALSE(Tutorial::hintDisplayed());
    EXPECT_FALSE(overlayShown());
    const long long running = RunStats::current.ticks;
    tick(2);
    EXPECT_EQ(RunStats::current.ticks, running + 2) << "running again";
    StatesManager::instance().setState(EStates::TEST);
}

// A finger lifted while the pause screen is open never reaches the run:
// pausing lets go of the jump and of the grip's finger.
TEST_F(IngameStatTest, PausingLetsGoOfTheControls) {
    Player::level = 3;
    beginRun();
    press(LEFT_FINGER, 0.25, LOW);
    press(RIGHT_FINGER, 0.75, LOW);  // a jump lets go of the grip, not of the grip's finger
    tick();
    ASSERT_TRUE(hero().isJumping());
    keyPress(InputEvent::KEY_BACK);
    tick();
    EXPECT_FALSE(hero().isJumping());
    release(RIGHT_FINGER, 0.75, LOW);
    release(LEFT_FINGER, 0.25, LOW);
    keyPress(InputEvent::KEY_BACK);
    tick(3);
    EXPECT_FALSE(hero().isJumping());

    press(LEFT_FINGER + 10, 0.25, LOW);
    tick();
    EXPECT_DOUBLE_EQ(control(IngameStat::GRIP_BUTTON)->alpha(), 0.9) << "the grip's finger was let go";
}

TEST_F(IngameStatTest, DesktopKeysOnlyWithTheKeyboardSetting) {
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard on" : "keyboard off");
        DebugParam::keyboardControls = keyboard;
        beginRun();
        key(Type::KEY_DOWN, InputEvent::KEY_SPACE);
        tick();
        EXPECT_EQ(hero().isJumping(), keyboard);
        key(Type::KEY_UP, InputEvent::KEY_SPACE);
        tick();
        EXPECT_FALSE(hero().isJumping());
        keyPress(InputEvent::KEY_P);
        tick();
        EXPECT_EQ(overlayShown(), keyboard);
        keyPress(InputEvent::KEY_P);
        tick();
        EXPECT_FALSE(overlayShown()) << "P leaves the pause screen either way";
        StatesManager::instance().setState(EStates::TEST);
    }
}

// A run that ends between 900 and 950 m completes the mission for it.
TEST_F(IngameStatTest, EndingBetweenTheMarksCompletesTheMission) {
    for (MissionList::Mission& m : MissionList::DATA) {
        if (m.id == "039") break;
        m.complete = m.deleted = true;
    }
    for (int metres : {950, 900, 925}) {  // a completed mission stays complete
        SCOPED_TRACE(metres);
        beginRun();
        const MissionManager::Mission* endAt = MissionManager::instance().mission(0);
        ASSERT_TRUE(endAt && endAt->type == MissionList::END_AT);
        RunParam::pixelDistance = metres * 100 * Root::SCALE + 1;
        tick();
        ASSERT_EQ(RunParam::distance, metres);
        StatesManager::instance().setState(EStates::TEST);
        EXPECT_EQ(endAt->complete, metres == 925);
    }
}

// A pad's right trigger held is a held jump: higher than a tap of A.
TEST_F(IngameStatTest, APadsHeldTriggerJumpsHigherThanATap) {
    const auto peak = [this](bool held) {
        beginRun();
        tick(10);
        const double ground = hero().y();
        if (held) pad(Type::PAD_AXIS, InputEvent::PAD_RIGHT_TRIGGER, 1);
        else pad(Type::PAD_DOWN, InputEvent::PAD_A);
        tick();
        EXPECT_TRUE(hero().isJumping());
        if (!held) pad(Type::PAD_UP, InputEvent::PAD_A);
        double top = ground;
        for (int i = 0; i < 60; ++i) {
            if (i == 20) pad(Type::PAD_AXIS, InputEvent::PAD_RIGHT_TRIGGER, 0);
            tick();
            top = std::min(top, hero().y());
        }
        StatesManager::instance().setState(EStates::TEST);
        return ground - top;
    };
    const double tapped = peak(false);
    const double held = peak(true);
    EXPECT_GT(tapped, 0);
    EXPECT_GT(held, tapped * 1.2);
}

// The stick or the d-pad flicked while the pad holds the jump turns the
// figure as the jump finger's swipe that way does; without the jump, nothing.
TEST_F(IngameStatTest, APadsFlickWhileJumpingFlipsOrStrikesAPose) {
    constexpr const char* OWNED[] = {"frontFlip", "backFlip", "trick0", "trick1", "trick2", "trick3"};
    std::vector<std::optional<int>> levels;
    for (const char* key : OWNED) {
        levels.push_back(ShopInfo::DATA.item(key)->level);
        ShopInfo::DATA.item(key)->level = 1;
    }
    struct Case {
        const char* name;
        std::int32_t axis;  // the stick's axis flicked, or -1 for the d-pad's button
        double value;
        std::int32_t dpad;
        int turn;   // the sign of the flip's step: 1 a front flip, -1 a back flip
        int trick;  // the pose struck, or -1
    };
    const Case cases[] = {
        {"stick right: a front flip", InputEvent::PAD_LEFT_X, 1, 0, 1, -1},
        {"stick left: a back flip", InputEvent::PAD_LEFT_X, -0.8, 0, -1, -1},
        {"d-pad right: a front flip", -1, 0, InputEvent::PAD_DPAD_RIGHT, 1, -1},
        {"d-pad left: a back flip", -1, 0, InputEvent::PAD_DPAD_LEFT, -1, -1},
        {"stick up: the upward pose", InputEvent::PAD_LEFT_Y, -1, 0, 0, 1},
        {"d-pad down: the downward pose", -1, 0, InputEvent::PAD_DPAD_DOWN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool jumping : {false, true}) {
            beginRun();
            tick(10);
            if (jumping) pad(Type::PAD_DOWN, InputEvent::PAD_A);
            tick(3);
            ASSERT_EQ(hero().isJumping(), jumping);
            if (c.axis >= 0) pad(Type::PAD_AXIS, c.axis, c.value);
            else pad(Type::PAD_DOWN, c.dpad);
            tick();
            EXPECT_EQ(Tricks::rotationStep() > 0 ? 1 : Tricks::rotationStep() < 0 ? -1 : 0, jumping ? c.turn : 0);
            const bool posed = hero().animation()->sequence().starts_with("trick");
            EXPECT_EQ(posed, jumping && c.trick >= 0);
            if (posed) { EXPECT_EQ(Tricks::currentTrick(), c.trick); }
            if (c.axis >= 0) pad(Type::PAD_AXIS, c.axis, 0);
            else pad(Type::PAD_UP, c.dpad);
            pad(Type::PAD_UP, InputEvent::PAD_A);
            tick();
            StatesManager::instance().setState(EStates::TEST);
        }
    }
    for (std::size_t i = 0; i < levels.size(); ++i) ShopInfo::DATA.item(OWNED[i])->level = levels[i];
}

// Pulling out the player's pad pauses the run as a focus loss does, and lets
// go of its jump. Another pad takes over on the pause screen: the d-pad moves
// the focus onto "resume", A presses it. Start pauses again, B resumes.
TEST_F(IngameStatTest, PullingOutThePadPausesTheRunAndAnotherPadWalksThePauseScreen) {
    beginRun();
    tick(10);
    pad(Type::PAD_DOWN, InputEvent::PAD_A, 0, 1);
    tick();
    ASSERT_TRUE(hero().isJumping());
    pad(Type::PAD_REMOVED, 0, 0, 1);
    tick();
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(hero().isJumping());
    const long long ticks = RunStats::current.ticks;
    tick(3);
    EXPECT_EQ(RunStats::current.ticks, ticks) << "paused";

    pad(Type::PAD_DOWN, InputEvent::PAD_DPAD_DOWN, 0, 2);
    pad(Type::PAD_UP, InputEvent::PAD_DPAD_DOWN, 0, 2);
    tick();
    ASSERT_TRUE(ButtonFocus::focused());
    EXPECT_EQ(ButtonFocus::focused()->clip()->name(), "resumeBtn");
    pad(Type::PAD_DOWN, InputEvent::PAD_A, 0, 2);
    pad(Type::PAD_UP, InputEvent::PAD_A, 0, 2);
    tick(2);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(RunStats::current.ticks, ticks + 2) << "running again";

    pad(Type::PAD_DOWN, InputEvent::PAD_START, 0, 2);
    pad(Type::PAD_UP, InputEvent::PAD_START, 0, 2);
    tick();
    EXPECT_TRUE(overlayShown()) << "Start pauses";
    pad(Type::PAD_DOWN, InputEvent::PAD_B, 0, 2);
    pad(Type::PAD_UP, InputEvent::PAD_B, 0, 2);
    tick(2);
    EXPECT_FALSE(overlayShown()) << "B resumes";
    StatesManager::instance().setState(EStates::TEST);
}

}  // namespace
}  // namespace tivela
