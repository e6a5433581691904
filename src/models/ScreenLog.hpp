#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tivela {

// The menu's screens and panels as they open, and the guided visits to the
// shop, for the run report (which stamps each with its tick).
struct ScreenLog {
    struct Visit {
        std::string section;
        std::string hint;
    };

    static inline std::vector<std::string> screens;
    static inline std::vector<Visit> visits;

    static void opened(std::string_view screen) { screens.emplace_back(screen); }
    static void visited(std::string_view section, std::string_view hint) {
        visits.push_back({std::string(section), std::string(hint)});
    }
    static void clear() {
        screens.clear();
        visits.clear();
    }
};

}  // namespace tivela
