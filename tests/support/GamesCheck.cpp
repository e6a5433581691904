/*
 * Tries a games file on two LocalGames in turn over the same folder: the first reads the given
 * bytes and writes its record, the second must read that record back the same. The number of files
 * in the folder tells whether the second one set anything aside. The first check that fails ends
 * the function with its text.
 */
#include "support/GamesCheck.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <vector>

#include "platform/Platform.hpp"
#include "platform/ServiceSettings.hpp"
#include "platform/local/LocalGames.hpp"
#include "platform/local/ServiceJournal.hpp"
#include "support/FolderContents.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela::test {

namespace {

namespace fs = std::filesystem;

struct Kept {
    std::vector<std::string> unlocked;
    unsigned best = 0;
    bool signedIn = false;
    bool operator==(const Kept&) const = default;
};

Kept keptBy(LocalGames& games) {
    games.create(0, {});
    return {games.unlocked(), games.best(), games.signedIn()};
}

}  // namespace

std::string checkGamesFile(std::string_view bytes) {
    const fs::path folder = Platform::current().store().folder();
    if (folder.empty()) return "no profile folder to try it in";
    std::error_code ec;
    // Deletes everything in the installed platform's store folder, so a caller must install a
    // platform whose folder may be lost.
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // LocalGames looks for them.
    std::ofstream(folder / "games.json", std::ios::binary) << bytes;

    ServiceSettings::Games settings;
    settings.leaderboardId = "tivela.distance";
    ServiceJournal journal;
    Timers& timers = Platform::current().timers();
    Kept first;
    {
        LocalGames games(settings, folder, timers, nullptr, journal);
        const std::vector<std::string>& unlocked = games.unlocked();
        // The set drops repeats: three names with one given twice leave 2, not 3.
        if (std::set<std::string>(unlocked.begin(), unlocked.end()).size() != unlocked.size())
            return "an achievement is unlocked twice";
        if (std::find(unlocked.begin(), unlocked.end(), "") != unlocked.end()) return "an unnamed achievement";
        // Searches every file, as the original may lie under another name by now, and does so
        // before the unlock below writes a new record.
        if (!keptSomewhere(folder, bytes)) return "the original file is gone";
        // One more achievement: the stand-in writes its whole record.
        std::string id = "check";
        while (std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) id += '+';
        games.unlock(id);
        first = keptBy(games);
    }
    // Counted once the first one is gone, so that any further file comes from the second.
    const int files = fileCount(folder);
    LocalGames again(settings, folder, timers, nullptr, journal);
    if (fileCount(folder) != files) return "a record the stand-in wrote was moved aside";
    if (keptBy(again) != first) return "written and read back differently";
    return {};
}

}  // namespace tivela::test
