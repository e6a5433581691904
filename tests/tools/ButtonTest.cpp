/*
 * Puts buttons built from movie clips through mouse input and checks their frames, handlers, named
 * lists and release. Events enter through a PointerDispatcher for the fixture's stage, and
 * handlers write into one Heard log that the tests empty after a step. Direct calls such as
 * forceClick and clickOn take the way without a pointer. The button lists and the current button
 * are static, so TearDown clears them before the next test.
 */
#include "tools/Button.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/MovieClip.hpp"
#include "display/PointerDispatcher.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using Lines = std::vector<std::string>;
// In frame order, so hovering is frame 2 and pressing frame 3.
constexpr const char* LABELS[] = {"up", "over", "down"};

// What the handlers heard: "click", or "click 0" when they got a parameter.
struct Heard {
    Lines lines;
    // The callback keeps `this` and the bare `name` pointer, so the Heard must outlive the buttons
    // and the name should be a literal.
    Callback handler(const char* name) {
        return Callback::lambda([this, name](const Args& args) {
            const std::string heard = name;
            // The parameter is cut to an integer, so 7 is logged as "click 7".
            lines.push_back(args.empty() ? heard : heard + " " + std::to_string(static_cast<int>(args[0].toNumber())));
        });
    }
    // Hands over the lines and leaves the log empty, so an expectation covers only what happened
    // since the last take.
    Lines take() { return std::exchange(lines, {}); }
};

// A 100 x 100 clip at (x, 0) with `frames` frames labelled "up", "over",
// "down" (as far as it has them) and, when asked, a "label" text field.
std::shared_ptr<MovieClip> clipOf(int frames, double x = 0, const char* label = nullptr) {
    auto clip = std::make_shared<MovieClip>();
    // At most 3 frames, as LABELS ends there.
    for (int i = 0; i < frames; ++i) clip->addFrame({LABELS[i], {}});
    // The filled square gives the pointer something to hit; a clip with no content has no area.
    clip->graphics().beginFill(0x3DA82F);
    clip->graphics().drawRect(0, 0, 100, 100);
    clip->setX(x);
    if (label) {
        auto field = std::make_shared<TextField>();
        field->setName("label");
        field->setText(label);
        clip->addChild(field);
    }
    return clip;
}

// Buttons on a stage, driven by the mouse through the dispatcher.
class ButtonTest : public ::testing::Test {
public:
    void SetUp() override {
        Tween::init();
        Root::STAGE = stage;
    }
    // Buttons are released while their stage is still Root::STAGE, and the former stage comes back
    // last.
    void TearDown() override {
        Button::resetAll();
        Button::DICO.clear();
        Tween::init();
        Root::STAGE = formerStage;
    }

    // Listens to all five events, so a handler that runs when it should not also shows in the log.
    // Tests may drop the returned pointer: a button stays alive until it is reset or its list is
    // killed.
    std::shared_ptr<Button> button(std::shared_ptr<MovieClip> clip, std::string_view list = {}) {
        stage->addChild(clip);
        auto b = Button::make(clip, list);
        b->setOnOver(heard.handler("over"));
        b->setOnOut(heard.handler("out"));
        b->setOnDown(heard.handler("down"));
        b->setOnUp(heard.handler("up"));
        b->setOnClick(heard.handler("click"));
        return b;
    }

    // The height is fixed at 50, halfway down the 100-high clips, so x alone decides the target:
    // 50 hits a clip at 0, 250 one at 200, and 500 lies beyond both.
    void send(InputEvent::Type type, double x, bool pressed = true) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = 50;
        e.pressed = pressed;
        dispatcher.onInput(e);
    }
    void hover(double x) { send(InputEvent::Type::TOUCH_MOVE, x, false); }
    // A move with the button held, unlike hover.
    void drag(double x) { send(InputEvent::Type::TOUCH_MOVE, x); }
    void press(double x) { send(InputEvent::Type::TOUCH_BEGIN, x); }
    void release(double x) { send(InputEvent::Type::TOUCH_END, x); }

    std::shared_ptr<Stage> formerStage = Root::STAGE;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    PointerDispatcher dispatcher{*stage};
    Heard heard;
};

