/*
 * Plays frame sequences tick by tick and checks which frame shows, when the sequence hides and
 * when its end callback runs. A sequence registers with a static engine that updateAll() advances,
 * so the fixture resets that engine around each test. Frames are told apart by pointer, and by
 * default a tick is 25 ms, one base step. EndLog receives the end callback and either notes it or
 * starts the sequence again on the spot.
 */
#include "tools/Sequence.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/DisplayObjectContainer.hpp"
#include "tools/Root.hpp"

namespace tivela {
namespace {

struct EndLog : Object {
    std::vector<Sequence*> ended;
    void onEnd(Sequence* sequence) { ended.push_back(sequence); }
    void restart(Sequence* sequence) {
        ended.push_back(sequence);
        sequence->start();
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { Sequence::init(); }
    void TearDown() override { Sequence::init(); }

    static Sequence::Frames makeFrames(int count) {
        Sequence::Frames frames;
        for (int i = 0; i < count; ++i) frames.push_back(std::make_shared<BitmapData>(1, 1));
        return frames;
    }
    static void tick(int ms = 25, int count = 1) {
        for (int i = 0; i < count; ++i) {
            Root::TIMELAP = ms;
            // The scale belongs to the tick length, so both are set together before the update.
            Root::TIMELAP_SCALE = Root::timelapScale(ms);
            Sequence::updateAll();
        }
    }
    // The index of the frame shown, -1 for none.
    int shown(const Sequence& s) const {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (s.bitmapData() == frames[i]) return static_cast<int>(i);
        // Also the answer after stop(), when the sequence shows none of these frames.
        return -1;
    }

    Sequence::Frames frames = makeFrames(10);
    EndLog log;
};

TEST_F(SequenceTest, OnePlayShowsEveryFrameThenHidesAndEnds) {
    auto s = std::make_shared<Sequence>(frames, 1, -1, Callback::of<&EndLog::onEnd>(&log));
    EXPECT_EQ(shown(*s), 0);
    EXPECT_FALSE(s->visible());
    tick(25, 3);  // not played before start
    EXPECT_EQ(shown(*s), 0);

    s->start();
    EXPECT_TRUE(s->visible());
    for (int frame = 1; frame <= 9; ++frame) {
        tick();
        EXPECT_EQ(shown(*s), frame);
    }
    EXPECT_TRUE(log.ended.empty());
    // Nine ticks lead from frame 0 to frame 9, and the tenth ends the play. The 30 ticks further
    // down must not call back again.
    tick();
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(log.ended, std::vector<Sequence*>{s.get()});
    tick(25, 30);
    EXPECT_EQ(log.ended.size(), 1u);
    EXPECT_EQ(s->index(), 0);
}

TEST_F(SequenceTest, LaunchPlacesItAndPlaysAtOnce) {
    auto forever = Sequence::launch(frames, 5, 7, 0);
    auto once = Sequence::launch(frames, 0, 0);
    EXPECT_EQ(forever->x(), 5);
    EXPECT_EQ(forever->y(), 7);
    // Unlike after start(), the sequence is still hidden straight after launch.
    EXPECT_FALSE(forever->visible());
    tick(25, 10);
    EXPECT_EQ(shown(*forever), 0);
    EXPECT_EQ(shown(*once), 9);  // ended: hidden on its last frame
    tick(25, 993);
    // With 0 plays it goes round without end: 10 + 993 = 1003 ticks, and 1003 mod 10 = 3.
    EXPECT_EQ(shown(*forever), 3);
    EXPECT_EQ(shown(*once), 9);
}

TEST_F(SequenceTest, APlayTimeSetsTheFramesPerBaseStep) {
    // 10 frames x 40 / 1000 ms: 0.4 frames a base step, in base steps of the tick.
    struct Case {
        int ms;
        int ticks;
        double index;
    };
    // The 40 ms factor is taken from Root::timelapScale so the test follows whatever that function
    // gives.
    const double at40 = 3 * 0.4 * Root::timelapScale(40);
    // Five 25 ms ticks give 5 * 0.4 = 2.0. A 10 ms tick is 0.4 of a base step, so ten of them give
    // 10 * 0.4 * 0.4 = 1.6.
    for (const Case& c : {Case{25, 5, 2.0}, Case{40, 3, at40}, Case{10, 10, 1.6}}) {
        auto s = std::make_shared<Sequence>(frames, -1, 1.0);
        s->start();
        tick(c.ms, c.ticks);
        EXPECT_NEAR(s->index(), c.index, 1e-9) << c.ms;
        // The small addition keeps a sum just under a whole number from being cut down to the
        // frame before.
        EXPECT_EQ(shown(*s), static_cast<int>(c.index + 1e-9)) << c.ms;
        s->stop();
    }
    auto s = std::make_shared<Sequence>(frames, -1, 1.0);
    // Twice the frames in the same second doubles the rate: 20 * 40 / 1000 = 0.8 a step, or 4.0
    // after five.
    s->setList(makeFrames(20));
    s->start();
    tick(25, 5);
    EXPECT_NEAR(s->index(), 4.0, 1e-9);
}

TEST_F(SequenceTest, StopHidesAndStartPlaysAgainFromTheTop) {
    auto s = std::make_shared<Sequence>(frames, 2);
    s->start();
    tick(25, 4);
    s->stop();
    EXPECT_EQ(shown(*s), -1);
    EXPECT_FALSE(s->visible());
    tick(25, 2);
    // Stopping keeps the index where it was; it is start() that goes back to frame 0.
    EXPECT_EQ(s->index(), 4);

    s->start();
    EXPECT_EQ(shown(*s), 0);
    tick(25, 3);
    EXPECT_EQ(shown(*s), 3);
    EXPECT_TRUE(s->visible());
}

TEST_F(SequenceTest, RestartingFromTheEndCallbackKeepsPlaying) {
    // The callback calls start() while updateAll() is still ending this sequence, so the rest of
    // that step must not undo the restart.
    auto s = std::make_shared<Sequence>(frames, 1, -1, Callback::of<&EndLog::restart>(&log));
    s->start();
    tick(25, 10);
    EXPECT_EQ(log.ended.size(), 1u);
    tick(25, 4);
    EXPECT_EQ(shown(*s), 4);
    tick(25, 6);
    EXPECT_EQ(log.ended.size(), 2u);
}

TEST_F(SequenceTest, KillLeavesTheParent) {
    auto layer = std::make_shared<DisplayObjectContainer>();
    auto s = std::make_shared<Sequence>(frames);
    layer->addChild(s);
    s->start();
    s->kill();
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_TRUE(s->list().empty());
    // A killed sequence has no frames left, and further ticks must neither move it nor touch the
    // empty list.
    tick(25, 3);
    EXPECT_EQ(s->index(), 0);
}

}  // namespace
}  // namespace tivela
