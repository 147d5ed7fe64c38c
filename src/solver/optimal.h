#pragma once
// OptimalSolve: the proven-shortest way home in the outer-face metrics.
//
// The centres are first brought home by whole-cube turns (counted 0); the
// rest is an IDA* search over the 18 outer-face turns (face turns: any turn
// of one face costs 1; quarter turns: a half turn costs 2). The bound of a
// node is the largest of
//   - the exact phase 1 distances of Full Solve (twist x flip, twist x slice,
//     flip x slice, and the large symmetry-reduced table when it is ready),
//     seen from each of the three axes, and
//   - the corner table: the exact distance of the eight corners (88 179 840
//     entries, 4 bits each, about 44 MB per metric) when it was built, and
//   - one more than the smallest of the three views' phase 1 distances when
//     all three are above 0 (the last turn of any answer is a turn of some
//     view's phase 2 group, which that view's distance cannot see).
// The search starts from Full Solve's answer as the best known, so that a
// cancelled search still has an answer; when Full Solve is slow to a first
// answer (the superflip) it goes on looking beside the search, which
// starts without it.
//
// The program's own metric (middle-layer turns) is not offered: with the
// frame free its state space is 24 times larger and the bounds above do not
// hold for it.

#include "model/cubemodel.h"
#include "solver/cubie.h"
#include "solver/fullsolve.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace varnex {

struct OptimalProgress {
    int bound = 0;          // every answer shorter than this has been ruled out
    int bestLength = 0;     // the best answer known so far, in the metric
    uint64_t nodes = 0;     // nodes generated so far
    double seconds = 0;     // CPU-independent wall time since the start
};

struct OptimalOptions {
    // QuarterTurns or FaceTurns; Turns is answered as FaceTurns.
    SolveMetric metric = SolveMetric::FaceTurns;
    // Set from any thread to stop: the result then holds the best answer
    // found so far, not proven.
    const std::atomic<bool> *cancel = nullptr;
    // Called on the search thread at each new bound and about every 100 ms.
    std::function<void(const OptimalProgress &)> progress;
    // Start from Full Solve's answer with this budget (0: no seed; the
    // search then runs until it has the answer or is cancelled). Full Solve
    // is waited for up to max(200 ms, 10 budgets), then keeps looking on a
    // thread of its own until it has an answer or the search ends.
    int seedBudgetMillis = 15;
    // Use the corner table when it has been built (buildOptimalCornerTable).
    bool useCornerTable = true;
    // Threads searching at once (the first turns are shared out).
    int threads = 2;
};

struct OptimalResult {
    // The number of program turns, FullSolveImpossible, or SearchCancelled
    // when cancelled before any answer was known.
    int status = 0;
    std::vector<TurnTriple> turns;  // program turns, first turn first
    int rotationTurns = 0;          // whole-cube turns at the start (counted 0)
    int length = 0;                 // in the metric
    SolveMetric metric = SolveMetric::FaceTurns;
    bool proven = false;            // no shorter answer exists
    bool cancelled = false;
    int bound = 0;                  // every answer shorter than this was ruled out
    uint64_t nodes = 0;
    double millis = 0;
};

// Builds (or reads from the table folder, and writes there after building)
// the corner table of a metric in this thread. False, building nothing,
// when the machine has too little memory available for it.
bool buildOptimalCornerTable(SolveMetric metric);
bool optimalCornerTableReady(SolveMetric metric);
// The memory the system can still give (MemAvailable), UINT64_MAX when unknown.
uint64_t availableMemoryBytes();
// Bytes a metric's corner table takes in memory.
size_t optimalCornerTableBytes();
// The memory that must be available before a corner table is built or read
// (the table, the file being read or written, and a margin).
uint64_t optimalCornerTableNeededBytes();

// The corner tables are built in the background, at the lowest priority,
// only when this is on (the program switches it on; tests leave it off,
// benchmarks build them with buildOptimalCornerTable). Off by default.
void setOptimalCornerTablesAllowed(bool on);
enum class CornerTableStart {
    Ready,              // built: the search uses it
    Building,           // being built or read in the background
    NotAllowed,         // background builds are off
    TooLittleMemory,    // refused: availableMemoryBytes() < optimalCornerTableNeededBytes()
};
// Starts building (or reading) a metric's corner table in a background
// thread unless it is ready, being built, not allowed or refused for lack
// of memory; says which. Never waits.
CornerTableStart startOptimalCornerTable(SolveMetric metric);
// Test hook: availableMemoryBytes() answers this instead of the system's
// figure while it is not 0.
void setAvailableMemoryForTests(uint64_t bytes);

// The search on a state; waits for Full Solve's tables of the metric.
OptimalResult optimalSolveCube(const FullCube &state, const OptimalOptions &options = {});
// The same from the model: FullSolveImpossible when no turns can produce it.
OptimalResult optimalSolveModel(const PolygonTable &POLY0, const OptimalOptions &options = {});

} // namespace varnex
