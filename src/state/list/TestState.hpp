#pragma once

#include <memory>

#include "display/DisplayObject.hpp"
#include "state/IState.hpp"

namespace tivela {

// The terrain's playground ("test"), never entered by the game itself: the
// camera follows a plain object that moves right at a steady pace along the
// lower border, the hero keeps up with it so the terrain is generated ahead
// and retired behind, and nothing else of a run happens.
class TestState final : public IState {
public:
    static constexpr double TARGET_START_X = 30;
    static constexpr double PACE = 10;  // design units per base step

    void init() override;
    void update() override;
    void close() override {}
    void activate(bool) override {}

    const std::shared_ptr<DisplayObject>& target() const { return _target; }

private:
    std::shared_ptr<DisplayObject> _target;
};

}  // namespace tivela
