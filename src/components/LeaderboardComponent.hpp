#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tivela {

class Button;
class MovieClip;
class PointerEvent;
class Sprite;

// The leaderboard on the menu's upper screen: the "local" tab lists the
// player's own best runs, the "world" tab hands over to the games service
// (or offers to sign in to it). Its back button, or Escape, takes the menu
// down again. The list holds more rows than its window: a drag scrolls it.
class LeaderboardComponent {
public:
    static constexpr std::string_view LIST = "tmp";
    static constexpr std::size_t MAX_ROWS = 40;
    static constexpr double BACK_RELEASE = 0.4;  // seconds after going down

    LeaderboardComponent() = default;
    ~LeaderboardComponent();
    LeaderboardComponent(const LeaderboardComponent&) = delete;
    LeaderboardComponent& operator=(const LeaderboardComponent&) = delete;

    void show();

    // What is shown, for tests.
    const std::shared_ptr<MovieClip>& panel() const { return _panel; }
    const std::shared_ptr<Sprite>& list() const { return _list; }
    const std::shared_ptr<Button>& backButton() const { return _backBtn; }
    // The tab chosen last; empty right after opening.
    const std::string& currentLabel() const { return _currentLabel; }

private:
    void showTab(std::string_view label);
    void fillList(std::string_view label);
    void showConnect(bool shown);
    void signIn();
    void signedIn();
    void signInFailed();
    void stopListening();
    void back();
    void releaseBack();
    void onListDown(PointerEvent* event);
    void onListMove(PointerEvent* event);
    void onListUp(PointerEvent* event);
    void followDrag(bool on);
    // The pointer's height in the panel's units.
    double panelY(const PointerEvent& event) const;

    std::shared_ptr<MovieClip> _panel;
    std::shared_ptr<Sprite> _list;
    std::shared_ptr<Button> _backBtn;
    std::shared_ptr<Button> _localBtn;
    std::shared_ptr<Button> _worldBtn;
    std::string _currentLabel;
    bool _leaving = false;  // back was pressed
    double _dragFrom = 0;   // where the drag began, in the panel's units
    double _scrollFrom = 0; // the list's scroll then
    bool _signOut = false;  // not signed in to the games service when the panel opened
};

}  // namespace tivela
