#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/ProfileFile.hpp"
#include "platform/ProfileLock.hpp"
#include "platform/Store.hpp"

namespace tivela {

// The persistent store on disk, the same on every platform (the platform only
// gives the folder): one JSON file a record, `<name>.json`. A write never
// leaves a half-written record: the text goes to a temporary file, is flushed,
// and replaces the record in one rename, and the record it replaces stays as
// `<name>.json.bak` when it loaded cleanly (the last good record stays on
// disk until a good one replaces it). A file that cannot be read as a keyed
// record, or holds no profile, is moved aside as `<file>.corrupt-<n>`, never
// overwritten, and the backup answers instead. Only regular files are read,
// at most the record's cap; one that may not be read stops the read with its
// reason. Every failed write answers false and is reported on stderr.
class FileStore final : public Store {
public:
    // The points between the steps of replacing one file, where a test may
    // stop the process to check that a record survives anything.
    enum class Step { TEMPORARY_OPENED, TEMPORARY_WRITTEN, TEMPORARY_FLUSHED, RENAMED, FOLDER_FLUSHED };
    using StepHook = void (*)(Step);

    explicit FileStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::filesystem::path folder() const override { return _folder; }
    std::optional<std::string> read(std::string_view name) override;
    bool write(std::string_view name, std::string_view content) override;
    // Copies the file that answered the last read aside; that record is not
    // rotated into the backup by the next write.
    bool keepAside(std::string_view name) override;
    std::optional<std::string> refuse(std::string_view name) override;
    bool lastWriteFailed() const override { return _lastWriteFailed; }
    // The folder's lock (ProfileLock); claiming again keeps the one held.
    std::string claim() override;

    std::filesystem::path recordPath(std::string_view name) const;
    std::filesystem::path backupPath(std::string_view name) const;
    void setStepHook(StepHook hook) { _stepHook = hook; }

private:
    // Temporary file, flush, rename, folder flush.
    bool replace(const std::filesystem::path& target, std::string_view content);
    // The first of the record and its backup that is a keyed record.
    std::optional<std::string> answer(std::string_view name, std::array<ProfileFile, 2>& files);
    void moveAside(const std::filesystem::path& file, std::string_view why);
    // The first `<file>.corrupt-<n>` not taken.
    static std::filesystem::path asideName(const std::filesystem::path& file);
    bool syncFolder() const;
    void step(Step step) const {
        if (_stepHook) _stepHook(step);
    }
    // Reports a failed write.
    bool fail(const std::filesystem::path& file, int error);

    std::filesystem::path _folder;
    StepHook _stepHook = nullptr;
    std::unique_ptr<ProfileLock> _lock;
    bool _lastWriteFailed = false;
    std::filesystem::path _answered;  // the file that answered the last read
    std::set<std::string, std::less<>> _unclean;  // records that needed repairs when read
};

}  // namespace tivela
