/*
 * Gives the rest of the game one entry point to the tutorial: course calls go on to
 * `TutorialCourse`, hint calls to `HintPanel`. The state kept here is the set of seen hint ids and
 * `needDream`, which `load` takes from the profile entry and `save` writes back. `init` also hands
 * two of the hint functions to `Upgrades` as hooks.
 */
#include "game/Tutorial.hpp"

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "game/HintPanel.hpp"
#include "game/Upgrades.hpp"
#include "models/Player.hpp"

namespace tivela {

namespace {
// `load` and `save` share these keys; renaming one makes `load` miss what earlier profiles stored
// under it.
constexpr const char* RECORD = "tutorial";
constexpr const char* DICO = "dico";
constexpr const char* NEED_DREAM = "needDream";
constexpr int SEEN = 1;
const AssetRegistry::Declaration markerArt[] = {{"TutoCoin"}, {"TutorialPoint"}, {"NoomPoint"}};
const AssetRegistry::Declaration layoutArt{std::string(TutorialCourse::LAYOUT)};
}  // namespace

void Tutorial::init() {
    TutorialCourse::init(AssetLibrary::instance().createAs<MovieClip>(TutorialCourse::LAYOUT));
    HintPanel::reset();
    // Default arguments do not travel with a function's address, so a call through this hook must
    // give all five.
    Upgrades::hooks.showHint = &Tutorial::showHint;
    Upgrades::hooks.hintDisplayed = &Tutorial::hintDisplayed;
}

void Tutorial::reset(int dist) { TutorialCourse::reset(dist); }

void Tutorial::skip() { TutorialCourse::skip(); }

const Tutorial::Element* Tutorial::update() { return TutorialCourse::update(); }

bool Tutorial::hasEnded() { return TutorialCourse::hasEnded(); }

bool Tutorial::willEnd() { return TutorialCourse::willEnd(); }

// Read from the player, not the course, so it can differ from what `hasEnded` says.
bool Tutorial::activated() { return Player::tutorial(); }

void Tutorial::clear() { TutorialCourse::clear(); }

bool Tutorial::showHint(std::string_view id, bool always, bool top, bool noOkBtn, bool noom) {
    return HintPanel::show(id, always, top, noOkBtn, noom);
}

void Tutorial::showEarned(int value, int type) { HintPanel::showEarned(value, type); }

bool Tutorial::hintDisplayed() { return HintPanel::displayed(); }

bool Tutorial::hintClosable() { return HintPanel::closable(); }

bool Tutorial::closeHint() { return HintPanel::closeIfReady(); }

Point Tutorial::getNextNoomPoint() { return TutorialCourse::getNextNoomPoint(); }

bool Tutorial::hasNextPoint() { return TutorialCourse::hasNextPoint(); }

// The key's presence alone means seen; the stored value is not looked at.
bool Tutorial::isValid(std::string_view id) { return !_hintDico.contains(id); }

void Tutorial::invalidate(std::string_view id) { _hintDico.insert_or_assign(std::string(id), SEEN); }

// State returns to its defaults first, so nothing from an earlier load survives. Bad parts are
// skipped while the rest is kept: a `dico` of {"a": 1, "b": 2} marks only "a" as seen and returns
// false.
bool Tutorial::load(const nlohmann::ordered_json& entry) {
    _hintDico.clear();
    needDream = true;
    const auto record = entry.find(RECORD);
    if (record == entry.end()) return true;
    if (!record->is_object()) return false;
    bool clean = true;
    if (const auto dico = record->find(DICO); dico != record->end()) {
        if (dico->is_object()) {
            for (const auto& [id, value] : dico->items()) {
                // Only the seen mark counts; anything else is not a seen hint.
                if (value.is_number() && value == SEEN) _hintDico.emplace(id, SEEN);
                else clean = false;
            }
        } else {
            clean = false;
        }
    }
    // A value that is not a boolean leaves the default true in place.
    if (const auto dream = record->find(NEED_DREAM); dream != record->end()) {
        if (dream->is_boolean()) needDream = dream->get<bool>();
        else clean = false;
    }
    return clean;
}

void Tutorial::save(nlohmann::ordered_json& entry) {
    // Starts as an object because a default json value is null, which `load` would report as bad
    // when no hint has been seen.
    nlohmann::ordered_json dico = nlohmann::ordered_json::object();
    for (const auto& [id, value] : _hintDico) dico[id] = value;
    // Replaces the whole `tutorial` record; the entry's other keys stay as they are.
    entry[RECORD] = {{DICO, std::move(dico)}, {NEED_DREAM, needDream}};
}

}  // namespace tivela
