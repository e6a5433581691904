/*
 * Sends hand-made input events into a PointerDispatcher over a small stage tree and compares what
 * the listeners heard, as lines of text, with the expected order. The fixture builds the tree, a
 * test registers the shared log on chosen objects, and the input helpers all end in onInput. The
 * log hears only the objects and types asked for, so an expected list leaves out other events. Two
 * tests at the end call the listener list of a display object directly, without a dispatcher.
 */
#include "display/PointerDispatcher.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"

namespace tivela {
namespace {

using Lines = std::vector<std::string>;
// The dispatcher treats this id unlike the others used here: its hover outlives the release, while
// other ids roll out when lifted.
constexpr std::int32_t MOUSE = 0;

// Writes each event it hears as "type target@currentTarget".
struct Log : Object {
    Lines lines;
    // One id per line heard. take() empties only the lines, so the ids run on through the whole
    // test.
    std::vector<std::int32_t> ids;
    void on(PointerEvent* e) {
        lines.push_back(std::string(e->type) + " " + e->target->name() + "@" + e->currentTarget->name());
        ids.push_back(e->touchId);
    }
    // Callbacks made by separate calls on the same log count as the same listener, which adding
    // and removing rely on.
    Callback callback() { return Callback::of<&Log::on>(this); }
    // Returns the lines and leaves the log empty, so each check sees only what came after the last
    // one.
    Lines take() { return std::exchange(lines, {}); }
};

// Makes an object with a filled w by w square at its own origin. With y left at 0, a height of 20
// on the stage crosses the squares of a, b and, once moved down by 10, the icon.
template <class T>
std::shared_ptr<T> named(std::string name, double x, double w) {
    auto o = std::make_shared<T>();
    o->setName(std::move(name));
    o->setX(x);
    o->graphics().beginFill(0x336699);
    o->graphics().drawRect(0, 0, w, w);
    return o;
}

// panel (no drawing of its own) holds a (0..100) with icon (10..50 on the
// stage) and b (200..300); everything else is the stage.
class PointerDispatcherTest : public ::testing::Test {
protected:
    // Along y 20 the tests then find the icon at x 20, only a at x 80, b at x 250 and nothing but
    // the stage at x 500.
    void SetUp() override {
        stage->setName("stage");
        panel = std::make_shared<Sprite>();
        panel->setName("panel");
        a = named<Sprite>("a", 0, 100);
        icon = named<Shape>("icon", 10, 40);
        icon->setY(10);
        b = named<Sprite>("b", 200, 100);
        a->addChild(icon);
        panel->addChild(a);
        panel->addChild(b);
        stage->addChild(panel);
    }

