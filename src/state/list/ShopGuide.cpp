/*
 * Walks a fixed table of mission conditions and turns the first row that still applies into a
 * timed visit to the shop. visitOnce tries the rows in order; gotoShop spends the row's flag,
 * locks the screen and schedules the small step methods as delayed calls, and visitOnce then adds
 * the slide or unfold the row asks for. What a visit leaves behind while it runs is the pending
 * mark, the screen lock and the scheduled calls, and kill takes back these three.
 */
#include "state/list/ShopGuide.hpp"

#include <array>
#include <string>

#include "components/MissionPanel.hpp"
#include "game/MissionManager.hpp"
#include "game/Tutorial.hpp"
#include "game/Upgrades.hpp"
#include "models/MissionList.hpp"
#include "models/ScreenLog.hpp"
#include "models/ShopInfo.hpp"
#include "state/list/MenuHooks.hpp"
#include "tools/Button.hpp"
#include "tools/Root.hpp"
#include "tools/Tween.hpp"
#include "tools/ad_utils/Ads.hpp"

namespace tivela {

namespace {

using M = MissionList;

bool active(int type) { return MissionManager::instance().hasMission(type); }

bool found(std::string_view plant) {
    const ShopItem* item = ShopInfo::DATA.item(plant);
    // An unknown plant and one whose found mark holds no value both count as not found.
    return item && item->found.value_or(false);
}

// What follows the shop's opening.
enum class Then { NOTHING, UNFOLD, SLIDE, COSTUMES };

// section and hint together make the visit's flag: "plants" with "magnetPlant" gives
// "gotoplantsmagnetPlant". Two rows with the same pair would share one visit, and changing either
// text makes the visit count as a new one.
struct Row {
    // A function rather than a value, so the missions are looked at when the row is tried, not
    // when the table is built.
    bool (*when)();
    std::string_view section;
    std::string_view hint;
    bool top;
    bool noom;
    Then then;
};

// In the order they are tried.
const std::array<Row, 15> ROWS{{
    {[] { return active(M::B_PLANT); }, "plants", "plants", true, true, Then::UNFOLD},
    {[] { return active(M::U_PLANT); }, "plants", "unlockWithSeeds", false, true, Then::UNFOLD},
    {[] { return active(M::B_O2); }, "plants", "plantForO2", false, true, Then::UNFOLD},
    {[] { return active(M::T_MAGNET) && found("magnot"); }, "plants", "magnetPlant", false, false, Then::NOTHING},
    {[] { return active(M::C_COIN_MAGNET) && found("magnot"); }, "plants", "magnetPlant1", false, false,
     Then::NOTHING},
    {[] { return active(M::T_SURF) && found("sorfit"); }, "plants", "surfPlant", false, false, Then::NOTHING},
    {[] { return active(M::R_SURF) && found("sorfit"); }, "upgrades", "surfTime", true, false, Then::NOTHING},
    {[] { return active(M::C_OBSTACLE_SHIELD) && found("dleish"); }, "plants", "shieldPlant", false, false,
     Then::NOTHING},
    {[] { return active(M::B_UPGRADE); }, "upgrades", "upgrades", false, false, Then::UNFOLD},
    {[] { return active(M::B_UPGRADE_PLUS) && Ads::isOfferWallReady(); }, "main", "free", true, false, Then::UNFOLD},
    {[] { return active(M::BACK_FLIP); }, "upgrades", "spin", true, false, Then::SLIDE},
    {[] { return Upgrades::getRealLevelOf("magnot") > 0; }, "upgrades", "increaseMagnet", false, false,
     Then::NOTHING},
    {[] { return active(M::B_COSTUME); }, "costumes", "costumes", false, false, Then::COSTUMES},
    {[] { return active(M::R_BEE); }, "animals", "animals", false, true, Then::UNFOLD},
    {[] { return active(M::B_TRICK); }, "tricks", "tricks", false, false, Then::UNFOLD},
}};

}  // namespace

bool ShopGuide::visitOnce() {
    for (const Row& row : ROWS) {
        // The condition goes first because gotoShop acts as soon as it agrees. A row whose visit
        // was already made does not end the search: with B_PLANT active but its flag spent, an
        // active U_PLANT still gets its turn.
        if (!row.when() || !gotoShop(row.section, row.hint, row.top, row.noom)) continue;
        const bool unfold = row.then == Then::UNFOLD || row.then == Then::COSTUMES;
        // Comes 0.1 s after the unlock that gotoShop schedules at 2.3 s for a section other than
        // "main".
        if (row.then == Then::SLIDE) Tween::delayedCall(SLIDE_AFTER, Callback::of<&ShopGuide::slide>(this));
        if (row.then == Then::COSTUMES && Ads::isOfferWallReady())
            Tween::delayedCall(COSTUME_SLIDE_AFTER, Callback::of<&ShopGuide::slide>(this));
        if (unfold) Tween::delayedCall(UNFOLD_AFTER, Callback::of<&ShopGuide::unfold>(this));
        return true;
    }
    return false;
}

bool ShopGuide::gotoShop(std::string_view section, std::string_view hint, bool top, bool noom) {
    const std::string flag = "goto" + std::string(section) + std::string(hint);
    // Refused before anything is locked or scheduled, so a refusal leaves nothing to undo and the
    // caller can try the next row.
    if (!Tutorial::isValid(flag) || _pending) return false;
    // Paired with the one unlock scheduled in either branch below; a branch without it would leave
    // the input locked.
    Root::lockScreen();
    Tutorial::invalidate(flag);
    _pending = true;
    ScreenLog::visited(section, hint);
    Tween::delayedCall(OPEN_AFTER, Callback::of<&ShopGuide::open>(this));
    const Callback hintCall = Callback::of<&ShopGuide::showHint>(this);
    const Args hintArgs{hint, top, noom};
    // "main" needs no section click, so its hint comes at 1.3 s and the unlock at 1.5 s. Elsewhere
    // the click at 1.5 s must come before the hint at 2.2 s, with the unlock at 2.3 s. In both
    // cases the hint is up before input returns.
    if (section == "main") {
        Tween::delayedCall(MAIN_UNLOCK_AFTER, Callback::of<&ShopGuide::unlock>(this));
        Tween::delayedCall(MAIN_HINT_AFTER, hintCall, hintArgs);
    } else {
        Tween::delayedCall(SECTION_AFTER, Callback::of<&ShopGuide::clickSection>(this), {section});
        Tween::delayedCall(UNLOCK_AFTER, Callback::of<&ShopGuide::unlock>(this));
        Tween::delayedCall(HINT_AFTER, hintCall, hintArgs);
    }
    return true;
}

void ShopGuide::open() { _openShop(); }

void ShopGuide::clickSection(std::string_view section) { Button::clickOn(section); }

void ShopGuide::unlock() { Root::unlockScreen(); }

void ShopGuide::showHint(std::string_view hint, bool top, bool noom) {
    Tutorial::showHint(hint, false, top, false, noom);
}

void ShopGuide::slide() { MenuHooks::call(MenuHooks::slideShopList); }

void ShopGuide::unfold() { MissionPanel::instance().unfold(); }

void ShopGuide::kill() {
    const Callback unlockCall = Callback::of<&ShopGuide::unlock>(this);
    // Counted before the calls are killed, since each unlock still waiting stands for one lock not
    // yet given back. Killed at 1 s, a visit has one waiting and gives back one; after its unlock
    // has run the count is 0 and no foreign lock is released.
    const auto held = Tween::getTweenOf(unlockCall).size();
    for (const Callback& step : {Callback::of<&ShopGuide::open>(this), Callback::of<&ShopGuide::showHint>(this),
                                 Callback::of<&ShopGuide::clickSection>(this),
                                 Callback::of<&ShopGuide::slide>(this), Callback::of<&ShopGuide::unfold>(this),
                                 unlockCall})
        Tween::killTweensOf(step);
    for (std::size_t i = 0; i < held; ++i) Root::unlockScreen();
    _pending = false;
}

}  // namespace tivela
