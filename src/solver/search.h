#pragma once
// The two searches of the solver, shared by the main program and the workers.
//
// Both give exactly the answer of a literal depth-first search over quarter
// turns: candidates in the order axis 1..3, layer -1..+1, direction -1 then
// +1; a candidate equal to the inverse of the previous turn is skipped; the
// goal is tested after every generated turn, never before the first; the
// first goal met in this order is the answer. They are fast because they
// prune, exactly, subtrees that provably hold no goal within the depth left.

#include "model/cubemodel.h"

#include <array>
#include <cstdint>
#include <functional>

namespace varnex {

// Result codes: 0 nothing found within the bound; 1..n the number of turns;
// SearchCancelled when the cancel probe said so.
constexpr int SearchCancelled = 99;

// SolutionPath: turn d of the answer in column d (1..11).
using SolutionPathTable = std::array<TurnTriple, MarkDepthMax + 1>;

// A restriction of the first turn, for the workers: none (the whole search),
// one axis and layer with both directions (flag -1, direction -1 tried
// first), or one candidate (flag 0 = direction -1, 1 = +1). A restricted
// search makes no skip test at depth 1.
struct FirstTurn {
    int axis = 0;   // 0: no restriction
    int layer = 0;
    int flag = -1;
    static FirstTurn any() { return {}; }
};

// Called when a search starts and then now and then (at least every 20 ms of
// search time); it may process window events. Returning true cancels: the search returns
// SearchCancelled right after its next generated turn.
using CancelProbe = std::function<bool()>;

// A row of the mark search's target table MarkTarget (attributes 0..5).
struct MarkRow {
    int16_t code = 0;   // 0: position code of the facelet's place at the start
    int16_t x = 0;      // 1..3: grid position
    int16_t y = 0;
    int16_t z = 0;
    int16_t dir = 0;    // 4: face direction
    int16_t colour = 0; // 5: home colour code
};
using MarkTable = std::array<MarkRow, FaceletCount + 1>;

enum class MarkMode { Move = 1, Exchange = 2 };

// The facelet search (Solve): a sequence of at most depthMax turns that
// carries `start` (the home state) to `target`. Columns 1..n of `path` hold
// the turns, first turn first.
int solve1(const FaceletTable &start, const FaceletTable &target, int depthMax, SolutionPathTable &path,
           FirstTurn first = FirstTurn::any(), const CancelProbe &cancel = {});

// The mark search (Move, Exchange): from the current state in `target`
// (rows 1..markCount are the marks in slot order), a sequence of at most
// depthMax turns that meets the goal of `mode`. Columns 1..n of `path` hold
// the turns to make, in order.
int MEsolve1(MarkMode mode, const MarkTable &target, int markCount, int depthMax, SolutionPathTable &path,
             FirstTurn first = FirstTurn::any(), const CancelProbe &cancel = {});

// Shortest answers: the same two searches with the bound raised one turn at
// a time, from the fewest turns the problem could need up to depthMax. The
// answer is the first of the usual order among those of the fewest turns;
// result codes, SolutionPath and the cancel probe as above, the node count
// of lastSearchStats() summed over the bounds.
int shortestSolve1(const FaceletTable &start, const FaceletTable &target, int depthMax, SolutionPathTable &path,
                   const CancelProbe &cancel = {});
int shortestMEsolve1(MarkMode mode, const MarkTable &target, int markCount, int depthMax, SolutionPathTable &path,
                     const CancelProbe &cancel = {});

// What the last search of this thread did, for benchmarks: generated turns
// (the states the plain search would also have generated and tested) and the
// size of the near-target table of the facelet search.
struct SearchStats {
    uint64_t nodes = 0;
    uint64_t tableEntries = 0;
};
const SearchStats &lastSearchStats();

// For tests: the mark search tries the bounds of pairs alone for this many
// generated turns before it starts again with the tables of three (0: the
// tables at once); reset restores the usual number.
void setMarkSearchFirstTry(uint64_t nodes);
void resetMarkSearchFirstTry();
// For tests: whether the mark search remembers the subtrees it has walked
// (on by default).
void setMarkSearchMemory(bool on);

// Position code of a place: (9(x+1) + 3(y+1) + (z+1))*6 + face, 1..162.
// direction -1: code from x, y, z, face; +1: x, y, z, face from code; any
// other direction is the internal error "PO_OP_convert".
void POCOconvert(int direction, int16_t &code, int16_t &x, int16_t &y, int16_t &z, int16_t &face);

} // namespace varnex
