#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Arg.hpp"
#include "base/Callback.hpp"

namespace tivela {

// The global bus of named events. Re-entrancy rules (one thread, listeners may
// dispatch, add and remove):
// - an addition for a name that is being dispatched is deferred until that
//   dispatch (and any outer one of the same name) has ended;
// - a removal works on the live list: removing an entry at or before the one
//   being called shifts the rest, so the next entry is skipped this time;
// - a `once` entry is dropped after a dispatch that actually called it.
class EventManager {
public:
    enum Scope { LOCAL_SCOPE = 0, MODULE_SCOPE = 1, GLOBAL_SCOPE = 2 };

    struct Listener {
        Callback callback;
        bool once = false;
        bool called = false;  // a `once` entry reached by the running dispatch
    };
    using Table = std::map<std::string, std::vector<Listener>, std::less<>>;

    // Sees every dispatch (the headless report counts them).
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void onDispatch(std::string_view name, const Args& args) = 0;
    };

    static void init();
    static void addListener(std::string_view name, const Callback& callback, bool once = false);
    static void removeListener(std::string_view name, const Callback& callback);
    static void dispatch(std::string_view name, const Args& args = {});
    // Stops the running dispatch before its next listener (for that dispatch only).
    static void stopPropagation();
    static const Table& localListener();
    static void setObserver(Observer* observer);

private:
    static bool isDispatching(std::string_view name);
};

}  // namespace tivela
