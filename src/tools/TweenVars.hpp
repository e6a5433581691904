#pragma once

#include <optional>
#include <string_view>

#include "base/Arg.hpp"
#include "base/Callback.hpp"
#include "tools/Ease.hpp"
#include "tools/TweenGoals.hpp"

namespace tivela {

// A tween's record: the goals, in the caller's order, and the reserved keys as
// typed fields. Built fluently at the call site:
//
//   Tween::to(rock, 0.5, TweenVars().set("x", 100).set("y", "+5").ease(Ease::sineOut).onComplete(done));
//
// Each setter has a reader of the same name.
class TweenVars {
public:
    TweenVars() = default;
    explicit TweenVars(const TweenGoals& goals) : _goals(goals) {}

    TweenVars& set(std::string_view name, double goal) { return _goals.set(name, goal), *this; }
    TweenVars& set(std::string_view name, std::string_view change) { return _goals.set(name, change), *this; }
    const TweenGoals& goals() const { return _goals; }

    // Goals (x, y, width, height) for the target's visible rectangle.
    TweenVars& scrollRect(const TweenGoals& goals) { return _scrollRect = goals, *this; }
    const std::optional<TweenGoals>& scrollRect() const { return _scrollRect; }

    // Null: the default curve, quadratic ease-out.
    TweenVars& ease(EaseFunction curve) { return _ease = curve, *this; }
    EaseFunction ease() const { return _ease; }

    TweenVars& delay(double seconds) { return _delay = seconds, *this; }
    double delay() const { return _delay; }

    // Called with `params` after every render.
    TweenVars& onUpdate(const Callback& callback, const Args& params = {}) {
        _onUpdate = callback;
        _onUpdateParams = params;
        return *this;
    }
    const Callback& onUpdate() const { return _onUpdate; }
    const Args& onUpdateParams() const { return _onUpdateParams; }

    // Called with `params` when the tween ends.
    TweenVars& onComplete(const Callback& callback, const Args& params = {}) {
        _onComplete = callback;
        _onCompleteParams = params;
        return *this;
    }
    const Callback& onComplete() const { return _onComplete; }
    const Args& onCompleteParams() const { return _onCompleteParams; }

    TweenVars& runBackwards(bool on) { return _runBackwards = on, *this; }
    bool runBackwards() const { return _runBackwards; }

    // Unset reads as off; `Tween::from` turns an unset one on.
    TweenVars& immediateRender(bool on) { return _immediateRender = on, *this; }
    bool immediateRender() const { return _immediateRender.value_or(false); }
    bool hasImmediateRender() const { return _immediateRender.has_value(); }

    // Plays after the first; -1 plays for ever.
    TweenVars& repeat(int count) { return _repeat = count, *this; }
    int repeat() const { return _repeat; }

    TweenVars& yoyo(bool on) { return _yoyo = on, *this; }
    bool yoyo() const { return _yoyo; }

    // 1: the target's other tweens are dropped when this one is made.
    TweenVars& overwrite(int mode) { return _overwrite = mode, *this; }
    int overwrite() const { return _overwrite; }

    // Kept for the callers that pass them; every tween runs on milliseconds.
    TweenVars& useFrames(bool on) { return _useFrames = on, *this; }
    bool useFrames() const { return _useFrames; }
    TweenVars& comment(std::string_view) { return *this; }

private:
    TweenGoals _goals;
    std::optional<TweenGoals> _scrollRect;
    EaseFunction _ease = nullptr;
    double _delay = 0;
    Callback _onUpdate;
    Args _onUpdateParams;
    Callback _onComplete;
    Args _onCompleteParams;
    bool _runBackwards = false;
    std::optional<bool> _immediateRender;
    int _repeat = 0;
    bool _yoyo = false;
    int _overwrite = 0;
    bool _useFrames = false;
};

}  // namespace tivela
