#pragma once

#include <cstdint>

namespace tivela {

// The game's one random source: uniform in [0, 1), reproducible from a seed.
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
    virtual void seed(std::uint64_t seed) = 0;
};

}  // namespace tivela
