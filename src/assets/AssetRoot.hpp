#pragma once

#include <filesystem>

namespace tivela {

// The folder of the game's own art, sound and data. An installed game finds it
// from its binary (`<prefix>/games/tivela` reads `<prefix>/share/games/tivela`),
// so a package unpacked anywhere plays; a game run from its build tree reads the
// source tree's `assets/`. `--assets` overrides both.
class AssetRoot {
public:
    // The folder for this program, looked up once.
    static const std::filesystem::path& standard();

    // `relative` to the folder of `binary` when that holds an art folder, else `built`.
    static std::filesystem::path find(const std::filesystem::path& binary, const std::filesystem::path& relative,
                                      const std::filesystem::path& built);
};

}  // namespace tivela
