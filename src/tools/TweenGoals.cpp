/*
 * Fills a tween's goal table: number goals go in as absolute values, text goals as parsed changes,
 * and both end in one put that overwrites a goal of the same name or appends a new one.
 */
#include "tools/TweenGoals.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "base/FromChars.hpp"

namespace tivela {

namespace {

double parseChange(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = fromChars(text.data(), text.data() + text.size(), value);
    // The parse must reach the end of the text: "+5" gives 5, while "12px" stops short and counts
    // as 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

TweenGoals& TweenGoals::set(std::string_view name, double goal) { return put(name, goal, false); }

TweenGoals& TweenGoals::set(std::string_view name, std::string_view change) {
    return put(name, parseChange(change), true);
}

TweenGoals& TweenGoals::put(std::string_view name, double value, bool relative) {
    assert(name.size() <= NAME_CAPACITY && "a tweened property name is short");
    name = name.substr(0, NAME_CAPACITY);
    auto found = std::find_if(begin(), end(), [&](const Goal& g) { return g.name() == name; });
    if (found == end()) {
        assert(_size < CAPACITY && "a tween record holds at most TweenGoals::CAPACITY goals");
        // With asserts compiled out, a ninth name is dropped and the eight goals stay as they
        // were.
        if (_size == CAPACITY) return *this;
        Goal& fresh = _goals[_size++];
        std::copy(name.begin(), name.end(), fresh._name.begin());
        fresh._length = static_cast<unsigned char>(name.size());
        found = &fresh;
    }
    Goal& goal = _goals[found - begin()];
    goal._value = value;
    goal._relative = relative;
    return *this;
}

}  // namespace tivela
