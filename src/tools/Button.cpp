/*
 * Turns a clip into a button by hanging listeners on it and running the owner's handlers from
 * them. A button made under a list name makes that list current, so that a screen can click its
 * buttons by text or release them together, after which a list below becomes current again. The
 * lists share ownership of the buttons while the clip's listeners only point back at them, so
 * release has to take the listeners off. A reaction changes the frame before it runs the handler,
 * since the handler may release the button and with it the clip.
 */
#include "tools/Button.hpp"

#include <algorithm>
#include <utility>

#include "assets/AssetRegistry.hpp"
#include "display/MovieClip.hpp"
#include "display/PointerEvent.hpp"
#include "display/TextField.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

// Clips of 1 or 2 frames are switches and pictures: their frames are not the button's.
constexpr int MIN_FRAMES = 3;

// The button art the menu's screens share, held against the files before each
// screen that makes them: the way home and one step back, the hints' OK, and
// the tile of the shop's lists (also the eggs' and the start boosts').
const AssetRegistry::Frames PLATE{"", MIN_FRAMES, {"up", "over", "down"}};
// Objects at file level are built in the order written, so PLATE must stay above these, which read
// it.
const AssetRegistry::Declaration homeArt{"HomeButtonAsset", {}, {PLATE}};
const AssetRegistry::Declaration returnArt{"ReturnButtonAsset", {}, {PLATE}};
const AssetRegistry::Declaration okArt{"OkButtonAsset", {"label"}, {PLATE}};
const AssetRegistry::Declaration shopButtonArt{
    "CommonShopButtonAsset",
    {"label", "icon", "bg", "corner/c0", "corner/c1", "corner/c2", "corner/c3", "price/text", "price/icon", "l0",
     "l1", "l2", "l3", "l4"},
    {PLATE,
     {"icon", 8, {"none", "question", "upgrades", "tricks", "free", "costumes", "plants", "animals"}},
     {"bg", 9, {"main", "upgrades", "tricks", "free", "costumes", "plants", "animals", "buy"}},
     {"corner/c0", 4, {}},
     {"corner/c1", 4, {}},
     {"corner/c2", 4, {}},
     {"corner/c3", 4, {}},
     {"price/icon", 2, {"cube", "seed"}},
     {"l0", 2, {}},
     {"l1", 2, {}},
     {"l2", 2, {}},
     {"l3", 2, {}},
     {"l4", 2, {}}}};

TextField* field(const MovieClip& clip, std::string_view name) {
    return dynamic_cast<TextField*>(clip.getChildByName(name).get());
}

}  // namespace

std::shared_ptr<Button> Button::make(std::shared_ptr<MovieClip> clip, std::string_view listName) {
    std::shared_ptr<Button> button(new Button(std::move(clip), listName));
    LIST.push_back(button);
    if (!listName.empty()) {
        auto list = DICO.find(listName);
        if (list == DICO.end()) {
            list = DICO.emplace(std::string(listName), List()).first;
            // A list is never put under itself, which would give the walk in killList nowhere to
            // go.
            if (_currentListName != listName) _listUnder[std::string(listName)] = _currentListName;
        }
        list->second.push_back(button);
        _currentListName = listName;
    }
    return button;
}

std::shared_ptr<Button> Button::create(std::shared_ptr<MovieClip> clip, const Settings& settings) {
    std::shared_ptr<Button> button = make(std::move(clip), settings.listName);
    if (settings.onClick) button->setOnClick(settings.onClick);
    if (settings.onOver) button->setOnOver(settings.onOver);
    if (settings.onOut) button->setOnOut(settings.onOut);
    if (settings.onDown) button->setOnDown(settings.onDown);
    if (settings.onUp) button->setOnUp(settings.onUp);
    if (!settings.param.isNone()) button->setParam(settings.param);
    if (settings.text) button->setText(*settings.text);
    if (settings.x) button->setX(*settings.x);
    if (settings.y) button->setY(*settings.y);
    if (settings.activeted) button->setActiveted(*settings.activeted);
    // Alpha comes after `activeted`, because switching on sets alpha to 1: on with alpha 0.5 ends
    // at 0.5.
    if (settings.alpha) button->setAlpha(*settings.alpha);
    if (settings.visible) button->setVisible(*settings.visible);
    return button;
}

