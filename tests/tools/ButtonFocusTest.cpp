/*
 * Drives keyboard focus over a set of buttons and checks where it goes, what it clicks and when it
 * vanishes. Input events go into a PointerDispatcher for the test's stage, and the results are
 * read back from ButtonFocus, the clips' frame labels and the list of clicked names. Stage,
 * buttons, focus and the keyboard setting are static state, so SetUp and TearDown put them in
 * place and back around a test.
 */
#include "tools/ButtonFocus.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/MovieClip.hpp"
#include "display/PointerDispatcher.hpp"
#include "display/Stage.hpp"
#include "tools/Button.hpp"
#include "tools/DebugParam.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

// In frame order: "up" is frame 1, "over" frame 2 and "down" frame 3.
constexpr const char* LABELS[] = {"up", "over", "down"};

// Buttons of one list at their places on a stage, keys and the mouse through the dispatcher.
class ButtonFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tween::init();
        Root::STAGE = stage;
        ButtonFocus::init();
    }
    // Statics outlive the fixture, so what is left here would reach the next test: buttons on a
    // dead stage, running tweens or a keyboard setting switched off.
    void TearDown() override {
        ButtonFocus::destroy();
        Button::resetAll();
        Button::DICO.clear();
        Tween::init();
        Root::STAGE = formerStage;
        DebugParam::keyboardControls = formerKeyboard;
    }

    // A 100 x 100 button at (x, y) in the list "menu"; its clicks are counted under `name`.
    std::shared_ptr<Button> at(std::string name, double x, double y, int frames = 3) {
        auto clip = std::make_shared<MovieClip>();
        // At most 3 frames, as LABELS has no fourth entry.
        for (int i = 0; i < frames; ++i) clip->addFrame({LABELS[i], {}});
        clip->graphics().beginFill(0x3DA82F);
        clip->graphics().drawRect(0, 0, 100, 100);
        clip->setX(x);
        clip->setY(y);
        clip->setName(name);
        stage->addChild(clip);
        auto button = Button::make(clip, "menu");
        // The lambda holds a plain pointer; a shared_ptr to the button inside its own handler
        // would keep it alive for good.
        button->setOnClick(Callback::lambda([this, button = button.get()] { clicked.push_back(button->clip()->name()); }));
        return button;
    }
    void key(std::int32_t code) {
        InputEvent e;
        e.type = InputEvent::Type::KEY_DOWN;
        e.key = code;
        dispatcher.onInput(e);
    }
    void hover(double x, double y) {
        InputEvent e;
        e.type = InputEvent::Type::TOUCH_MOVE;
        e.x = x;
        e.y = y;
        // Not pressed, so the move is the mouse passing over and not a drag.
        e.pressed = false;
        dispatcher.onInput(e);
    }
    // An empty string stands for no focus, so no button may be given an empty name.
    std::string focused() const {
        const auto button = ButtonFocus::focused();
        return button ? button->clip()->name() : "";
    }
    // Buttons are MovieClips, so a stage child of another type is counted as a focus ring.
    int ringsOnStage() const {
        int rings = 0;
        for (int i = 0; i < stage->numChildren(); ++i)
            rings += dynamic_cast<MovieClip*>(stage->getChildAt(i).get()) == nullptr;
        return rings;
    }

    // The two former values are read when the fixture is constructed, before SetUp or a test
    // changes them.
    std::shared_ptr<Stage> formerStage = Root::STAGE;
    bool formerKeyboard = DebugParam::keyboardControls;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    // Declared after `stage`, because members are initialised in that order and this one
    // dereferences it.
    PointerDispatcher dispatcher{*stage};
    std::vector<std::string> clicked;
};

