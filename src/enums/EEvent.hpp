/*
 * Gives each bus event one compile-time string, so that sender and listener share a spelling by
 * using the constant. The values do not follow one pattern of case or shortening, so take the
 * constant rather than typing the string.
 */
#pragma once

#include <string_view>

namespace tivela {

// The names of the bus events (who sends and hears each is noted where it is sent).
struct EEvent {
    // A different string from PAUSE further down; the two are separate events.
    static constexpr std::string_view SYSTEM_PAUSE = "syspause";
    static constexpr std::string_view SYSTEM_RESUME = "sysresum";
    static constexpr std::string_view AD_FAILED = "adfailed";
    static constexpr std::string_view AD_DISMISS = "addismiss";
    static constexpr std::string_view V4VC_SUCCESS = "v4vCsuccess";
    // Unlike the other values, this one is identical to its constant's name.
    static constexpr std::string_view AD_SUCCESS = "AD_SUCCESS";
    static constexpr std::string_view PAUSE = "pause";
    static constexpr std::string_view UNPAUSE = "unpause";
    static constexpr std::string_view TUTORIAL_SHOW = "tutorialShow";
    static constexpr std::string_view TUTORIAL_HIDE = "tutorialHide";
    static constexpr std::string_view SHOW_BUTTON = "showBUtton";
    static constexpr std::string_view CUBES_CHANGED = "cubesChanged";
    static constexpr std::string_view STATE_CHANGED = "stateChanged";
    static constexpr std::string_view LAUNCH_GAME = "launchGame";
    static constexpr std::string_view SIGN_IN_FAILED = "signInFailed";
    static constexpr std::string_view SIGN_IN_SUCCESS = "signInSuccess";
};

}  // namespace tivela
