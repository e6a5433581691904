/*
 * Lets the bot play two runs of the headless game and checks the sounds heard against a table of
 * permitted channel, volume and music settings. The sound manager journals its calls as text
 * lines, which are split back into name and settings afterwards. A sound that is missing from the
 * table fails the test, and so does a known one with other settings. A short list of sounds that
 * must occur keeps a nearly silent run from passing.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "app/Autoplayer.hpp"
#include "models/RunStats.hpp"
#include "support/HeadlessGame.hpp"
#include "tools/SoundManager.hpp"

namespace tivela {
namespace {

// Every sound the game's callers play, on its channel at its volume (as music or not).
using Call = std::tuple<int, double, bool>;
// Volumes are compared exactly, so the journal's text has to read back as the very number written
// here. A sound with several callers has one entry for each setting, as coin does.
const std::map<std::string, std::set<Call>> CALLS = {
    {"jump", {{2, 0.2, false}}},
    {"djump", {{2, 0.2, false}}},
    {"anchor", {{2, 1, false}}},
    {"land", {{0, 1, false}}},
    {"coin", {{3, 0.2, false}, {3, 0.3, false}, {4, 1, false}}},
    {"seed", {{3, 0.8, false}, {3, 0.9, false}}},
    {"obstacle", {{4, 0.7, false}}},
    {"ingame", {{15, 1, true}}},
    {"menu", {{15, 1, true}}},
    {"end", {{15, 1, true}}},
    {"wind", {{9, 0, true}}},
    {"sky", {{8, 1, true}}},
    {"space", {{7, 1, false}}},
    {"cloud", {{5, 1.4, false}}},
    {"henge", {{5, 1, false}}},
    {"chest", {{5, 1, false}}},
    {"open chest", {{5, 1, false}}},
    {"newPlant", {{3, 1, false}}},
    {"button", {{5, 1.3, false}}},
    {"shop click", {{5, 1.3, false}}},
    {"more cubes", {{5, 1, false}}},
    {"more seeds", {{5, 1, false}}},
    {"more o2", {{5, 1, false}}},
    {"buy upgrade", {{5, 0.8, false}}},
    {"unlock", {{5, 0.8, false}}},
    {"emblem", {{5, 1, false}}},
    {"rank", {{5, 1, false}}},
    {"levelUp", {{1, 0.7, false}}},
    {"bee", {{3, 1, false}}},
    {"gauge", {{5, 1.5, false}}},
    {"nGauge", {{6, 1.8, false}}},
    {"noom_ray", {{5, 1, false}}},
    {"chakra", {{5, 0.8, false}}},
    {"noomLevelUp", {{5, 1, false}}},
};

// The bot plays two runs; every sound it hears comes from
// the table, on its channel and at its volume.
TEST(SoundCallers, EveryPlayIsOnItsChannelAtItsVolume) {
    HeadlessPlatform::Options options;
    options.seed = 3;
    test::HeadlessGame game(options);
    SoundManager& sounds = SoundManager::instance();
    // Switched on before the bot starts, so that the plays of its runs are in the journal.
    sounds.setJournalling(true);
    RunStats::clear();
    // The bot and the platform share one seed.
    Autoplayer bot(options.seed, 2);
    // The tick limit ends the loop even if the bot never finishes its runs.
    for (long long tick = 0; tick < 2 * Autoplayer::MAX_TICKS_PER_RUN && !bot.done(); ++tick) {
        // The bot acts first, so the frame that follows can respond to it.
        bot.play(game.platform);
        game.platform.frame();
    }
    std::set<std::string> heard;
    for (const std::string& line : sounds.journal()) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb != "playFX") continue;
        // "playFX NAME... CHANNEL LOOP VOLUME MUSIC": the name may hold spaces.
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        // A name of at least one word and four settings. Fewer would make the indexes counted from
        // the end run off the front.
        ASSERT_GE(words.size(), 5u) << line;
        std::string name = words[0];
        // The last four words are settings and the rest is the name. With "open chest" there are
        // six words, so i = 1 is joined and i = 2 stops.
        for (std::size_t i = 1; i + 4 < words.size(); ++i) name += " " + words[i];
        const auto n = words.size();
        // Counted from the end because the name's length varies. The loop word at n - 3 is not
        // compared.
        const Call call{std::stoi(words[n - 4]), std::stod(words[n - 2]), words[n - 1] == "1"};
        const auto allowed = CALLS.find(name);
        // Stops the test here, since the next line reads through the iterator.
        ASSERT_NE(allowed, CALLS.end()) << line;
        EXPECT_TRUE(allowed->second.contains(call)) << line;
        heard.insert(name);
    }
    for (const char* name : {"menu", "ingame", "wind", "jump", "land", "coin", "end", "button"})
        EXPECT_TRUE(heard.contains(name)) << name;
    // The statistics are static, so they are cleared again for the tests that follow.
    RunStats::clear();
}

}  // namespace
}  // namespace tivela
