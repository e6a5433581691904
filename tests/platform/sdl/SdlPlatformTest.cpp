/*
 * Runs the SDL platform against SDL's offscreen video and disk audio drivers, so it needs neither
 * a display nor a sound card. Tests put synthetic events into SDL's own queue, call frame() to let
 * the platform take them in, and then look at what came out: events in the recording sink,
 * activation notices, window flags or files in the profile folder. The fixture opens a platform
 * before each test on a scratch folder of its own. The last test installs that platform globally
 * and runs a whole game session on it.
 */
#include "platform/sdl/SdlPlatform.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "app/GameSession.hpp"
#include "platform/WindowPlacement.hpp"
#include "state/StatesManager.hpp"
#include "support/HeadlessGame.hpp"

namespace tivela {
namespace {

// Keeps events in order of arrival and is not emptied between frames, so an index or a count in a
// test runs from the start of that test.
class RecordingSink final : public InputSink {
public:
    void onInput(const InputEvent& event) override { events.push_back(event); }
    std::vector<InputEvent> events;
};

// A 640 x 360 game in a window of the offscreen driver, sound into a file.
class SdlPlatformTest : public testing::Test {
protected:
    void SetUp() override { open(); }
    // The driver settings are environment variables which SDL reads when a subsystem starts, so
    // they must be in place before SdlPlatform::open(). On a second call the new platform is
    // created first, and the assignment to the member then destroys the old one.
    void open() {
        test::useVideoDriver("offscreen");
        test::useDiskAudio(folder.path() / "sound.raw");
        SdlPlatform::Options options;
        options.width = 640;
        options.height = 360;
        options.seed = 7;
        options.profileDir = folder.path() / "profile";
        std::string error;
        platform = SdlPlatform::open(options, error);
        ASSERT_TRUE(platform) << error;
        platform->setInputSink(&sink);
    }

    // SDL_PushEvent copies the event, so a local one will do, and returns 1 only when it was
    // queued: 0 means filtered out, a negative number an error. A failed ASSERT leaves this helper
    // but not the test that called it.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void pushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // Looked up at each push, because a test that opens a second platform has a new window
        // with another id.
        e.window.windowID = SDL_GetWindowID(platform->window());
        e.window.event = what;
        push(e);
    }
    // Positions are in window pixels, before any scaling to the game. `which` is the mouse's id;
    // SDL_TOUCH_MOUSEID there marks a mouse event that SDL made from a finger.
    void pushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void pushMouseMotion(int x, int y, Uint32 buttons) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = buttons;
        push(e);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1. The touch device is the
    // same for all calls, so the finger id alone tells the fingers apart.
    void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void pushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        push(e);
    }

    // Members are destroyed in reverse order: the platform goes first, while the sink it points to
    // and the folder that holds its profile still exist.
    test::ScratchFolder folder;
    RecordingSink sink;
    std::unique_ptr<SdlPlatform> platform;
};

// By default `pressed` is expected to be true, for TOUCH_END as well; a hover is the case that
// passes false.
void expectTouch(const InputEvent& e, InputEvent::Type type, int id, double x, double y, bool pressed = true) {
    EXPECT_EQ(e.type, type);
    EXPECT_EQ(e.touchId, id);
    EXPECT_NEAR(e.x, x, 0.01);
    EXPECT_NEAR(e.y, y, 0.01);
    EXPECT_EQ(e.pressed, pressed);
}

TEST_F(SdlPlatformTest, OpensTheScreenTheGameMeasures) {
    EXPECT_EQ(platform->width(), 640);
    EXPECT_EQ(platform->height(), 360);
    Display& display = platform->display();
    EXPECT_EQ(display.fullScreenWidth(), 640);
    EXPECT_EQ(display.fullScreenHeight(), 360);
    EXPECT_DOUBLE_EQ(display.dpi(), 96);  // SDL cannot tell offscreen
    EXPECT_FALSE(display.immersiveSupported());
    // Coming back to the foreground must never force full screen on a desktop.
    EXPECT_TRUE(display.hideSystemBars());
    EXPECT_TRUE(display.enterImmersive());
    EXPECT_EQ(platform->store().folder(), folder.path() / "profile");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "profile"));
    ASSERT_NE(platform->renderer(), nullptr);
    EXPECT_NE(platform->audio(), nullptr) << platform->audioError();
    // Equal only while both generators have the seed 7 and neither has been drawn from, so opening
    // the platform must not use up a number.
    SeededRandom same(7);
    EXPECT_DOUBLE_EQ(platform->random().next(), same.next());
}

