/*
 * Checks how an event dispatcher behaves when its listener lists change while it runs. Small
 * listener types record calls, add, remove, dispatch or stop from inside a callback, and a shared
 * log shows the order that results. Additions wait until the running dispatch of that event is
 * over, whereas removals act at once on the list being walked. Listeners are static state, so
 * SetUp calls init before a test.
 */
#include "tools/EventManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tivela {
namespace {

// Listeners that write what happened into one shared log.
struct Recorder : Object {
    // The log is held by reference, so several recorders write into one sequence and the vector
    // must outlive them.
    explicit Recorder(std::string tag, std::vector<std::string>& log) : tag(std::move(tag)), log(log) {}
    void heard() { log.push_back(tag); }
    void heardText(std::string_view text) { log.push_back(tag + ":" + std::string(text)); }
    void heardTwo(int a, std::string_view b) { log.push_back(tag + ":" + std::to_string(a) + std::string(b)); }
    // Makes a new Callback on every call. Removal still finds the entry, so callbacks on the same
    // object and method count as equal.
    Callback cb() { return Callback::of<&Recorder::heard>(this); }
    std::string tag;
    std::vector<std::string>& log;
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::init(); }
    std::vector<std::string> log;
};

TEST_F(EventManagerTest, ArgumentsReachListenersInOrder) {
    Recorder a("a", log), b("b", log);
    EventManager::addListener("showBUtton", Callback::of<&Recorder::heardText>(&a));
    EventManager::addListener("showBUtton", Callback::of<&Recorder::heardTwo>(&b));
    EventManager::dispatch("showBUtton", {"jump"});
    EventManager::dispatch("showBUtton", {3, "x"});
    // Arguments are converted to what the listener takes. The text "jump" read as an int gives 0
    // and the missing second argument gives an empty text, hence "b:0"; the number 3 read as a
    // text gives an empty one, hence "a:".
    EXPECT_EQ(log, (std::vector<std::string>{"a:jump", "b:0", "a:", "b:3x"}));
}

TEST_F(EventManagerTest, SameCallbackTwiceIsCalledTwiceAndRemovedOneAtATime) {
    Recorder a("a", log);
    EventManager::addListener("pause", a.cb());
    EventManager::addListener("pause", a.cb());
    EventManager::dispatch("pause");
    EventManager::removeListener("pause", a.cb());
    EventManager::dispatch("pause");
    EventManager::removeListener("pause", a.cb());
    EventManager::removeListener("pause", a.cb());  // nothing left: no effect
    EventManager::dispatch("pause");
    // Two calls with both entries, one after the first removal and none after the second: 2 + 1 +
    // 0 = 3.
    EXPECT_EQ(log.size(), 3u);
}

// A listener that, when called, adds another listener for the same event.
struct Adder : Object {
    // `late` is not owned and must live until the last dispatch.
    Adder(Recorder* late, bool once) : late(late), once(once) {}
    Recorder* late;
    bool once;
    void add() { EventManager::addListener("tutorialHide", late->cb(), once); }
};

TEST_F(EventManagerTest, AdditionDuringItsOwnDispatchWaitsForTheNext) {
    for (bool once : {false, true}) {
        SCOPED_TRACE(once ? "once" : "always");
        EventManager::init();
        log.clear();
        Recorder late("late", log);
        Adder adder(&late, once);
        // Registered once, so that only the first dispatch makes an addition; otherwise the later
        // ones would add more entries and spoil the counts.
        EventManager::addListener("tutorialHide", Callback::of<&Adder::add>(&adder), true);
        EventManager::dispatch("tutorialHide");
        EXPECT_TRUE(log.empty());
        EventManager::dispatch("tutorialHide");
        EventManager::dispatch("tutorialHide");
        // Over the second and third dispatch a lasting listener is heard twice and a once listener
        // a single time.
        EXPECT_EQ(log.size(), once ? 1u : 2u);
    }
}

// Removes a listener (possibly itself) of "unpause" when called.
struct Remover : Object {
    explicit Remover(Recorder* self) : self(self) {}
    Recorder* self;
    // Set after construction, because the victim can be the remover's own callback, which needs
    // its address first.
    Callback victim;
    void act() {
        // Recorded before the removal, so the log shows the call even when the entry removes
        // itself.
        self->heard();
        EventManager::removeListener("unpause", victim);
    }
};

