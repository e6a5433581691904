/*
 * Drives a paged, draggable list of buttons with queued touches and checks where it comes to rest,
 * whether its buttons get clicks and which arrows show. The fixture puts a list in a panel on a
 * headless stage; fill() adds buttons and hands the list to DragListComponent, whose static
 * functions then act on it. touch() only queues an event, so frames have to run before its effect
 * can be read. The component's state is shared by the whole program, so a refill is preceded by
 * reset() and the fixture ends with destroy().
 */
#include "components/DragListComponent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "platform/InputEvent.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

using Type = InputEvent::Type;

constexpr int PAGE = 660;       // six buttons of 100 with gaps of 10
constexpr double PANEL_X = 100;
constexpr double PANEL_Y = 100;
constexpr double ROW_Y = 150;   // on the stage: the buttons' middle
constexpr int FRAME_MS = 17;
constexpr double CM = 96 / 2.54;  // pixels at the headless 96 DPI

// Counts the clicks that reach a button.
struct Clicks : Object {
    std::vector<std::string> names;
    void on(PointerEvent* e) { names.push_back(e->currentTarget->name()); }
};

// A panel holding a list of buttons on the real game's stage, driven by
// scripted touches through the platform.
class DragListComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<test::HeadlessGame>(HeadlessPlatform::Options{}, "test");
        game->frame(FRAME_MS);
        panel = std::make_shared<Sprite>();
        panel->graphics().beginFill(0x203040);
        panel->graphics().drawRect(0, 0, 800, 400);
        panel->setX(PANEL_X);
        panel->setY(PANEL_Y);
        list = std::make_shared<Sprite>();
        panel->addChild(list);
        game->stage->addChild(panel);
    }
    void TearDown() override {
        // Lets go of the list while the game still exists. A test may have called destroy()
        // itself, so a further call has to do nothing.
        DragListComponent::destroy();
        game.reset();
    }

    void fill(int count, double width = 100, double gap = 10) {
        for (int i = 0; i < count; ++i) {
            auto button = std::make_shared<Sprite>();
            button->setName("b" + std::to_string(i));
            button->graphics().beginFill(0xE0A030);
            button->graphics().drawRect(0, 0, width, 100);
            button->setX(i * (width + gap));
            button->setY(0);
            button->addEventListener(PointerEvent::CLICK, Callback::of<&Clicks::on>(&clicks));
            list->addChild(button);
        }
        // Comes to 150 - 100 - 50 = 0: the buttons are 100 high, so their middle lies at ROW_Y,
        // where touch() presses.
        list->setY(ROW_Y - PANEL_Y - 50);
        DragListComponent::create(list, PAGE);
    }

    void touch(Type type, double x) { game->platform.queueInput(InputEvent{type, 0, x, ROW_Y}); }
    void frames(int ms) {
        // Rounds up to whole frames: frames(500) runs 30 of them, 510 ms.
        for (int t = 0; t < ms; t += FRAME_MS) game->frame(FRAME_MS);
    }
    // A press at `from` held for `hold` ms, moves of `by` pixels in `steps`
    // spread over `ms`, and the release.
    void drag(double from, double by, int steps, int ms, int hold = 250) {
        touch(Type::TOUCH_BEGIN, from);
        // One frame delivers the press, the rest is the hold: 17 + 250 = 267 ms, run as 16 frames
        // or 272 ms.
        frames(FRAME_MS + hold);
        for (int i = 1; i <= steps; ++i) {
            touch(Type::TOUCH_MOVE, from + by * i / steps);
            // Integer division, then rounding up for each step: 800 ms in 8 steps is 100 ms a
            // step, run as 6 frames or 102 ms.
            frames(ms / steps);
        }
        touch(Type::TOUCH_END, from + by);
        frames(FRAME_MS);
    }
    static bool shown(const std::shared_ptr<DisplayObject>& arrow) { return arrow && arrow->parent(); }

    std::unique_ptr<test::HeadlessGame> game;
    std::shared_ptr<Sprite> panel, list;
    Clicks clicks;
};

