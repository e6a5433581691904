#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "base/Callback.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"

namespace tivela {

// A flip-book: a bitmap that shows one of a list of pre-rendered frames at a
// time, advanced once per tick by `updateAll`. Frames are shared, never
// redrawn; playing only swaps which one is shown. Sequences are made with
// make_shared (the master list holds them while they play).
class Sequence : public Bitmap {
public:
    using Frames = std::vector<std::shared_ptr<BitmapData>>;

    // Shows the first frame, invisible, not played until `start`. `plays` -1
    // (or 0) plays for ever; `seconds` > 0 fits one play into that time, else
    // one frame per base step. `onEnd` is called with the sequence when its
    // last play ends.
    explicit Sequence(Frames frames, int plays = -1, double seconds = -1, Callback onEnd = {});

    // One at (x, y), on the master list at once; invisible until the caller shows it.
    static std::shared_ptr<Sequence> launch(Frames frames, double x, double y, int plays = 1);
    // Empties the master list.
    static void init();
    // Once per tick, last to first: advances every playing sequence.
    static void updateAll();

    // From the first frame, all plays again, visible, on the master list.
    void start();
    // No frame shown, invisible; leaves the master list at the next update.
    void stop();
    // Stopped for good: the frames dropped, out of the display parent.
    void kill();

    const Frames& list() const { return _list; }
    // New frames from the first; the play time given at construction is fitted to them.
    void setList(Frames frames);

    bool dead() const { return _dead; }
    // The current frame position; the frame shown is its whole part.
    double index() const { return _index; }

private:
    // Frames advanced per base step to fit one play of `frames` into `seconds`.
    static double stepScale(std::size_t frames, double seconds);
    static std::vector<std::shared_ptr<Sequence>>& masterList();

    // One tick; false when the sequence leaves the master list.
    bool update();
    void show(std::size_t frame);
    void enlist();

    Frames _list;
    double _index = 0;
    int _loop;
    int _loopSave;
    double _scale = 1;
    double _time;
    Callback _onEnd;
    bool _dead = false;
    bool _listed = false;
};

}  // namespace tivela
