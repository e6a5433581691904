#pragma once

namespace tivela {

// What the menu asks of screens that are built elsewhere: each
// is filled in by its module as it arrives; an empty one answers no or does
// nothing.
struct MenuHooks {
    // The mission panel: rebuilt on entering, brought over an opened shop,
    // shown for a few seconds as a run starts, unfolded by a guided visit.
    static inline void (*initMissionPanel)() = nullptr;
    static inline void (*missionPanelToFront)() = nullptr;
    static inline void (*showMissionPanel)() = nullptr;
    static inline void (*unfoldMissionPanel)() = nullptr;
    // The level and missions view on the upper screen (the drawer's mission button).
    static inline void (*showLevel)() = nullptr;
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
