#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/MovieClip.hpp"

namespace tivela {

struct ArtNode;

// A jointed figure's keyed animation, read from the JSON next to its art
// file: the joints (named parts of the art, back to front) and the sequences,
// each a list of frames that pose every joint. Fields a frame leaves out hold
// from the frame before; the first frame starts from the joint's placement in
// the art, on its frame 1, visible. Format: docs/art-format.md.
struct Timeline {
    struct Key {
        MovieClip::Pose pose;
        int frame = 1;  // the joint's own frame
        bool visible = true;
    };
    struct Sequence {
        std::string name;
        std::vector<std::vector<Key>> frames;  // [frame][joint], in the order of `joints`
    };

    std::vector<std::string> joints;
    std::vector<Sequence> sequences;

    // Throws std::runtime_error saying what is wrong (bad JSON, a joint the
    // art has no part for, a frame the joint does not have, a bad field).
    static Timeline parse(std::string_view json, const ArtNode& art);
};

}  // namespace tivela
