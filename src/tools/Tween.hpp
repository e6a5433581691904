#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "base/Arg.hpp"
#include "base/Callback.hpp"
#include "display/Tweenable.hpp"
#include "tools/Pool.hpp"
#include "tools/TweenVars.hpp"

namespace tivela {

// The game's tween engine and its timer. A tween moves numeric properties of a
// target from their values to the record's goals over a time, with a curve,
// a delay, repeats and callbacks; a delayed call is a tween of no duration
// whose target is the callback itself, so that the callback can find and
// cancel it. Tweens come from a pool and are advanced once per tick by
// `updateAll`, after the current state's update.
class Tween {
public:
    // Makes the pool of 60 tweens and empties the engine.
    static void init();

    // From the target's current values to the goals.
    static std::shared_ptr<Tween> to(std::shared_ptr<Tweenable> target, double seconds,
                                     const TweenVars& vars);
    // The target jumps to the goals at once and tweens back to its present values.
    static std::shared_ptr<Tween> from(std::shared_ptr<Tweenable> target, double seconds,
                                       const TweenVars& vars);
    // Calls the callback once with `args` after the delay. Several delayed
    // calls of one callback coexist; `killTweensOf(callback)` cancels them all.
    static std::shared_ptr<Tween> delayedCall(double seconds, const Callback& callback, const Args& args = {},
                                              bool useFrames = false);
    // Calls the callback with `args` on every tick for `seconds`, after `delay` seconds.
    static std::shared_ptr<Tween> updateCall(double seconds, double delay, const Callback& callback,
                                             const Args& args = {});

    // Once per tick: advances every tween by `Root::TIMELAP` and recycles the
    // finished ones. Tweens made during it are first advanced in the next tick.
    static void updateAll();

    // Drops every tween of the target; with `complete` each unfinished one is
    // first played to its end (and its onComplete runs when no repeat is left).
    static void killTweensOf(const Tweenable* target, bool complete = false);
    static void killTweensOf(const Callback& target, bool complete = false);
    template <class T>
    static void killTweensOf(const std::shared_ptr<T>& target, bool complete = false) {
        killTweensOf(static_cast<const Tweenable*>(target.get()), complete);
    }

    // Whether the target has tweens in the engine: from its first tween until
    // the tick after its last one ended, or until it is killed.
    static bool isTweenOf(const Tweenable* target);
    static bool isTweenOf(const Callback& target);
    template <class T>
    static bool isTweenOf(const std::shared_ptr<T>& target) {
        return isTweenOf(static_cast<const Tweenable*>(target.get()));
    }

    // The target's tweens in creation order (empty when none), to pause and resume them.
    static std::vector<std::shared_ptr<Tween>> getTweenOf(const Tweenable* target);
    static std::vector<std::shared_ptr<Tween>> getTweenOf(const Callback& target);
    template <class T>
    static std::vector<std::shared_ptr<Tween>> getTweenOf(const std::shared_ptr<T>& target) {
        return getTweenOf(static_cast<const Tweenable*>(target.get()));
    }

    // The free tweens.
    static const Pool<Tween>& pool();

    // Finished: neither rendered nor completed again; recycled at the next tick.
    void kill() { _gc = true; }
    // Plays to the end (unless `skipRender`), then repeats or finishes and runs onComplete.
    void complete(bool skipRender = false);
    // Renders the state at t ms from the start, the delay not counted.
    void renderTime(double t);
    // One tick: the clock moves by `Root::TIMELAP` and, past the delay, the tween renders.
    void update();

    // While set, the tween's clock stands still.
    bool pause = false;

    const std::shared_ptr<Tweenable>& target() const { return _target; }
    const TweenVars& vars() const { return _vars; }
    double duration() const { return _duration; }
    double startTime() const { return _startTime; }
    // The eased progress last rendered, 0 to 1.
    double ratio() const { return _ratio; }
    bool gc() const { return _gc; }
    bool useFrames() const { return _vars.useFrames(); }

private:
    friend class TweenEngine;

    // Who a tween belongs to: a target object, or a callback's {object, method}.
    struct Key {
        const void* object = nullptr;
        const void* method = nullptr;
        bool operator==(const Key&) const = default;
    };
    struct PropTween {
        int slot = Tweenable::NONE;
        double goal = 0;
        bool relative = false;
        double start = 0;
        double change = 0;
        // Plays the other way: from the end back to the start.
        void reverse() {
            start += change;
            change = -change;
        }
    };

    static Key keyOf(const Tweenable* target) { return {target, nullptr}; }
    static Key keyOf(const Callback& callback) { return {callback.object(), callback.method()}; }
    static std::shared_ptr<Tween> make(std::shared_ptr<Tweenable> target, Key key, double seconds,
                                       const TweenVars& vars);
    static void killKey(Key key, bool complete);
    static bool hasKey(Key key);
    static std::vector<std::shared_ptr<Tween>> tweensOfKey(Key key);

    void setUp(std::shared_ptr<Tweenable> target, Key key, double seconds, const TweenVars& vars);
    void readStartValues();
    void startScrollRectTween(const TweenGoals& goals);
    void clear();

    std::shared_ptr<Tweenable> _target;
    Key _key;
    TweenVars _vars;
    EaseFunction _ease = nullptr;
    double _duration = 0;
    double _startTime = 0;
    int _time = 0;
    double _ratio = 0;
    std::array<PropTween, TweenGoals::CAPACITY> _propTweens{};
    std::size_t _propCount = 0;
    bool _initted = false;
    int _count = 0;
    bool _gc = false;
};

}  // namespace tivela
