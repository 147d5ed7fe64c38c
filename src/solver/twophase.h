#pragma once
// The two-phase search of Full Solve, in one of three metrics.
//
// Phase 1 brings every corner twist and edge flip to 0, the four edges of
// the y = 0 layer into that layer and (in the program's own metric) the
// frame's y axis onto the y axis; phase 2 finishes with y-axis quarter turns
// and half turns of the x and z axes only. Both phases are IDA* searches
// over pruning tables filled by breadth-first search in the metric.
//
// The program's own turns: the 12 face and the 6 pair quarter turns cost 1
// each, a half turn 2. The outer-face metrics start with the frame home (the
// whole-cube turns that bring it there are made before) and use the 12 face
// quarter turns only: a half turn costs 2 in quarter turns, 1 in face turns.

#include "solver/fullsolvetables.h"
#include "solver/phase1sym.h"
#include "solver/phase2sym.h"
#include "solver/search.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace varnex::twophase {

enum class Metric { Own, Quarter, Face };

constexpr int NoAnswer = 64;

struct SearchLimits {
    // After the first answer the search goes on looking for a shorter one
    // until this much time has passed since the start.
    int budgetMillis = 15;
    // While the best answer is still longer than `goodLength`, the search
    // goes on past the budget, up to `hardBudgetMillis` from the start.
    int goodLength = NoAnswer;
    int hardBudgetMillis = 0;
    const CancelProbe *probe = nullptr;          // asked at least every 10 ms
    const std::atomic<bool> *cancel = nullptr;   // looked at every 1024 nodes
    // The best length found by any of several searches of one position
    // (each on its own thread): every search looks only for shorter ones.
    std::atomic<int> *sharedBest = nullptr;
    // The moment the budget counts from (the command's start, shared by the
    // searches of one position); the search's own start when not set.
    std::chrono::steady_clock::time_point begin{};
};

struct SearchResult {
    bool cancelled = false;
    std::vector<uint8_t> moves;   // quarter frame moves, a half turn as two
    int length = 0;               // in the metric; NoAnswer when none was found
    int firstLength = 0;
    double firstMillis = 0;       // time to the first answer
    int answers = 0;
    uint64_t nodes = 0;
};

// Runs the search. The own metric needs `own`; the outer-face metrics need
// `face` (halfCost 2 for quarter turns, 1 for face turns) and a state whose
// frame is home.
// `sym` and `sym2`, when not null, are the large phase 1 and phase 2 tables
// of the metric.
SearchResult twoPhaseSearch(const Tables &own, const FaceTables *face, Metric metric, const FullCube &start,
                            const SearchLimits &limits, const SymPhase1 *sym = nullptr,
                            const SymPhase2 *sym2 = nullptr);

// Several searches (of one position seen in several ways) on this thread,
// taking turns one phase 1 depth at a time, so that each finds its short
// answers early; a result for each start.
std::vector<SearchResult> twoPhaseSearches(const Tables &own, const FaceTables *face, Metric metric,
                                           const std::vector<FullCube> &starts, const SearchLimits &limits,
                                           const SymPhase1 *sym = nullptr, const SymPhase2 *sym2 = nullptr);

} // namespace varnex::twophase