TEST_F(DragListComponentTest, ReleasesTurnAPageEaseBackOrClick) {
    struct Case {
        const char* name;
        double by;  // pixels, negative: towards the end
        int steps;
        int ms;
        int hold;
        double page;  // where the list rests
        int clicks;
    };
    // The two 0.3 cm cases move alike, about 11 pixels, and differ only in the hold. Without it
    // the release is queued 17 + 51 = 68 ms after the press, with it after 272 + 51 = 323 ms, too
    // late for a flick.
    const Case cases[] = {
        {"a slow 0.2 cm drag is a tap", -0.2 * CM, 4, 400, 0, 0, 1},
        {"0.7 pages turns one", -0.7 * PAGE, 8, 800, 250, -PAGE, 0},
        {"0.5 pages eases back", -0.5 * PAGE, 8, 800, 250, 0, 0},
        {"a 0.3 cm flick within 200 ms turns one", -0.3 * CM, 1, 50, 0, -PAGE, 0},
        {"a slow 0.3 cm drag is no flick", -0.3 * CM, 1, 50, 250, 0, 0},
        {"back from the first page stays there", 0.7 * PAGE, 8, 800, 250, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragListComponent::reset();
        clicks.names.clear();
        // Twelve buttons take 12 * 110 = 1320 pixels, exactly two pages, so the last page rests at
        // -660.
        fill(12);
        drag(PANEL_X + 450, c.by, c.steps, c.ms, c.hold);
        frames(500);
        EXPECT_DOUBLE_EQ(DragListComponent::currentX(), c.page);
        EXPECT_DOUBLE_EQ(list->x(), c.page);
        EXPECT_EQ(static_cast<int>(clicks.names.size()), c.clicks);
        EXPECT_TRUE(list->pointerChildren()) << "the buttons take input again";
    }
}

TEST_F(DragListComponentTest, ShortOrNarrowListsNeverScroll) {
    const struct {
        const char* name;
        int buttons;
        // The first list is 6 * 310 - 10 = 1850 pixels wide but has only six buttons; the second
        // has more buttons but is only 8 * 60 - 10 = 470 wide. Either condition alone must stop
        // the scroll.
        double width;
    } cases[] = {{"six buttons wider than two pages", 6, 300}, {"eight buttons within a page", 8, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragListComponent::reset();
        fill(c.buttons, c.width);
        drag(PANEL_X + 600, -0.8 * PAGE, 8, 800);
        frames(500);
        EXPECT_EQ(list->x(), 0);
        EXPECT_TRUE(list->pointerChildren());
    }
}

TEST_F(DragListComponentTest, ArrowsShowWhereThereIsMoreAndPulseOnceEach) {
    fill(14);  // three pages
    const std::shared_ptr<DisplayObject> left = DragListComponent::leftArrow();
    const std::shared_ptr<DisplayObject> right = DragListComponent::rightArrow();
    ASSERT_TRUE(left && right);
    const struct {
        const char* page;
        bool left, right;
    } pages[] = {{"first", false, true}, {"middle", true, true}, {"last", true, false}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        for (int times = 0; times < 3; ++times) DragListComponent::showArrows();
        EXPECT_EQ(shown(left), p.left);
        EXPECT_EQ(shown(right), p.right);
        for (const auto& arrow : {left, right}) {
            EXPECT_EQ(Tween::getTweenOf(arrow).size(), shown(arrow) ? 1u : 0u) << "one pulse, however often shown";
        }
        // The arrow's x makes up for the scroll: 695 on the first page, 1355 on the middle one and
        // 2015 on the last, where it holds although the arrow is not shown.
        EXPECT_DOUBLE_EQ(right->x(), -DragListComponent::currentX() + PAGE + 35);
        DragListComponent::slideRight();
        frames(500);
    }
    DragListComponent::reset();
    EXPECT_FALSE(Tween::isTweenOf(left) || Tween::isTweenOf(right));
    EXPECT_FALSE(shown(left) || shown(right));
}

TEST_F(DragListComponentTest, ResetEmptiesTheListAndDestroyLetsItGo) {
    fill(12);
    DragListComponent::slideRight();
    frames(500);
    DragListComponent::reset();
    EXPECT_EQ(list->numChildren(), 0);
    EXPECT_EQ(list->x(), 0);
    EXPECT_EQ(DragListComponent::currentX(), 0);

    fill(12);
    DragListComponent::destroy();
    // A drag of 0.8 pages would turn the page if the component still listened.
    drag(PANEL_X + 450, -0.8 * PAGE, 8, 800);
    frames(500);
    EXPECT_EQ(list->x(), 0);
    EXPECT_FALSE(panel->hasEventListener(PointerEvent::POINTER_DOWN));
    DragListComponent::destroy();  // nothing left to let go of
}

TEST_F(DragListComponentTest, TheListStaysBetweenItsFirstAndLastPages) {
    fill(12);
    touch(Type::TOUCH_BEGIN, PANEL_X + 700);
    frames(300);
    touch(Type::TOUCH_MOVE, PANEL_X + 100);
    frames(FRAME_MS);
    EXPECT_DOUBLE_EQ(list->x(), -600);
    // The finger is now 690 pixels left of the press, but the list has to stop at its last page,
    // -660.
    touch(Type::TOUCH_MOVE, PANEL_X + 10);
    frames(FRAME_MS);
    EXPECT_DOUBLE_EQ(list->x(), -PAGE);
    EXPECT_FALSE(list->pointerChildren()) << "a drag never presses a button";
    touch(Type::TOUCH_END, PANEL_X + 10);
    frames(500);
    EXPECT_EQ(list->x(), -PAGE);
    // 500 of 660 pixels is 0.76 pages, more than the 0.7 that turns one in the table above, so
    // only the end of the list can hold it back.
    drag(PANEL_X + 100, -500, 8, 800);
    frames(500);
    EXPECT_EQ(list->x(), -PAGE) << "no page past the last";
}

}  // namespace
}  // namespace tivela
