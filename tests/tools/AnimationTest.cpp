#include "tools/Animation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/MovieClip.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

const std::string FIXTURES = TIVELA_SOURCE_DIR "/tests/fixtures/art-animation";
constexpr double S = 0.5;  // the bake scale of these tests

// The walker fixture: joints RLeg, Body, LArm, LHand (frame 2 square, frame 1
// round); sequences "run" (8 frames: Body.x = frame, RLeg and LArm swinging),
// "hop" (3 frames, LHand on its frame 2 in the middle one) and "corner" (one
// frame, only the body, wholly left of and above the origin).
class AnimationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library = new AssetLibrary;
        library->setFolder(FIXTURES);
        library->loadAll(1);
        ASSERT_TRUE(library->error().empty()) << library->error();
    }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    void SetUp() override {
        _timelap = Root::TIMELAP_SCALE;
        Root::TIMELAP_SCALE = 1;
    }
    void TearDown() override { Root::TIMELAP_SCALE = _timelap; }

    static std::shared_ptr<Animation> walker() {
        return std::make_shared<Animation>(library->createAs<MovieClip>("Walker"));
    }
    static void bake(Animation& a, int workers = 1) {
        a.setScaleX(S);
        a.setScaleY(S);
        a.convertToBitmap(workers);
    }
    static std::shared_ptr<Animation> baked(int workers = 1) {
        auto a = walker();
        bake(*a, workers);
        return a;
    }
    static DisplayObject& joint(Animation& a, const char* name) {
        return *a.liveFigure()->asContainer()->getChildByName(name);
    }

    static inline AssetLibrary* library = nullptr;
    double _timelap = 0;
};

TEST_F(AnimationTest, SamplingRecordsEveryJointOfEverySequence) {
    auto a = walker();
    EXPECT_EQ(a->sequenceNames(), (std::vector<std::string>{"corner", "hop", "run"}));
    EXPECT_EQ(a->sequenceLength("run"), 8);
    EXPECT_EQ(a->sequenceLength("hop"), 3);
    EXPECT_EQ(a->sequenceLength("corner"), 1);
    for (const char* j : {"RLeg", "Body", "LArm", "LHand"})
        for (const char* s : {"run", "hop", "corner"})
            EXPECT_EQ(a->poses(j, s).size(), std::size_t(a->sequenceLength(s))) << j << " " << s;

    const auto& body = a->poses("Body", "run");
    for (int k = 0; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(body[k].x, k);
        EXPECT_DOUBLE_EQ(body[k].y, -60);  // the resting pose holds
    }
    EXPECT_DOUBLE_EQ(a->poses("LArm", "run")[4].rotation, -40);
    const auto& hand = a->poses("LHand", "hop");
    EXPECT_EQ(hand[0].frame, 1);
    EXPECT_EQ(hand[1].frame, 2);
    EXPECT_EQ(hand[2].frame, 1);
    EXPECT_DOUBLE_EQ(hand[1].x, 30);  // held from the frame before
    EXPECT_DOUBLE_EQ(a->poses("LArm", "hop")[2].scaleX, 1.5);
    EXPECT_FALSE(a->poses("RLeg", "corner")[0].visible);
    EXPECT_TRUE(a->poses("RLeg", "run")[0].visible);
    // The live figure, then the arm, then the body on top; no pointer input.
    ASSERT_EQ(a->numChildren(), 3);
    EXPECT_EQ(a->getChildAt(0), a->liveFigure());
    EXPECT_EQ(a->getChildAt(1), a->armBitmap());
    EXPECT_EQ(a->getChildAt(2), a->bodyBitmap());
    EXPECT_FALSE(a->pointerChildren());
}

