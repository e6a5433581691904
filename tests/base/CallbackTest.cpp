/*
 * Checks how a Callback compares, converts its arguments and owns what a lambda captured. The
 * tests bind methods of small Object types and free functions, call them with argument lists, then
 * read the results back from the listener's fields or from the global seenId.
 */
#include "base/Callback.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tivela {
namespace {

struct Listener : Object {
    int calls = 0;
    std::string lastText;
    double lastNumber = 0;
    void hit() { ++calls; }
    void take(std::string_view text, double number) {
        lastText = text;
        lastNumber = number;
        ++calls;
    }
    // Has the same signature as hit, so the identity test compares two callbacks that differ in
    // the method alone.
    void other() {}
};

struct Thing : Object {
    int id = 7;
};
int seenId = 0;
// Records -1 for a null pointer, which tells a failed conversion from a call that never came.
void seeThing(std::shared_ptr<Thing> thing) { seenId = thing ? thing->id : -1; }
void freeFunction() {}

TEST(Callback, IdentityIsObjectAndMethod) {
    Listener a, b;
    EXPECT_EQ(Callback::of<&Listener::hit>(&a), Callback::of<&Listener::hit>(&a));
    EXPECT_NE(Callback::of<&Listener::hit>(&a), Callback::of<&Listener::hit>(&b));
    EXPECT_NE(Callback::of<&Listener::hit>(&a), Callback::of<&Listener::other>(&a));
    EXPECT_EQ(Callback::of<&freeFunction>(), Callback::of<&freeFunction>());
    EXPECT_NE(Callback::of<&freeFunction>(), Callback::of<&seeThing>());

    auto lambda = Callback::lambda([] {});
    Callback copy = lambda;
    EXPECT_EQ(lambda, copy);
    // An equal body is not enough: this is a separate lambda, whereas the copy above compares
    // equal.
    EXPECT_NE(lambda, Callback::lambda([] {}));
    EXPECT_FALSE(Callback());
}

TEST(Callback, ArgumentsConvertToParameters) {
    Listener l;
    Callback::of<&Listener::take>(&l)({"jump", 2.5});
    EXPECT_EQ(l.lastText, "jump");
    EXPECT_DOUBLE_EQ(l.lastNumber, 2.5);
    // Missing arguments read as none; extra ones are ignored.
    Callback::of<&Listener::take>(&l)({});
    EXPECT_EQ(l.lastText, "");
    EXPECT_DOUBLE_EQ(l.lastNumber, 0);
    Callback::of<&Listener::hit>(&l)({1, 2, 3});
    // Two calls of take and one of hit share this counter.
    EXPECT_EQ(l.calls, 3);

    auto thing = std::make_shared<Thing>();
    Callback::of<&seeThing>()({thing});
    EXPECT_EQ(seenId, 7);
    Callback::of<&seeThing>()({"not a thing"});
    EXPECT_EQ(seenId, -1);
}

TEST(Callback, LambdaCapturesAreCopiedAndDestroyed) {
    auto counter = std::make_shared<int>(0);
    {
        Callback c = Callback::lambda([counter] { ++*counter; });
        Callback copy = c;
        c();
        copy();
        // The three owners are the local pointer and one capture each in c and copy.
        EXPECT_EQ(counter.use_count(), 3);
    }
    EXPECT_EQ(*counter, 2);
    EXPECT_EQ(counter.use_count(), 1);
}

}  // namespace
}  // namespace tivela
