#pragma once

#include <string_view>

namespace tivela {

// The offer wall behind the `offerWall` switch: the player earns points on
// the wall, and every point total above what was already credited pays the
// difference in cubes in the menu. The credited total is saved with the
// profile (in `ads`), so a new start never pays the same points again.
class OfferWall {
public:
    static constexpr long long MAX_POINTS = 1'000'000'000;

    // Connects when the switch is on.
    OfferWall();
    ~OfferWall();
    OfferWall(const OfferWall&) = delete;
    OfferWall& operator=(const OfferWall&) = delete;

    void connect();
    bool connected() const { return _connected; }
    void showOffers();
    // The point total the network last reported.
    long long gain() const { return _gain; }

    // The total already credited as cubes.
    static inline long long gainSave = 0;

private:
    void onNetwork(std::string_view event, long long value);
    void onStateChanged(std::string_view state);
    void credit();
    void earnedClosed();

    bool _connected = false;
    long long _gain = 0;
};

}  // namespace tivela
