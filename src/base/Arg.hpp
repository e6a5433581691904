#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/Object.hpp"

namespace tivela {

// One argument of a callback call, as the bus and the tween engine pass them:
// nothing, a flag, a whole number, a real, a text, or an object (shared or
// borrowed). Texts up to 15 characters stay inline (no heap).
class Arg {
public:
    using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                               std::shared_ptr<Object>, Object*>;

    Arg() = default;
    Arg(bool v) : _value(v) {}
    template <class N>
        requires(std::is_integral_v<N> && !std::is_same_v<N, bool>)
    Arg(N v) : _value(static_cast<std::int64_t>(v)) {}
    template <class N>
        requires std::is_floating_point_v<N>
    Arg(N v) : _value(static_cast<double>(v)) {}
    Arg(const char* v) : _value(std::string(v)) {}
    Arg(std::string_view v) : _value(std::string(v)) {}
    Arg(std::string v) : _value(std::move(v)) {}
    template <class T>
        requires std::is_base_of_v<Object, T>
    Arg(std::shared_ptr<T> v) : _value(std::shared_ptr<Object>(std::move(v))) {}
    template <class T>
        requires std::is_base_of_v<Object, T>
    Arg(T* v) : _value(static_cast<Object*>(v)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(_value); }
    bool isText() const { return std::holds_alternative<std::string>(_value); }
    bool isNumber() const {
        return std::holds_alternative<std::int64_t>(_value) || std::holds_alternative<double>(_value);
    }

    // Numbers and flags as a real; anything else is 0.
    double toNumber() const;
    // The text, or the empty text for any other kind.
    std::string_view text() const;
    // The object, shared or borrowed, as the asked type; null when it is not one.
    template <class T>
    T* object() const {
        if (auto* shared = std::get_if<std::shared_ptr<Object>>(&_value)) return dynamic_cast<T*>(shared->get());
        if (auto* raw = std::get_if<Object*>(&_value)) return dynamic_cast<T*>(*raw);
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> shared() const {
        if (auto* shared = std::get_if<std::shared_ptr<Object>>(&_value))
            return std::dynamic_pointer_cast<T>(*shared);
        return nullptr;
    }

    const Value& value() const { return _value; }
    bool operator==(const Arg& other) const { return _value == other._value; }

private:
    Value _value;
};

// A short inline list of arguments (at most `CAPACITY`, no heap).
class Args {
public:
    static constexpr std::size_t CAPACITY = 4;

    Args() = default;
    Args(std::initializer_list<Arg> list);

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    // Past the end reads as none, as a missing argument does.
    const Arg& operator[](std::size_t i) const;
    void push(Arg a);

private:
    std::array<Arg, CAPACITY> _items{};
    std::size_t _size = 0;
};

}  // namespace tivela
