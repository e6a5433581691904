#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tivela {

// The goals of a tween record, in the caller's order: per property name an
// absolute goal (a number) or a change from the start value (a text such as
// "+5" or "-150"). Inline, no heap; setting a name again replaces its goal.
class TweenGoals {
public:
    static constexpr std::size_t CAPACITY = 8;
    static constexpr std::size_t NAME_CAPACITY = 23;

    class Goal {
    public:
        std::string_view name() const { return {_name.data(), _length}; }
        double value() const { return _value; }
        bool relative() const { return _relative; }

    private:
        friend class TweenGoals;
        std::array<char, NAME_CAPACITY> _name{};
        unsigned char _length = 0;
        bool _relative = false;
        double _value = 0;
    };

    TweenGoals& set(std::string_view name, double goal);
    // A text goal is read as a number and taken as a change; a text that is
    // not a number changes nothing.
    TweenGoals& set(std::string_view name, std::string_view change);

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const Goal& operator[](std::size_t i) const { return _goals[i]; }
    const Goal* begin() const { return _goals.data(); }
    const Goal* end() const { return _goals.data() + _size; }

private:
    TweenGoals& put(std::string_view name, double value, bool relative);

    std::array<Goal, CAPACITY> _goals{};
    std::size_t _size = 0;
};

}  // namespace tivela
