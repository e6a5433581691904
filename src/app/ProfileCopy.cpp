/*
 * Copies the regular files at the top of a profile folder into a temporary folder owned by the
 * object.
 */
#include "app/ProfileCopy.hpp"

#include <system_error>

namespace tivela {

namespace fs = std::filesystem;

ProfileCopy::ProfileCopy(const fs::path& source) {
    // Passing an error code keeps these filesystem calls from throwing on system errors; the
    // outcome is reported through error().
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        _error = "no profile folder " + source.string() + " to copy";
        return;
    }
    _temporary = std::make_unique<TemporaryFolder>("tivela-profile-copy");
    if (_temporary->path().empty()) {
        _error = "no temporary folder for a copy of the profile " + source.string();
        _temporary.reset();
        return;
    }
    _folder = _temporary->path();
    // The profile's records and their backups lie directly in the folder.
    for (fs::directory_iterator file(source, ec), end; !ec && file != end; file.increment(ec)) {
        // Subfolders are passed over, and their contents are not copied.
        if (file->is_regular_file(ec)) fs::copy_file(file->path(), _folder / file->path().filename(), ec);
    }
    if (ec) {
        _error = "cannot copy the profile " + source.string() + ": " + ec.message();
        // Dropping the temporary folder and clearing the path together keeps folder() from naming
        // a folder that is no longer owned.
        _temporary.reset();
        _folder.clear();
    }
}

ProfileCopy::~ProfileCopy() = default;

}  // namespace tivela
