#pragma once

#include <filesystem>
#include <ostream>

namespace tivela {

// Bakes the art: every element the art files draw, rasterised as the game's
// art document paints it, at one scale (pixels per design unit), packed into
// pages `atlas@S-N.png` with `atlas@S.json` telling each element's page
// rectangle, ink box and registration point.
class ArtBaker {
public:
    // The art of `assets`/art into `out` (made if missing). Returns the exit
    // status: 0, or 2 with the reason on `errors` (unreadable art, a scale
    // out of range, an unwritable folder).
    static int bake(const std::filesystem::path& assets, const std::filesystem::path& out, double scale,
                    std::ostream& errors);

    // The side of a page of small pieces; a larger piece has a page of its own.
    static constexpr int PAGE_SIDE = 4096;
};

}  // namespace tivela
