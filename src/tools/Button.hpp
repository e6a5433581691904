#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Arg.hpp"
#include "base/Callback.hpp"
#include "base/Object.hpp"

namespace tivela {

class MovieClip;
class PointerEvent;

// An editor-made clip as a touch button: its "up", "over" and "down" frames
// (used only on clips of more than 2 frames), the owner's handlers called with
// the button's `param` when one is set, presses refused while the clip moves
// under a tween or is faded. Buttons are kept in `LIST` and in named lists so
// that a screen releases all of its buttons with one `killList`; a program
// can click the buttons of the current list by their text (`clickOn`).
//
// The lists own the buttons: make them with `make` or `create`. The clip's
// listeners point at the button; `reset` and the destructor take them all
// away, so a released button never runs a handler. A handler may release its
// own button or kill its own list. Neither this class nor its handlers' caller
// plays sounds: each screen's handler plays its own.
class Button : public Object, public std::enable_shared_from_this<Button> {
public:
    using List = std::vector<std::shared_ptr<Button>>;

    // What `create` applies after construction; unset fields are left alone.
    struct Settings {
        std::string listName;
        Callback onClick, onOver, onOut, onDown, onUp;  // empty: not set
        Arg param;  // none: not set (0 is a parameter)
        std::optional<std::string> text;
        std::optional<double> x, y;
        std::optional<bool> activeted;
        std::optional<double> alpha;
        std::optional<bool> visible;
    };

    // Every button made and not yet released by `resetAll`.
    static inline List LIST;
    // The named lists.
    static inline std::map<std::string, List, std::less<>> DICO;
    // The button last pressed down or clicked: handlers without a parameter
    // read it to know which button fired.
    static inline std::weak_ptr<Button> current;

    // The construction: the clip's children take no pointer input, the hand
    // cursor shows over it, it stops on frame 1. With a list name the button
    // joins that list (made if absent), which becomes the current list.
    static std::shared_ptr<Button> make(std::shared_ptr<MovieClip> clip, std::string_view listName = {});
    static std::shared_ptr<Button> create(std::shared_ptr<MovieClip> clip, const Settings& settings);
    ~Button() override;
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // `reset` of every button of `LIST`, which is emptied; the named lists stay.
    static void resetAll();
    // `reset` of every button of the list, which is removed; an unknown name
    // does nothing. Killing the current list makes current again the list that
    // was current when it was made (the screen under a closed panel).
    static void killList(std::string_view listName);
    // Null when there is no such list.
    static const List* getListByName(std::string_view listName);
    static const List* getCurrentList();
    static const std::string& currentListName() { return _currentListName; }
    // An existing list becomes the current one again (a screen's own after a
    // panel over it made its list); nothing for an unknown name.
    static void setCurrentList(std::string_view listName);
    // Appends to an existing list; nothing when there is none of that name.
    static void addToList(const std::shared_ptr<Button>& button, std::string_view listName);
    // Clicks (`forceClick`) every button of the current list that shows `text`,
    // whether input is locked or not.
    static void clickOn(std::string_view text);

    // Writes "label", "label1" and "label0" where the clip has them.
    void setText(std::string_view text);
    // "label", else "label1", else none.
    std::optional<std::string> text() const;

    const Arg& param() const { return _param; }
    void setParam(Arg param) { _param = std::move(param); }
    void setOnClick(Callback handler) { _onClick = std::move(handler); }
    void setOnOver(Callback handler) { _onOver = std::move(handler); }
    void setOnOut(Callback handler) { _onOut = std::move(handler); }
    void setOnDown(Callback handler) { _onDown = std::move(handler); }
    void setOnUp(Callback handler) { _onUp = std::move(handler); }

    // The click reaction, as if the player had clicked.
    void forceClick();
    // Off: no hand, no frames, only the over and out handlers run. On: the
    // hand, alpha 1, no filters, every reaction back.
    void setActiveted(bool on);
    bool activeted() const { return _active; }
    // Takes every listener off the clip, turns the hand off and forgets the
    // clip; it stays on the display, and a second call does nothing.
    void reset();

    // Null after `reset`.
    const std::shared_ptr<MovieClip>& clip() const { return _clip; }
    double x() const;
    void setX(double v);
    double y() const;
    void setY(double v);
    double alpha() const;
    void setAlpha(double v);
    double width() const;
    double height() const;
    void setVisible(bool v);

    // The list the button was made in; empty for none.
    std::string listName;

private:
    Button(std::shared_ptr<MovieClip> clip, std::string_view listName);

    void onRollOver(PointerEvent* event);
    void onRollOut(PointerEvent* event);
    void onPointerDown(PointerEvent* event);
    void onPointerUp(PointerEvent* event);
    void onClick(PointerEvent* event);
    void onReducedOver(PointerEvent* event);
    void onReducedOut(PointerEvent* event);

    void listen(bool active, bool on);
    void show(std::string_view label);
    // "over" unless the clip rests on "up".
    void showOverUnlessUp();
    void call(const Callback& handler) const;

    static inline std::string _currentListName;
    // For each named list, the list that was current when it was made.
    static inline std::map<std::string, std::string, std::less<>> _listUnder;

    std::shared_ptr<MovieClip> _clip;
    Callback _onClick, _onOver, _onOut, _onDown, _onUp;
    Arg _param;
    bool _active = true;
};

}  // namespace tivela
