#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "components/FittedText.hpp"
#include "display/MovieClip.hpp"
#include "display/TextField.hpp"

namespace tivela {

// The strip of the three current missions that slides up from the bottom
// edge: for a few seconds as a run starts, during the pause, over the shop
// when a purchase completes a mission, and to point at a mission during a
// hint. In a run a completion is announced instead by a banner that pops up
// for three seconds. One shared object on top of the stage; it takes no touch.
// At the last level it never shows: only `initPanel` does anything there.
class MissionPanel {
public:
    static constexpr std::string_view ART = "MissionPanelAsset";
    static constexpr std::string_view ROW_ART = "MissionPanelItemAsset";
    static constexpr std::string_view BANNER_ART = "MissionCompleteAsset";
    static constexpr int ROWS = 3;
    static constexpr double PANEL_WIDTH = 0.7;   // of the screen width
    static constexpr double BANNER_WIDTH = 0.6;  // of the screen width
    static constexpr double BANNER_X = 0.175;    // of the screen width
    static constexpr double BANNER_PARKED = 1.1; // of the screen height: out of view
    static constexpr double SHOW_SECONDS = 6;    // a run's start: folded after, hidden 0.4 s later
    static constexpr double HIDE_AFTER_SHOW = 6.4;
    static constexpr double UNFOLD_SECONDS = 0.4, FOLD_SECONDS = 0.3;
    static constexpr double BANNER_MOVE = 0.3, BANNER_UP = 3, BANNER_RETRY = 0.6;
    static constexpr double PUFF_AFTER = 0.6, FOLD_AFTER_PUFF = 1.5;
    static constexpr int PUFF_COUNT = 30;
    // A row's or a banner's text ends this far inside it, in its own units.
    static constexpr double TEXT_MARGIN = 12;

    static MissionPanel& instance();
    // A mission row (`ROW_ART`) showing its mission done: frame 2 and the earned emblem.
    static void showRowDone(MovieClip& row);

    // Made on first use; the rows and the banner's pictures drawn again.
    void initPanel();
    // At a run's start: up for about six seconds, then away.
    void show();
    // The run is over: the panel and the banner go, and so does a banner still waiting for its turn.
    void hide();
    void hidePanel();
    // Panel and banner on top of the stage; the panel visible (where it stands).
    void putToFront();
    void fold();
    void unfold();
    // Every frame: newly completed missions are announced. With `text` the rows
    // show what remains, a finished mission as done.
    void update(bool text = false);
    // The row shows its mission as done.
    void updateItem(int index);
    // Hints: the first row, or the row of the first active mission of a type, in a hole of the dimmed
    // screen; false when there is no panel to point into (nothing is dimmed then).
    bool showTutorial();
    bool highlightMission(int type);

    // Forgets the panel: a new game in the same process (tests, benchmarks).
    void reset();

    // What is shown, for tests.
    const std::shared_ptr<MovieClip>& clip() const { return _clip; }
    const std::shared_ptr<Bitmap>& banner() const { return _missionCompleteBmp; }
    std::shared_ptr<MovieClip> row(int index) const;
    bool updated(int index) const { return index >= 0 && index < ROWS && _rows[index].updated; }
    // The slot whose banner is up or on its way; -1 when none is.
    int bannerSlot() const { return _bannerSlot; }
    bool bannerMoving() const;

private:
    struct Row {
        std::shared_ptr<MovieClip> clip;
        std::shared_ptr<TextField> text;
        FittedText place;
        double room = 0;
        bool updated = false;
        // What the row's text was last written from, so it is rewritten only when that changes.
        double shownCount = -1;
        bool shownDone = false;
    };

    MissionPanel() = default;

    static bool lastLevel();
    void make();
    void drawRow(int index, std::shared_ptr<MovieClip>& banner);
    void setRowText(Row& row, int index, bool base);
    void announce(int index);
    void announceInRun(int index);
    void puff(int index);
    void afterShow();
    void foldOnHintClose();
    double unfoldedY() const;
    // The panel up for a hint that points into it; where its top will stand.
    double raiseForHint();
    // Away, and any announcement still waiting for its turn with it.
    void hideBanner();
    void bannerDown();
    void cancelPending();
    void onFolded();

    std::shared_ptr<MovieClip> _clip;
    std::array<Row, ROWS> _rows;
    std::array<std::shared_ptr<BitmapData>, ROWS> _completeList;
    std::shared_ptr<Bitmap> _missionCompleteBmp;
    double _innerHeight = 0;  // the panel's units
    double _bannerScale = 1;  // the banner's pixels per unit
    int _bannerSlot = -1;
};

}  // namespace tivela
