/*
 * Drives the tween engine by hand, frame by frame, and checks what it writes to a target, when
 * callbacks run and how many tweens lie in its pool. A test creates tweens on a Probe or a
 * Callback, calls tick() to set the frame time in Root and update the engine, then reads the
 * probe's values and the Counter. Engine and frame time are static state, so the fixture calls
 * Tween::init() before and after each test, and the pool counts start from 60. Later tests change
 * the engine from inside its own callbacks, and the last one checks the easing curves without the
 * engine.
 */
#include "tools/Tween.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tools/Root.hpp"

namespace tivela {
namespace {

// A tween target with the standard slots and a count-up text, logging every write.
struct Probe : Tweenable {
    // Indexed directly by slot number, with TEXT as the highest slot it has to hold.
    std::array<double, TEXT + 1> values{};
    std::string text;
    struct Write {
        int slot;
        double value;
    };
    std::vector<Write> writes;

    // Alpha and both scales rest at 1, the other slots at 0; several tests rely on these as start
    // values.
    Probe() { values[ALPHA] = values[SCALE_X] = values[SCALE_Y] = 1; }
    double& operator[](int slot) { return values[slot]; }

    int propertySlot(std::string_view name) const override { return standardSlot(name); }
    double getProperty(int slot) const override {
        // The count-up starts from the number currently shown, and an empty text counts as 0. Text
        // that does not begin with a number would make std::stod throw.
        return slot == TEXT ? std::trunc(text.empty() ? 0 : std::stod(text)) : values[slot];
    }
    void setProperty(int slot, double value) override {
        // The log keeps the value as the engine passed it, before the text branch cuts off the
        // fraction.
        writes.push_back({slot, value});
        if (slot == TEXT) text = std::to_string(static_cast<long>(std::trunc(value)));
        else values[slot] = value;
    }
};

struct Counter : Object {
    int calls = 0;
    std::vector<double> seen;
    void hit() { ++calls; }
    void take(double v) { seen.push_back(v); }
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Tween::init(); }
    void TearDown() override { Tween::init(); }

    // One frame of the game's tick as far as tweens are concerned.
    static void tick(int ms = 25, int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Both frame values must be set before updateAll(), which takes no time argument. At
            // the default 25 ms, 40 ticks make one second.
            Root::TIMELAP = ms;
            Root::TIMELAP_SCALE = Root::timelapScale(ms);
            Tween::updateAll();
        }
    }

    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    Counter counter;
    Callback hit = Callback::of<&Counter::hit>(&counter);
};

TEST_F(TweenTest, DefaultCurveReachesTheGoalExactlyAndCompletesOnce) {
    // The probe has no slot for "nothing", so that goal is skipped: the first write logged below
    // is already y.
    Tween::to(probe, 1, TweenVars().set("x", 100).set("y", 40).set("nothing", 5).onComplete(hit));
    tick(25, 20);
    // Halfway through, the default quadOut curve is at 0.75 of the way, not 0.5.
    EXPECT_DOUBLE_EQ((*probe)[Tweenable::X], 75);
    EXPECT_EQ(counter.calls, 0);
    tick(25, 20);
    // An exact comparison, unlike the one at half time: the last render has to land on the goal
    // without rounding error.
    EXPECT_EQ((*probe)[Tweenable::X], 100);
    EXPECT_EQ((*probe)[Tweenable::Y], 40);
    EXPECT_EQ(counter.calls, 1);
    // Goals are written last to first.
    ASSERT_GE(probe->writes.size(), 2u);
    EXPECT_EQ(probe->writes[0].slot, Tweenable::Y);
    EXPECT_EQ(probe->writes[1].slot, Tweenable::X);

    // Still in the engine until the next tick recycles it.
    EXPECT_TRUE(Tween::isTweenOf(probe));
    EXPECT_EQ(Tween::pool().length(), 59u);
    const auto writes = probe->writes.size();
    tick(25, 3);
    EXPECT_FALSE(Tween::isTweenOf(probe));
    EXPECT_EQ(Tween::pool().length(), 60u);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(probe->writes.size(), writes);
}

TEST_F(TweenTest, FromJumpsToTheGoalAtOnceAndReturns) {
    Tween::from(probe, 0.5, TweenVars().set("alpha", 0));
    // The given value is where the tween begins; the alpha of 1 found on the target becomes its
    // end.
    EXPECT_EQ((*probe)[Tweenable::ALPHA], 0);
    tick(25, 20);
    EXPECT_EQ((*probe)[Tweenable::ALPHA], 1);
}

