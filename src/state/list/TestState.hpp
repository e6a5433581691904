#pragma once

#include <memory>
#include <optional>

#include "display/DisplayObject.hpp"
#include "state/IState.hpp"

namespace tivela {

// The terrain's playground ("test"), never entered by the game itself: the
// camera follows a plain object that moves right at a steady pace, the hero
// keeps up with it so the terrain is generated ahead and retired behind.
// Along the lower border nothing else of a run happens; held at a height in
// the sky, the sky items, the clouds and the animals run as in a run, and the
// hero is steered to each flying cloud so that the chain opens the sky temple.
class TestState final : public IState {
public:
    static constexpr double TARGET_START_X = 30;
    static constexpr double PACE = 10;  // design units per base step

    // Where the playground is held, design units (negative is up); none: the lower border.
    static inline std::optional<double> height;

    void init() override;
    void update() override;
    void close() override;
    void activate(bool) override {}

    const std::shared_ptr<DisplayObject>& target() const { return _target; }

private:
    double heroY() const;

    std::shared_ptr<DisplayObject> _target;
};

}  // namespace tivela
