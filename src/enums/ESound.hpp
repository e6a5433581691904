/*
 * Gives each sound a compile-time string as its key. The values differ from one another, and a new
 * one must too, or two sounds would share a name. Spaces, underscores and capitals are part of a
 * key, so use the constant instead of retyping its value.
 */
#pragma once

#include <string_view>

namespace tivela {

// The names sounds are registered and played under.
struct ESound {
    static constexpr std::string_view JUMP = "jump";
    static constexpr std::string_view DJUMP = "djump";
    static constexpr std::string_view ANCHOR = "anchor";
    static constexpr std::string_view LAND = "land";
    static constexpr std::string_view COIN = "coin";
    static constexpr std::string_view SEED = "seed";
    static constexpr std::string_view OBSTACLE = "obstacle";
    static constexpr std::string_view INGAME = "ingame";
    static constexpr std::string_view MENU = "menu";
    static constexpr std::string_view END = "end";
    static constexpr std::string_view WIND = "wind";
    static constexpr std::string_view SKY = "sky";
    // The same text as EBiom::SPACE, but here it names a sound; the two sets are independent.
    static constexpr std::string_view SPACE = "space";
    static constexpr std::string_view CLOUD = "cloud";
    static constexpr std::string_view HENGE = "henge";
    static constexpr std::string_view BOOST = "boost";
    static constexpr std::string_view CHEST = "chest";
    // Written with a space, and distinct from "chest" just above.
    static constexpr std::string_view OPEN_CHEST = "open chest";
    static constexpr std::string_view NEW_PLANT = "newPlant";
    static constexpr std::string_view BUTTON = "button";
    static constexpr std::string_view SHOP_CLICK = "shop click";
    static constexpr std::string_view MORE_CUBES = "more cubes";
    static constexpr std::string_view MORE_SEEDS = "more seeds";
    static constexpr std::string_view MORE_O2 = "more o2";
    static constexpr std::string_view BUY_UPGRADE = "buy upgrade";
    static constexpr std::string_view UNLOCK = "unlock";
    static constexpr std::string_view EMBLEM = "emblem";
    static constexpr std::string_view RANK = "rank";
    static constexpr std::string_view LEVEL_UP = "levelUp";
    static constexpr std::string_view BEE = "bee";
    static constexpr std::string_view GAUGE = "gauge";
    // The value is shorter than the constant's name suggests, and differs from "gauge" by more
    // than case.
    static constexpr std::string_view NOOM_GAUGE = "nGauge";
    static constexpr std::string_view NOOM_RAY = "noom_ray";
    static constexpr std::string_view CHAKRA = "chakra";
    static constexpr std::string_view NOOM_LEVELUP = "noomLevelUp";
    static constexpr std::string_view ROCKET = "rocket";
    // Begins with the whole of ROCKET's value, so the two are told apart only by comparing
    // complete strings.
    static constexpr std::string_view ROCKET1 = "rocket1";
};

}  // namespace tivela
