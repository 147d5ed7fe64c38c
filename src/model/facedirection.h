#pragma once
// The model's six face directions (a polygon's `dir`, 1..6 = +z, +x, -z, -x,
// +y, -y) as unit vectors over the model's axes, and back.

#include <array>

namespace varnex {

inline std::array<int, 3> dirVector(int d)
{
    static constexpr std::array<int, 3> vectors[7] = {{0, 0, 0}, {0, 0, 1},  {1, 0, 0}, {0, 0, -1},
                                                      {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    return d >= 1 && d <= 6 ? vectors[d] : vectors[0];
}

// The face direction of a unit vector; 0 for any other vector.
inline int dirNumber(const std::array<int, 3> &v)
{
    for (int d = 1; d <= 6; ++d)
        if (dirVector(d) == v)
            return d;
    return 0;
}

} // namespace varnex
