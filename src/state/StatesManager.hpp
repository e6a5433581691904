#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "state/IState.hpp"

namespace tivela {

// Holds the named game states, switches between them and forwards the tick
// and the application's activation to the current one.
class StatesManager {
public:
    using StateList = std::map<std::string, std::shared_ptr<IState>, std::less<>>;

    static StatesManager& instance();

    void addState(std::string_view name, std::shared_ptr<IState> state);
    // Closes the current state, remembers it as the previous one, enters the
    // named one and then announces "stateChanged". A name with no registered
    // state is ignored: nothing would be there to enter.
    void setState(std::string_view name);
    // The current state's registered name; the empty text before the first switch.
    std::string_view state() const;
    bool isLastState(std::string_view name) const;
    void update();
    // Back to the previous state, without an announcement; nothing without one.
    void back();
    void activate(bool active);
    void setStateList(StateList states);

    // Forgets every state (a new game in the same process: tests, benchmarks).
    void clear();

private:
    std::shared_ptr<IState> find(std::string_view name) const;

    StateList _states;
    // Shared, so that replacing the state list cannot leave them dangling.
    std::shared_ptr<IState> _currentState;
    std::shared_ptr<IState> _lastState;
};

}  // namespace tivela