TEST_F(ButtonFocusTest, ArrowsMoveToTheNearestShownActiveButtonThatWay) {
    //  a . b        (0,0)   (300,0)
    //  . . d                (300,40)
    //  c            (0,300)
    auto a = at("a", 0, 0);
    auto b = at("b", 300, 0);
    auto d = at("d", 300, 40);
    auto c = at("c", 0, 300);
    auto off = at("off", 150, 0);
    off->setActiveted(false);
    auto hidden = at("hidden", 150, 10);
    hidden->clip()->setVisible(false);
    auto below = at("below", 0, Root::HEIGHT + 10);  // a folded drawer's
    ButtonFocus::setDefault(b);

    struct Step {
        std::int32_t key;
        const char* focus;
    };
    // The steps form one walk, with a key starting from the focus the last one left. From d at
    // (300, 40), a is 300 across and 40 up while c is 300 across and 260 down, so Left picks a.
    // From c, d is 260 up and b 300 up, so Right picks d.
    const Step steps[] = {
        {InputEvent::KEY_DOWN, "b"},   // the first key takes the default
        {InputEvent::KEY_UP, "b"},     // nothing above
        {InputEvent::KEY_DOWN, "d"},
        {InputEvent::KEY_LEFT, "a"},   // nearer across than c
        {InputEvent::KEY_DOWN, "c"},
        {InputEvent::KEY_DOWN, "c"},   // nothing below on the screen
        {InputEvent::KEY_RIGHT, "d"},
        {InputEvent::KEY_UP, "b"},
        {InputEvent::KEY_LEFT, "a"},   // past the switched-off and the hidden ones
    };
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_EQ(focused(), step.focus) << "after key " << step.key;
    }
    EXPECT_EQ(a->clip()->currentLabel(), "over");
    EXPECT_EQ(b->clip()->currentLabel(), "up");
    // Moving the focus must not click.
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ButtonFocusTest, EnterClicksTheFocusedOrTheDefaultButtonAsATouchWould) {
    auto play = at("play", 0, 0);
    auto shop = at("shop", 300, 0);
    key(InputEvent::KEY_ENTER);
    EXPECT_TRUE(clicked.empty()) << "no focus and no default";
    ButtonFocus::setDefault(play);
    key(InputEvent::KEY_ENTER);
    EXPECT_EQ(clicked, std::vector<std::string>{"play"});

    // Enter clicked the default without focusing it, so this first arrow still lands on "play" and
    // a second is needed for "shop".
    key(InputEvent::KEY_RIGHT);  // the default first
    key(InputEvent::KEY_RIGHT);
    ASSERT_EQ(focused(), "shop");
    // Three states must refuse Enter in turn: faded, moving and locked. Each is undone before the
    // next is tried, so that it alone is the cause, and the count stays at the 1 click from
    // "play".
    shop->setAlpha(0.5);  // fading out
    key(InputEvent::KEY_ENTER);
    shop->setAlpha(1);
    Tween::to(shop->clip(), 1, TweenVars().set("y", 50));  // moving
    key(InputEvent::KEY_ENTER);
    Tween::killTweensOf(shop->clip());
    Root::lockScreen();
    key(InputEvent::KEY_ENTER);
    Root::unlockScreen();
    EXPECT_EQ(clicked.size(), 1u);
    // With the obstacles gone the same key clicks, which proves that the focus was still on
    // "shop".
    key(InputEvent::KEY_ENTER);
    EXPECT_EQ(clicked, (std::vector<std::string>{"play", "shop"}));
}

TEST_F(ButtonFocusTest, TheFocusShowsUntilTheMouseMovesAndEscapeRunsTheBackStep) {
    auto plate = at("plate", 0, 0);
    auto toggle = at("toggle", 300, 0, 2);
    key(InputEvent::KEY_RIGHT);
    EXPECT_EQ(plate->clip()->currentLabel(), "over");
    key(InputEvent::KEY_RIGHT);
    EXPECT_EQ(plate->clip()->currentLabel(), "up");
    EXPECT_EQ(toggle->clip()->currentFrame(), 1) << "a 2-frame clip keeps its frame";
    EXPECT_EQ(ringsOnStage(), 1);
    // A point on neither button, so the focus and its ring must go without another button taking
    // "over".
    hover(700, 700);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(ringsOnStage(), 0);

    key(InputEvent::KEY_LEFT);
    hover(50, 50);  // onto the focused button: it stays "over", now the mouse's
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(plate->clip()->currentLabel(), "over");

    int backs = 0;
    ButtonFocus::setBack(Callback::lambda([&backs] { ++backs; }));
    key(InputEvent::KEY_BACK);
    EXPECT_EQ(backs, 1);
    // An empty Callback takes the back step away, so the count stays at 1.
    ButtonFocus::setBack({});
    key(InputEvent::KEY_BACK);
    EXPECT_EQ(backs, 1);
}

TEST_F(ButtonFocusTest, WithTheKeyboardSettingOffKeysDoNothing) {
    DebugParam::keyboardControls = false;
    auto play = at("play", 0, 0);
    ButtonFocus::setDefault(play);
    int backs = 0;
    ButtonFocus::setBack(Callback::lambda([&backs] { ++backs; }));
    // One key of each kind: moving the focus, clicking and going back. The default and the back
    // step are set, so only the setting can hold them off.
    for (std::int32_t k : {InputEvent::KEY_RIGHT, InputEvent::KEY_ENTER, InputEvent::KEY_BACK}) key(k);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(play->clip()->currentLabel(), "up");
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(backs, 0);
}

}  // namespace
}  // namespace tivela