TEST_F(SdlPlatformTest, QuitOrClosingTheWindowEndsTheLoop) {
    EXPECT_TRUE(platform->frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(platform->frame());
    EXPECT_FALSE(platform->frame());  // stays ended

    open();  // a second window, closed
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(platform->frame());
}

TEST_F(SdlPlatformTest, MouseIsTouchPointZeroInGamePixelsThroughTheLetterbox) {
    // Twice as large, taller than the game: bars of 140 window pixels above and below.
    SDL_SetWindowSize(platform->window(), 1280, 1000);
    // The scale is the smaller of 1280 / 640 = 2 and 1000 / 360 = 2.78, so the picture is 1280 x
    // 720 and each bar (1000 - 720) / 2 = 140 high. Window point (640, 340) becomes (640 / 2, (340
    // - 140) / 2) = (320, 100).
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 640, 340);
    pushMouseMotion(700, 360, SDL_BUTTON_LMASK);
    pushMouseButton(SDL_MOUSEBUTTONUP, 700, 360);
    // Maps to (10, -20): points over a bar are passed on with coordinates outside the game, not
    // clamped or dropped.
    pushMouseMotion(20, 100, 0);  // no button: a hover, over the top bar
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 640, 340, SDL_BUTTON_RIGHT);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 640, 340, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a finger's echo
    ASSERT_TRUE(platform->frame());
    // Six events went in. The right button and the finger's echo give nothing; the echo would
    // otherwise report a single touch twice, as a finger and as the mouse.
    ASSERT_EQ(sink.events.size(), 4u);
    expectTouch(sink.events[0], InputEvent::Type::TOUCH_BEGIN, 0, 320, 100);
    expectTouch(sink.events[1], InputEvent::Type::TOUCH_MOVE, 0, 350, 110);
    expectTouch(sink.events[2], InputEvent::Type::TOUCH_END, 0, 350, 110);
    expectTouch(sink.events[3], InputEvent::Type::TOUCH_MOVE, 0, 10, -20, false);
}

// Point 0 belongs to the mouse, so fingers count from 1. SDL's finger ids are mapped to points
// when they go down: 500 gets 1 and 501 gets 2, and once 500 is lifted, 502 gets 1 again and not
// 3.
TEST_F(SdlPlatformTest, EachFingerIsATouchPointOfItsOwn) {
    pushFinger(SDL_FINGERDOWN, 500, 0.5f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 501, 0.25f, 0.75f);
    pushFinger(SDL_FINGERMOTION, 500, 0.75f, 0.5f);
    pushFinger(SDL_FINGERUP, 500, 0.75f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 502, 0, 0);         // takes the freed point
    pushFinger(SDL_FINGERMOTION, 999, 0.1f, 0.1f);  // never went down
    ASSERT_TRUE(platform->frame());
    ASSERT_EQ(sink.events.size(), 5u);
    expectTouch(sink.events[0], InputEvent::Type::TOUCH_BEGIN, 1, 320, 180);
    // A quarter of 640 is 160 and three quarters of 360 are 270; the window has the game's size,
    // so no bars come into it.
    expectTouch(sink.events[1], InputEvent::Type::TOUCH_BEGIN, 2, 160, 270);
    expectTouch(sink.events[2], InputEvent::Type::TOUCH_MOVE, 1, 480, 180);
    expectTouch(sink.events[3], InputEvent::Type::TOUCH_END, 1, 480, 180);
    expectTouch(sink.events[4], InputEvent::Type::TOUCH_BEGIN, 1, 0, 0);
}

