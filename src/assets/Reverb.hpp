#pragma once

#include <vector>

namespace tivela {

// A small room: four damped feedback combs and two all-passes a side, the
// right side's delays a little longer for width. `size` (0 to 1) sets how
// long the room rings, `damp` (0 to 1) how soon its highs fade.
class Reverb {
public:
    Reverb(double size, double damp);
    // Adds the room's answer to the interleaved stereo `samples`, `mix` of it.
    void apply(std::vector<float>& samples, double mix);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    float side(int channel, float in);

    float _feedback;
    float _damp;
    std::vector<Comb> _combs[2];
    std::vector<AllPass> _allPasses[2];
};

}  // namespace tivela
