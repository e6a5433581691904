#include "app/ProfileCopy.hpp"

#include <cstdlib>
#include <system_error>

namespace tivela {

namespace fs = std::filesystem;

ProfileCopy::ProfileCopy(const fs::path& source) {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        _error = "no profile folder " + source.string() + " to copy";
        return;
    }
    std::string pattern = (fs::temp_directory_path(ec) / "tivela-profile-copy-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        _error = "no temporary folder for a copy of the profile " + source.string();
        return;
    }
    _folder = pattern;
    // The profile's records and their backups lie directly in the folder.
    for (fs::directory_iterator file(source, ec), end; !ec && file != end; file.increment(ec)) {
        if (file->is_regular_file(ec)) fs::copy_file(file->path(), _folder / file->path().filename(), ec);
    }
    if (ec) {
        _error = "cannot copy the profile " + source.string() + ": " + ec.message();
        fs::remove_all(_folder, ec);
        _folder.clear();
    }
}

ProfileCopy::~ProfileCopy() {
    std::error_code ignored;
    if (!_folder.empty()) fs::remove_all(_folder, ignored);
}

}  // namespace tivela
