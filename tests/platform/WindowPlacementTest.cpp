#include "platform/WindowPlacement.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tivela {
namespace {

TEST(WindowPlacement, ReadsBackWhatItWrites) {
    const WindowPlacement placement{-1200, 40, 1024, 600, 1, true};
    EXPECT_EQ(WindowPlacement::parse(placement.toText()), placement);
}

// A record that is not a placement is none: the window opens as new.
TEST(WindowPlacement, ADamagedRecordIsNone) {
    for (const std::string text :
         {"", "{", "[]", R"({"x": 10, "y": 10, "width": 800, "height": 450, "display": 0})",
          R"({"x": 10, "y": 10, "width": 800, "height": 450, "display": 0, "fullscreen": "yes"})",
          R"({"x": 10.5, "y": 10, "width": 800, "height": 450, "display": 0, "fullscreen": false})",
          R"({"x": 10, "y": 10, "width": 20, "height": 450, "display": 0, "fullscreen": false})",
          R"({"x": 10, "y": 10, "width": 800, "height": 99999, "display": 0, "fullscreen": false})",
          R"({"x": 10, "y": 10, "width": 800, "height": 450, "display": -1, "fullscreen": false})",
          R"({"x": 99999999999, "y": 10, "width": 800, "height": 450, "display": 0, "fullscreen": false})"}) {
        EXPECT_EQ(WindowPlacement::parse(text), std::nullopt) << text;
    }
}

// Two displays side by side; the window must show a title bar's grip on one.
TEST(WindowPlacement, OnlyAWindowLeftOnADisplayIsReachable) {
    const std::vector<WindowPlacement::Rect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        int x, y;
        bool reachable;
    };
    for (const Case& c : {Case{100, 100, true}, Case{2500, 500, true}, Case{1900, 10, true},
                          Case{-736, 0, true},     // 64 points still on the left display
                          Case{-737, 0, false},    // one point fewer
                          Case{3200, 10, false},   // past the right display
                          Case{100, 1080, false},  // below both
                          Case{2000, 960, true}, Case{2000, 961, false}}) {
        const WindowPlacement placement{c.x, c.y, 800, 450, 0, false};
        EXPECT_EQ(placement.onAny(displays), c.reachable) << c.x << ", " << c.y;
    }
    EXPECT_FALSE((WindowPlacement{0, 0, 800, 450, 0, false}).onAny({})) << "no display at all";
}

}  // namespace
}  // namespace tivela
