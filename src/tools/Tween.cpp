#include "tools/Tween.hpp"

#include <algorithm>
#include <utility>

#include "display/DisplayObject.hpp"
#include "tools/Root.hpp"
#include "tools/ScrollRectTween.hpp"

namespace tivela {

// The engine's shared state: the pool and the master list of live tweens in
// creation order (a target's list is its tweens in that order). While any
// tween code runs (a tick, a kill, a render and the callbacks inside them) the
// list is never shifted: a dropped tween leaves a hole, and it goes back to the
// pool only once the outermost call is done, so a callback can neither skip a
// tween of the walk nor be handed back the tween that is running it.
class TweenEngine {
public:
    static constexpr std::size_t POOL_SIZE = 60;

    static TweenEngine& get() {
        static TweenEngine engine;
        return engine;
    }

    // Held by every call that may run tween code.
    class Busy {
    public:
        Busy() { ++get()._depth; }
        ~Busy() { get().leave(); }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };

    void reset() {
        _list.clear();
        _released.clear();
        _pool = Pool<Tween>();
        _pool.add(POOL_SIZE);
        reserve();
    }

    // A fresh tween; the game's timers must never be dropped, so an empty pool grows.
    std::shared_ptr<Tween> take() {
        if (_pool.length() == 0) {
            _pool.add(1);
            reserve();
        }
        auto tween = _pool.pop();
        _list.push_back(tween);
        return tween;
    }

    // Drops the tween at `index`: finished, out of the list, back to the pool.
    void release(std::size_t index) {
        _list[index]->_gc = true;
        _released.push_back(std::move(_list[index]));
    }

    template <class Visit>
    void forEachOf(Tween::Key key, Visit visit) {
        for (std::size_t i = _list.size(); i-- > 0;)
            if (_list[i] && _list[i]->_key == key) visit(i);
    }
    void releaseAllOf(Tween::Key key) {
        forEachOf(key, [this](std::size_t i) { release(i); });
    }

    std::vector<std::shared_ptr<Tween>>& list() { return _list; }
    const Pool<Tween>& pool() const { return _pool; }

private:
    void reserve() {
        _list.reserve(_pool.length() + _pool.buffer().size());
        _released.reserve(_list.capacity());
    }

    void leave() {
        if (_depth > 1) {
            --_depth;
            return;
        }
        // Still busy while tweens go back: a target freed here may kill tweens in its destructor.
        while (!_released.empty()) {
            std::shared_ptr<Tween> tween = std::move(_released.back());
            _released.pop_back();
            tween->clear();
            _pool.push(tween);
        }
        std::erase(_list, nullptr);
        --_depth;
    }

