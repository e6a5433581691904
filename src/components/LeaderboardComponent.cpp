/*
 * Builds the leaderboard panel with its two tabs, a scrolling window of rows and a back button.
 * showTab() is the hub: it raises the chosen tab, offers sign-in or calls the games service for
 * "world", and has fillList() rebuild the rows. Scrolling moves only the list's scroll rectangle,
 * while the rows keep their places. Callbacks are bound to this object, so the destructor takes
 * off the panel, service and delayed ones. Leaving happens in two steps: back() sends the menu
 * down and releaseBack() lets go of the buttons a little later.
 */
#include "components/LeaderboardComponent.hpp"

#include <algorithm>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "components/ShopComponent.hpp"
#include "display/Bitmap.hpp"
#include "display/MovieClip.hpp"
#include "display/PointerEvent.hpp"
#include "display/Sprite.hpp"
#include "display/TextField.hpp"
#include "enums/EEvent.hpp"
#include "enums/ESound.hpp"
#include "models/LeaderboardModel.hpp"
#include "models/ScreenLog.hpp"
#include "tools/Button.hpp"
#include "tools/ButtonFocus.hpp"
#include "tools/EventManager.hpp"
#include "tools/GAnalytics.hpp"
#include "tools/GamesService.hpp"
#include "tools/ImageText.hpp"
#include "tools/MenuLayer.hpp"
#include "tools/Root.hpp"
#include "tools/SoundManager.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

const AssetRegistry::Declaration boardArt{"LeadboardAsset",
                                          {"local", "local/bg", "local/label", "world", "world/bg", "world/label",
                                           "connectBtn", "info"},
                                          {{"local/bg", 2, {}}, {"world/bg", 2, {}}}};
const AssetRegistry::Declaration rowArt{"LeaderboardItemAsset", {"rank", "player", "score", "bg"}};
const AssetRegistry::Declaration backArt{"HomeButtonAsset", {}, {{"", 3, {"up", "over", "down"}}}};

constexpr double PANEL_WIDTH = 0.7;   // of the screen width
constexpr double PANEL_HEIGHT = 0.9;  // of the screen height, at most
constexpr double PANEL_X = 0.1;
constexpr Rectangle LIST_WINDOW{5, 37, 600, 494};  // in the panel's units
constexpr double BACK_WIDTH = 0.15;
constexpr double BACK_MARGIN = 5;  // design units from the right and bottom edges
constexpr double TAB_UP = -3;      // the tab shown stands higher
constexpr double TAB_DOWN = 9;

// Null at any step gives null: no parent, a parent that is no container, a missing name or a child
// of another type. Callers can therefore chain lookups and test once.
template <class T = MovieClip>
std::shared_ptr<T> part(const DisplayObject* parent, std::string_view name) {
    const auto* container = parent ? parent->asContainer() : nullptr;
    return container ? std::dynamic_pointer_cast<T>(container->getChildByName(name)) : nullptr;
}

void setText(const DisplayObject& row, std::string_view name, const std::string& text) {
    if (auto field = part<TextField>(&row, name)) field->setText(text);
}

// A tab's background: frame 1 and raised for the tab shown, frame 2 and lowered for the other.
void setTab(const MovieClip* panel, std::string_view tab, bool chosen) {
    const auto bg = part(part(panel, tab).get(), "bg");
    if (!bg) return;
    bg->gotoAndStop(chosen ? 1 : 2);
    bg->setY(chosen ? TAB_UP : TAB_DOWN);
}

}  // namespace

// When back() has run, it has already cleared the back handler, and another screen may have set
// its own since, so the handler is cleared here only if the panel was not being left.
LeaderboardComponent::~LeaderboardComponent() {
    stopListening();
    if (_panel) {
        _panel->removeEventListener(PointerEvent::POINTER_DOWN, Callback::of<&LeaderboardComponent::onListDown>(this));
        followDrag(false);
    }
    if (_panel && !_leaving) ButtonFocus::setBack({});
    Tween::killTweensOf(Callback::of<&LeaderboardComponent::releaseBack>(this));
    if (_backBtn) _backBtn->reset();
}

