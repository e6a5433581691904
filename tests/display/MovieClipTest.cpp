/*
 * Checks a clip whose frames list their children with a pose and a visibility. Moving to a frame
 * adds, removes and places those children, while the child objects themselves are kept and used
 * again. Playing clips are held in one shared list that advancePlaying() steps through, so the
 * tests also cover clips that stop or are destroyed while others play on.
 */
#include "display/MovieClip.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/Stage.hpp"

namespace tivela {
namespace {

std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

// Four frames: "idle" shows the body alone; frames 2 and 3 ("run") add the legs
// in two poses; frame 4 hides the body.
class MovieClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        using Pose = MovieClip::Pose;
        // A frame is a label and its entries, and an entry is a child, a pose and an optional
        // visibility. An empty label names no frame, and an empty visibility leaves the child
        // shown.
        clip.addFrame({"idle", {{body, {}, {}}}});
        clip.addFrame({"run", {{body, {}, {}}, {legs, Pose{.x = 5, .rotation = 190}, {}}}});
        clip.addFrame({"", {{body, {}, {}}, {legs, Pose{.x = 7, .alpha = 0.5}, {}}}});
        clip.addFrame({"", {{body, {}, false}}});
    }
    // Lists the children from bottom to top, with "~" after those that are present but invisible.
    std::string shown() const {
        std::string out;
        for (const auto& c : clip.children()) out += c->name() + (c->visible() ? "" : "~") + " ";
        return out;
    }

    std::shared_ptr<Sprite> body = named("body"), legs = named("legs");
    MovieClip clip;
};

TEST_F(MovieClipTest, FramesShowTheirChildrenInTheirPoses) {
    EXPECT_EQ(clip.totalFrames(), 4);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(shown(), "body ");
    EXPECT_EQ(clip.getChildByName("legs"), nullptr);
    clip.gotoAndStop(2);
    EXPECT_EQ(shown(), "body legs ");
    EXPECT_EQ(clip.getChildByName("legs"), legs);
    EXPECT_DOUBLE_EQ(legs->x(), 5);
    // The pose asks for 190, which is read back in the range of rotations as -170.
    EXPECT_DOUBLE_EQ(legs->rotation(), -170);
    clip.nextFrame();
    EXPECT_DOUBLE_EQ(legs->x(), 7);
    EXPECT_DOUBLE_EQ(legs->alpha(), 0.5);
    clip.nextFrame();
    EXPECT_EQ(shown(), "body~ ");
    // Frame 4 does not list the legs, so they leave the clip, while the body is listed as hidden
    // and stays a child.
    EXPECT_EQ(legs->parent(), nullptr);
    clip.nextFrame();  // no wrapping
    EXPECT_EQ(clip.currentFrame(), 4);
    clip.gotoAndStop(-3);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(body->parent(), &clip);  // one instance throughout
}

TEST_F(MovieClipTest, LabelsAndCodeAddedChildren) {
    ASSERT_EQ(clip.labels().size(), 2u);
    EXPECT_EQ(clip.labels()[1].frame, 2);
    clip.gotoAndStop("run");
    EXPECT_EQ(clip.currentFrame(), 2);
    clip.gotoAndStop(3);
    EXPECT_EQ(clip.currentLabel(), "run");  // the nearest label before
    // An unknown label is ignored and the clip stays on frame 3.
    clip.gotoAndStop("nowhere");
    EXPECT_EQ(clip.currentFrame(), 3);
    auto badge = named("badge");
    clip.addChild(badge);
    // The badge is in no frame's list, so changing frames leaves it in place. The legs go, and it
    // ends up above the body.
    clip.gotoAndStop("idle");
    EXPECT_EQ(shown(), "body badge ");
}

TEST_F(MovieClipTest, PlayingClipsAdvanceOncePerFrameAndLoop) {
    MovieClip other;
    other.addFrame({"", {}});
    other.addFrame({"", {}});
    clip.gotoAndPlay(3);
    other.play();
    EXPECT_TRUE(clip.isPlaying());
    // Each call moves every playing clip by one frame. After the last frame a clip goes on to 1,
    // unlike nextFrame(), which stops there.
    MovieClip::advancePlaying();
    EXPECT_EQ(clip.currentFrame(), 4);
    EXPECT_EQ(other.currentFrame(), 2);
    MovieClip::advancePlaying();
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(other.currentFrame(), 1);
    clip.stop();
    MovieClip::advancePlaying();
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(other.currentFrame(), 2);
    {
        // This clip is still playing when the block ends, so its destructor has to take it off the
        // shared list.
        MovieClip gone;
        gone.addFrame({"", {}});
        gone.play();
    }
    MovieClip::advancePlaying();  // a destroyed clip has left the list
    EXPECT_EQ(other.currentFrame(), 1);
}

// Stops another clip (and itself) when it joins the stage mid-advance.
struct Stopper : Sprite {
    MovieClip* target = nullptr;
    void onAddedToStage() override { target->stop(); }
};

TEST_F(MovieClipTest, StoppingDuringAnAdvanceIsSafe) {
    auto stage = std::make_shared<Stage>();
    auto player = std::make_shared<MovieClip>();
    auto stopper = std::make_shared<Stopper>();
    stopper->target = &clip;
    player->addFrame({"", {}});
    player->addFrame({"", {{stopper, {}, {}}}});
    // The stopper's hook fires only under a stage, so the player has to be on one before it
    // reaches frame 2.
    stage->addChild(player);
    player->play();
    clip.play();
    // The player started first. Entering frame 2 adds the stopper, which stops the other clip in
    // the middle of the pass, before that clip has moved, so it stays on frame 1.
    MovieClip::advancePlaying();
    EXPECT_EQ(player->currentFrame(), 2);
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_EQ(clip.currentFrame(), 1);
    player->stop();
}

TEST_F(MovieClipTest, FrameSlotStopsOnTheWholeFrame) {
    const int slot = clip.propertySlot("frame");
    ASSERT_EQ(slot, Tweenable::FRAME);
    clip.play();
    // The value is cut to a whole frame and then held within the clip: 2.9 gives 2, 40 gives 4,
    // and 0.5 gives 1. Setting it also stops playback.
    clip.setProperty(slot, 2.9);
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_DOUBLE_EQ(clip.getProperty(slot), 2);
    clip.setProperty(slot, 40);
    EXPECT_EQ(clip.currentFrame(), 4);
    clip.setProperty(slot, 0.5);
    EXPECT_EQ(clip.currentFrame(), 1);
}

}  // namespace
}  // namespace tivela