    // Registers the log for each pairing of object and type. The order of the lines comes from the
    // dispatcher, not from the order given here.
    void listen(std::initializer_list<DisplayObject*> objects, std::initializer_list<std::string_view> types) {
        for (DisplayObject* o : objects)
            for (std::string_view type : types) o->addEventListener(type, log.callback());
    }
    // The pressed flag is true unless told otherwise, so begin, drag and end count as a held
    // pointer; only hover passes false.
    void send(InputEvent::Type type, std::int32_t id, double x, double y, bool pressed = true) {
        InputEvent e;
        e.type = type;
        e.touchId = id;
        e.x = x;
        e.y = y;
        e.pressed = pressed;
        dispatcher.onInput(e);
    }
    void begin(double x, double y, std::int32_t id = MOUSE) { send(InputEvent::Type::TOUCH_BEGIN, id, x, y); }
    void drag(double x, double y, std::int32_t id = MOUSE) { send(InputEvent::Type::TOUCH_MOVE, id, x, y); }
    void hover(double x, double y) { send(InputEvent::Type::TOUCH_MOVE, MOUSE, x, y, false); }
    void end(double x, double y, std::int32_t id = MOUSE) { send(InputEvent::Type::TOUCH_END, id, x, y); }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> panel, a, b;
    std::shared_ptr<Shape> icon;
    // Must stay below the stage member: members are built in declaration order and this one takes
    // a reference to the stage.
    PointerDispatcher dispatcher{*stage};
    Log log;
};

TEST_F(PointerDispatcherTest, DownUpAndClickBubbleFromTheTopMostObject) {
    listen({icon.get(), a.get(), panel.get(), stage.get()}, {PointerEvent::POINTER_DOWN});
    listen({icon.get(), stage.get()}, {PointerEvent::POINTER_UP, PointerEvent::CLICK});
    begin(20, 20);
    end(20, 20);
    EXPECT_EQ(log.take(), (Lines{"pointerDown icon@icon", "pointerDown icon@a", "pointerDown icon@panel",
                                 "pointerDown icon@stage", "pointerUp icon@icon", "pointerUp icon@stage",
                                 "click icon@icon", "click icon@stage"}));
}

// Notes the local position each listener is given and stops the event at a, so the panel's
// listener must not add a third entry.
struct Local : Object {
    std::vector<Point> seen;
    void on(PointerEvent* e) {
        seen.push_back({e->localX, e->localY});
        if (e->currentTarget->name() == "a") e->stopPropagation();
    }
};

TEST_F(PointerDispatcherTest, ListenersSeeTheirOwnSpaceAndMayStopTheBubbling) {
    Local local;
    panel->setX(5);
    a->setScaleX(2);
    for (DisplayObject* o : std::initializer_list<DisplayObject*>{icon.get(), a.get(), panel.get()})
        o->addEventListener(PointerEvent::POINTER_DOWN, Callback::of<&Local::on>(&local));
    // The panel's 5 plus a's scale 2 times the icon's 10 gives 25. Going back, (45 - 5) / 2 = 20
    // in a's space, and 20 - 10 = 10 in the icon's. Only x is scaled, so y stays 20 in a and
    // becomes 10 in the icon.
    begin(45, 20);  // icon spans 25..105 on the stage now
    ASSERT_EQ(local.seen.size(), 2u);  // a stopped it before the panel
    EXPECT_DOUBLE_EQ(local.seen[0].x, 10);
    EXPECT_DOUBLE_EQ(local.seen[0].y, 10);
    EXPECT_DOUBLE_EQ(local.seen[1].x, 20);
    EXPECT_DOUBLE_EQ(local.seen[1].y, 20);
}

TEST_F(PointerDispatcherTest, ClickNeedsDownAndUpOnTheSameObject) {
    struct Step {
        bool press;  // begin, else end
        double x;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Lines clicks;
    };
    // In the second case the release lands on a, an ancestor of the pressed icon, and still no
    // click reaches a: the two targets must be the same object. The case with no press comes last,
    // when earlier presses have all been ended and cannot pair with it.
    const std::vector<Case> cases{
        {"on icon", {{true, 20}, {false, 30}}, {"click icon@icon", "click icon@a"}},
        {"icon, then its parent", {{true, 20}, {false, 80}}, {}},
        {"a, then b", {{true, 80}, {false, 250}}, {}},
        {"the stage", {{true, 500}, {false, 500}}, {}},
        {"up with no down", {{false, 20}}, {}},
    };
    listen({icon.get(), a.get()}, {PointerEvent::CLICK});
    for (const Case& c : cases) {
        for (const Step& s : c.steps) s.press ? begin(s.x, 20) : end(s.x, 20);
        EXPECT_EQ(log.take(), c.clicks) << c.name;
    }
    begin(20, 20);  // dragged out and back in
    // Only the objects under the press and the release are compared, so passing over b in between
    // does not cancel the click.
    drag(250, 20);
    end(20, 20);
    EXPECT_EQ(log.take(), (Lines{"click icon@icon", "click icon@a"}));
}

TEST_F(PointerDispatcherTest, PointerFlagsDecideTheTarget) {
    struct Case {
        DisplayObject* object;
        // A member pointer lets one table switch either flag. Each case turns it off, presses,
        // then turns it on again so that the next case starts from the same tree.
        void (DisplayObject::*change)(bool);
        double x;
        const char* target;
    };
    const std::vector<Case> cases{
        {a.get(), &DisplayObject::setPointerChildren, 20, "a"},      // hits on the icon are a's own
        {icon.get(), &DisplayObject::setPointerEnabled, 20, "a"},      // the icon lets the pointer through
        {b.get(), &DisplayObject::setPointerEnabled, 250, "panel"},  // b's drawing still counts for the panel
    };
    listen({stage.get()}, {PointerEvent::POINTER_DOWN});
    for (const Case& c : cases) {
        (c.object->*c.change)(false);
        begin(c.x, 20);
        // Ends the press so that none is still held when the next case begins.
        end(c.x, 20);
        (c.object->*c.change)(true);
        EXPECT_EQ(log.take(), Lines{std::string("pointerDown ") + c.target + "@stage"}) << c.object->name();
    }
}

TEST_F(PointerDispatcherTest, RollOverAndOutGoToEachObjectEnteredOrLeft) {
    struct Case {
        double x;
        Lines lines;
    };
    // Each step starts where the previous one left the pointer, so the order of the rows matters.
    // Entering runs from the outermost object inwards and leaving from the innermost outwards.
    // From 20 to 250 the icon and a are left and b is entered, while the panel, an ancestor of
    // both sides, hears nothing.
    const std::vector<Case> cases{
        {80, {"rollOver panel@panel", "rollOver a@a"}},
        {20, {"rollOver icon@icon"}},  // into a child of an entered container
        {30, {}},
        {250, {"rollOut icon@icon", "rollOut a@a", "rollOver b@b"}},  // the panel stays entered
        {500, {"rollOut b@b", "rollOut panel@panel"}},
        {20, {"rollOver panel@panel", "rollOver a@a", "rollOver icon@icon"}},
        {500, {"rollOut icon@icon", "rollOut a@a", "rollOut panel@panel"}},  // one each
    };
    // Each object listens for itself and every expected line has target and current target equal,
    // so a roll event that bubbled would show up as an extra line.
    listen({panel.get(), a.get(), icon.get(), b.get()}, {PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT});
    for (const Case& c : cases) {
        hover(c.x, 20);
        EXPECT_EQ(log.take(), c.lines) << "to x " << c.x;
    }
}

TEST_F(PointerDispatcherTest, AFingerRollsOverOnItsBeginAndOutWhenLiftedButTheMouseStays) {
    listen({a.get()}, {PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT, PointerEvent::POINTER_DOWN,
                       PointerEvent::CLICK});
    // A finger has no hover before it touches, so the roll-over has to come from the begin itself,
    // ahead of the pointerDown.
    begin(80, 20, 4);
    end(80, 20, 4);
    EXPECT_EQ(log.take(), (Lines{"rollOver a@a", "pointerDown a@a", "click a@a", "rollOut a@a"}));
    // The mouse enters a here, so its later begin adds no second roll-over, and its end leaves a
    // entered.
    hover(80, 20);
    begin(80, 20);
    end(80, 20);
    EXPECT_EQ(log.take(), (Lines{"rollOver a@a", "pointerDown a@a", "click a@a"}));
}

// A button whose click takes it off the screen and frees it.
struct SelfRemover : Object {
    // The only strong reference the test keeps besides the one in the stage's child list. Once
    // both are dropped, only the dispatcher can keep the button alive until the bubbling ends.
    std::shared_ptr<Sprite> button;
    void onClick(PointerEvent* e) {
        // Checked before the removal, while the button is still held here to compare with.
        EXPECT_EQ(e->target, button.get());
        button->parent()->removeChild(button.get());
        button.reset();
    }
};

TEST_F(PointerDispatcherTest, AClickMayRemoveAndFreeItsOwnButton) {
    SelfRemover remover;
    remover.button = named<Sprite>("button", 400, 50);
    // Watches the button without owning it, which shows when the last owner has let go.
    std::weak_ptr<Sprite> watch = remover.button;
    stage->addChild(remover.button);
    // Added before the log's listener, so the log hears the click on a button that is already off
    // the stage and still reads its name.
    remover.button->addEventListener(PointerEvent::CLICK, Callback::of<&SelfRemover::onClick>(&remover));
    listen({remover.button.get()}, {PointerEvent::CLICK, PointerEvent::ROLL_OUT});
    listen({stage.get()}, {PointerEvent::CLICK});
    begin(420, 20, 2);
    end(420, 20, 2);  // the finger's roll-out finds the button gone
    // Nothing may hold the button after the end has been handled, neither the press nor the hover
    // state of the finger.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(log.take(), (Lines{"click button@button", "click button@stage"}));
    // The same spot now hits the stage, which gets a complete click of its own.
    begin(420, 20, 2);
    end(420, 20, 2);
    EXPECT_EQ(log.take(), (Lines{"click stage@stage"}));
}

TEST_F(PointerDispatcherTest, TouchPointsAreIndependent) {
    listen({a.get(), b.get()}, {PointerEvent::CLICK, PointerEvent::ROLL_OUT});
    begin(80, 20, 1);
    begin(250, 20, 2);
    end(80, 20, 1);
    // Finger 2 slides from b to a as it lifts: it leaves b, enters a, which is not logged, and
    // leaves a again because it is gone. That makes the last two roll-outs.
    end(80, 20, 2);  // pressed on b: no click on a
    EXPECT_EQ(log.take(), (Lines{"click a@a", "rollOut a@a", "rollOut b@b", "rollOut a@a"}));
    EXPECT_EQ(log.ids, (std::vector<std::int32_t>{1, 1, 2, 2}));
}

TEST_F(PointerDispatcherTest, RawTouchesOfPressesReachTheStageFirst) {
    listen({stage.get()}, {PointerEvent::TOUCH_BEGIN, PointerEvent::TOUCH_MOVE, PointerEvent::TOUCH_END,
                           PointerEvent::POINTER_DOWN});
    hover(80, 20);  // the mouse with no button held is no touch
    begin(80, 20, 7);
    begin(500, 20, 8);
    // The raw move names the object now under the finger, b, and not a, where the touch began.
    drag(250, 20, 7);
    end(250, 20, 7);
    end(500, 20, 8);
    EXPECT_EQ(log.take(), (Lines{"touchBegin a@stage", "pointerDown a@stage", "touchBegin stage@stage",
                                 "pointerDown stage@stage", "touchMove b@stage", "touchEnd b@stage",
                                 "touchEnd stage@stage"}));
    // Finger 7 gives touchBegin and pointerDown, finger 8 the same, then 7 moves and ends before 8
    // ends. The hover adds no entry.
    EXPECT_EQ(log.ids, (std::vector<std::int32_t>{7, 7, 8, 8, 7, 7, 8}));
}

TEST_F(PointerDispatcherTest, TheLockSwallowsTouchesButNotKeys) {
    listen({stage.get()}, {PointerEvent::TOUCH_BEGIN, PointerEvent::TOUCH_MOVE, PointerEvent::TOUCH_END,
                           PointerEvent::KEY_DOWN, PointerEvent::KEY_UP});
    listen({a.get()}, {PointerEvent::POINTER_DOWN, PointerEvent::POINTER_MOVE, PointerEvent::POINTER_UP,
                       PointerEvent::CLICK, PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT});
    hover(80, 20);
    EXPECT_EQ(log.take(), (Lines{"rollOver a@a", "pointerMove a@a"}));

    // Set without telling the dispatcher, which has to look at the flag on each event: the next
    // move finds no target and so rolls out of a.
    stage->pointerInputEnabled = false;
    hover(80, 25);  // the pointer is over nothing now
    begin(80, 20);
    end(80, 20);
    // This finger stays down while the lock is lifted, to check that its end does not pass for the
    // end of an accepted press.
    begin(80, 20, 3);
    for (bool down : {true, false}) {
        InputEvent key;
        key.type = down ? InputEvent::Type::KEY_DOWN : InputEvent::Type::KEY_UP;
        key.key = InputEvent::KEY_BACK;
        // Keys have no position, so they go to the stage as target, locked or not.
        dispatcher.onInput(key);
    }
    EXPECT_EQ(log.take(), (Lines{"rollOut a@a", "keyDown stage@stage", "keyUp stage@stage"}));

    stage->pointerInputEnabled = true;
    // The finger is found over a on this event and then lifted, so it rolls over and out at once,
    // though its begin was swallowed.
    end(80, 20, 3);  // begun under the lock: no up, no click, no raw end
    EXPECT_EQ(log.take(), (Lines{"rollOver a@a", "rollOut a@a"}));
}

TEST(DisplayObjectListeners, FoundByIdentityAndSafeToChangeWhileCalled) {
    Log first, second;
    Shape target;
    target.setName("t");
    // Filled in by hand because no dispatcher runs here. The log reads the names of target and
    // currentTarget, so both must be set.
    PointerEvent event;
    event.type = PointerEvent::CLICK;
    event.target = event.currentTarget = &target;

    target.addEventListener(PointerEvent::CLICK, first.callback());
    target.addEventListener(PointerEvent::CLICK, first.callback());  // already there
    target.addEventListener(PointerEvent::CLICK, second.callback());
    // Adding the same callback twice for one type keeps a single entry, so first hears this event
    // once.
    target.callListeners(PointerEvent::CLICK, &event);
    EXPECT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(second.lines.size(), 1u);
    EXPECT_FALSE(target.hasEventListener(PointerEvent::ROLL_OVER));

    // Removal needs both the type and the callback to match, and a pair that is not there is
    // ignored.
    target.removeEventListener(PointerEvent::ROLL_OVER, first.callback());  // another type: stays
    target.removeEventListener(PointerEvent::CLICK, first.callback());
    target.callListeners(PointerEvent::CLICK, &event);
    EXPECT_EQ(first.lines.size(), 1u);
    // The second event reached only the listener that was left, taking its count from 1 to 2.
    EXPECT_EQ(second.lines.size(), 2u);
    target.removeEventListener(PointerEvent::CLICK, second.callback());
    EXPECT_FALSE(target.hasEventListener(PointerEvent::CLICK));
}

// Swaps `other` for `later` on its first call.
struct Changer : Object {
    DisplayObject* target = nullptr;
    Callback other, later;
    int calls = 0;
    void on(PointerEvent*) {
        // The swap happens on the first event only; the second one runs with the list that the
        // first left behind.
        if (calls++ > 0) return;
        target->removeEventListener(PointerEvent::CLICK, other);
        target->addEventListener(PointerEvent::CLICK, later);
    }
};

TEST(DisplayObjectListeners, RemovedWhileCalledAreSkippedAddedWaitForTheNextEvent) {
    Log removed, added;
    Changer changer;
    Shape target;
    changer.target = &target;
    changer.other = removed.callback();
    changer.later = added.callback();
    // Must be added first: the listener to be removed has then not yet had its turn when it is
    // taken out.
    target.addEventListener(PointerEvent::CLICK, Callback::of<&Changer::on>(&changer));
    target.addEventListener(PointerEvent::CLICK, removed.callback());
    PointerEvent event;
    event.type = PointerEvent::CLICK;
    event.target = event.currentTarget = &target;

    // The call in progress skips the removed listener and does not reach the one just added.
    target.callListeners(PointerEvent::CLICK, &event);
    EXPECT_TRUE(removed.lines.empty());
    EXPECT_TRUE(added.lines.empty());
    target.callListeners(PointerEvent::CLICK, &event);
    EXPECT_TRUE(removed.lines.empty());
    EXPECT_EQ(added.lines.size(), 1u);
}

}  // namespace
}  // namespace tivela
