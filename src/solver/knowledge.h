#pragma once
// The knowledge base: remembered answers of the mark search, keyed by the
// mode and the pattern of marks the net view shows. Entries are only added.

#include "model/cubemodel.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace varnex {

inline constexpr char KnowledgeFileName[] = "$cube_knowledge.$$$";
// Appended to the name of a damaged knowledge file for the copy of its bytes.
inline constexpr char DamagedSuffix[] = ".damaged";
// Appended to the name of a knowledge file that cannot be read, for the file
// that takes what the program knows at Quit instead of it.
inline constexpr char BesideSuffix[] = ".new";

// Position 0: mode (1 Move, 2 Exchange); 1..54: the mark shown by each net
// cell (1 slot-1 colour, 2 slot-2 colour, 3 further-mark colour, 0 none).
using KnowledgeKey = std::array<int16_t, FaceletCount + 1>;

// The key value of a net cell filled with `fill`: palette colour 1 gives 1,
// 11 gives 2, 4 gives 3, anything else 0.
int16_t knowledgeCellValue(QRgb fill);

class KnowledgeBase {
public:
    static constexpr int Capacity = 500;

    // The stored length (0 when the key is absent); on a hit the turns go to
    // path[1..n]. `path` must have room for columns 0..MarkDepthMax.
    int lookup(const KnowledgeKey &key, std::span<TurnTriple> path) const;
    // Appends an entry whose turns are `turns` (turn 1 first) unless the key
    // is present. False when the base is full, the key is present or the
    // length is outside 1..11; the base is unchanged then.
    bool store(const KnowledgeKey &key, std::span<const TurnTriple> turns);
    // The first entry with this key, 0 when none.
    int find(const KnowledgeKey &key) const;

    QByteArray save() const;
    // Replaces the base by the entries of a saved file. Loads the entries
    // before any damage; `problem` says what was wrong (empty when nothing).
    // A count that does not match the entries, and data after the last
    // entry, are damage too.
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