TEST_F(AnimationTest, PosingFollowsEachJointsOwnSequenceAndIndex) {
    auto a = walker();
    a->setSequence("run");
    a->update(1);
    EXPECT_DOUBLE_EQ(joint(*a, "Body").x(), 0);
    a->update(1);
    EXPECT_DOUBLE_EQ(joint(*a, "Body").x(), 1);
    EXPECT_DOUBLE_EQ(joint(*a, "LArm").rotation(), -10);

    // The hop's middle frame puts the hand on its own frame 2.
    a->setSequence("hop");
    a->update(1);
    a->update(1);
    EXPECT_EQ(dynamic_cast<MovieClip&>(joint(*a, "LHand")).currentFrame(), 2);
    EXPECT_DOUBLE_EQ(joint(*a, "Body").y(), -80);

    // A group runs a sequence of its own from frame 0 while the rest goes on.
    a->setSequence("run");
    a->setGroup("Arm", {"LArm", "LHand"});
    a->update(1);
    a->update(1);
    a->setSequenceFor("Arm", "hop");
    a->update(1);
    EXPECT_DOUBLE_EQ(joint(*a, "Body").x(), 2);
    EXPECT_DOUBLE_EQ(joint(*a, "LArm").y(), -85);
    EXPECT_DOUBLE_EQ(joint(*a, "LArm").scaleX(), 1.5);
    EXPECT_EQ(a->sequence(), "run");
}

