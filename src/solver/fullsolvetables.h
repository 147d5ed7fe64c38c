#pragma once
// The move and pruning tables of the two-phase search, built once in the
// background.

#include "solver/coordinates.h"

#include <vector>

namespace varnex::twophase {

using namespace cubie;

// Phase 2 moves: the six y-axis quarter turns, the six half turns of the x
// and z axes, then the three half turns of the y axis. Each is a quarter
// frame move made once or twice.
constexpr int Phase2Moves = 15;
struct Phase2Move {
    int quarter;
    int times;
    int axis;
    int layer;
};
constexpr Phase2Move phase2Move(int i)
{
    if (i < 6)
        return {6 + i, 1, 1, i / 2 - 1};
    if (i < 12) {
        const int a = i < 9 ? 0 : 2, l = (i - 6) % 3 - 1;
        return {moveId(a, l, +1), 2, a, l};
    }
    return {moveId(1, i - 13, +1), 2, 1, i - 13};
}

constexpr int SliceFrames = 3;  // which axis the frame's y axis lies on
constexpr int YFrames = 8;      // frames that keep the y axis

struct Tables {
    std::vector<std::array<uint16_t, QuarterMoves>> twistMove, flipMove, sliceMove;
    std::array<std::array<uint8_t, QuarterMoves>, SliceFrames> axisMove{};
    std::array<uint8_t, 24> frameAxis{};      // axis of the y axis seen from the frame
    std::array<int8_t, 24> yFrame{};          // frame -> 0..7, -1 off the y axis
    std::array<uint8_t, YFrames> yFrameOf{};  // 0..7 -> frame
    std::vector<std::array<uint16_t, Phase2Moves>> cornerPermMove, edgePermMove;
    std::array<std::array<uint8_t, Phase2Moves>, Perm4Count> slicePermMove{};
    std::array<std::array<uint8_t, Phase2Moves>, YFrames> yFrameMove{};
    // distances in quarter turns
    std::vector<uint8_t> twistSlice, flipSlice;        // (coord * 495 + slice) * 3 + frame axis
    std::vector<uint8_t> twistFlip;                     // twist * 2048 + flip
    std::vector<uint8_t> cornerSlicePerm, edgeSlicePerm;  // (perm * 24 + slice perm) * 8 + y frame
};

// The bounds for answers of outer-face turns only, made with the frame home
// (it never moves): in quarter turns (a half turn costs 2) or in face turns
// (a half turn costs 1).
struct FaceTables {
    int halfCost = 2;
    std::vector<uint8_t> twistSlice, flipSlice;         // coord * 495 + slice
    std::vector<uint8_t> twistFlip;                      // twist * 2048 + flip
    std::vector<uint8_t> cornerSlicePerm, edgeSlicePerm;  // perm * 24 + slice perm
};

// Phase 2 moves of the outer faces: indices into the phase 2 move tables.
constexpr std::array<int, 10> FacePhase2Moves = {0, 1, 4, 5, 6, 8, 9, 11, 12, 14};

// The tables when they are built, else null.
const Tables *readyTables();
// Starts building unless started (at the lowest priority); the tables of
// the outer-face metrics follow.
void startTables();
// Builds in this thread if no one has started, else waits.
void waitTables();
// The outer-face tables for a half-turn cost of 2 or 1 when built, else null.
const FaceTables *readyFaceTables(int halfCost);

// The large phase 1 tables (phase1sym.h) are built after the others, in
// the same background thread, only when asked for (the program and the
// benchmarks ask; tests do not). Each metric's table when built, else null.
void setLargeTables(bool on);
struct SymPhase1;
enum class SymMetric;
const SymPhase1 *readySymPhase1(SymMetric metric);
// The large phase 2 tables (phase2sym.h), built after those of phase 1.
struct SymPhase2;
const SymPhase2 *readySymPhase2(SymMetric metric);
// Builds (or reads) the large tables not yet there in this thread, at its
// priority, whether or not they were asked for. For benchmarks.
void buildLargeTablesNow();

} // namespace varnex::twophase
