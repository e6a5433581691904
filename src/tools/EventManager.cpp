#include "tools/EventManager.hpp"

#include <algorithm>
#include <array>

namespace tivela {

namespace {

// Only the local table is ever filled; the other two scopes exist for symmetry.
std::array<EventManager::Table, 3> tables;
std::vector<const std::string*> dispatching;  // names being dispatched, innermost last
bool stopFlag = false;
EventManager::Observer* observer = nullptr;

struct Deferred {
    std::string name;
    Callback callback;
    bool once;
};
// Deferred additions in arrival order, and the spare list they are replayed
// from (swapped, so that replaying allocates nothing).
std::vector<Deferred> deferred;
std::vector<Deferred> replay;

EventManager::Table& local() { return tables[EventManager::LOCAL_SCOPE]; }

}  // namespace

void EventManager::init() {
    for (Table& t : tables) t.clear();
    dispatching.clear();
    dispatching.reserve(16);
    deferred.clear();
    deferred.reserve(16);
    stopFlag = false;
}

bool EventManager::isDispatching(std::string_view name) {
    return std::any_of(dispatching.begin(), dispatching.end(), [name](const std::string* n) { return *n == name; });
}

void EventManager::addListener(std::string_view name, const Callback& callback, bool once) {
    if (isDispatching(name)) {
        deferred.push_back({std::string(name), callback, once});
        return;
    }
    auto it = local().find(name);
    if (it == local().end()) it = local().emplace(std::string(name), std::vector<Listener>{}).first;
    it->second.push_back({callback, once, false});
}

void EventManager::removeListener(std::string_view name, const Callback& callback) {
    auto it = local().find(name);
    if (it == local().end()) return;
    auto& list = it->second;
    auto entry = std::find_if(list.begin(), list.end(), [&](const Listener& l) { return l.callback == callback; });
    if (entry != list.end()) list.erase(entry);
}

void EventManager::dispatch(std::string_view name, const Args& args) {
    if (observer) observer->onDispatch(name, args);
    auto it = local().find(name);
    if (it == local().end() || it->second.empty()) return;

    dispatching.push_back(&it->first);
    auto& list = it->second;  // map nodes are stable: the live list
    stopFlag = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (stopFlag) break;
        Listener& entry = list[i];
        if (entry.once) entry.called = true;
        const Callback callback = entry.callback;  // the entry may be removed by its own call
        callback(args);
    }
    stopFlag = false;
    std::erase_if(list, [](const Listener& l) { return l.once && l.called; });
    dispatching.pop_back();

    if (deferred.empty()) return;
    replay.swap(deferred);
    for (const Deferred& d : replay) addListener(d.name, d.callback, d.once);
    replay.clear();
}

void EventManager::stopPropagation() { stopFlag = true; }

const EventManager::Table& EventManager::localListener() { return local(); }

void EventManager::setObserver(Observer* o) { observer = o; }

}  // namespace tivela
