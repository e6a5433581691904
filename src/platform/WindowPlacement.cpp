/*
 * Turns the window's place into a JSON record and back, and tests it against the displays. Parsing
 * is all or nothing: one missing, mistyped or out-of-range key refuses the whole record, and no
 * default fills the gap. `onAny` is a separate check, since a well-formed place may lie on a
 * display that is no longer there.
 */
#include "platform/WindowPlacement.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/RecordText.hpp"

namespace tivela {

namespace {

using Json = nlohmann::ordered_json;

std::optional<int> whole(const Json& record, const char* key, int low, int high) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer()) return std::nullopt;
    // Read wider than int, so that 3000000000 fails the range test instead of being cut to fit.
    const auto value = found->get<long long>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::parse(std::string_view text) {
    const std::optional<Json> record = RecordText::parse(text);
    if (!record || !record->is_object()) return std::nullopt;
    constexpr int FAR = 1 << 20;  // a desktop's coordinates, either way
    const auto x = whole(*record, "x", -FAR, FAR), y = whole(*record, "y", -FAR, FAR);
    const auto width = whole(*record, "width", MIN_SIDE, MAX_SIDE);
    const auto height = whole(*record, "height", MIN_SIDE, MAX_SIDE);
    const auto display = whole(*record, "display", 0, 255);
    const auto fullscreen = record->find("fullscreen");
    if (!x || !y || !width || !height || !display || fullscreen == record->end() || !fullscreen->is_boolean())
        return std::nullopt;
    // The values are matched by position, so they must follow the order of the struct's fields.
    return WindowPlacement{*x, *y, *width, *height, *display, fullscreen->get<bool>()};
}

std::string WindowPlacement::toText() const {
    Json record;
    record["x"] = x;
    record["y"] = y;
    record["width"] = width;
    record["height"] = height;
    record["display"] = display;
    record["fullscreen"] = fullscreen;
    return record.dump(1, '\t') + '\n';
}

bool WindowPlacement::onAny(const std::vector<Rect>& displays) const {
    return std::any_of(displays.begin(), displays.end(), [this](const Rect& d) {
        // The overlap is negative when the two lie apart. A window at x 1900 on a display spanning
        // 0 to 1920 has 20 points across, below MIN_VISIBLE.
        const int across = std::min(x + width, d.x + d.width) - std::max(x, d.x);
        const int down = std::min(y + height, d.y + d.height) - std::max(y, d.y);
        return across >= MIN_VISIBLE && down >= MIN_VISIBLE;
    });
}

}  // namespace tivela
