#include "display/DisplayObjectContainer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.hpp"
#include "display/Stage.hpp"

namespace tivela {
namespace {

std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

std::string order(const DisplayObjectContainer& c) {
    std::string out;
    for (const auto& child : c.children()) out += child->name();
    return out;
}

TEST(DisplayObjectContainerTest, ChildOperationsClampAndIgnoreStrangers) {
    Sprite p;
    auto a = named("a"), b = named("b"), c = named("c"), stranger = named("x");
    p.addChild(a);
    p.addChild(b);
    p.addChildAt(c, -5);
    EXPECT_EQ(order(p), "cab");
    p.addChild(c);  // re-adding moves to the top
    EXPECT_EQ(order(p), "abc");
    p.setChildIndex(a, 99);
    EXPECT_EQ(order(p), "bca");
    p.swapChildren(b.get(), a.get());
    EXPECT_EQ(order(p), "acb");
    EXPECT_EQ(p.getChildIndex(b), 2);
    EXPECT_EQ(p.getChildIndex(stranger), -1);
    EXPECT_EQ(p.getChildAt(1), c);
    EXPECT_EQ(p.getChildAt(3), nullptr);
    EXPECT_EQ(p.getChildByName("b"), b);
    EXPECT_EQ(p.getChildByName("x"), nullptr);
    EXPECT_EQ(p.removeChild(stranger), nullptr);
    EXPECT_EQ(p.removeChildAt(7), nullptr);
    EXPECT_EQ(p.removeChild(c), c);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(order(p), "ab");
    p.removeChildren();
    EXPECT_EQ(p.numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayObjectContainerTest, ReparentingAndDeepContains) {
    auto p1 = named("p1"), p2 = named("p2"), child = named("c");
    p1->addChild(child);
    p2->addChild(p1->getChildAt(0));  // a reference into p1's own list
    EXPECT_EQ(p1->numChildren(), 0);
    EXPECT_EQ(child->parent(), p2.get());
    EXPECT_EQ(p2->getChildAt(0), child);
    p1->addChild(p2);
    EXPECT_TRUE(p1->contains(child));
    EXPECT_TRUE(p1->contains(p1));
    EXPECT_FALSE(p2->contains(p1));
    // A container never goes inside itself or its own descendants.
    EXPECT_EQ(p2->addChild(p1), nullptr);
    EXPECT_EQ(p1->parent(), nullptr);
    EXPECT_EQ(p1->addChild(p1), nullptr);
}

TEST(DisplayObjectContainerTest, RemovedRangeAndDestroyedParent) {
    auto p = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Sprite>> kids;
    for (char n : std::string("abcde")) kids.push_back(named(std::string(1, n))), p->addChild(kids.back());
    p->removeChildren(1, 3);
    EXPECT_EQ(order(*p), "ae");
    p.reset();  // children that outlive their parent forget it
    EXPECT_EQ(kids[0]->parent(), nullptr);
}

// Logs its stage notices, and whether it could see the stage then.
struct Watcher : Sprite {
    explicit Watcher(std::string n, std::vector<std::string>& log) : log(log) { setName(std::move(n)); }
    void onAddedToStage() override { log.push_back("+" + name() + (stage() ? "" : "?")); }
    void onRemovedFromStage() override { log.push_back("-" + name() + (stage() ? "" : "?")); }
    std::vector<std::string>& log;
};

TEST(DisplayObjectContainerTest, StageNoticesReachEveryDescendantOnce) {
    std::vector<std::string> log;
    auto stage = std::make_shared<Stage>();
    auto a = std::make_shared<Watcher>("a", log), b = std::make_shared<Watcher>("b", log);
    auto c = std::make_shared<Watcher>("c", log);
    a->addChild(b);
    b->addChild(c);
    EXPECT_TRUE(log.empty());  // not under a stage yet
    stage->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"+a", "+b", "+c"}));
    EXPECT_EQ(c->stage(), stage.get());
    log.clear();
    stage->addChild(a);  // moving within the stage is no leave
    a->addChild(c);      // another parent: it leaves and joins again
    EXPECT_EQ(log, (std::vector<std::string>{"-c", "+c"}));
    log.clear();
    stage->removeChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"-a", "-b", "-c"}));
    EXPECT_EQ(c->stage(), nullptr);
}

// Places a child of its own when it joins the stage (as the preloader places Main).
struct Placer : Watcher {
    using Watcher::Watcher;
    void onAddedToStage() override {
        Watcher::onAddedToStage();
        addChild(child);
    }
    std::shared_ptr<Watcher> child;
};

TEST(DisplayObjectContainerTest, AChildPlacedByAStageNoticeIsToldOnce) {
    std::vector<std::string> log;
    auto stage = std::make_shared<Stage>();
    auto placer = std::make_shared<Placer>("p", log);
    placer->child = std::make_shared<Watcher>("main", log);
    stage->addChild(placer);
    EXPECT_EQ(log, (std::vector<std::string>{"+p", "+main"}));
}

// Leaves its parent as soon as it joins the stage.
struct Runaway : Sprite {
    void onAddedToStage() override { parent()->removeChild(this); }
};

TEST(DisplayObjectContainerTest, HookThatRemovesItsObjectIsSafe) {
    auto stage = std::make_shared<Stage>();
    EXPECT_EQ(stage->addChild(std::make_shared<Runaway>()), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
}

}  // namespace
}  // namespace tivela
