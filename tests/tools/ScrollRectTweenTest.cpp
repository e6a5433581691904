/*
 * Checks that a scroll rectangle can be tweened through a stand-alone target holding its own copy
 * of the rectangle. Changes gather in that copy and reach the display object with update(). The
 * second test drives this through the tween engine by hand, setting the tick length before each
 * updateAll(), and resets the engine's static state before and after.
 */
#include "tools/ScrollRectTween.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "tools/Root.hpp"
#include "tools/Tween.hpp"

namespace tivela {
namespace {

TEST(ScrollRectTween, WorksOnACopyUntilUpdate) {
    auto object = std::make_shared<DisplayObject>();
    object->setScrollRect(Rectangle{1, 2, 30, 40});
    ScrollRectTween rect(object);
    rect.setX(10);
    rect.setProperty(Tweenable::HEIGHT, 5);
    EXPECT_EQ(object->scrollRect(), (Rectangle{1, 2, 30, 40}));
    EXPECT_EQ(rect.getProperty(rect.propertySlot("width")), 30);
    // Alpha is no part of a rectangle, so it has no slot here.
    EXPECT_EQ(rect.propertySlot("alpha"), Tweenable::NONE);
    rect.update();
    EXPECT_EQ(object->scrollRect(), (Rectangle{10, 2, 30, 5}));
}

TEST(ScrollRectTween, ATweenMovesTheVisibleRectangleOneTickBehind) {
    Tween::init();
    auto object = std::make_shared<DisplayObject>();
    object->setScrollRect(Rectangle{0, 0, 100, 50});
    // The x goal is absolute, while "+100" adds to the starting width: 100 + 100 = 200.
    const TweenGoals rect = TweenGoals().set("x", 40).set("width", "+100");
    Tween::to(object, 0.5, TweenVars().set("alpha", 0).scrollRect(rect).ease(Ease::linear));
    auto step = [] {
        Root::TIMELAP = 25;
        Tween::updateAll();
    };
    step();  // the object's first render starts the rectangle's tween, at its start
    EXPECT_EQ(object->scrollRect(), (Rectangle{0, 0, 100, 50}));
    for (int i = 0; i < 10; ++i) step();
    // Eleven ticks of 25 ms: 1 - 275 / 500 = 0.45.
    EXPECT_DOUBLE_EQ(object->alpha(), 0.45);   // 275 ms in
    // The rectangle's tween began one tick later: 40 * 250 / 500 = 20.
    EXPECT_DOUBLE_EQ(object->scrollRect()->x, 20);  // 250 ms in
    for (int i = 0; i < 20; ++i) step();
    EXPECT_EQ(object->scrollRect(), (Rectangle{40, 0, 200, 50}));
    Tween::init();
}

}  // namespace
}  // namespace tivela
