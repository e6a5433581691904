#include "collision/CollisionManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/Hero.hpp"
#include "support/WorldScene.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

// An owner that remembers where the hero's box was at each contact and may
// act on the list from inside `collide`.
struct Recorder : CollisionObject::Owner {
    std::vector<double> boxBottoms;
    int hero = 0;
    int others = 0;
    std::function<void()> onCollide;

    void collide(Object& o) override {
        if (&o == &Hero::instance()) {
            ++hero;
            boxBottoms.push_back(Hero::instance().rect.bottom());
        } else {
            ++others;
        }
        if (onCollide) onCollide();
    }
};

struct Benny : Object {};

// The hero on a 1000-pixel-high screen (one pixel a design unit), one base
// step per tick, his box 36 x 120 around his position.
class CollisionPass : public ::testing::Test {
protected:
    void SetUp() override {
        Root::SCALE = 1;
        Root::TIMELAP_SCALE = 1;
        hero.rect.width = 36;
        hero.rect.height = 120;
        hero.setX(100);
        hero.setY(300);
        hero.speed = {};
    }
    void TearDown() override {
        Root::SCALE = scale;
        Root::TIMELAP_SCALE = timelapScale;
        manager.setBenny(nullptr);
    }

    // A rectangle in the list, owned by a new recorder.
    CollisionObject& place(double x, double y, double width, double height) {
        owners.push_back(std::make_unique<Recorder>());
        objects.push_back(manager.create(width, height));
        CollisionObject& o = *objects.back();
        o.x = x;
        o.y = y;
        o.data = owners.back().get();
        manager.add(o);
        return o;
    }
    Recorder& owner(std::size_t i) { return *owners[i]; }
    int listLength() const {
        int n = 0;
        for (CollisionObject* o = manager.head(); o; o = o->next()) ++n;
        return n;
    }

    test::WorldScene scene;  // the hero is made with his figure in the world
    CollisionManager& manager = CollisionManager::instance();
    Hero& hero = Hero::instance();
    std::vector<std::unique_ptr<Recorder>> owners;
    std::vector<std::unique_ptr<CollisionObject>> objects;
    double scale = Root::SCALE;
    double timelapScale = Root::TIMELAP_SCALE;
};

TEST_F(CollisionPass, AFallFasterThanARockTopIsThickIsCaughtInTheSubStepsThatOverlap) {
    // The box falls 30 pixels: its bottom goes from 330 to 360 in steps of 3.
    hero.speed.y = 30;
    place(90, 340, 200, 20);
    manager.update();
    EXPECT_EQ(owner(0).boxBottoms, (std::vector<double>{342, 345, 348, 351}));
}

TEST_F(CollisionPass, AMoveOfLessThanEightPixelsIsTestedEightTimesAtTheStart) {
    hero.speed = {7, 7};
    place(90, 320, 200, 20);  // overlaps the start (bottom 353)
    place(130, 300, 50, 200);  // would only meet the box at its end (x 100..136, not 93..129)
    manager.update();
    EXPECT_EQ(owner(0).boxBottoms, std::vector<double>(8, 353));
    EXPECT_EQ(owner(1).hero, 0);
}

TEST_F(CollisionPass, TouchingEdgesAreNoContact) {
    // The box spans x 100..136, y 240..360.
    place(136, 250, 50, 50);   // right of it, edge to edge
    place(50, 250, 50, 50);    // left
    place(110, 360, 10, 30);   // under it
    place(110, 210, 10, 30);   // above
    place(136, 360, 10, 10);   // corner
    place(135, 359, 10, 10);   // one pixel in: a contact
    manager.update();
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(owner(i).hero, 0) << i;
    EXPECT_EQ(owner(5).hero, 8);
}

TEST_F(CollisionPass, AddingTwiceKeepsOneEntryAndRemovingAStrangerDoesNothing) {
    CollisionObject& o = place(90, 250, 50, 50);
    manager.add(o);
    EXPECT_EQ(listLength(), 1);
    CollisionObject stranger(10, 10);
    manager.remove(stranger);
    EXPECT_EQ(listLength(), 1);
    EXPECT_TRUE(o.added());
    manager.update();
    EXPECT_EQ(owner(0).hero, 8);

    o.setActive(false);
    EXPECT_FALSE(o.added());
    EXPECT_EQ(manager.head(), nullptr);
}

TEST_F(CollisionPass, OwnersMayRemoveObjectsDuringThePass) {
    // The list runs front to back: d, c, b, a.
    CollisionObject& a = place(90, 250, 50, 50);
    CollisionObject& b = place(90, 250, 50, 50);
    place(90, 250, 50, 50);
    CollisionObject& d = place(90, 250, 50, 50);
    owner(3).onCollide = [&] { d.destroy(); };        // removes itself
    owner(2).onCollide = [&] { manager.remove(b); };  // removes the one behind it
    manager.update();
    EXPECT_EQ(owner(3).hero, 1);
    EXPECT_EQ(owner(2).hero, 8);
    EXPECT_EQ(owner(1).hero, 0);
    EXPECT_EQ(owner(0).hero, 8);
    EXPECT_TRUE(a.added());
    EXPECT_EQ(listLength(), 2);
}

TEST_F(CollisionPass, AnOwnerMayLetGoOfItsObjectForGoodDuringThePass) {
    place(90, 250, 50, 50);
    place(90, 250, 50, 50);
    owner(1).onCollide = [&] { objects[1].reset(); };
    manager.update();
    EXPECT_EQ(owner(1).hero, 1);
    EXPECT_EQ(owner(0).hero, 8);
}

TEST_F(CollisionPass, AnObjectAddedDuringThePassIsFirstTestedInTheNextSubStep) {
    place(90, 250, 50, 50);
    CollisionObject& late = place(90, 250, 50, 50);
    manager.remove(late);
    owner(0).onCollide = [&] { manager.add(late); };
    manager.update();
    EXPECT_EQ(owner(1).hero, 7);
}

TEST_F(CollisionPass, ObjectsMoveByAnEighthOfTheirSpeedEachSubStep) {
    CollisionObject& o = place(1000, 1000, 10, 10);
    o.speed = {17.9, -9};  // 17 >> 3 = 2, -9 >> 3 = -2
    manager.update();
    EXPECT_EQ(o.x, 1016);
    EXPECT_EQ(o.y, 984);
}

TEST_F(CollisionPass, TheOtherBoxIsAContactWithBenny) {
    Benny benny;
    Rectangle bennyBox{1000, 1000, 40, 40};
    CollisionObject& o = place(1010, 1010, 10, 10);
    o.other = &bennyBox;
    manager.update();
    EXPECT_EQ(owner(0).others, 0);  // no Benny in the world yet
    manager.setBenny(&benny);
    manager.update();
    EXPECT_EQ(owner(0).others, 8);
    EXPECT_EQ(owner(0).hero, 0);
}

}  // namespace
}  // namespace tivela
