/*
 * Exercises the lending rules of Pool: pop() moves an object from the free ones, counted by
 * length(), to the lent ones, listed by buffer(), and push(), pushList() or reset() moves it back.
 * Plain has no hooks, while Tidy writes its destroy() and reset() calls to one shared log. That
 * log makes the order of calls across several objects comparable.
 */
#include "tools/Pool.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tivela {
namespace {

std::vector<std::string> tidyLog;

struct Plain {
    int id = 0;
};

struct Tidy {
    int id = 0;
    void destroy() { tidyLog.push_back("destroy " + std::to_string(id)); }
    void reset() { tidyLog.push_back("reset " + std::to_string(id)); }
};

TEST(Pool, LendsLastInFirstOut) {
    Pool<Plain> pool;
    int next = 0;
    pool.add(3, [&] {
        auto p = std::make_shared<Plain>();
        p->id = next++;
        return p;
    });
    EXPECT_EQ(pool.length(), 3u);
    auto a = pool.pop();
    EXPECT_EQ(a->id, 2);
    pool.push(a);
    EXPECT_EQ(pool.pop(), a);
    EXPECT_EQ(pool.buffer().size(), 1u);

    pool.pop();
    pool.pop();
    // An empty pool gives null and lends nothing, so the lent count below stays at 3.
    EXPECT_EQ(pool.pop(), nullptr);
    EXPECT_EQ(pool.buffer().size(), 3u);
    pool.pushList(pool.buffer());
    EXPECT_EQ(pool.length(), 3u);
    EXPECT_TRUE(pool.buffer().empty());
}

TEST(Pool, PushingAFreeObjectAgainIsIgnored) {
    Pool<Plain> pool;
    pool.add(2);
    auto a = pool.pop();
    pool.push(a);
    pool.push(a);
    // Were the second push kept, the length would be 3 and the two pops below could lend the same
    // object twice.
    EXPECT_EQ(pool.length(), 2u);
    EXPECT_NE(pool.pop(), pool.pop());
    EXPECT_EQ(pool.pop(), nullptr);
}

TEST(Pool, ResetTakesBackEveryLentObjectNewestFirst) {
    Pool<Tidy> pool;
    int next = 0;
    pool.add(3, [&] {
        auto t = std::make_shared<Tidy>();
        t->id = next++;
        return t;
    });
    pool.pop();  // 2
    auto returned = pool.pop();  // 1
    pool.pop();  // 0
    pool.push(returned);
    tidyLog.clear();
    pool.reset();
    // Lent in the order 2, 1, 0 with 1 already back, so 0 goes first, then 2, with destroy before
    // reset for both.
    EXPECT_EQ(tidyLog, (std::vector<std::string>{"destroy 0", "reset 0", "destroy 2", "reset 2"}));
    EXPECT_EQ(pool.length(), 3u);
    EXPECT_TRUE(pool.buffer().empty());

    Pool<Plain> plain;  // objects without destroy or reset are simply taken back
    plain.add(1);
    plain.pop();
    plain.reset();
    EXPECT_EQ(plain.length(), 1u);
}

}  // namespace
}  // namespace tivela