TEST_F(AnimationTest, CopySequenceShiftsTheSourcesCycle) {
    auto a = walker();
    const std::vector<Animation::PoseRecord> source = a->poses("LArm", "run");
    a->copySequence("LArm", "RLeg", "run", 3);
    const auto& copied = a->poses("RLeg", "run");
    ASSERT_EQ(copied.size(), 8u);
    for (int k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(copied[k].rotation, source[(k + 3) % 8].rotation) << k;
    EXPECT_EQ(a->poses("LArm", "run")[0].rotation, source[0].rotation);  // the source is left alone
    EXPECT_DOUBLE_EQ(a->poses("RLeg", "hop")[0].rotation, 0);            // other sequences too

    a->setSequence("run");
    a->update(1);
    EXPECT_DOUBLE_EQ(joint(*a, "RLeg").rotation(), -30);
}

TEST_F(AnimationTest, PlaybackIndexLinksAndSteps) {
    auto a = walker();
    a->setSequence("hop");
    a->update(0.5);
    a->update(0.5);
    EXPECT_DOUBLE_EQ(a->index(), 1);
    a->setSequence("hop");  // already playing: keeps its place
    EXPECT_DOUBLE_EQ(a->index(), 1);

    a->update(0);  // 0 keeps the last step
    EXPECT_DOUBLE_EQ(a->index(), 1.5);
    EXPECT_DOUBLE_EQ(a->step(), 0.5);

    // Past the end without a link: frame 0 again, the rest of the advance dropped.
    a->update(1.4);
    EXPECT_DOUBLE_EQ(a->index(), 2.9);
    a->update(0);
    EXPECT_DOUBLE_EQ(a->index(), 0);
    EXPECT_EQ(a->sequence(), "hop");

    // With a link the next sequence follows.
    a->setSequenceLink("hop", "run");
    for (int i = 0; i < 3; ++i) a->update(1);
    EXPECT_EQ(a->sequence(), "run");
    EXPECT_DOUBLE_EQ(a->index(), 0);
    a->update(1);
    EXPECT_DOUBLE_EQ(joint(*a, "Body").x(), 0);  // run's frame 0
}

TEST_F(AnimationTest, BakeDrawsEveryFrameAtTheShownSize) {
    auto a = baked();
    EXPECT_TRUE(a->bitmapMode());
    EXPECT_DOUBLE_EQ(a->scaleX(), 1);
    EXPECT_DOUBLE_EQ(a->scaleY(), 1);
    EXPECT_FALSE(a->contains(a->liveFigure()));
    for (const char* s : {"run", "hop", "corner"})
        EXPECT_EQ(a->baked(s).size(), 2u * a->sequenceLength(s)) << s;

    // run, frame 0: body = the body box (-10..10, -80..-40) with the leg (-3..3, -40..0).
    const Animation::BakedRecord& body = a->baked("run")[0];
    EXPECT_EQ(body.bmp->width(), 10);
    EXPECT_EQ(body.bmp->height(), 40);
    EXPECT_DOUBLE_EQ(body.offsetX, -5);
    EXPECT_DOUBLE_EQ(body.offsetY, (-80 + 30) * S);
    EXPECT_EQ(body.bmp->getPixel32(5, 10), 0xFF3DA82Fu);  // the body's middle
    EXPECT_EQ(body.bmp->getPixel32(1, 30) >> 24, 0u);    // beside the leg: transparent
    // The arm: the upper arm from the shoulder and the round hand, down to the origin.
    const Animation::BakedRecord& arm = a->baked("run")[1];
    EXPECT_EQ(arm.bmp->width(), 12);
    EXPECT_EQ(arm.bmp->height(), 39);
    EXPECT_DOUBLE_EQ(arm.x, 0);
    EXPECT_DOUBLE_EQ(arm.y, -75 * S);
    EXPECT_EQ(arm.bmp->getPixel32(4, 2), 0xFF367A3Bu);

    // Only the body, left of and above the origin: the pixels still reach the origin.
    const Animation::BakedRecord& corner = a->baked("corner")[0];
    EXPECT_EQ(corner.bmp->width(), 55);
    EXPECT_EQ(corner.bmp->height(), 60);
    EXPECT_EQ(corner.bmp->getPixel32(5, 10), 0xFF3DA82Fu);
    EXPECT_EQ(corner.bmp->getPixel32(50, 50) >> 24, 0u);
    EXPECT_EQ(a->baked("corner")[1].bmp->width(), 0);

    // The aiming arm: stretched out from the shoulder, the square hand at its end.
    ASSERT_TRUE(a->shootArmBmp());
    EXPECT_EQ(a->shootArmBmp()->width(), 12);
    EXPECT_EQ(a->shootArmBmp()->height(), 4);
    EXPECT_EQ(a->shootArmBmp()->getPixel32(11, 0), 0xFFF2C9A0u);
}

TEST_F(AnimationTest, WorkersDrawTheSamePixels) {
    auto one = baked(1);
    auto many = baked(4);
    for (const std::string& s : one->sequenceNames())
        for (std::size_t k = 0; k < one->baked(s).size(); ++k)
            EXPECT_EQ(one->baked(s)[k].bmp->pixels(), many->baked(s)[k].bmp->pixels()) << s << " " << k;
    EXPECT_EQ(one->shootArmBmp()->pixels(), many->shootArmBmp()->pixels());
}

TEST_F(AnimationTest, PixelsChangeOnlyWhenTheFrameDoes) {
    auto a = baked();
    a->setSequence("run");
    const auto& run = a->baked("run");
    // At 0.3 a step the index reads 0, 0.3, 0.6, 0.9, 1.2, ... as each update shows it.
    const int expected[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    std::vector<int> swaps;
    for (int u = 0; u < 10; ++u) {
        const auto before = a->bodyBitmap()->bitmapData();
        a->update(0.3);
        const int k = expected[u];
        EXPECT_EQ(a->bodyBitmap()->bitmapData(), run[2 * k].bmp) << u;
        EXPECT_EQ(a->armBitmap()->bitmapData(), run[2 * k + 1].bmp) << u;
        EXPECT_DOUBLE_EQ(a->bodyBitmap()->x(), run[2 * k].offsetX);
        if (a->bodyBitmap()->bitmapData().get() != before.get()) swaps.push_back(u);
    }
    EXPECT_EQ(swaps, (std::vector<int>{4, 7}));  // frame 0 was shown by the bake itself

    // A linked sequence shows its last frame, then frame 0 of the next.
    a->setSequenceLink("hop", "run");
    a->setSequence("hop");
    for (int i = 0; i < 3; ++i) a->update(1);
    EXPECT_EQ(a->bodyBitmap()->bitmapData(), a->baked("hop")[4].bmp);
    a->update(1);
    EXPECT_EQ(a->sequence(), "run");
    EXPECT_EQ(a->bodyBitmap()->bitmapData(), run[0].bmp);

    // setIndex shows the frame at once.
    a->setIndex(5);
    EXPECT_EQ(a->bodyBitmap()->bitmapData(), run[10].bmp);
    EXPECT_EQ(a->armBitmap()->bitmapData(), run[11].bmp);
    EXPECT_DOUBLE_EQ(a->armBitmap()->y(), run[11].offsetY);
}

TEST_F(AnimationTest, TheArmAimsAtAMovingTarget) {
    auto world = std::make_shared<Sprite>();
    auto a = baked();
    auto other = std::make_shared<Sprite>();
    world->addChild(other);
    world->addChild(a);
    a->setX(100);
    a->setY(200);
    a->setSequence("run");
    a->setIndex(0);
    const double shoulderY = (-75 + 30) * S;

    const Point& pos = a->getArmPos();
    EXPECT_DOUBLE_EQ(pos.x, 0);
    EXPECT_DOUBLE_EQ(pos.y, shoulderY);
    a->setRotation(90);  // turned with the figure: (x, y) -> (-y, x)
    EXPECT_EQ(&a->getArmPos(), &pos);
    EXPECT_NEAR(pos.x, -shoulderY, 1e-9);
    EXPECT_NEAR(pos.y, 0, 1e-9);
    a->setRotation(0);

    Point target{300, 200 - 75 * S + 20};
    a->rotateArm(target);
    EXPECT_EQ(a->armBitmap()->parent(), world.get());
    EXPECT_EQ(world->getChildIndex(a->armBitmap()), world->getChildIndex(a) - 1);
    EXPECT_EQ(world->getChildIndex(other), 0);
    a->update(0.3);
    EXPECT_EQ(a->armBitmap()->bitmapData(), a->shootArmBmp());
    EXPECT_NEAR(a->armRotation(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(a->armBitmap()->x(), 100);
    EXPECT_DOUBLE_EQ(a->armBitmap()->y(), 200 + shoulderY);

    // Same frame, moved target: turned again all the same.
    target = {100, 500};
    a->update(0.3);
    EXPECT_NEAR(a->armRotation(), 90, 1e-9);
    target = {0, 200 - 75 * S + 20 - 100};
    a->update(0.3);
    EXPECT_NEAR(a->armRotation(), -135, 1e-9);

    a->stopRotation();
    EXPECT_DOUBLE_EQ(a->armRotation(), 0);
    EXPECT_EQ(a->armBitmap()->parent(), a.get());
    EXPECT_EQ(a->getChildIndex(a->armBitmap()), a->getChildIndex(a->bodyBitmap()) - 1);
    a->setIndex(1);
    EXPECT_EQ(a->armBitmap()->bitmapData(), a->baked("run")[3].bmp);
}

TEST_F(AnimationTest, CostumeChangeBakesTheSamePosesInNewArt) {
    auto a = walker();
    a->copySequence("LArm", "RLeg", "run", 3);
    bake(*a);
    const std::vector<Animation::PoseRecord> legs = a->poses("RLeg", "run");
    const auto old = a->baked("run");

    a->changeCostume(library->create("WalkerCostume"));
    EXPECT_TRUE(a->contains(a->liveFigure()));
    bake(*a);
    ASSERT_EQ(a->poses("RLeg", "run").size(), legs.size());
    for (std::size_t k = 0; k < legs.size(); ++k)
        EXPECT_DOUBLE_EQ(a->poses("RLeg", "run")[k].rotation, legs[k].rotation);
    // The copied leg still swings three frames ahead in the new art (at rest it would be 10 wide).
    EXPECT_GT(a->baked("run")[0].bmp->width(), 10);
    for (std::size_t k = 0; k < old.size(); ++k) {
        EXPECT_EQ(a->baked("run")[k].bmp->width(), old[k].bmp->width()) << k;
        EXPECT_EQ(a->baked("run")[k].bmp->height(), old[k].bmp->height()) << k;
    }
    for (const std::string& s : a->sequenceNames())
        EXPECT_EQ(a->baked(s).size(), 2u * a->sequenceLength(s)) << s;
    const auto& now = a->baked("run");
    EXPECT_EQ(now[2].bmp->width(), old[2].bmp->width());
    EXPECT_EQ(now[1].bmp->height(), old[1].bmp->height());
    EXPECT_NE(now[0].bmp, old[0].bmp);
    EXPECT_EQ(now[0].bmp->getPixel32(5, 10), 0xFFA82F3Du);
    EXPECT_EQ(a->shootArmBmp()->getPixel32(11, 0), 0xFFA0C9F2u);
}

}  // namespace
}  // namespace tivela
