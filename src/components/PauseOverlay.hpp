#pragma once

#include <memory>
#include <string_view>

#include "base/Object.hpp"
#include "display/PointerEvent.hpp"
#include "display/Sprite.hpp"

namespace tivela {

// The pause screen until the real one is built: the run dimmed under one
// line of text. Like the real screen it freezes every sound and tells the
// bus "pause" when it opens; a tap on it, "P" or Escape resumes the sounds,
// closes it and tells the bus "unpause", which the run answers by going on.
class PauseOverlay : public Object {
public:
    static constexpr std::string_view NAME = "pauseOverlay";
    static constexpr double DIM_ALPHA = 0.7;
    static constexpr double TEXT_SIZE = 64;  // design units

    // Built once, off the screen.
    PauseOverlay();
    ~PauseOverlay() override;
    PauseOverlay(const PauseOverlay&) = delete;
    PauseOverlay& operator=(const PauseOverlay&) = delete;

    // Opens it on top of everything; nothing when it is open.
    void show();
    // Closes it and resumes; nothing when it is not open.
    void unPause();
    bool shown() const { return _screen->parent() != nullptr; }

private:
    void onKeyDown(PointerEvent* e);
    void close();

    std::shared_ptr<Sprite> _screen;
};

}  // namespace tivela
