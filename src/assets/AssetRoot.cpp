/*
 * Finds the assets folder from the place of the running program, with the build's own folder as
 * the fallback. The answer is worked out once and kept.
 */
#include "assets/AssetRoot.hpp"

#include <system_error>

namespace tivela {

const std::filesystem::path& AssetRoot::standard() {
    static const std::filesystem::path root = [] {
        std::error_code ec;
        const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::path(TIVELA_ASSET_DIR)
                  : find(binary, TIVELA_INSTALLED_ASSETS, TIVELA_ASSET_DIR);
    }();
    return root;
}

std::filesystem::path AssetRoot::find(const std::filesystem::path& binary, const std::filesystem::path& relative,
                                      const std::filesystem::path& built) {
    // With the program at /opt/bin/tivela and "../share" as `relative`, this gives /opt/share,
    // which counts only if it holds an "art" folder.
    const std::filesystem::path installed = (binary.parent_path() / relative).lexically_normal();
    std::error_code ec;
    return std::filesystem::is_directory(installed / "art", ec) ? installed : built;
}

}  // namespace tivela