Button::Button(std::shared_ptr<MovieClip> clip, std::string_view name) : listName(name), _clip(std::move(clip)) {
    if (!_clip) return;
    _clip->setPointerChildren(false);
    _clip->setHandCursor(true);
    _clip->gotoAndStop(1);
    listen(true, true);
}

Button::~Button() { reset(); }

void Button::resetAll() {
    // LIST is empty before the first reset, and `all` keeps the buttons alive until the loop is
    // over.
    const List all = std::exchange(LIST, {});
    for (const auto& button : all) button->reset();
}

void Button::killList(std::string_view name) {
    const auto found = DICO.find(name);
    if (found == DICO.end()) return;
    // Moved out before its entry goes, so that the buttons outlive both the entry and their place
    // in LIST until the last reset below.
    const List list = std::move(found->second);
    DICO.erase(found);
    // With shop made over menu, panel over shop, and shop killed first, killing panel steps to
    // shop, which is gone, and stops at menu. Entries of `_listUnder` outlive their lists and can
    // form a ring (a over b, b over a); the step limit then ends the walk on a name without a
    // list, and getCurrentList gives null.
    if (_currentListName == name) {
        // Down to the nearest list still alive; a list made again is made over another.
        for (std::size_t steps = 0; steps <= _listUnder.size() && !_currentListName.empty() &&
                                    !DICO.contains(_currentListName);
             ++steps) {
            const auto under = _listUnder.find(_currentListName);
            _currentListName = under == _listUnder.end() ? std::string() : under->second;
        }
    }
    // A killed button is done: `resetAll` would find nothing left to release.
    std::erase_if(LIST, [&](const auto& b) { return std::find(list.begin(), list.end(), b) != list.end(); });
    for (const auto& button : list) button->reset();
}

const Button::List* Button::getListByName(std::string_view name) {
    const auto found = DICO.find(name);
    return found == DICO.end() ? nullptr : &found->second;
}

const Button::List* Button::getCurrentList() { return getListByName(_currentListName); }

void Button::setCurrentList(std::string_view name) {
    if (DICO.contains(name)) _currentListName = name;
}

void Button::addToList(const std::shared_ptr<Button>& button, std::string_view name) {
    const auto found = DICO.find(name);
    // The button's own `listName` and the current list stay as they are. A button in two lists is
    // released when either is killed.
    if (found != DICO.end()) found->second.push_back(button);
}

void Button::clickOn(std::string_view text) {
    const List* list = getCurrentList();
    if (!list) return;
    const List buttons = *list;  // a click may kill the list
    // The text is read just before the click: once a handler has killed the list, the remaining
    // buttons have no clip, so `text` gives none, which equals no string, and they are skipped.
    for (const auto& button : buttons)
        if (button->text() == text) button->forceClick();
}

void Button::setText(std::string_view text) {
    if (!_clip) return;
    for (std::string_view name : {"label", "label1", "label0"})
        if (TextField* label = field(*_clip, name)) label->setText(text);
}

std::optional<std::string> Button::text() const {
    if (!_clip) return std::nullopt;
    // "label0" is written by setText but not read here, so clickOn does not find a button that has
    // only that field.
    for (std::string_view name : {"label", "label1"})
        if (const TextField* label = field(*_clip, name)) return label->text();
    return std::nullopt;
}

void Button::forceClick() { onClick(nullptr); }

void Button::setActiveted(bool on) {
    if (!_clip) return;
    // The old set comes off under the old flag and the new one goes on under the new flag, so
    // setting the same value twice doubles no listener. Switching off leaves alpha and filters as
    // they are.
    listen(_active, false);
    _active = on;
    listen(_active, true);
    _clip->setHandCursor(on);
    if (!on) return;
    _clip->setAlpha(1);
    _clip->filters().clear();
    // Written again so that a text drawn from the field shows it anew; a clip without "label" has none to write.
    if (TextField* label = field(*_clip, "label")) label->setText(std::string(label->text()));
}

void Button::reset() {
    if (!_clip) return;
    listen(_active, false);
    _clip->setHandCursor(false);
    _clip.reset();
}

