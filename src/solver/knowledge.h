#pragma once
// The knowledge base: remembered answers of the mark search, keyed by the
// mode and the pattern of marks the net view shows. Entries are only added.

#include "app/cubemodel.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace varnex {

inline constexpr char KnowledgeFileName[] = "$cube_knowledge.$$$";

// Position 0: mode (1 Move, 2 Exchange); 1..54: the mark shown by each net
// cell (1 slot-1 colour, 2 slot-2 colour, 3 further-mark colour, 0 none).
using KnowledgeKey = std::array<int16_t, FaceletCount + 1>;

class KnowledgeBase {
public:
    static constexpr int Capacity = 500;

    // The stored length (0 when the key is absent); on a hit the turns go to
    // path[1..n].
    int lookup(const KnowledgeKey &key, std::span<TurnTriple> path) const;
    // Appends an entry unless the key is present. False when the base is
    // full, the key is present or the length is outside 1..11.
    bool store(const KnowledgeKey &key, std::span<const TurnTriple> turns);

    QByteArray save() const;
    // Loads the entries before any damage; `problem` says what was wrong.
    struct LoadResult {
        int loaded = 0;
        QString problem;
    };
    LoadResult load(const QByteArray &data);

    int16_t KnowledgeCount = 0;
    std::array<KnowledgeKey, Capacity + 1> KnowledgeKeys{};                  // entry 1..count
    std::array<int16_t, Capacity + 1> KnowledgeLength{};                     // KnowledgeMoves(0, 0, e)
    std::array<std::array<TurnTriple, MarkDepthMax + 1>, Capacity + 1> KnowledgeMoves{}; // (turn 1..n, e)
};

} // namespace varnex
