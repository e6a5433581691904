/*
 * Moves between states by closing the outgoing one, keeping it as the previous one and making the
 * new one current before its `init` runs. The current and previous states are held apart from the
 * name map, so changing the list does not end them. `back` swaps the two, so two calls in a row
 * return to the same state.
 */
#include "state/StatesManager.hpp"

#include <utility>

#include "enums/EEvent.hpp"
#include "tools/EventManager.hpp"

namespace tivela {

StatesManager& StatesManager::instance() {
    static StatesManager manager;
    return manager;
}

void StatesManager::addState(std::string_view name, std::shared_ptr<IState> state) {
    _states[std::string(name)] = std::move(state);
}

std::shared_ptr<IState> StatesManager::find(std::string_view name) const {
    auto it = _states.find(name);
    return it == _states.end() ? nullptr : it->second;
}

void StatesManager::setState(std::string_view name) {
    std::shared_ptr<IState> next = find(name);
    if (!next) return;
    if (_currentState) _currentState->close();
    _lastState = _currentState;
    _currentState = std::move(next);
    _currentState->init();
    EventManager::dispatch(EEvent::STATE_CHANGED, {name});
}

std::string_view StatesManager::state() const {
    // Searched by pointer: one object under two names answers with the first in sorted order. The
    // view points into the map's key and lasts only while that entry does.
    for (const auto& [name, s] : _states)
        if (_currentState && s == _currentState) return name;
    return {};
}

bool StatesManager::isLastState(std::string_view name) const {
    std::shared_ptr<IState> s = find(name);
    return s && s == _lastState;
}

void StatesManager::update() {
    if (_currentState) _currentState->update();
}

void StatesManager::back() {
    if (!_lastState) return;
    if (_currentState) _currentState->close();
    std::swap(_currentState, _lastState);
    _currentState->init();
}

void StatesManager::activate(bool active) {
    if (_currentState) _currentState->activate(active);
}

void StatesManager::setStateList(StateList states) {
    _states = std::move(states);
}

void StatesManager::clear() {
    _states.clear();
    _currentState.reset();
    _lastState.reset();
}

}  // namespace tivela
