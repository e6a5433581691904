/*
 * Loads a player file of any bytes, checks that the values are in range, then saves, loads and
 * saves again to see that neither the record nor the text changes. Player is shared by the whole
 * process, so both loads start from a reset. The first check that fails ends the function with its
 * text.
 */
#include "support/ProfileCheck.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "models/Player.hpp"
#include "platform/Platform.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/SoundManager.hpp"
#include "support/FolderContents.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela::test {

namespace {

namespace fs = std::filesystem;

using test::contentOf;

// Empty when all is in range, otherwise each wrong value in turn: level 0 with seed -1 gives "
// level 0 seeds -1".
std::string insane() {
    std::ostringstream out;
    if (Player::level < 1 || Player::level > Player::MAX_LEVEL) out << " level " << Player::level;
    if (Player::seed < 0) out << " seeds " << Player::seed;
    if (Player::o2level < Player::START_O2LEVEL) out << " O2 level " << Player::o2level;
    if (Player::difficulty() < 1 || Player::difficulty() > Player::MAX_DIFFICULTY)
        out << " difficulty " << Player::difficulty();
    return out.str();
}

void loadAfresh() {
    // Without the reset, values from the load before could pass for loaded ones.
    resetProfile();
    Player::load();
}

}  // namespace

void resetProfile() {
    Player::reset();
    SoundManager::instance().reset();
    GAnalytics::clearJournal();
}

std::string checkProfileFile(std::string_view bytes) {
    const fs::path folder = Platform::current().store().folder();
    if (folder.empty()) return "no profile folder to try it in";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    std::ofstream(folder / "player.json", std::ios::binary) << bytes;

    loadAfresh();
    if (const std::string wrong = insane(); !wrong.empty()) return "loaded an impossible profile:" + wrong;
    // Must come before the save, which writes `player.json` anew; the original may lie under any
    // name.
    if (!keptSomewhere(folder, bytes)) return "the original file is gone";
    const nlohmann::ordered_json first = Player::record();
    if (!Player::save()) return "the repaired profile could not be saved";
    const std::string saved = contentOf(folder / "player.json");
    // Counted after the save, so that a further file can only come from the second load.
    const int files = fileCount(folder);

    loadAfresh();
    if (fileCount(folder) != files) return "a profile this game wrote needed repairs";
    const nlohmann::ordered_json second = Player::record();
    if (second != first)
        return "saved and loaded back differently: " + nlohmann::ordered_json::diff(first, second).dump();
    // Compares the text too: equal records must also give the same bytes.
    if (!Player::save() || contentOf(folder / "player.json") != saved)
        return "a second save wrote another text";
    return {};
}

}  // namespace tivela::test
