#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "display/PointerEvent.hpp"

namespace tivela {

class Button;

// The hint panel: a speech bubble with the hint's text, Benny's or Noom's
// portrait and an optional icon, drawn into one bitmap and faded in over a
// dimmed screen (or one with a hole around what the hint is about), with an
// OK button. Input is locked until the button has faded in; from then on the
// button or a touch anywhere closes it. One panel at a time. Class-wide;
// `Tutorial` fronts it.
class HintPanel {
public:
    static constexpr std::string_view ART = "HintPanelAsset";
    static constexpr std::string_view OK_ART = "OkButtonAsset";
    static constexpr std::string_view BUTTON_LIST = "hintPanel";
    static constexpr double BUBBLE_LEAST = 64;        // design units
    static constexpr double NOOM_X = 505;             // the portrait's place in the panel
    static constexpr double NOOM_WIDTH = 233, NOOM_HEIGHT = 288;
    static constexpr double TAIL_LOWER = 25, TAIL_ABOVE_BOTTOM = 44;
    static constexpr double ICON_BELOW = 14;
    static constexpr double NOOM_PART = 0.9, BENNY_PART = 0.8;  // of the screen width
    static constexpr double OK_PART = 0.15;
    static constexpr double OK_MARGIN = 5;   // design units
    static constexpr double TOP_Y = 20;      // design units, a hint at the top
    static constexpr double FADE_SECONDS = 0.3, PANEL_DELAY = 0.1, OK_DELAY = 0.7;
    static constexpr int BUTTON_CHANNEL = 5;
    static constexpr double BUTTON_VOLUME = 1.3;

    // No panel: what an earlier game in this process left open is forgotten.
    static void reset();
    // Shows the hint; true if it was shown (see `Tutorial::showHint`).
    static bool show(std::string_view id, bool always, bool top, bool noOkBtn, bool noom);
    static void showEarned(int value, int type);
    // Closes the open panel; nothing when none is open.
    static void close();
    // Closes it if a touch could now (the OK button has faded in); true if it did.
    static bool closeIfReady();

    static bool displayed() { return _panel != nullptr; }
    // The OK button has faded in: a touch anywhere closes the panel.
    static bool closable() { return _closable; }
    static const std::shared_ptr<Bitmap>& panel() { return _panel; }
    static const std::shared_ptr<Button>& okButton() { return _okButton; }
    // The panel's art laid out for a text, before it is drawn (the benchmarks time it).
    static std::shared_ptr<MovieClip> build(std::string_view id, const std::string& text, bool noom);

private:
    static void highlight(std::string_view id);
    static void showOk(bool top, bool hidden);
    static void onReady();
    static void onTouch(PointerEvent* e);
    static void listenAnywhere(bool on);

    static inline std::shared_ptr<Bitmap> _panel;
    static inline std::shared_ptr<Button> _okButton;
    static inline bool _closable = false;
    static inline bool _locked = false;
    static inline bool _anywhere = false;
};

}  // namespace tivela