    Pool<Tween> _pool;
    std::vector<std::shared_ptr<Tween>> _list;
    std::vector<std::shared_ptr<Tween>> _released;
    int _depth = 0;
};

void Tween::init() { TweenEngine::get().reset(); }

const Pool<Tween>& Tween::pool() { return TweenEngine::get().pool(); }

std::shared_ptr<Tween> Tween::to(std::shared_ptr<Tweenable> target, double seconds, const TweenVars& vars) {
    const Key key = keyOf(target.get());
    return make(std::move(target), key, seconds, vars);
}

std::shared_ptr<Tween> Tween::from(std::shared_ptr<Tweenable> target, double seconds, const TweenVars& vars) {
    TweenVars backwards = vars;
    backwards.runBackwards(true);
    if (!backwards.hasImmediateRender()) backwards.immediateRender(true);
    return to(std::move(target), seconds, backwards);
}

std::shared_ptr<Tween> Tween::delayedCall(double seconds, const Callback& callback, const Args& args,
                                          bool useFrames) {
    return make(nullptr, keyOf(callback), 0,
                TweenVars().delay(seconds).onComplete(callback, args).overwrite(0).useFrames(useFrames));
}

std::shared_ptr<Tween> Tween::updateCall(double seconds, double delay, const Callback& callback,
                                         const Args& args) {
    return make(nullptr, keyOf(callback), seconds, TweenVars().delay(delay).onUpdate(callback, args));
}

std::shared_ptr<Tween> Tween::make(std::shared_ptr<Tweenable> target, Key key, double seconds,
                                   const TweenVars& vars) {
    TweenEngine& engine = TweenEngine::get();
    TweenEngine::Busy busy;
    if (vars.overwrite() == 1) engine.releaseAllOf(key);
    std::shared_ptr<Tween> tween = engine.take();
    tween->setUp(std::move(target), key, seconds, vars);
    if (vars.immediateRender()) tween->renderTime(0);
    return tween;
}

void Tween::updateAll() {
    TweenEngine& engine = TweenEngine::get();
    TweenEngine::Busy busy;
    auto& list = engine.list();
    // Last to first over the tweens alive at the start; new ones are appended past them.
    for (std::size_t i = list.size(); i-- > 0;) {
        const std::shared_ptr<Tween> tween = list[i];
        if (!tween) continue;
        if (tween->_gc) engine.release(i);
        else tween->update();
    }
}

void Tween::killTweensOf(const Tweenable* target, bool complete) {
    if (target) killKey(keyOf(target), complete);
}

void Tween::killTweensOf(const Callback& target, bool complete) { killKey(keyOf(target), complete); }

void Tween::killKey(Key key, bool complete) {
    TweenEngine& engine = TweenEngine::get();
    TweenEngine::Busy busy;
    if (complete) {
        engine.forEachOf(key, [&](std::size_t i) {
            const std::shared_ptr<Tween> tween = engine.list()[i];
            if (!tween->_gc) tween->complete();
        });
    }
    // Tweens the completions started on this target go too.
    engine.releaseAllOf(key);
}

bool Tween::isTweenOf(const Tweenable* target) { return hasKey(keyOf(target)); }

bool Tween::isTweenOf(const Callback& target) { return hasKey(keyOf(target)); }

bool Tween::hasKey(Key key) {
    const auto& list = TweenEngine::get().list();
    return std::any_of(list.begin(), list.end(), [&](const auto& t) { return t && t->_key == key; });
}

std::vector<std::shared_ptr<Tween>> Tween::getTweenOf(const Tweenable* target) {
    return tweensOfKey(keyOf(target));
}

std::vector<std::shared_ptr<Tween>> Tween::getTweenOf(const Callback& target) {
    return tweensOfKey(keyOf(target));
}

std::vector<std::shared_ptr<Tween>> Tween::tweensOfKey(Key key) {
    std::vector<std::shared_ptr<Tween>> tweens;
    for (const auto& t : TweenEngine::get().list())
        if (t && t->_key == key) tweens.push_back(t);
    return tweens;
}

void Tween::setUp(std::shared_ptr<Tweenable> target, Key key, double seconds, const TweenVars& vars) {
    _target = std::move(target);
    _key = key;
    _vars = vars;
    _duration = seconds * 1000;
    _time = 0;
    _ratio = 0;
    _gc = false;
    _count = 0;
    _initted = false;
    pause = false;
    _ease = vars.ease() ? vars.ease() : &Ease::quadOut;
    _startTime = vars.delay() * 1000;
    // Names become slots once; a property the target lacks is not tweened.
    _propCount = 0;
    if (!_target) return;
    for (const TweenGoals::Goal& goal : vars.goals()) {
        const int slot = _target->propertySlot(goal.name());
        if (slot != Tweenable::NONE) _propTweens[_propCount++] = {slot, goal.value(), goal.relative()};
    }
}

void Tween::clear() {
    _target.reset();
    _vars = TweenVars();
    _key = {};
}

void Tween::readStartValues() {
    _initted = true;
    for (std::size_t i = 0; i < _propCount; ++i) {
        PropTween& p = _propTweens[i];
        p.start = _target->getProperty(p.slot);
        p.change = p.relative ? p.goal : p.goal - p.start;
        if (_vars.runBackwards()) p.reverse();
    }
    if (const auto& goals = _vars.scrollRect()) startScrollRectTween(*goals);
    _count = _vars.repeat();
}

// The visible rectangle moves on a tween of its own, in step with this one.
void Tween::startScrollRectTween(const TweenGoals& goals) {
    auto object = std::dynamic_pointer_cast<DisplayObject>(_target);
    if (!object) return;
    auto rect = std::make_shared<ScrollRectTween>(std::move(object));
    const Callback update = Callback::of<&ScrollRectTween::update>(rect.get());
    to(std::move(rect), _duration / 1000,
       TweenVars(goals)
           .repeat(_vars.repeat())
           .runBackwards(_vars.runBackwards())
           .ease(_vars.ease())
           .immediateRender(true)
           .onUpdate(update));
}

void Tween::renderTime(double t) {
    if (_gc) return;
    TweenEngine::Busy busy;
    if (!_initted) readStartValues();
    if (t >= _duration) {
        t = _duration;
        _ratio = 1;
    } else if (t <= 0) {
        _ratio = 0;
    } else {
        _ratio = _ease(t, 0, 1, _duration);
    }
    for (std::size_t i = _propCount; i-- > 0;) {
        const PropTween& p = _propTweens[i];
        _target->setProperty(p.slot, p.start + _ratio * p.change);
    }
    _vars.onUpdate()(_vars.onUpdateParams());
    // The onUpdate may have killed it.
    if (t == _duration && !_gc) complete(true);
}

void Tween::complete(bool skipRender) {
    if (_gc) return;
    if (!skipRender) {
        renderTime(_duration);
        return;
    }
    if (_count != 0) {
        _time = static_cast<int>(_startTime);
        if (_count > 0) --_count;
        if (_vars.yoyo())
            for (std::size_t i = 0; i < _propCount; ++i) _propTweens[i].reverse();
        return;
    }
    _gc = true;
    TweenEngine::Busy busy;
    _vars.onComplete()(_vars.onCompleteParams());
}

void Tween::update() {
    if (pause || _gc) return;
    _time += Root::TIMELAP;
    if (_time >= _startTime) renderTime(_time - _startTime);
}

}  // namespace tivela
