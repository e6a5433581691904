#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "support/ScratchFolder.hpp"

namespace tivela::test {

// An assets folder of its own: the art of each folder given, in turn, laid
// over the last (a fixture's test rocks over the game's own art), for
// `--assets`. A test may then take a file away.
class ArtFolder {
public:
    // The game's own assets folder.
    static std::filesystem::path gameAssets();

    explicit ArtFolder(std::initializer_list<std::filesystem::path> layers);
    const std::filesystem::path& path() const { return _folder.path(); }
    void remove(std::string_view file) const;

private:
    ScratchFolder _folder{"tivela-art"};
};

}  // namespace tivela::test
