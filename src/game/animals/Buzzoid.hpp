#pragma once

#include <memory>

#include "game/animals/Animal.hpp"

namespace tivela {

// The buzzoid: it shows up a screen ahead at the hero's height, drifts
// towards him bobbing, and flees up and away once it is past 0.4 of the
// screen, faster than the run unless Benny surfs. Caught by the hero it
// bursts and pays a merkaba: green while Benny surfs, else red.
class Buzzoid final : public Animal {
public:
    static constexpr double BURST_WIDTH = 156, BURST_HEIGHT = 216;  // design units

    Buzzoid();
    ~Buzzoid() override;

    void collide(Object& other) override;

    const std::shared_ptr<Sequence>& burst() const { return _burst; }

protected:
    void initPosition() override;
    bool updateMove() override;

private:
    std::shared_ptr<Sequence> _burst;
};

}  // namespace tivela
