/*
 * A plain pair of coordinates, (0, 0) by default, compared exactly.
 */
#pragma once

namespace tivela {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

}  // namespace tivela