TEST_F(TweenTest, FromKeepsAnExplicitImmediateRenderOff) {
    Tween::from(probe, 0.5, TweenVars().set("alpha", 0).immediateRender(false));
    EXPECT_EQ((*probe)[Tweenable::ALPHA], 1);
    tick();
    // The first render is 25 ms into 500, where quadOut gives 1 - 0.95 x 0.95 = 0.0975.
    EXPECT_LT((*probe)[Tweenable::ALPHA], 0.1);
}

TEST_F(TweenTest, TextGoalsAreChanges) {
    struct Case {
        const char* change;
        double end;
    };
    // A goal given as text is added to the current value, with or without a sign: "12.5" leads
    // from 20 to 32.5. Text that is no number adds 0.
    for (const Case& c : {Case{"+5", 25}, Case{"-150", -130}, Case{"12.5", 32.5}, Case{"oops", 20}}) {
        (*probe)[Tweenable::X] = 20;
        Tween::to(probe, 0.2, TweenVars().set("x", c.change));
        tick(25, 8);
        EXPECT_EQ((*probe)[Tweenable::X], c.end) << c.change;
    }
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValuesAtTheEndOfItsDelay) {
    auto tween = Tween::to(probe, 1, TweenVars().set("x", 150).delay(0.5).ease(Ease::linear));
    // 16 x 30 = 480 ms, still inside the delay, so x can be changed below before the tween reads
    // its start value.
    tick(30, 16);
    EXPECT_TRUE(probe->writes.empty());
    (*probe)[Tweenable::X] = 50;
    tick(30);  // 510 ms: the first render, 10 ms in
    ASSERT_EQ(probe->writes.size(), 1u);
    EXPECT_DOUBLE_EQ(tween->ratio(), 0.01);
    // 50 + (150 - 50) x 0.01, which shows that the start is the 50 set during the delay and not
    // the 0 at creation.
    EXPECT_DOUBLE_EQ((*probe)[Tweenable::X], 51);
}

