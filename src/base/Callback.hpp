#pragma once

// Callback: a callable value with identity, so that the event bus, the tween
// engine's kill and its "is a delayed call pending" question can find it again.
//
//   Callback::of<&RockManager::changeBiom>(this)   // {object, method}
//   Callback::of<&Root::deleteObject>()            // a free or static function
//   Callback::lambda([weak] { ... })               // no identity worth finding
//
// Two callbacks are equal when they call the same method on the same object
// (or the same free function); a lambda callback equals only its own copies.
// Arguments arrive as `Args` and are converted to the method's parameter types
// (numbers, flags, texts, shared or raw objects; a missing one reads as none).
// Nothing here touches the heap: lambdas live in a small inline buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/Arg.hpp"

namespace tivela {

namespace callback_detail {

template <class P>
struct ArgCast {
    using D = std::remove_cvref_t<P>;
    static decltype(auto) from(const Arg& a) {
        if constexpr (std::is_same_v<D, Arg>) {
            return (a);
        } else if constexpr (std::is_same_v<D, bool>) {
            return a.toNumber() != 0.0;
        } else if constexpr (std::is_arithmetic_v<D>) {
            return static_cast<D>(a.toNumber());
        } else if constexpr (std::is_same_v<D, std::string_view>) {
            return a.text();
        } else if constexpr (std::is_same_v<D, std::string>) {
            return std::string(a.text());
        } else if constexpr (std::is_pointer_v<D>) {
            return a.object<std::remove_pointer_t<D>>();
        } else {
            using Element = typename D::element_type;  // a shared_ptr<T>
            return a.shared<Element>();
        }
    }
};

template <auto F>
struct Traits;
template <class C, class R, class... P, R (C::*M)(P...)>
struct Traits<M> {
    using Class = C;
    static void call(void* object, const Args& args) { invoke(static_cast<C*>(object), args, std::index_sequence_for<P...>{}); }
    template <std::size_t... I>
    static void invoke(C* o, const Args& args, std::index_sequence<I...>) { (o->*M)(ArgCast<P>::from(args[I])...); }
};
template <class C, class R, class... P, R (C::*M)(P...) const>
struct Traits<M> {
    using Class = C;
    static void call(void* object, const Args& args) { invoke(static_cast<const C*>(object), args, std::index_sequence_for<P...>{}); }
    template <std::size_t... I>
    static void invoke(const C* o, const Args& args, std::index_sequence<I...>) { (o->*M)(ArgCast<P>::from(args[I])...); }
};
template <class R, class... P, R (*F)(P...)>
struct Traits<F> {
    static void call(void*, const Args& args) { invoke(args, std::index_sequence_for<P...>{}); }
    template <std::size_t... I>
    static void invoke(const Args& args, std::index_sequence<I...>) { F(ArgCast<P>::from(args[I])...); }
};

// One distinct address per method or function: the method half of an identity.
template <auto F>
inline constexpr char TAG = 0;

}  // namespace callback_detail

class Callback {
public:
    static constexpr std::size_t LAMBDA_CAPACITY = 32;

    Callback() = default;
    Callback(const Callback& other) { copyFrom(other); }
    Callback& operator=(const Callback& other) {
        if (this != &other) {
            destroy();
            copyFrom(other);
        }
        return *this;
    }
    ~Callback() { destroy(); }

    template <auto Method, class T>
    static Callback of(T* object) {
        using C = typename callback_detail::Traits<Method>::Class;
        Callback c;
        c._object = const_cast<void*>(static_cast<const void*>(static_cast<const C*>(object)));
        c._method = &callback_detail::TAG<Method>;
        c._call = &callback_detail::Traits<Method>::call;
        return c;
    }

    template <auto Function>
    static Callback of() {
        Callback c;
        c._method = &callback_detail::TAG<Function>;
        c._call = &callback_detail::Traits<Function>::call;
        return c;
    }

    // A lambda (or any small functor) taking nothing, or `const Args&`.
    template <class F>
    static Callback lambda(F f) {
        static_assert(sizeof(F) <= LAMBDA_CAPACITY, "capture less: the lambda buffer is inline");
        static_assert(alignof(F) <= alignof(std::max_align_t));
        Callback c;
        ::new (static_cast<void*>(c._storage)) F(std::move(f));
        c._object = reinterpret_cast<void*>(++lambdaSerial());
        c._method = &lambdaTag<F>;
        c._call = [](void* storage, const Args& args) {
            F& fn = *std::launder(reinterpret_cast<F*>(storage));
            if constexpr (std::is_invocable_v<F&, const Args&>) fn(args);
            else fn();
        };
        c._manage = [](void* dst, const void* src) {
            if (src) ::new (dst) F(*std::launder(reinterpret_cast<const F*>(src)));
            else std::launder(reinterpret_cast<F*>(dst))->~F();
        };
        return c;
    }

    void operator()(const Args& args = {}) const {
        if (!_call) return;
        _call(_manage ? const_cast<unsigned char*>(_storage) : _object, args);
    }

    explicit operator bool() const { return _call != nullptr; }
    bool operator==(const Callback& other) const { return _object == other._object && _method == other._method; }

    // The identity, for engines that key records by callback.
    const void* object() const { return _object; }
    const void* method() const { return _method; }

private:
    using Call = void (*)(void*, const Args&);
    using Manage = void (*)(void* dst, const void* src);  // src: copy into dst; null: destroy dst

    template <class F>
    static inline constexpr char lambdaTag = 0;
    static std::uintptr_t& lambdaSerial() {
        static std::uintptr_t serial = 0;
        return serial;
    }

    void copyFrom(const Callback& other) {
        _object = other._object;
        _method = other._method;
        _call = other._call;
        _manage = other._manage;
        if (_manage) _manage(_storage, other._storage);
    }
    void destroy() {
        if (_manage) _manage(_storage, nullptr);
        _manage = nullptr;
        _call = nullptr;
    }

    void* _object = nullptr;
    const void* _method = nullptr;
    Call _call = nullptr;
    Manage _manage = nullptr;
    alignas(std::max_align_t) unsigned char _storage[LAMBDA_CAPACITY]{};
};

}  // namespace tivela