TEST_F(SdlPlatformTest, KeysGoDownAndUpWithEscapeAsTheBackKey) {
    struct Case {
        SDL_Keycode sdl;
        std::int32_t key;
    };
    // Several SDL keys may share one game code, as both back keys and both Enter keys do, while a
    // letter arrives as its character code.
    const Case cases[] = {{SDLK_ESCAPE, InputEvent::KEY_BACK}, {SDLK_AC_BACK, InputEvent::KEY_BACK},
                          {SDLK_SPACE, InputEvent::KEY_SPACE}, {SDLK_LEFT, InputEvent::KEY_LEFT},
                          {SDLK_DOWN, InputEvent::KEY_DOWN},   {SDLK_a, 'a'},
                          {SDLK_RETURN, InputEvent::KEY_ENTER}, {SDLK_KP_ENTER, InputEvent::KEY_ENTER}};
    for (const Case& c : cases) {
        pushKey(SDL_KEYDOWN, c.sdl);
        pushKey(SDL_KEYDOWN, c.sdl, 1);  // held: the repeat is not a new press
        pushKey(SDL_KEYUP, c.sdl);
    }
    pushKey(SDL_KEYDOWN, SDLK_F1);  // no code in the game
    ASSERT_TRUE(platform->frame());
    // Three pushes per case but two events, since the repeat is dropped: 8 cases give 16 events,
    // and case i sits at 2i and 2i + 1. A stray event from F1 would make the count wrong.
    ASSERT_EQ(sink.events.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sink.events[2 * i].type, InputEvent::Type::KEY_DOWN);
        EXPECT_EQ(sink.events[2 * i].key, cases[i].key);
        EXPECT_EQ(sink.events[2 * i + 1].type, InputEvent::Type::KEY_UP);
        EXPECT_EQ(sink.events[2 * i + 1].key, cases[i].key);
    }
}

// F11 and Alt+Enter switch full screen at any time and never reach the game;
// Enter alone still does.
TEST_F(SdlPlatformTest, F11AndAltEnterSwitchFullScreen) {
    // SDL's desktop full screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test holds
    // for both kinds of full screen.
    auto fullScreen = [&] { return (SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_FULLSCREEN) != 0; };
    ASSERT_FALSE(fullScreen());
    pushKey(SDL_KEYDOWN, SDLK_F11);
    pushKey(SDL_KEYUP, SDLK_F11);
    platform->frame();
    EXPECT_TRUE(fullScreen());
    pushKey(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LALT);
    pushKey(SDL_KEYUP, SDLK_RETURN, 0, KMOD_LALT);
    platform->frame();
    EXPECT_FALSE(fullScreen());
    // Covers the releases too: a key-up passed on without its key-down would show here.
    EXPECT_TRUE(sink.events.empty());
    pushKey(SDL_KEYDOWN, SDLK_RETURN);
    platform->frame();
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].key, InputEvent::KEY_ENTER);
    EXPECT_FALSE(fullScreen());
}

// Where the window was left comes back at the next start; a damaged record
// with no good one before it, or one off every display, opens the window as
// new and is written anew.
TEST_F(SdlPlatformTest, TheNextStartRestoresTheWindow) {
    const std::filesystem::path record = folder.path() / "profile" / "window.json";
    // Unlike open(), this destroys the old platform first, because the record is written when a
    // platform goes away and the new one must find it at its start.
    auto reopen = [&] {
        platform.reset();
        SdlPlatform::Options options;
        options.width = 640;
        options.height = 360;
        options.profileDir = folder.path() / "profile";
        options.restorePlacement = true;
        std::string error;
        platform = SdlPlatform::open(options, error);
        ASSERT_TRUE(platform) << error;
    };
    SDL_SetWindowSize(platform->window(), 500, 300);
    // Lets the platform take in the new size while the window is still a normal one. The record
    // has to keep this 500 x 300 beside the full screen flag, not the size of the full screen.
    platform->frame();
    pushKey(SDL_KEYDOWN, SDLK_F11);
    platform->frame();
    reopen();  // saved at exit
    EXPECT_TRUE(SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_FULLSCREEN);
    const std::optional<WindowPlacement> saved = WindowPlacement::parse(test::contentOf(record));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 500);
    EXPECT_EQ(saved->height, 300);
    EXPECT_TRUE(saved->fullscreen);

    // The first record is JSON cut off in the middle; the second parses well, but its position
    // lies off the displays.
    for (const std::string damaged :
         {std::string("{\"x\": 1"), WindowPlacement{200000, 200000, 500, 300, 0, false}.toText()}) {
        SCOPED_TRACE(damaged);
        // Must come before the damage is written, or the running platform would save its own good
        // record over it at exit.
        platform.reset();
        std::filesystem::remove(record.string() + ".bak");  // else the last good record answers
        std::ofstream(record) << damaged;
        reopen();
        int width = 0, height = 0;
        SDL_GetWindowSize(platform->window(), &width, &height);
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 360);
        EXPECT_FALSE(SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_FULLSCREEN);
        // Ends the platform so that it writes its record, which is read back from disk next.
        platform.reset();
        const std::optional<WindowPlacement> rewritten = WindowPlacement::parse(test::contentOf(record));
        ASSERT_TRUE(rewritten);
        EXPECT_EQ(rewritten->width, 640);
        reopen();
    }
}

