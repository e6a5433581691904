#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/Object.hpp"
#include "game/managers/ChestManager.hpp"

namespace tivela {

class Button;
class MovieClip;
class Sprite;

// The screen after the distance on which the player opens the run's eggs,
// one tap each, for cubes, seeds or a new plant; a video egg joins them when
// the video service has one ready, and opens after the video. Eggs left
// closed are paid when the screen closes; an unwatched video egg pays nothing.
class ChestOpenerComponent : public Object {
public:
    static constexpr std::string_view LIST = "chest";
    static constexpr std::string_view NAME = "chestOpener";  // the panel on the stage
    static constexpr double OUT_SECONDS = 0.5;
    static constexpr double VIDEO_AFTER = 0.1;  // the click's sound first

    ChestOpenerComponent() = default;
    ~ChestOpenerComponent() override;
    ChestOpenerComponent(const ChestOpenerComponent&) = delete;
    ChestOpenerComponent& operator=(const ChestOpenerComponent&) = delete;

    // `next`, the screen's way on, joins the eggs for the arrows while the panel shows.
    void show(const std::shared_ptr<Button>& next = nullptr);
    // Pays what is still closed and slides the panel out; once.
    void hide();

    // From `show` until the panel has slid out.
    bool shown() const { return _clip != nullptr; }
    // The egg buttons in the order of the run's eggs, the video egg last.
    const std::vector<std::shared_ptr<Button>>& buttons() const { return _buttons; }
    const std::shared_ptr<Button>& videoButton() const { return _videoBtn; }
    // The video egg was watched and paid.
    bool videoEggPaid() const { return _videoEgg.open; }
    // Waiting for the video service's answer.
    bool waitingForVideo() const { return _waiting; }
    // The first of the run's eggs still closed on the page in view, once the
    // list has come to rest; null when none (or none yet).
    std::shared_ptr<Button> closedEggInView() const;

private:
    void layOut();
    std::shared_ptr<Button> makeButton(const ChestManager::Content& egg, std::string_view label, int picture,
                                       int index);
    void addVideoEgg();
    void growVideoEgg();
    void open(int index);
    void clickVideo();
    void watchVideo();
    void videoWatched();
    void videoFailed();
    void stopWaiting();
    // The egg's content shown on its button and paid.
    void reveal(Button& button, ChestManager::Content& egg);
    void removed();
    // The arrows reaching an egg on another page turn the list there.
    void onFocus();

    std::shared_ptr<MovieClip> _clip;
    std::shared_ptr<Sprite> _list;
    std::vector<std::shared_ptr<Button>> _buttons;
    std::shared_ptr<Button> _videoBtn;
    std::weak_ptr<Button> _next;
    double _pageWidth = 0;
    ChestManager::Content _videoEgg;
    bool _waiting = false;
    bool _leaving = false;
};

}  // namespace tivela