TEST_F(ButtonTest, OnlyClipsOfThreeFramesOrMoreChangeFrameButEveryClipsHandlersRun) {
    struct Step {
        const char* what;
        // Naming a member as &ButtonTest::hover from the derived test class works only because the
        // fixture's members are public.
        void (ButtonTest::*input)(double);
        double x;
        int frame;  // on the 3-frame clip
        Lines heard;
    };
    // The steps run in order on one button. The last three are a single gesture: the press starts
    // outside, so the release over the clip gives "up" but no "click".
    const Step steps[] = {
        {"hover", &ButtonTest::hover, 50, 2, {"over"}},
        {"press", &ButtonTest::press, 50, 3, {"down"}},
        {"release", &ButtonTest::release, 50, 2, {"up", "click"}},
        {"leave", &ButtonTest::hover, 500, 1, {"out"}},
        {"press outside, come back and release", &ButtonTest::press, 500, 1, {}},
        {"", &ButtonTest::drag, 50, 2, {"over"}},
        {"", &ButtonTest::release, 50, 2, {"up"}},
    };
    for (int frames : {1, 2, 3}) {
        SCOPED_TRACE(frames);
        auto b = button(clipOf(frames));
        // The clip's children must not take the pointer, or a label on it would become the target.
        EXPECT_FALSE(b->clip()->pointerChildren());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            (this->*step.input)(step.x);
            // Clips of 1 or 2 frames stay on frame 1, while the handlers expected below are the
            // same for them.
            EXPECT_EQ(b->clip()->currentFrame(), frames == 3 ? step.frame : 1);
            EXPECT_EQ(heard.take(), step.heard);
        }
        // The last step leaves the pointer over the clip. Moving it away and dropping the "out"
        // line lets the next round start from nothing.
        hover(500);
        heard.take();
        b->reset();
        stage->removeChildren();
    }
}

TEST_F(ButtonTest, AFadedOrMovingClipRefusesThePressAndOnlyFullAlphaTakesUpAndClick) {
    auto b = button(clipOf(3));
    // Brings the clip to "over" first, so that a refused press can be seen by the label not
    // changing.
    hover(50);
    heard.take();

    b->setAlpha(0.99);
    press(50);
    release(50);
    EXPECT_EQ(heard.take(), Lines{});
    EXPECT_EQ(b->clip()->currentLabel(), "over");
    // A click by code is held to the same alpha rule as one by the mouse.
    b->forceClick();
    EXPECT_EQ(heard.take(), Lines{});

    b->setAlpha(1);
    // Alpha is full again, so only the running tween can refuse this press.
    Tween::to(b->clip(), 1, TweenVars().set("x", 10));
    press(50);
    EXPECT_EQ(heard.take(), Lines{});
    EXPECT_EQ(b->clip()->currentLabel(), "over");
    // The refused press gave no "down", yet the release is still judged on its own: alpha is 1, so
    // "up" and "click" both run.
    release(50);
    EXPECT_EQ(heard.take(), (Lines{"up", "click"}));

    b->setAlpha(1.5);  // above 1 is not 1 either
    b->forceClick();
    EXPECT_EQ(heard.take(), Lines{});
}

TEST_F(ButtonTest, HandlersGetTheParameterWhenOneIsSetZeroIncluded) {
    auto zero = button(clipOf(3, 0));
    // Zero must count as a parameter that is set, so the handlers log "click 0" and not "click".
    zero->setParam(0);
    auto none = button(clipOf(3, 200));
    hover(50);
    press(50);
    release(50);
    EXPECT_EQ(heard.take(), (Lines{"over 0", "down 0", "up 0", "click 0"}));
    EXPECT_EQ(Button::current.lock(), zero);
    hover(250);
    press(250);
    release(250);
    // Going straight from one button to the other gives the first one's "out" before the second
    // one's "over".
    EXPECT_EQ(heard.take(), (Lines{"out 0", "over", "down", "up", "click"}));
    EXPECT_EQ(Button::current.lock(), none);
    // The pointer is still over the other button; forceClick needs no hover and makes its own
    // button current.
    zero->forceClick();
    EXPECT_EQ(heard.take(), Lines{"click 0"});
    EXPECT_EQ(Button::current.lock(), zero);
}

TEST_F(ButtonTest, CreateAppliesItsSettingsAfterConstruction) {
    auto clip = clipOf(3, 0, "old");
    // Starts on frame 2 so that the return to frame 1 on creation can be seen.
    clip->gotoAndStop(2);
    stage->addChild(clip);
    Button::Settings settings;
    settings.listName = "shop";
    settings.onClick = heard.handler("click");
    settings.param = 7;
    settings.text = "buy";
    settings.x = 40;
    settings.alpha = 0.5;
    auto b = Button::create(clip, settings);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->handCursor());
    EXPECT_EQ(b->text(), "buy");
    EXPECT_EQ(b->x(), 40);
    EXPECT_EQ(b->alpha(), 0.5);
    EXPECT_EQ(b->listName, "shop");
    EXPECT_EQ(Button::currentListName(), "shop");
    // At the alpha of 0.5 from the settings the click would be refused.
    b->setAlpha(1);
    b->forceClick();
    EXPECT_EQ(heard.take(), Lines{"click 7"});
}

