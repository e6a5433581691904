#pragma once

namespace tivela {

// What the menu asks of screens that are built elsewhere: each
// is filled in by its module as it arrives; an empty one answers no or does
// nothing.
struct MenuHooks {
    // The start-boost panel after play; true when it opened (it then sends
    // "launchGame" with the chosen distance).
    static inline bool (*showStartBoost)() = nullptr;
    // The shop's list one page on.
    static inline void (*slideShopList)() = nullptr;

    static void call(void (*hook)()) {
        if (hook) hook();
    }
};

}  // namespace tivela
