#pragma once

#include <optional>
#include <vector>

namespace tivela {

class Hero;

// A development tool: replays a recorded run of the hero (the `recorded`
// switch, off) and records a tutorial run's positions to post them to the
// position service (`recording`, off). Shipped, it does nothing.
class Recorded {
public:
    static constexpr int SEND_BELOW_METRES = 200;
    static constexpr const char* SEND_PATH = "/Tivela/sendPos.php";
    static constexpr const char* SEND_FIELD = "pos";

    // The recorded width, height and first-rock x, then the hero's x, y pairs, one a frame.
    static inline std::vector<int> DATA;
    // Recording and posting; off in the game.
    static inline bool recording = false;

    // The first rock's x, from the terrain.
    static void setRockPosX(double x);
    // At the start of a run, with the hero's x.
    static void init(double heroX, bool tutorial);
    // Every frame of the run, after the hero moved.
    static void trackPos(double x, double y);
    // Every frame of the run while replaying: the hero where the record has him,
    // until the record ends.
    static void setPos(Hero& hero);
    // When a run shorter than SEND_BELOW_METRES closes: the record is posted once and cleared.
    static void sendPos();

    static bool replaying() { return _index * 2 + 1 < DATA.size(); }

private:
    static inline double _rockX = 0;
    static inline double _scaleY = 1;
    static inline double _start = 0;
    static inline std::size_t _index = 0;
    static inline std::optional<std::vector<int>> _buffer;
};

}  // namespace tivela
