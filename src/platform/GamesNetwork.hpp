#pragma once

#include <string_view>

#include "base/Callback.hpp"

namespace tivela {

// A games service: sign-in, leaderboards, achievements. It reports sign-ins
// through one listener, called with the name of what happened.
class GamesNetwork {
public:
    static constexpr std::string_view SIGNED_IN = "signedIn";
    static constexpr std::string_view SIGN_IN_FAILED = "signInFailed";
    static constexpr std::string_view SIGNED_OUT = "signedOut";

    virtual ~GamesNetwork() = default;
    virtual bool supported() const = 0;
    virtual void create(int option, Callback onEvent) = 0;
    virtual bool signedIn() const = 0;
    virtual void signIn() = 0;
    virtual void submit(std::string_view leaderboard, unsigned score) = 0;
    virtual void showLeaderboard(std::string_view leaderboard) = 0;
    virtual void unlock(std::string_view achievement) = 0;
};

}  // namespace tivela