TEST_F(TweenTest, RepeatWithYoyoPlaysBackThenCompletesOnce) {
    (*probe)[Tweenable::ALPHA] = 0;
    Tween::to(probe, 0.5, TweenVars().set("alpha", 1).repeat(1).yoyo(true).onComplete(hit));
    tick(25, 20);
    EXPECT_EQ((*probe)[Tweenable::ALPHA], 1);
    // The end of the first run is not the end of the tween; onComplete waits until the run back is
    // over.
    EXPECT_EQ(counter.calls, 0);
    tick(25, 20);
    EXPECT_EQ((*probe)[Tweenable::ALPHA], 0);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(TweenTest, RepeatForEverNeverCompletes) {
    Tween::to(probe, 0.1, TweenVars().set("x", 10).repeat(-1).onComplete(hit));
    // 400 ticks are 10 seconds, or 100 runs of 0.1 s.
    tick(25, 400);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_TRUE(Tween::isTweenOf(probe));
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    Counter args;
    Tween::delayedCall(0.1, Callback::of<&Counter::take>(&args), {7.5});
    tick(25, 3);
    EXPECT_TRUE(args.seen.empty());
    // The fourth tick reaches exactly 100 ms, and reaching the delay is enough to fire.
    tick(25, 1);
    EXPECT_EQ(args.seen, std::vector<double>{7.5});
    tick(25, 10);
    EXPECT_EQ(args.seen.size(), 1u);
}

TEST_F(TweenTest, KillingACallbackCancelsAllItsDelayedCalls) {
    Tween::delayedCall(1.5, hit);
    Tween::delayedCall(1.5, hit);
    Counter other;
    // The same method on another object is a different target, so killing hit must leave this call
    // alone.
    Tween::delayedCall(1.5, Callback::of<&Counter::hit>(&other));
    EXPECT_TRUE(Tween::isTweenOf(hit));
    EXPECT_EQ(Tween::getTweenOf(hit).size(), 2u);
    Tween::killTweensOf(hit);
    EXPECT_FALSE(Tween::isTweenOf(hit));
    tick(25, 100);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(other.calls, 1);
}

TEST_F(TweenTest, KillWithCompleteLandsOnTheGoal) {
    Tween::to(probe, 1, TweenVars().set("x", 100).onComplete(hit));
    tick(25, 4);
    // With true, the kill itself writes the goal, runs onComplete and returns the tween to the
    // pool, without waiting for another tick.
    Tween::killTweensOf(probe, true);
    EXPECT_EQ((*probe)[Tweenable::X], 100);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_FALSE(Tween::isTweenOf(probe));
    EXPECT_EQ(Tween::pool().length(), 60u);
    tick(25, 40);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIs) {
    auto tween = Tween::to(probe, 1, TweenVars().set("x", 100).onComplete(hit));
    tick(25, 4);
    const double x = (*probe)[Tweenable::X];
    // A raw pointer finds the same tweens as the shared pointer they were created with.
    Tween::killTweensOf(probe.get());
    EXPECT_TRUE(tween->gc());
    tick(25, 40);
    EXPECT_EQ((*probe)[Tweenable::X], x);
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(TweenTest, TextCountsUpInWholeNumbers) {
    probe->text = "120";
    Tween::to(probe, 0.7, TweenVars().set("text", 200));
    std::vector<std::string> shown;
    for (int i = 0; i < 50; ++i) {
        tick(17);
        shown.push_back(probe->text);
    }
    EXPECT_EQ(shown.front(), "123");  // 120 + 80 x quadOut(17 / 700) = 123.8
    // The 42nd tick stands at 714 ms, past the 700 ms duration; the overshoot is cut off and the
    // text stops at 200.
    EXPECT_EQ(shown.back(), "200");
    EXPECT_EQ(probe->writes.back().value, 200);
}

TEST_F(TweenTest, OverwriteDropsTheOtherTweensBackToThePool) {
    Tween::to(probe, 1, TweenVars().set("y", 100).onComplete(hit));
    Tween::to(probe, 1, TweenVars().set("scaleX", 3));
    Tween::delayedCall(0.2, hit);
    EXPECT_EQ(Tween::pool().length(), 57u);
    // Overwriting takes effect on creation and covers all tweens of the probe, even those on other
    // properties. The dropped ones neither reach their goals nor call onComplete.
    Tween::to(probe, 0.5, TweenVars().set("x", 10).overwrite(1));
    EXPECT_EQ(Tween::pool().length(), 58u);  // two dropped, one taken
    EXPECT_EQ(Tween::getTweenOf(probe).size(), 1u);
    tick(25, 60);
    EXPECT_EQ((*probe)[Tweenable::X], 10);
    EXPECT_EQ((*probe)[Tweenable::Y], 0);
    EXPECT_EQ((*probe)[Tweenable::SCALE_X], 1);
    EXPECT_EQ(counter.calls, 1);  // only the delayed call, another target
    EXPECT_EQ(Tween::pool().length(), 60u);
}

TEST_F(TweenTest, AnEmptyPoolGrowsInsteadOfDroppingTimers) {
    std::vector<std::shared_ptr<Probe>> probes;
    // 70 tweens and 5 delayed calls need 15 more than the 60 pooled. The extra ones are kept
    // afterwards, so the pool ends at 75.
    for (int i = 0; i < 70; ++i) {
        probes.push_back(std::make_shared<Probe>());
        Tween::to(probes.back(), 0.1, TweenVars().set("x", 1));
    }
    for (int i = 0; i < 5; ++i) Tween::delayedCall(0.05, hit);
    tick(25, 2);
    EXPECT_EQ(counter.calls, 5);
    tick(25, 4);
    for (const auto& p : probes) EXPECT_EQ((*p)[Tweenable::X], 1);
    EXPECT_EQ(Tween::pool().length(), 75u);
}

TEST_F(TweenTest, PausedTweensKeepTheirPlaceAndTime) {
    Tween::to(probe, 1, TweenVars().set("x", 100).ease(Ease::linear));
    tick(25, 10);
    for (const auto& t : Tween::getTweenOf(probe)) t->pause = true;
    tick(25, 100);
    // The 2.5 seconds spent paused do not count: x stays at the 25 reached after 250 ms and goes
    // on from there.
    EXPECT_DOUBLE_EQ((*probe)[Tweenable::X], 25);
    for (const auto& t : Tween::getTweenOf(probe)) t->pause = false;
    tick(25, 10);
    EXPECT_DOUBLE_EQ((*probe)[Tweenable::X], 50);
}

TEST_F(TweenTest, UpdateCallRunsOnEveryRenderForItsTime) {
    // Runs for 0.1 s after a delay of 0.05 s. The second tick ends the delay exactly and already
    // renders at time 0, which makes five calls instead of four.
    Tween::updateCall(0.1, 0.05, hit);
    tick(25, 1);
    EXPECT_EQ(counter.calls, 0);
    tick(25, 20);
    EXPECT_EQ(counter.calls, 5);  // t = 0, 25, 50, 75, 100
    EXPECT_FALSE(Tween::isTweenOf(hit));
}

// Callbacks that reshape the engine in the middle of its tick.
struct Director : Object {
    std::shared_ptr<Probe> mover = std::make_shared<Probe>();
    std::shared_ptr<Probe> victim = std::make_shared<Probe>();
    int victimRenders = 0;
    int chained = 0;

    void countVictim() { ++victimRenders; }
    void killVictim() { Tween::killTweensOf(victim); }
    void chain() {
        ++chained;
        Tween::to(mover, 0.1, TweenVars().set("y", 50).ease(Ease::linear));
    }
    // Kills the very tween whose callback is running, then starts another on the same target. The
    // new one has no onUpdate, so this does not repeat itself.
    void restartOwn() {
        Tween::killTweensOf(mover);
        Tween::to(mover, 0.1, TweenVars().set("scaleY", 5).ease(Ease::linear));
    }
};

TEST_F(TweenTest, ATweenMadeInACallbackFirstMovesOnTheNextTick) {
    Director d;
    Tween::to(d.mover, 0.05, TweenVars().set("x", 1).onComplete(Callback::of<&Director::chain>(&d)));
    tick(25, 2);
    EXPECT_EQ(d.chained, 1);
    // The chained tween exists by now but got no share of the tick that created it. The next tick
    // moves it 25 of 100 ms, a quarter of the way to 50.
    EXPECT_EQ((*d.mover)[Tweenable::Y], 0);
    tick(25);
    EXPECT_DOUBLE_EQ((*d.mover)[Tweenable::Y], 12.5);
    tick(25, 3);
    EXPECT_EQ((*d.mover)[Tweenable::Y], 50);
    EXPECT_EQ(d.chained, 1);
}

TEST_F(TweenTest, ATweenKilledInACallbackIsNeverRenderedAgain) {
    // The victim's tweens sit on both sides of the killer in the walk.
    for (int order = 0; order < 2; ++order) {
        Tween::init();
        Director d;
        const auto victimTween = TweenVars().set("x", 100).onUpdate(Callback::of<&Director::countVictim>(&d));
        if (order == 0) Tween::to(d.victim, 1, victimTween);
        const Callback killer = Callback::of<&Director::killVictim>(&d);
        // The delay lets the victim render once before the killer's first render at 50 ms.
        Tween::to(d.mover, 1, TweenVars().set("x", 1).delay(0.05).onUpdate(killer));
        if (order == 1) Tween::to(d.victim, 1, victimTween);
        tick(25, 1);
        EXPECT_EQ(d.victimRenders, 1);
        tick(25, 1);  // the killer's first render kills the victim, before or after its turn
        // Whether the victim still gets its turn in this tick depends on the order of the walk, so
        // the count is taken here and only has to stay the same.
        const int renders = d.victimRenders;
        EXPECT_FALSE(Tween::isTweenOf(d.victim));
        tick(25, 50);
        EXPECT_EQ(d.victimRenders, renders) << "order " << order;
        EXPECT_EQ(Tween::pool().length(), 60u);
    }
}

TEST_F(TweenTest, ACallbackMayRestartItsOwnTarget) {
    Director d;
    const Callback restart = Callback::of<&Director::restartOwn>(&d);
    Tween::to(d.mover, 1, TweenVars().set("x", 100).onUpdate(restart).onComplete(hit));
    tick(25);
    EXPECT_GT((*d.mover)[Tweenable::X], 0);
    // Just the replacement is left; the original gave way during its own update and so never calls
    // onComplete.
    EXPECT_EQ(Tween::getTweenOf(d.mover).size(), 1u);
    tick(25, 10);
    EXPECT_EQ((*d.mover)[Tweenable::SCALE_Y], 5);
    EXPECT_EQ(counter.calls, 0);
    // The tween killed in mid-render and its replacement have each gone back to the pool once.
    EXPECT_EQ(Tween::pool().length(), 60u);
}

TEST(Ease, CurvesRunFromStartToGoal) {
    struct Case {
        const char* name;
        EaseFunction curve;
        double half;
    };
    const Case cases[] = {
        {"quadOut", Ease::quadOut, 0.75},       {"sineOut", Ease::sineOut, std::sqrt(0.5)},
        {"sineIn", Ease::sineIn, 1 - std::sqrt(0.5)}, {"sineInOut", Ease::sineInOut, 0.5},
        {"linear", Ease::linear, 0.5},          {"bounceOut", Ease::bounceOut, 0.765625},
    };
    // The arguments are elapsed time, start value, change and duration. With start 10 and change
    // 2, quadOut at 200 of 400 ms gives 10 + 2 x 0.75 = 11.5; passing the goal 12 in place of the
    // change would break all three checks.
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve(0, 10, 2, 400), 10, 1e-12) << c.name;
        EXPECT_NEAR(c.curve(200, 10, 2, 400), 10 + 2 * c.half, 1e-12) << c.name;
        EXPECT_NEAR(c.curve(400, 10, 2, 400), 12, 1e-12) << c.name;
    }
}

}  // namespace
}  // namespace tivela
