#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tivela {

class Store;

// The player's lasting state (cubes, seeds, level, the planet's O2 level and
// a hidden difficulty) and the profile record that holds it with every other
// module's saved entry. The difficulty shapes each run: its start speed, how
// wild the terrain is, and whether runs are still tutorial runs.
// Everything is class-wide: there is one profile.
class Player {
public:
    static constexpr int MAX_LEVEL = 20;
    static constexpr int MAX_DIFFICULTY = 10;
    // The three plants a new player owns, each at level 1, worth 1 each.
    static constexpr int START_O2LEVEL = 3;
    // The record format's version: written, never compared.
    static constexpr std::string_view VERSION = "0.8.2";
    // The store's name and its entry's key.
    static constexpr std::string_view STORE_NAME = "player";

    // Read and written directly by whatever earns or spends them; only `load` checks them.
    static inline int coins = 0;
    static inline int seed = 0;
    static inline int level = 1;
    static inline int o2level = START_O2LEVEL;

    // Reads the profile from the platform's store, once at start-up. Every
    // stored value is checked; a record that needed repairs is kept aside.
    static void load();
    // Writes the whole profile and flushes it; true once it is safely kept.
    // A profile that was never loaded is never written (it would replace the
    // player's with a new one).
    static bool save();
    // The store's entry `player` as a save writes it now.
    static nlohmann::ordered_json record();
    // A new player in every part of the profile, not yet loaded (a new game in
    // the same process: tests, benchmarks).
    static void reset();

    static int difficulty() { return _difficulty; }
    // As a record gives it: never above MAX_DIFFICULTY.
    static void setDifficulty(int value);
    // After a run, by its distance (`RunParam::distance`).
    static void adjustDifficulty();
    // Never below the player's level.
    static void lowerDifficulty();
    // Never above MAX_DIFFICULTY; also on every level-up.
    static void increaseDifficulty();

    // The start speed of a run; also stored in `RunParam::speed`.
    static double speed();
    // Terrain threshold and spread, from the difficulty at the current distance.
    static double rockRand();
    static double rockMagnitude();
    // Metres during which the hero is held above the lower ground.
    static int startDistance();
    // Extra delay before the first dangerous stretch of terrain.
    static int dangerousAdd();
    // Whether runs are still tutorial runs.
    static bool tutorial();

private:
    // The stored record's text: a profile, repaired where needed, or a new player.
    static void loadText(Store& store, std::string text);
    enum class Loaded { CLEAN, REPAIRED, NO_PROFILE };
    // Takes a stored entry: whether anything in it had to be repaired, or
    // nothing in it was usable.
    static Loaded loadEntry(const nlohmann::ordered_json& entry);
    // Cubes, seeds, level, O2 level and difficulty of a new player.
    static void startValues();
    static double currentDifficulty();

    static inline int _difficulty = 4;
};

}  // namespace tivela
