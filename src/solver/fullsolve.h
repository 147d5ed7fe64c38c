#pragma once
// Full Solve: a way home from any position the turns can produce, by a
// two-phase search on the cubie level.
//
// The search works in the frame of the six centres. A middle-layer quarter
// turn, seen from the centres, turns both outer layers of its axis the other
// way and carries the frame along; so the 20 corner and edge cubies see 12
// face quarter turns and 6 "pair" quarter turns (both outer layers of one
// axis), each costing one turn, and the frame is one of the 24 orientations
// of the whole cube. The goal is every cubie home and the frame home.
//
// Phase 1 brings every corner twist and edge flip to 0, the four edges of
// the y = 0 layer into that layer and the frame's y axis onto the y axis;
// phase 2 finishes with y-axis quarter turns and half turns of the x and z
// axes only. Both phases are IDA* searches over pruning tables filled by
// breadth-first search in quarter turns.

#include "model/cubemodel.h"
#include "solver/cubie.h"
#include "solver/search.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace varnex {

// The answer when no sequence of turns can produce the model.
constexpr int FullSolveImpossible = -1;

// How Full Solve counts the length of an answer.
enum class SolveMetric {
    Turns,          // the program's turns: any quarter turn 1 (middle layers too), a half turn 2
    QuarterTurns,   // outer faces only, a half turn 2
    FaceTurns,      // outer faces only, any turn of one face 1
};
// In the outer-face metrics the answer starts with whole-cube turns (each
// made of three program turns, one per layer, counted 0) that bring the
// centres home; the rest turns outer faces only.

// The home state: every slot holds its own cubie untwisted, frame home.
FullCube homeFullCube();

// Reads the places of the 54 coloured polygons of POLY0 (colours and marks
// do not matter). False when no sequence of turns can produce them: a cubie
// twice or missing, a twisted corner or flipped edge, an odd permutation,
// centres that are not a whole-cube orientation, or a facelet off its cubie.
bool fullCubeFromModel(const PolygonTable &POLY0, FullCube &out);

// Sets attributes 8..11 of all 162 polygons of POLY0 to the state (centres
// and the hidden core turned with the frame). For tests and benchmarks.
void fullCubeToModel(const FullCube &state, PolygonTable &POLY0);
// The whole-cube turns (three program turns each) that bring the frame of
// `state` home, fewest first.
std::vector<TurnTriple> frameHomeTurns(const FullCube &state);

// True when every twist, flip and parity condition of a reachable state holds.
bool fullCubeSolvable(const FullCube &state);

// A uniformly random reachable state from 64-bit seeded draws.
FullCube randomFullCube(uint64_t &seed);

// Applies one of the program's turns to a state.
FullCube applyTurn(const FullCube &state, const TurnTriple &turn);

// Starts building the search tables in a background thread unless they are
// being built or ready (those of the program's own turns first, then those
// of the outer-face metrics). Cheap to call again.
void startFullSolveTables();
// The large tables (a stronger phase 1 bound per metric, about 70 MB for
// each outer-face metric and 210 MB for the program's turns, built in about
// a minute each unless read from the table folder; then a phase 2 bound of
// 56 MB per metric, some seconds each) follow the others when
// this was switched on before the build started. Full Solve uses them once
// they are ready and never waits for them. Off by default.
void setFullSolveLargeTables(bool on);
bool fullSolveLargeTablesReady(SolveMetric metric);
// Builds or reads the large tables in this thread (benchmarks).
void buildFullSolveLargeTables();
// True when the tables of the program's own turns exist.
bool fullSolveTablesReady();
// True when the tables a metric needs exist.
bool fullSolveTablesReady(SolveMetric metric);
// Builds the tables in this thread if no one has started them, else waits.
void waitFullSolveTables();
// The tables are read from and written to the folder of tablecache.h when
// one is set (the program sets the user's cache folder before it starts
// them; tests set none or their own). Removes the table files there; false
// when one could not be removed.
bool clearFullSolveTableFiles();

struct FullSolveOptions {
    // After the first answer the search goes on looking for a shorter one
    // until this much time has passed since the start.
    int budgetMillis = 15;
    SolveMetric metric = SolveMetric::Turns;
    // Set from any thread to stop the search (also while it waits for the
    // tables): the answer is then SearchCancelled.
    const std::atomic<bool> *cancel = nullptr;
    // Searches of the position, all sharing the best length: seen from each
    // of the three axes, then the same for the inverse position (1..6). They
    // run on one thread per core, each thread taking its share in turns.
    int searches = 6;
    // A position whose best answer is still longer than `goodLength` when
    // the budget is spent gets more time, up to this much from the start:
    // about a quarter of random positions, whose answers then mostly lose a
    // turn or two for some tens of milliseconds. 0 for no more time.
    int hardBudgetMillis = 60;
    // 0 for the metric's own (fullSolveGoodLength).
    int goodLength = 0;
};

// The answer length past which Full Solve takes more time: 25 turns, 26
// quarter turns, 19 face turns (about the mean answer of a random position
// in each metric at the usual budget).
int fullSolveGoodLength(SolveMetric metric);

// Statistics of a full solve, for benchmarks and progress lines.
struct FullSolveStats {
    int firstLength = 0;       // length of the first answer found, in the metric
    double firstMillis = 0;    // time from the start of the search to it
    double waitMillis = 0;     // time spent waiting for the tables
    uint64_t nodes = 0;        // generated moves of both phases
    int answers = 0;           // answers found, each shorter than the one before
};
const FullSolveStats &lastFullSolveStats();

struct FullSolveResult {
    // The number of turns, FullSolveImpossible or SearchCancelled.
    int status = 0;
    // The program's turns that bring the state home, first turn first.
    std::vector<TurnTriple> turns;
    // How many of the first turns turn the whole cube (a multiple of three).
    int rotationTurns = 0;
    // The length in the metric asked for.
    int length = 0;
    SolveMetric metric = SolveMetric::Turns;
    FullSolveStats stats;
};

// The length of an answer in a metric, its first `rotationTurns` turns
// counted 0: the number of turns; the quarter turns of outer faces; the runs
// of turns of one layer. In the outer-face metrics a middle-layer turn counts
// as the two outer layers it amounts to (an upper bound on the fewest outer
// turns for answers of the program's own turns).
int answerLength(const std::vector<TurnTriple> &turns, int rotationTurns, SolveMetric metric);

// The search on a state. Impossible for a state no turns can reach.
FullSolveResult fullSolveCube(const FullCube &state, const FullSolveOptions &options = {},
                              const CancelProbe &cancel = {});
// The same from the model: impossible when no sequence of turns can produce it.
FullSolveResult fullSolveModel(const PolygonTable &POLY0, const FullSolveOptions &options = {},
                               const CancelProbe &cancel = {});

// The search on a state: fills `turns` with the program's turns that carry
// the state home, first turn first, and returns their number; SearchCancelled
// when the probe said so. The probe is called at the start and at least
// every 10 ms, also while waiting for the tables. FullSolveImpossible for a
// state no turns can reach.
int fullSolveState(const FullCube &state, std::vector<TurnTriple> &turns, const CancelProbe &cancel = {},
                   const FullSolveOptions &options = {});

// The same from the model: FullSolveImpossible when no sequence of turns can
// produce it.
int fullSolve(const PolygonTable &POLY0, std::vector<TurnTriple> &turns, const CancelProbe &cancel = {},
              const FullSolveOptions &options = {});

} // namespace varnex
