/*
 * Keeps one slot per panel, holding its screen, art, rows and callbacks, and treats a slot with a
 * screen as open. Opening builds a dimmed screen with the art on it; progress, rows and the close
 * button are then set through the art's named children, and a child that is missing is skipped.
 * Presses are passed to the callbacks given by the caller, who decides whether to close. While a
 * panel is open, one listener for state changes lifts the open screens back to the top.
 */
#include "components/ServicePanels.hpp"

#include <algorithm>
#include <cstdint>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/PlainText.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/PointerEvent.hpp"
#include "enums/EEvent.hpp"
#include "models/ScreenLog.hpp"
#include "tools/EventManager.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration adArt{"LocalAdAsset", {"closeBtn"}};
const AssetRegistry::Declaration videoArt{"LocalVideoAsset", {"closeBtn", "bar"}};
const AssetRegistry::Declaration offersArt{"LocalOfferWallAsset", {"closeBtn", "rows"}};
const AssetRegistry::Declaration boardArt{"LocalLeaderboardAsset", {"closeBtn", "rows"}};
const AssetRegistry::Declaration dimArt{"PauseBGAsset"};

// Indexed by the Panel value, like NAMES and SCREENS: the order of the three must stay the same.
constexpr std::array<const char*, 4> ART{"LocalAdAsset", "LocalVideoAsset", "LocalOfferWallAsset",
                                         "LocalLeaderboardAsset"};
constexpr std::uint32_t TEXT_DARK = 0x35306A;
constexpr double ROW_SIZE = 40;   // design units, before the panel's scale
constexpr double ROW_GAP = 1.5;   // of the row size

}  // namespace

ServicePanels::~ServicePanels() {
    for (std::size_t i = 0; i < _panels.size(); ++i) close(static_cast<Panel>(i));
}

void ServicePanels::open(Panel panel, Callback onClose) {
    // Opening an open panel starts it afresh, with its old rows and callbacks dropped.
    close(panel);
    Shown& s = shown(panel);
    s.onClose = onClose;
    s.screen = std::make_shared<Sprite>();
    s.screen->setName(std::string(name(panel)));
    // The dim screen takes every touch: nothing under the panel can be pressed.
    if (auto dim = AssetLibrary::instance().create("PauseBGAsset")) {
        dim->setWidth(Root::WIDTH);
        dim->setHeight(Root::HEIGHT);
        dim->setAlpha(DIM_ALPHA);
        s.screen->addChild(std::move(dim));
    }
    s.art = AssetLibrary::instance().create(ART[static_cast<std::size_t>(panel)]);
    if (s.art) {
        Root::scaleH(*s.art, HEIGHT);
        Root::centerOnXY(*s.art);
        s.screen->addChild(s.art);
        if (DisplayObject* button = child(panel, CLOSE_BUTTON)) {
            // Hidden until showClose(), so the owner decides when the panel may be left.
            button->setVisible(false);
            const int index = static_cast<int>(panel);
            button->addEventListener(PointerEvent::CLICK,
                                     Callback::lambda([this, index] { closePressed(index); }));
        }
    }
    Root::addChild(s.screen);
    ScreenLog::opened(SCREENS[static_cast<std::size_t>(panel)]);
    // Removing first keeps a single registration when a second panel opens over the first.
    EventManager::removeListener(EEvent::STATE_CHANGED, Callback::of<&ServicePanels::raise>(this));
    EventManager::addListener(EEvent::STATE_CHANGED, Callback::of<&ServicePanels::raise>(this));
}

DisplayObject* ServicePanels::child(Panel panel, std::string_view childName) {
    const Shown& s = shown(panel);
    DisplayObjectContainer* art = s.art ? s.art->asContainer() : nullptr;
    return art ? art->getChildByName(childName).get() : nullptr;
}

void ServicePanels::showClose(Panel panel) {
    if (DisplayObject* button = child(panel, CLOSE_BUTTON)) button->setVisible(true);
}

void ServicePanels::setProgress(Panel panel, double fraction) {
    // The bar's horizontal scale is the fraction itself, so 1.3 is drawn as 1 and -0.2 as 0.
    if (DisplayObject* bar = child(panel, "bar")) bar->setScaleX(std::clamp(fraction, 0.0, 1.0));
}

void ServicePanels::setRows(Panel panel, const std::vector<std::string>& rows, Callback onPick) {
    Shown& s = shown(panel);
    DisplayObject* well = child(panel, "rows");
    DisplayObjectContainer* art = s.art ? s.art->asContainer() : nullptr;
    // Art without a "rows" child has no place for a list, and the call changes nothing.
    if (!well || !art) return;
    // The new rows replace the old ones, so an empty vector clears the list.
    for (const auto& row : s.rows) art->removeChild(row.get());
    s.rows.clear();
    s.onPick = onPick;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto text = PlainText::make(rows[i], ROW_SIZE, TEXT_DARK);
        // The panel's own scale applies inside it: undo it for the text size.
        text->setScaleX(1 / s.art->scaleX());
        text->setScaleY(1 / s.art->scaleY());
        text->setX(well->x() + ROW_SIZE / 2);
        // Rows stand 60 units apart (40 × 1.5), the first half a row below the top of the well:
        // with the well at 100 they sit at 120, 180 and 240.
        text->setY(well->y() + ROW_SIZE / 2 + static_cast<double>(i) * ROW_SIZE * ROW_GAP);
        if (onPick) {
            // PlainText makes its fields untouchable; a row takes presses again when there is a
            // callback for them.
            text->setPointerEnabled(true);
            const int index = static_cast<int>(panel), row = static_cast<int>(i);
            text->addEventListener(PointerEvent::CLICK,
                                   Callback::lambda([this, index, row] { rowPressed(index, row); }));
        }
        art->addChild(text);
        s.rows.push_back(std::move(text));
    }
}

void ServicePanels::closePressed(int panel) {
    // A copy, because the callback may close the panel, which overwrites the slot it is stored in
    // while it is still running.
    const Callback onClose = shown(static_cast<Panel>(panel)).onClose;
    onClose();
}

void ServicePanels::rowPressed(int panel, int row) {
    // Copied for the same reason: picking a row may close the panel or set new rows.
    const Callback onPick = shown(static_cast<Panel>(panel)).onPick;
    onPick({Arg(row)});
}

void ServicePanels::close(Panel panel) {
    Shown& s = shown(panel);
    if (!s.screen) return;
    Root::deleteObject(s.screen);
    s = Shown{};
    // The listener goes with the last open panel; while another one is open it is still needed.
    if (!anyShown()) EventManager::removeListener(EEvent::STATE_CHANGED, Callback::of<&ServicePanels::raise>(this));
}

bool ServicePanels::anyShown() const {
    return std::any_of(_panels.begin(), _panels.end(), [](const Shown& s) { return s.screen != nullptr; });
}

void ServicePanels::raise() {
    for (const Shown& s : _panels) {
        // A screen that has lost its parent is not brought back. Those still attached are raised
        // in slot order, so the highest open slot ends on top.
        if (s.screen && s.screen->parent()) Root::addChild(s.screen);
    }
}

}  // namespace tivela
