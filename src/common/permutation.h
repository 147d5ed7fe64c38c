#pragma once
// The parity of a permutation given as the images of 0..N-1.

#include <array>
#include <cstddef>

namespace varnex {

// 0 for an even permutation, 1 for an odd one.
template <class T, std::size_t N>
int parity(const std::array<T, N> &p)
{
    int s = 0;
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (p[i] > p[j])
                ++s;
    return s & 1;
}

} // namespace varnex