TEST_F(ButtonTest, TextIsWrittenToEveryLabelAndReadFromLabelThenLabel1) {
    auto clip = clipOf(3);
    // "label1" is added before "label0" and there is no "label", so reading must fall back to
    // "label1" by name.
    for (const char* name : {"label1", "label0"}) {
        auto field = std::make_shared<TextField>();
        field->setName(name);
        clip->addChild(field);
    }
    auto b = Button::make(clip);
    // A label without text reads as an empty string; a clip with no label at all gives nullopt, as
    // the last line checks.
    EXPECT_EQ(b->text(), "");
    b->setText("next");
    for (const char* name : {"label1", "label0"})
        EXPECT_EQ(dynamic_cast<TextField&>(*clip->getChildByName(name)).text(), "next");
    EXPECT_EQ(b->text(), "next");
    EXPECT_EQ(Button::make(clipOf(3))->text(), std::nullopt);
}

TEST_F(ButtonTest, ClickOnClicksEveryButtonOfTheCurrentListShowingTheText) {
    // Shows the same "b" but sits in "pause". The buttons after it make "menu" the current list,
    // so this one must not be clicked.
    auto other = button(clipOf(3, 0, "b"), "pause");
    auto first = button(clipOf(3, 200, "b"), "menu");
    auto second = button(clipOf(3, 400, "b"), "menu");
    auto play = button(clipOf(3, 600, "play"), "menu");
    // Different parameters tell the two clicks apart in the log and show their order.
    first->setParam(1);
    second->setParam(2);
    Button::clickOn("none");
    EXPECT_EQ(heard.take(), Lines{});
    Root::lockScreen();  // a guided visit clicks under the lock
    Button::clickOn("b");
    Root::unlockScreen();
    EXPECT_EQ(heard.take(), (Lines{"click 1", "click 2"}));
    // The clicks run in list order, so the last one decides the current button.
    EXPECT_EQ(Button::current.lock(), second);
}

TEST_F(ButtonTest, ListsAndTheirRelease) {
    auto a = button(clipOf(3, 0), "menu");
    auto b = button(clipOf(3, 200), "menu");
    auto loose = button(clipOf(3, 400));
    // The button without a list, made last, does not change which list is current.
    EXPECT_EQ(Button::currentListName(), "menu");
    Button::addToList(loose, "nowhere");
    // Adding to an unknown name does not create that list.
    EXPECT_EQ(Button::getListByName("nowhere"), nullptr);
    Button::addToList(loose, "menu");
    ASSERT_NE(Button::getCurrentList(), nullptr);
    EXPECT_EQ(Button::getCurrentList()->size(), 3u);
    // LIST holds the buttons whatever their list: two made in "menu" and one made loose.
    EXPECT_EQ(Button::LIST.size(), 3u);

    Button::killList("nowhere");
    EXPECT_EQ(Button::getListByName("menu")->size(), 3u);

    Button::resetAll();
    EXPECT_TRUE(Button::LIST.empty());
    ASSERT_NE(Button::getListByName("menu"), nullptr);
    // Resetting empties LIST but leaves the named list with its 3 released buttons, whose clips
    // are null from now on. Code that walks a named list after resetAll must expect that.
    EXPECT_EQ(Button::getListByName("menu")->size(), 3u);
    EXPECT_EQ(a->clip(), nullptr);
    EXPECT_EQ(stage->numChildren(), 3);  // released, not removed
    hover(50);
    press(50);
    release(50);
    EXPECT_EQ(heard.take(), Lines{});
    a->reset();  // a second reset does nothing

    Button::killList("menu");
    EXPECT_EQ(Button::getListByName("menu"), nullptr);
}

// A panel over a screen: closing it gives the keys and scripts the screen's list back.
TEST_F(ButtonTest, KillingTheCurrentListMakesTheListUnderItCurrentAgain) {
    // The returned pointers are dropped on purpose; only the lists matter here.
    button(clipOf(3, 0), "setting");
    button(clipOf(3, 200), "tmp");
    button(clipOf(3, 400), "tmp");
    EXPECT_EQ(Button::currentListName(), "tmp");
    Button::killList("tmp");
    EXPECT_EQ(Button::currentListName(), "setting");
    ASSERT_NE(Button::getCurrentList(), nullptr);
    // The count shows that the list itself is current again, with its one button, and not just its
    // name.
    EXPECT_EQ(Button::getCurrentList()->size(), 1u);

    button(clipOf(3, 600), "sound");
    button(clipOf(3, 800), "tmp");
    // The lists now stand as "setting", "sound", "tmp". Taking "sound" out of the middle means
    // that killing "tmp" must fall back two places, to "setting".
    Button::killList("sound");  // not the current one: the current list stays
    EXPECT_EQ(Button::currentListName(), "tmp");
    Button::killList("tmp");
    EXPECT_EQ(Button::currentListName(), "setting") << "the one under it is gone too";
}

