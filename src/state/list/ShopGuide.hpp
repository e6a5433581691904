#pragma once

#include <string_view>

#include "base/Callback.hpp"

namespace tivela {

// The menu's guided visits into the shop: back from a run, the first row of
// the table whose missions ask for a part of the shop leads the player there
// once in his life (the flag "goto" + section + hint is kept with the
// tutorial's flags), with input locked while the shop opens on that section
// and the hint shows. One visit at most per menu entry.
class ShopGuide {
public:
    static constexpr double OPEN_AFTER = 0.5;
    static constexpr double SECTION_AFTER = 1.5;  // the section's button is clicked
    static constexpr double MAIN_HINT_AFTER = 1.3;
    static constexpr double MAIN_UNLOCK_AFTER = 1.5;
    static constexpr double HINT_AFTER = 2.2;
    static constexpr double UNLOCK_AFTER = 2.3;
    static constexpr double UNFOLD_AFTER = 1.5;  // the mission panel
    static constexpr double SLIDE_AFTER = 2.4;   // the shop's list, one page on
    static constexpr double COSTUME_SLIDE_AFTER = 1.2;

    // `openShop` opens the shop on the menu's upper screen.
    explicit ShopGuide(Callback openShop) : _openShop(openShop) {}

    // Tries the table in order; true when a visit began.
    bool visitOnce();
    // A shop opening is on its way.
    bool pending() const { return _pending; }
    // The visit's shop has opened (or any other opening happened).
    void shopOpened() { _pending = false; }

    // One visit: no when it was made before or a shop opening is pending.
    bool gotoShop(std::string_view section, std::string_view hint, bool top, bool noom);

    // The visit's steps still to come are dropped, and any lock they held given back.
    void kill();

private:
    void open();
    void clickSection(std::string_view section);
    void unlock();
    void showHint(std::string_view hint, bool top, bool noom);
    void slide();
    void unfold();

    Callback _openShop;
    bool _pending = false;
};

}  // namespace tivela