TEST_F(SdlPlatformTest, FocusAndMinimisingGiveOneNoticePerChange) {
    std::string notices;
    platform->setActivationHandlers(Callback::lambda([&notices] { notices += "A"; }),
                                    Callback::lambda([&notices] { notices += "D"; }));
    struct Step {
        Uint8 event;
        const char* notices;  // all so far
    };
    // The window counts as active while it has the focus and is not minimised, and a notice comes
    // only when that answer changes. So MINIMIZED after FOCUS_LOST adds nothing, and after the
    // second minimising it takes both FOCUS_GAINED and RESTORED before the last "A".
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, ""},  // already active at start
        {SDL_WINDOWEVENT_FOCUS_LOST, "D"},   {SDL_WINDOWEVENT_MINIMIZED, "D"},
        {SDL_WINDOWEVENT_RESTORED, "D"},     {SDL_WINDOWEVENT_FOCUS_GAINED, "DA"},
        {SDL_WINDOWEVENT_MINIMIZED, "DAD"},  {SDL_WINDOWEVENT_FOCUS_LOST, "DAD"},
        {SDL_WINDOWEVENT_FOCUS_GAINED, "DAD"}, {SDL_WINDOWEVENT_RESTORED, "DADA"},
    };
    for (const Step& s : steps) {
        // One event per frame, so that a missing or extra notice is pinned to the step that caused
        // it.
        pushWindowEvent(s.event);
        ASSERT_TRUE(platform->frame());
        EXPECT_EQ(notices, s.notices) << "after window event " << int(s.event);
    }
}

TEST_F(SdlPlatformTest, TimersFireOnTheLoopWhenDueAndNotBefore) {
    int fired = 0;
    std::int64_t firedAt = 0;
    Clock& clock = platform->clock();
    const std::int64_t start = clock.milliseconds();
    platform->timers().schedule(30, Callback::lambda([&] {
        ++fired;
        firedAt = clock.milliseconds();
    }));
    // Due at once, so it would run before the 30 ms timer if cancelling failed; adding 100 makes
    // that plain in the final count.
    const Timers::Id cancelled = platform->timers().schedule(0, Callback::lambda([&] { fired += 100; }));
    platform->timers().cancel(cancelled);
    // The frame limit keeps a timer that never fires from hanging the test.
    for (int i = 0; i < 200 && fired == 0; ++i) ASSERT_TRUE(platform->frame());
    EXPECT_EQ(fired, 1);
    EXPECT_GE(firedAt - start, 30);
}

// The whole game on the desktop platform, as the program runs it.
TEST_F(SdlPlatformTest, TheGameRunsPausesAndResumesInTheWindow) {
    // Has to precede GameSession, which runs on the installed platform.
    Platform::install(platform.get());
    test::freshGameState();
    {
        GameSession game(platform->width(), platform->height());
        game.endFirstFrame();
        platform->present();
        ASSERT_TRUE(platform->frame());
        EXPECT_TRUE(game.main().initialised());
        EXPECT_EQ(StatesManager::instance().state(), "menu");

        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        // The pause may take more than one frame to reach the game. The loop must go on meanwhile,
        // so frame() still has to answer true while the game is inactive.
        for (int i = 0; i < 100 && game.main().active(); ++i) ASSERT_TRUE(platform->frame());
        EXPECT_FALSE(game.main().active());
        EXPECT_FALSE(platform->tickConnected());

        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        for (int i = 0; i < 100 && !game.main().active(); ++i) ASSERT_TRUE(platform->frame());
        EXPECT_TRUE(platform->tickConnected());
        ASSERT_TRUE(platform->frame());
        EXPECT_DOUBLE_EQ(static_cast<SdlDisplay&>(platform->display()).tickRate(), 60);

        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
        EXPECT_FALSE(platform->frame());
    }
    // Leaving the game kept the profile on disk.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "profile" / "player.json"));
    StatesManager::instance().clear();
    // The fixture still owns the platform and destroys it after the test, so the global pointer is
    // taken back once the session and the states are gone.
    Platform::install(nullptr);
}

}  // namespace
}  // namespace tivela
