#pragma once

#include "state/IState.hpp"

namespace tivela {

// Stands in for a game state whose screen is not built yet: entering,
// ticking and leaving it do nothing.
class PlaceholderState final : public IState {
public:
    void init() override {}
    void update() override {}
    void close() override {}
    void activate(bool) override {}
};

}  // namespace tivela