TEST_F(ButtonTest, SwitchedOffOnlyOverAndOutRunAndSwitchedOnEverythingIsBack) {
    auto b = button(clipOf(3, 0, "go"));
    // An alpha of 0.4 and a filter make visible what switching back on resets: alpha goes to 1 and
    // the filters go, while switching off leaves the alpha alone.
    b->setAlpha(0.4);
    b->clip()->setFilters({GlowFilter{}});
    b->setActiveted(false);
    b->setActiveted(false);  // twice: still one pair of listeners
    hover(50);
    press(50);
    release(50);
    hover(500);
    // A second pair of listeners would log "over" and "out" twice.
    EXPECT_EQ(heard.take(), (Lines{"over", "out"}));
    EXPECT_EQ(b->clip()->currentFrame(), 1);
    EXPECT_EQ(b->alpha(), 0.4);
    EXPECT_FALSE(b->clip()->handCursor());

    b->setActiveted(true);
    EXPECT_EQ(b->alpha(), 1);
    EXPECT_TRUE(b->clip()->filters().empty());
    EXPECT_EQ(b->text(), "go");
    // The pointer was last at 500, so the press also brings it onto the clip and "over" comes
    // before "down".
    press(50);
    release(50);
    EXPECT_EQ(heard.take(), (Lines{"over", "down", "up", "click"}));

    // A clip without "label" is switched on all the same.
    auto plain = button(clipOf(3, 200));
    // With no label to find, switching off and on must still give back the click.
    plain->setActiveted(false);
    plain->setActiveted(true);
    plain->forceClick();
    EXPECT_EQ(heard.take(), Lines{"click"});
}

TEST_F(ButtonTest, AHandlerMayKillItsOwnListAndTheReleasedButtonNeverAnswersAgain) {
    auto clip = clipOf(3);
    std::weak_ptr<Button> weak;
    {
        auto b = button(clip, "panel");
        // The handler captures the fixture and not the button; a captured shared_ptr would keep
        // the button from being freed.
        b->setOnClick(Callback::lambda([this] {
            heard.lines.push_back("closing");
            Button::killList("panel");
        }));
        weak = b;
    }
    press(50);
    release(50);
    // "up" runs before the click handler, so it is still heard although the button is gone by the
    // end of the release.
    EXPECT_EQ(heard.take(), (Lines{"over", "down", "up", "closing"}));
    EXPECT_TRUE(weak.expired());  // freed inside its own handler
    // The clip outlives its button, so a listener left on it would call into a freed object.
    for (const char* type : {"rollOver", "rollOut", "pointerDown", "pointerUp", "click"})
        EXPECT_FALSE(clip->hasEventListener(type)) << type;
    press(50);
    release(50);
    hover(500);
    EXPECT_EQ(heard.take(), Lines{});
}

TEST_F(ButtonTest, TheHandShowsOverAnActiveButtonOnTheStageOnly) {
    auto b = button(clipOf(3, 200));
    EXPECT_EQ(dispatcher.cursor(), Display::Cursor::ARROW);
    hover(250);
    EXPECT_EQ(dispatcher.cursor(), Display::Cursor::HAND);
    // No mouse move is sent around the two switches: the cursor must follow the button's state
    // while the pointer rests at 250.
    b->setActiveted(false);
    EXPECT_EQ(dispatcher.cursor(), Display::Cursor::ARROW);
    b->setActiveted(true);
    EXPECT_EQ(dispatcher.cursor(), Display::Cursor::HAND);
    hover(50);
    EXPECT_EQ(dispatcher.cursor(), Display::Cursor::ARROW);
    hover(250);
    stage->removeChild(b->clip().get());  // the button gone from under the mouse
    EXPECT_EQ(dispatcher.cursor(), Display::Cursor::ARROW);
    stage->addChild(b->clip());
    // One pixel further, so that the dispatcher gets a new move over the clip put back on the
    // stage.
    hover(251);
    EXPECT_EQ(dispatcher.cursor(), Display::Cursor::HAND);
    // Releasing the button also takes the hand away at once, though its clip is still under the
    // pointer.
    b->reset();
    EXPECT_EQ(dispatcher.cursor(), Display::Cursor::ARROW);
}

}  // namespace
}  // namespace tivela
