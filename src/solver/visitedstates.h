#pragma once
// States whose subtrees a depth-first search has already walked without
// meeting a goal, for the mark search.
//
// A state is a short run of bytes (the places of the rows the goal looks
// at); it is kept whole, so two states are the same only when every byte is.
// With it goes what was proven: no sequence of 1..`left` turns from the
// state, without a turn followed by its inverse and not starting with the
// turn `excluded` (-1: none), reaches a goal. The table grows by doubling
// up to 2^20 states or 32 MB; there, a state whose neighbourhood is
// full takes the place of the neighbour that proves the fewest turns, if it
// proves more. Forgetting a state only costs search time.

#include <cstdint>
#include <cstring>
#include <vector>

namespace varnex {

class VisitedStates {
public:
    struct Proof {
        int left = -1;   // -1: nothing known
        int excluded = -1;
    };

    explicit VisitedStates(int width) : m_width(size_t(width))
    {
        while (m_maxSlots > FirstSlots && m_maxSlots * (sizeof(Slot) + m_width) > MaxBytes)
            m_maxSlots /= 2;
    }

    Proof find(const uint8_t *state) const
    {
        if (m_slots.empty())
            return {};
        const uint64_t h = hashOf(state);
        for (size_t i = h & m_mask, probe = 0; probe < MaxProbe; i = (i + 1) & m_mask, ++probe) {
            const Slot &s = m_slots[i];
            if (s.left < 0)
                return {};
            if (s.hash == h && std::memcmp(&m_bytes[i * m_width], state, m_width) == 0)
                return {s.left, s.excluded};
        }
        return {};
    }

    void store(const uint8_t *state, int left, int excluded)
    {
        if (m_slots.empty() || (m_count * 2 >= m_slots.size() && m_slots.size() < m_maxSlots))
            grow();
        const uint64_t h = hashOf(state);
        size_t weakest = SIZE_MAX;
        for (size_t i = h & m_mask, probe = 0; probe < MaxProbe; i = (i + 1) & m_mask, ++probe) {
            Slot &s = m_slots[i];
            if (s.left < 0) {
                put(i, h, state, left, excluded);
                ++m_count;
                return;
            }
            if (s.hash == h && std::memcmp(&m_bytes[i * m_width], state, m_width) == 0) {
                if (left > s.left || (left == s.left && excluded < 0))
                    put(i, h, state, left, excluded);
                return;
            }
            if (weakest == SIZE_MAX || s.left < m_slots[weakest].left)
                weakest = i;
        }
        // A crowded neighbourhood: a larger table, or at full size the
        // weakest neighbour gives way to a stronger proof.
        if (m_slots.size() < m_maxSlots) {
            grow();
            store(state, left, excluded);
        } else if (m_slots[weakest].left < left) {
            put(weakest, h, state, left, excluded);
        }
    }

    size_t size() const { return m_count; }

private:
    struct Slot {
        uint64_t hash = 0;
        int8_t left = -1;
        int8_t excluded = -1;
    };
    static constexpr size_t FirstSlots = size_t(1) << 12;
    static constexpr size_t MaxSlots = size_t(1) << 20;
    static constexpr size_t MaxBytes = size_t(32) << 20;
    static constexpr size_t MaxProbe = 16;

    uint64_t hashOf(const uint8_t *state) const
    {
        // Eight bytes at a time, then the tail.
        uint64_t h = 0xcbf29ce484222325ULL;
        size_t k = 0;
        for (; k + 8 <= m_width; k += 8) {
            uint64_t word = 0;
            for (size_t b = 0; b < 8; ++b)
                word |= uint64_t(state[k + b]) << (8 * b);
            h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
            h ^= h >> 32;
        }
        for (; k < m_width; ++k)
            h = (h ^ state[k]) * 0x100000001b3ULL;
        // splitmix64's finaliser spreads every byte over the low bits.
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
        return h ^ (h >> 31);
    }

    void put(size_t i, uint64_t h, const uint8_t *state, int left, int excluded)
    {
        m_slots[i] = {h, int8_t(left), int8_t(excluded)};
        std::memcpy(&m_bytes[i * m_width], state, m_width);
    }

    void grow()
    {
        std::vector<Slot> oldSlots = std::move(m_slots);
        std::vector<uint8_t> oldBytes = std::move(m_bytes);
        const size_t size = oldSlots.empty() ? FirstSlots : oldSlots.size() * 2;
        m_slots.assign(size, Slot{});
        m_bytes.assign(size * m_width, 0);
        m_mask = size - 1;
        m_count = 0;
        for (size_t i = 0; i < oldSlots.size(); ++i)
            if (oldSlots[i].left >= 0)
                store(&oldBytes[i * m_width], oldSlots[i].left, oldSlots[i].excluded);
    }

    size_t m_width;
    size_t m_maxSlots = MaxSlots;
    size_t m_mask = 0;
    size_t m_count = 0;
    std::vector<Slot> m_slots;
    std::vector<uint8_t> m_bytes;
};

} // namespace varnex
