#pragma once

namespace tivela {

// What a cube is and pays: a plain cube 1 cube, a seed 1 seed and no cube,
// a green merkaba 10 cubes, a red one 20.
struct ECoinType {
    static constexpr int NORMAL = 0;
    static constexpr int SEED = 1;
    static constexpr int MERKABA0 = 2;
    static constexpr int MERKABA1 = 3;
};

}  // namespace tivela
