/*
 * Fills a scratch folder with the art files of each layer in the order given, a later file
 * replacing an earlier one of the same name. A layer whose art folder cannot be opened adds
 * nothing.
 */
#include "support/ArtFolder.hpp"

#include <system_error>

namespace tivela::test {

namespace fs = std::filesystem;

fs::path ArtFolder::gameAssets() { return TIVELA_ASSET_DIR; }

ArtFolder::ArtFolder(std::initializer_list<fs::path> layers) {
    const fs::path art = path() / "art";
    std::error_code ec;
    fs::create_directories(art, ec);
    for (const fs::path& layer : layers)
        for (const auto& entry : fs::directory_iterator(layer / "art", ec))
            if (entry.is_regular_file(ec)) fs::copy_file(entry.path(), art / entry.path().filename(),
                                                          fs::copy_options::overwrite_existing, ec);
}

void ArtFolder::remove(std::string_view file) const {
    std::error_code ec;
    // Removing a file that is not there is no error and changes nothing.
    fs::remove(path() / "art" / file, ec);
}

}  // namespace tivela::test