TEST_F(EventManagerTest, RemovalDuringDispatchWorksOnTheLiveList) {
    Recorder b("b", log), c("c", log);
    Recorder r("r", log);
    Remover remover(&r);
    const Callback removerCb = Callback::of<&Remover::act>(&remover);
    remover.victim = removerCb;  // removes itself: the next listener is skipped this time
    EventManager::addListener("unpause", removerCb);
    EventManager::addListener("unpause", b.cb());
    EventManager::addListener("unpause", c.cb());
    EventManager::dispatch("unpause");
    // The list is remover, b, c. Removing index 0 moves b to 0 and c to 1, and the walk goes on to
    // index 1, so c is heard and b is not. The next dispatch starts over at b.
    EXPECT_EQ(log, (std::vector<std::string>{"r", "c"}));
    log.clear();
    EventManager::dispatch("unpause");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));

    // A removed entry further on is never called.
    EventManager::init();
    // `removerCb` and the recorders are used again after init, so the log is cleared to hold this
    // part alone.
    log.clear();
    remover.victim = c.cb();
    EventManager::addListener("unpause", removerCb);
    EventManager::addListener("unpause", b.cb());
    EventManager::addListener("unpause", c.cb());
    EventManager::dispatch("unpause");
    EXPECT_EQ(log, (std::vector<std::string>{"r", "b"}));
}

TEST_F(EventManagerTest, OnceEntriesSkippedByARemovalSurviveTheDispatch) {
    Recorder r("r", log), once("once", log);
    Remover remover(&r);
    remover.victim = Callback::of<&Remover::act>(&remover);
    EventManager::addListener("unpause", remover.victim);
    EventManager::addListener("unpause", once.cb(), true);  // skipped: never reached
    EventManager::dispatch("unpause");
    // "once" moved to index 0 in the first dispatch and was passed over. It is reached here and
    // then dropped, so the third dispatch logs nothing.
    EventManager::dispatch("unpause");
    EventManager::dispatch("unpause");
    EXPECT_EQ(log, (std::vector<std::string>{"r", "once"}));
}

// Dispatches another event from inside a listener, then adds to the outer one.
struct Nester : Object {
    // `inner` is the recorder that act registers for "pause"; it is borrowed and not owned.
    explicit Nester(Recorder* inner) : inner(inner) {}
    Recorder* inner;
    void act() {
        EventManager::addListener("pause", inner->cb());  // outer "pause" still running: deferred
        EventManager::dispatch("unpause");                // ends first, but must not make the "pause" addition
    }
};

TEST_F(EventManagerTest, NestedDispatchKeepsOuterAdditionsDeferred) {
    Recorder inner("inner", log), other("other", log);
    Nester nester(&inner);
    // Registered once, so the second "pause" does not add `inner` again or dispatch "unpause"
    // another time.
    EventManager::addListener("pause", Callback::of<&Nester::act>(&nester), true);
    EventManager::addListener("unpause", other.cb());
    EventManager::dispatch("pause");
    // `inner` is missing although the nested "unpause" has ended: the end of one event's dispatch
    // must not release additions that wait for another.
    EXPECT_EQ(log, (std::vector<std::string>{"other"}));
    EventManager::dispatch("pause");
    EXPECT_EQ(log, (std::vector<std::string>{"other", "inner"}));
}

TEST_F(EventManagerTest, DispatchWithoutListenersMakesNoDeferredAdditions) {
    Recorder a("a", log);
    EventManager::dispatch("nobody");
    // Dispatching to an unknown name must not leave an empty entry behind.
    EXPECT_FALSE(EventManager::localListener().contains("nobody"));
    // The dispatch above is over, so this addition takes effect at once and the next dispatch
    // reaches it.
    EventManager::addListener("nobody", a.cb());
    EventManager::dispatch("nobody");
    EXPECT_EQ(log.size(), 1u);
}

struct Stopper : Object {
    explicit Stopper(Recorder* self) : self(self) {}
    Recorder* self;
    void act() {
        // Recorded first, so the log proves that the stopping listener itself ran.
        self->heard();
        EventManager::stopPropagation();
    }
};

TEST_F(EventManagerTest, StopPropagationEndsOnlyTheRunningDispatch) {
    Recorder s("s", log), b("b", log);
    Stopper stopper(&s);
    EventManager::addListener("pause", Callback::of<&Stopper::act>(&stopper));
    EventManager::addListener("pause", b.cb());
    EventManager::dispatch("pause");
    EXPECT_EQ(log, (std::vector<std::string>{"s"}));
    // With the stopper gone, a stop that outlived its dispatch would keep `b` silent here.
    EventManager::removeListener("pause", Callback::of<&Stopper::act>(&stopper));
    EventManager::dispatch("pause");
    EXPECT_EQ(log, (std::vector<std::string>{"s", "b"}));
}

}  // namespace
}  // namespace tivela
