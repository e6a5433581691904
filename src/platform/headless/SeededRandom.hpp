#pragma once

#include <cstdint>

#include "platform/Random.hpp"

namespace tivela {

// xoshiro256** seeded through splitmix64: the same seed gives the same numbers
// on every compiler and machine (the standard distributions do not promise it).
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed = 1) { this->seed(seed); }
    double next() override;
    void seed(std::uint64_t seed) override;

private:
    std::uint64_t _s[4]{};
};

}  // namespace tivela
