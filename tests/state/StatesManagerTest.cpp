/*
 * Checks the order in which StatesManager closes, enters and announces states. Logging states and
 * a listener write into one journal, which each test compares with the exact list of calls it
 * expects. Most tests clear the journal after their preparing switches, so that only the step in
 * question is left in it. The manager is a single instance that outlives a test, so the fixture
 * empties it before and after.
 */
#include "state/StatesManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enums/EEvent.hpp"
#include "tools/EventManager.hpp"

namespace tivela {
namespace {

// Shared by the states and the listener, so that the order between a state's calls and the
// announcement shows too.
std::vector<std::string> journal;

struct LoggingState : IState {
    explicit LoggingState(std::string n) : name(std::move(n)) {}
    void init() override { journal.push_back("init " + name); }
    void update() override { journal.push_back("update " + name); }
    void close() override { journal.push_back("close " + name); }
    void activate(bool a) override { journal.push_back("activate " + name + (a ? " on" : " off")); }
    std::string name;
};

// Asks the manager for its state while being told of the change, which shows whether the switch
// was already complete at the announcement.
struct ChangeListener : Object {
    void heard(std::string_view state) {
        journal.push_back("stateChanged " + std::string(state) + " (now " +
                          std::string(StatesManager::instance().state()) + ")");
    }
};

class StatesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        EventManager::init();
        states.clear();
        for (const char* n : {"menu", "ingame", "end"}) states.addState(n, std::make_shared<LoggingState>(n));
        EventManager::addListener(EEvent::STATE_CHANGED, Callback::of<&ChangeListener::heard>(&listener));
    }
    // The manager would otherwise hand these logging states on to whatever test runs next in the
    // process.
    void TearDown() override { states.clear(); }
    StatesManager& states = StatesManager::instance();
    ChangeListener listener;
};

TEST_F(StatesManagerTest, NothingIsCurrentBeforeTheFirstSwitch) {
    EXPECT_EQ(states.state(), "");
    states.update();
    states.activate(false);
    states.back();
    EXPECT_TRUE(journal.empty());
}

TEST_F(StatesManagerTest, SwitchClosesThenInitsThenAnnounces) {
    states.setState("menu");
    journal.clear();
    states.setState("ingame");
    EXPECT_EQ(journal, (std::vector<std::string>{"close menu", "init ingame", "stateChanged ingame (now ingame)"}));
    EXPECT_EQ(states.state(), "ingame");
    // The last state is the one before the current, not the current one.
    EXPECT_TRUE(states.isLastState("menu"));
    EXPECT_FALSE(states.isLastState("ingame"));
    journal.clear();
    states.update();
    states.activate(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"update ingame", "activate ingame on"}));
}

TEST_F(StatesManagerTest, SwitchToTheSameStateEntersItAgain) {
    states.setState("end");
    journal.clear();
    states.setState("end");
    EXPECT_EQ(journal, (std::vector<std::string>{"close end", "init end", "stateChanged end (now end)"}));
    // After entering a state again, the last and the current one bear the same name.
    EXPECT_TRUE(states.isLastState("end"));
}

TEST_F(StatesManagerTest, SwitchToANameWithNoStateIsIgnored) {
    states.setState("menu");
    journal.clear();
    // The empty journal shows that the current state is not even closed: an unknown name is turned
    // away before anything happens.
    for (const char* name : {"shop", "dream", "arrival", "intro"}) states.setState(name);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(states.state(), "menu");
}

// The two states trade places: menu is entered again and ingame becomes the last one. Close still
// comes before init, but no listener hears of it.
TEST_F(StatesManagerTest, BackSwapsWithoutAnnouncing) {
    states.setState("menu");
    states.setState("ingame");
    journal.clear();
    states.back();
    EXPECT_EQ(journal, (std::vector<std::string>{"close ingame", "init menu"}));
    EXPECT_EQ(states.state(), "menu");
    EXPECT_TRUE(states.isLastState("ingame"));
}

TEST_F(StatesManagerTest, ReplacingTheListKeepsTheCurrentStateAlive) {
    states.setState("menu");
    // With the list empty the current state still gets its update, so it does not live by the list
    // alone; its name, however, is no longer found.
    states.setStateList({});
    journal.clear();
    states.update();
    EXPECT_EQ(journal, (std::vector<std::string>{"update menu"}));
    EXPECT_EQ(states.state(), "");  // no longer registered under any name
}

}  // namespace
}  // namespace tivela