void LeaderboardComponent::show() {
    GAnalytics::trackView("leaderboard");
    _panel = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("LeadboardAsset"));
    if (!_panel) return;
    Root::scaleW(*_panel, PANEL_WIDTH);
    // The width is fitted first; only if that leaves the panel taller than 0.9 of the screen is it
    // scaled again, by height.
    if (_panel->height() > PANEL_HEIGHT * Root::HEIGHT) Root::scaleH(*_panel, PANEL_HEIGHT);
    _panel->setX(PANEL_X * Root::WIDTH);
    Root::centerOnY(*_panel);
    MenuLayer::addChildUp(_panel);

    _list = std::make_shared<Sprite>();
    _list->setX(LIST_WINDOW.x);
    _list->setY(LIST_WINDOW.y);
    // The scroll rectangle is both the clipping window and the scroll position: its y is how far
    // the list is scrolled. The drag handlers dereference it, so it is set as soon as the list
    // exists.
    _list->setScrollRect(Rectangle{0, 0, LIST_WINDOW.width, LIST_WINDOW.height});
    _panel->addChild(_list);
    _panel->addEventListener(PointerEvent::POINTER_DOWN, Callback::of<&LeaderboardComponent::onListDown>(this));

    // Runs before the tab buttons exist, which is why showTab() checks them for null.
    showTab("local");
    // The pairs hold the addresses of the members, so the loop fills _localBtn and _worldBtn
    // themselves. The label doubles as the button's parameter, the text showTab() compares.
    for (auto [button, label] : {std::pair{&_localBtn, "local"}, std::pair{&_worldBtn, "world"}}) {
        const auto clip = part(_panel.get(), label);
        if (!clip) continue;
        *button = Button::make(clip, LIST);
        (*button)->setText(label);
        (*button)->setParam(label);
        (*button)->setOnClick(Callback::of<&LeaderboardComponent::showTab>(this));
    }
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("HomeButtonAsset"))) {
        clip->setName(std::string(ShopComponent::BACK_BUTTON));
        Root::scaleW(*clip, BACK_WIDTH);
        Root::margin(*clip, BACK_MARGIN, BACK_MARGIN, true, true);
        MenuLayer::addChildUp(clip);
        _backBtn = Button::make(clip);
        _backBtn->setOnClick(Callback::of<&LeaderboardComponent::back>(this));
    }
    // Forgets the tab just filled, so that a first press on "local" is not dropped as a repeat but
    // fills the list again.
    _currentLabel.clear();
    ImageText::convertAll(_panel);
    _signOut = !GamesService::isSignedIn();
    if (const auto connect = part(_panel.get(), "connectBtn")) {
        Button::make(connect, LIST)->setOnClick(Callback::of<&LeaderboardComponent::signIn>(this));
    }
    ButtonFocus::setBack(Callback::of<&LeaderboardComponent::back>(this));
    ScreenLog::opened("leaderboard");
}

// A repeated label changes nothing, so pressing the shown tab neither refills the list nor calls
// the service again. Both tabs fill the list through LeaderboardModel; "world" also shows the
// sign-in offer or, when the player was signed in at opening, submits the high score and then asks
// for the service's board.
void LeaderboardComponent::showTab(std::string_view label) {
    if (label == _currentLabel || !_panel) return;
    _currentLabel = std::string(label);
    const bool world = label == "world";
    setTab(_panel.get(), "local", !world);
    setTab(_panel.get(), "world", world);
    if (!world) {
        showConnect(false);
    } else if (_signOut) {
        showConnect(true);
    } else {
        GamesService::submit(static_cast<unsigned>(LeaderboardModel::highscore()));
        GamesService::showLeaderboard();
    }
    if (_worldBtn) _worldBtn->setText("world");
    if (_localBtn) _localBtn->setText("local");
    fillList(label);
}

void LeaderboardComponent::fillList(std::string_view label) {
    _list->removeChildren();
    // Back to the top, or a scroll left from the other tab would hide the first rows.
    _list->setScrollRect(Rectangle{0, 0, LIST_WINDOW.width, LIST_WINDOW.height});
    const auto& entries = LeaderboardModel::getLeaderboard(label);
    // At most MAX_ROWS rows are built, in the order the model gives them; the rank is simply the
    // place in that order.
    for (std::size_t i = 0; i < entries.size() && i < MAX_ROWS; ++i) {
        const auto row = AssetLibrary::instance().create("LeaderboardItemAsset");
        if (!row) return;
        setText(*row, "rank", "#" + std::to_string(i + 1));
        setText(*row, "player", entries[i].name);
        setText(*row, "score", std::to_string(entries[i].score) + "m");
        // The stripe shows on every second row: i = 1, 3, 5, which are ranks 2, 4 and 6. It is
        // set, like the texts, before the row is turned into a bitmap.
        if (const auto stripe = part<DisplayObject>(row.get(), "bg")) stripe->setVisible(i % 2 == 1);
        const auto bitmap = Root::convertToBmp(row, false);
        // Rows stack by their own height: at 50 high, the third row (i = 2) stands at y 100.
        bitmap->setY(static_cast<double>(i) * bitmap->height());
        _list->addChild(bitmap);
    }
}

void LeaderboardComponent::showConnect(bool shown) {
    for (const char* name : {"connectBtn", "info"}) {
        if (const auto child = part<DisplayObject>(_panel.get(), name)) child->setVisible(shown);
    }
}

