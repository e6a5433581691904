#pragma once

#include <vector>

namespace tivela {

// Repeats of the sound, each `feedback` as loud as the one before and a
// little darker, alternating sides.
class Echo {
public:
    Echo(double delaySeconds, double feedback);
    // Adds the repeats into the interleaved stereo `samples`, `mix` of them.
    void apply(std::vector<float>& samples, double mix);

private:
    std::vector<float> _line[2];
    std::size_t _at = 0;
    float _feedback;
    float _tone[2] = {0, 0};
};

}  // namespace tivela