double Button::x() const { return _clip ? _clip->x() : 0; }
void Button::setX(double v) {
    if (_clip) _clip->setX(v);
}
double Button::y() const { return _clip ? _clip->y() : 0; }
void Button::setY(double v) {
    if (_clip) _clip->setY(v);
}
double Button::alpha() const { return _clip ? _clip->alpha() : 0; }
void Button::setAlpha(double v) {
    if (_clip) _clip->setAlpha(v);
}
double Button::width() const { return _clip ? _clip->width() : 0; }
double Button::height() const { return _clip ? _clip->height() : 0; }
void Button::setVisible(bool v) {
    if (_clip) _clip->setVisible(v);
}

// The clip must not be null. `active` picks the set, `on` adds or removes it. Removal builds its
// callbacks anew, so it depends on two callbacks for the same method and button comparing equal.
void Button::listen(bool active, bool on) {
    struct Hook {
        std::string_view type;
        Callback callback;
    };
    const Hook active5[] = {
        {PointerEvent::ROLL_OVER, Callback::of<&Button::onRollOver>(this)},
        {PointerEvent::ROLL_OUT, Callback::of<&Button::onRollOut>(this)},
        {PointerEvent::POINTER_DOWN, Callback::of<&Button::onPointerDown>(this)},
        {PointerEvent::POINTER_UP, Callback::of<&Button::onPointerUp>(this)},
        {PointerEvent::CLICK, Callback::of<&Button::onClick>(this)},
    };
    const Hook reduced[] = {
        {PointerEvent::ROLL_OVER, Callback::of<&Button::onReducedOver>(this)},
        {PointerEvent::ROLL_OUT, Callback::of<&Button::onReducedOut>(this)},
    };
    auto apply = [&](const auto& hooks) {
        for (const Hook& hook : hooks) {
            if (on) _clip->addEventListener(hook.type, hook.callback);
            else _clip->removeEventListener(hook.type, hook.callback);
        }
    };
    if (active) apply(active5);
    else apply(reduced);
}

void Button::show(std::string_view label) {
    if (_clip->totalFrames() >= MIN_FRAMES) _clip->gotoAndStop(label);
}

void Button::showOverUnlessUp() {
    // A release normally goes from "down" to "over"; if the pointer had left the clip, onRollOut
    // has shown "up" and it stays so.
    if (_clip->totalFrames() >= MIN_FRAMES && _clip->currentLabel() != "up") _clip->gotoAndStop("over");
}

void Button::call(const Callback& handler) const {
    // A copy: the handler may replace itself, release this button or kill its list.
    const Callback run = handler;
    if (_param.isNone()) run();
    else run(Args{_param});
}

void Button::onRollOver(PointerEvent*) {
    // Keeps the button alive to the end of the call, as the handler may drop the last list that
    // owns it. The other reactions do the same.
    const auto keep = shared_from_this();
    show("over");
    call(_onOver);
}

void Button::onRollOut(PointerEvent*) {
    const auto keep = shared_from_this();
    show("up");
    call(_onOut);
}

void Button::onPointerDown(PointerEvent*) {
    if (Tween::isTweenOf(_clip) || _clip->alpha() < 1) return;
    const auto keep = shared_from_this();
    current = keep;
    show("down");
    call(_onDown);
}

void Button::onPointerUp(PointerEvent*) {
    if (_clip->alpha() != 1) return;
    const auto keep = shared_from_this();
    showOverUnlessUp();
    call(_onUp);
}

void Button::onClick(PointerEvent*) {
    // The clip is tested because forceClick gets here without a listener, also after `reset`. A
    // faded button refuses a forced click too.
    if (!_clip || _clip->alpha() != 1) return;
    const auto keep = shared_from_this();
    current = keep;
    showOverUnlessUp();
    call(_onClick);
}

// The pair for a button switched off: the clip keeps its frame and `current` is untouched.
void Button::onReducedOver(PointerEvent*) {
    const auto keep = shared_from_this();
    call(_onOver);
}

void Button::onReducedOut(PointerEvent*) {
    const auto keep = shared_from_this();
    call(_onOut);
}

}  // namespace tivela
