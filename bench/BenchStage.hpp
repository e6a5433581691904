#pragma once

#include <memory>

#include "display/Stage.hpp"

namespace tivela::bench {

// A bare display root of 1280 x 720 at the game's scale for that screen, in
// place of the game's for the benchmark's length: the art read, the tweens
// ready, a new player's profile, no game or platform around it.
class BenchStage {
public:
    BenchStage();
    ~BenchStage();
    BenchStage(const BenchStage&) = delete;
    BenchStage& operator=(const BenchStage&) = delete;

    Stage& stage() { return *_stage; }

private:
    std::shared_ptr<Stage> _stage = std::make_shared<Stage>();
    std::shared_ptr<Stage> _before;
};

}  // namespace tivela::bench
