/*
 * Sets up a throwaway player profile from two fixtures, starts a headless game on it and steers
 * that game before each frame. prepare lets the bot play first; once a run is on, it holds the
 * biome at the sky temple and then sees to Benny, who must be activated before he is given the
 * magnet and shield.
 */
#include "SkyTempleRun.hpp"

#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "enums/EBiom.hpp"
#include "game/Benny.hpp"
#include "game/Hero.hpp"
#include "game/managers/RockManager.hpp"
#include "state/EStates.hpp"
#include "state/StatesManager.hpp"

namespace tivela::bench {

namespace {

namespace fs = std::filesystem;

const fs::path FIXTURES = fs::path(TIVELA_SOURCE_DIR) / "tests/fixtures/profiles";

nlohmann::json fixture(const char* name) {
    std::ifstream in(FIXTURES / name / "player.json");
    return nlohmann::json::parse(in);
}

// A fresh folder holding both fixture players in one profile; the grown
// plants' O2 level, which their plants bring, stands.
fs::path makeProfile() {
    const fs::path folder =
        fs::temp_directory_path() / ("tivela-sky-temple-run-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    nlohmann::json profile = fixture("transformations");
    // The order matters: where both fixtures have a key, the patch's value replaces the first
    // one's.
    profile.merge_patch(fixture("grown-plants"));
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game is made.
    std::ofstream(folder / "player.json") << profile.dump(1, '\t');
    return folder;
}

HeadlessPlatform::Options inFolder(const fs::path& folder, Renderer* renderer) {
    HeadlessPlatform::Options options;
    options.profileDir = folder;
    options.renderer = renderer;
    return options;
}

}  // namespace

SkyTempleRun::SkyTempleRun(Renderer* renderer)
    : _folder(makeProfile()), _game(inFolder(_folder, renderer)), _bot(7, 1 << 30) {}

SkyTempleRun::~SkyTempleRun() { fs::remove_all(_folder); }

void SkyTempleRun::prepare() {
    _bot.play(_game.platform);
    if (StatesManager::instance().state() != EStates::INGAME) return;
    RockManager& rocks = RockManager::instance();
    if (rocks.biom() != EBiom::SKY_TEMPLE) rocks.changeBiom(EBiom::SKY_TEMPLE);
    Hero& hero = Hero::instance();
    Benny& benny = Benny::instance();
    // As the hero would touch him: not while tumbling or lost.
    if (!benny.activated() && hero.ingame() && !hero.fall() && !hero.isAlmostDead()) benny.collide(hero);
    // Read again because the collision above may have just activated him.
    if (!benny.activated()) return;
    if (!benny.magnet()) benny.setMagnet();
    if (!benny.shield()) benny.setShield();
}

}  // namespace tivela::bench