// Takes the offer away while the answer is awaited. Success leads to signedIn(), failure to
// signInFailed(), which brings the offer back; each removes both listeners.
void LeaderboardComponent::signIn() {
    GAnalytics::trackEvent("button", "signIn");
    showConnect(false);
    // Listening first: a service that is absent answers at once.
    EventManager::addListener(EEvent::SIGN_IN_SUCCESS, Callback::of<&LeaderboardComponent::signedIn>(this));
    EventManager::addListener(EEvent::SIGN_IN_FAILED, Callback::of<&LeaderboardComponent::signInFailed>(this));
    GamesService::signIn();
}

void LeaderboardComponent::signedIn() {
    GAnalytics::trackEvent("signIn", "success");
    stopListening();
    GamesService::showLeaderboard();
    GamesService::submit(static_cast<unsigned>(LeaderboardModel::highscore()));
}

void LeaderboardComponent::signInFailed() {
    GAnalytics::trackEvent("signIn", "failed");
    stopListening();
    showConnect(true);
}

// Also called from back() and the destructor, where signIn() may not have added anything.
void LeaderboardComponent::stopListening() {
    EventManager::removeListener(EEvent::SIGN_IN_SUCCESS, Callback::of<&LeaderboardComponent::signedIn>(this));
    EventManager::removeListener(EEvent::SIGN_IN_FAILED, Callback::of<&LeaderboardComponent::signInFailed>(this));
}

// Reached from the button as well as from the back handler; _leaving lets only the first call
// through, so the menu goes down once.
void LeaderboardComponent::back() {
    if (_leaving) return;
    _leaving = true;
    ButtonFocus::setBack({});
    followDrag(false);
    SoundManager::instance().playFX(ESound::BUTTON, 5, false, 1.3);
    // A late answer of the games service must find nobody listening.
    stopListening();
    MenuLayer::goDown();
    // The buttons are released BACK_RELEASE seconds later; the destructor cancels this call if the
    // object goes first.
    Tween::delayedCall(BACK_RELEASE, Callback::of<&LeaderboardComponent::releaseBack>(this));
}

// LIST holds the tab and connect buttons. The back button was made outside it and has to be reset
// by itself.
void LeaderboardComponent::releaseBack() {
    Button::killList(LIST);
    if (_backBtn) _backBtn->reset();
}

// The list's own coordinates shift as it scrolls, so a drag is measured against the panel, which
// stays still.
double LeaderboardComponent::panelY(const PointerEvent& event) const {
    return _panel->globalToLocal(Point{event.stageX, event.stageY}).y;
}

void LeaderboardComponent::onListDown(PointerEvent* event) {
    if (_leaving || !_list) return;
    const Point at = _list->globalToLocal(Point{event->stageX, event->stageY});
    const Rectangle window = *_list->scrollRect();
    // The point is in the list's coordinates, so the window's scroll counts: scrolled to 120,
    // heights from 120 to 614 are inside.
    if (at.x < window.x || at.x > window.x + window.width || at.y < window.y || at.y > window.y + window.height)
        return;
    _dragFrom = panelY(*event);
    _scrollFrom = window.y;
    followDrag(true);
}

// The content ends at the lowest row edge: 40 rows of 50 make 2000, so the scroll stops at 2000 -
// 494 = 1506. Rows that all fit give 0 and the list stays put. A drag from 300 up to 250 with a
// starting scroll of 100 gives 150.
void LeaderboardComponent::onListMove(PointerEvent* event) {
    Rectangle window = *_list->scrollRect();
    double content = 0;
    for (const auto& row : _list->children()) content = std::max(content, row->y() + row->height());
    const double bottom = std::max(0.0, content - window.height);
    window.y = std::clamp(_scrollFrom + _dragFrom - panelY(*event), 0.0, bottom);
    _list->setScrollRect(window);
}

void LeaderboardComponent::onListUp(PointerEvent*) { followDrag(false); }

// Roll-out ends a drag too, since the release may then happen outside the panel and never reach
// it.
void LeaderboardComponent::followDrag(bool on) {
    if (!_panel) return;
    const Callback move = Callback::of<&LeaderboardComponent::onListMove>(this);
    const Callback up = Callback::of<&LeaderboardComponent::onListUp>(this);
    if (on) {
        _panel->addEventListener(PointerEvent::POINTER_MOVE, move);
        _panel->addEventListener(PointerEvent::POINTER_UP, up);
        _panel->addEventListener(PointerEvent::ROLL_OUT, up);
    } else {
        _panel->removeEventListener(PointerEvent::POINTER_MOVE, move);
        _panel->removeEventListener(PointerEvent::POINTER_UP, up);
        _panel->removeEventListener(PointerEvent::ROLL_OUT, up);
    }
}

}  // namespace tivela
