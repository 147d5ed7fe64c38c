/*
 * Runs Full Solve from a state to a list of model turns. A solve rejects impossible states, waits
 * for the tables its metric needs, and brings the frame home first when whole-cube rotations are
 * free. It then searches up to six views of the position on several threads that share the best
 * length, while the calling thread alone asks the cancel probe. The shortest result is translated
 * from frame moves to model turns, undone from its view, and measured in the chosen metric. The
 * remaining functions create, turn and measure states or pass table requests on.
 */
#include "solver/fullsolve.h"

#include "solver/fullsolvetables.h"
#include "solver/phase1sym.h"
#include "solver/phase2sym.h"
#include "solver/tablecache.h"
#include "solver/twophase.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace varnex {

using namespace cubie;
using namespace twophase;

namespace {

using Clock = std::chrono::steady_clock;

// Each calling thread has its own figures; the search threads never write here, as the results are
// summed after they are joined.
thread_local FullSolveStats lastStats;

uint64_t nextRandom(uint64_t &seed)
{
    // A SplitMix64 step: the seed advances in the caller's variable, so equal starting seeds
    // repeat the same sequence, and 0 is a usable seed.
    uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

FullCube homeFullCube()
{
    FullCube f;
    f.cube = homeCube();
    f.frame = 0;
    return f;
}

bool fullCubeSolvable(const FullCube &state)
{
    return state.frame >= 0 && state.frame < 24 && cubeSolvable(state.cube);
}

FullCube randomFullCube(uint64_t &seed)
{
    FullCube f = homeFullCube();
    CubieCube &c = f.cube;
    // A Fisher-Yates shuffle: each place swaps with one at or below it.
    for (int i = 7; i > 0; --i)
        std::swap(c.cp[i], c.cp[nextRandom(seed) % (i + 1)]);
    for (int i = 11; i > 0; --i)
        std::swap(c.ep[i], c.ep[nextRandom(seed) % (i + 1)]);
    // One exchange of two edges flips the edge parity, and the orientation setters below complete
    // the last cubie, so the result is solvable by construction.
    if (parity(c.cp) != parity(c.ep))
        std::swap(c.ep[0], c.ep[1]);
    setTwist(c, int(nextRandom(seed) % TwistCount));
    setFlip(c, int(nextRandom(seed) % FlipCount));
    f.frame = int(nextRandom(seed) % 24);
    return f;
}

// The reverse of worldTurn: row a of the frame matrix tells which frame axis lies along the model
// axis and with what sign. The direction must be -1 or +1, since moveId looks only at its sign. A
// middle layer stays layer 0 and becomes a pair move that also changes the frame.
FullCube applyTurn(const FullCube &state, const TurnTriple &turn)
{
    const Basic &b = basic();
    const Rot &q = b.frames[state.frame];
    const int a = turn.axis - 1;
    for (int fa = 0; fa < 3; ++fa) {
        const int sigma = q.m[a][fa];
        if (sigma == 0)
            continue;
        const int m = moveId(fa, sigma * turn.layer, sigma * turn.direction);
        FullCube out;
        out.cube = multiply(state.cube, b.gen[m]);
        out.frame = b.frameMove[state.frame][m];
        return out;
    }
    return state;
}

void startFullSolveTables()
{
    startTables();
}

void setFullSolveLargeTables(bool on)
{
    setLargeTables(on);
}

void buildFullSolveLargeTables()
{
    buildLargeTablesNow();
}

bool fullSolveLargeTablesReady(SolveMetric metric)
{
    // A non-null pointer means that the table for this metric can be used. A solve does not wait
    // for it and passes on whatever is there when the search begins.
    return readySymPhase1(metric == SolveMetric::QuarterTurns ? SymMetric::Quarter
                          : metric == SolveMetric::FaceTurns  ? SymMetric::Face
                                                               : SymMetric::Own)
        != nullptr;
}

bool fullSolveTablesReady()
{
    return readyTables() != nullptr;
}

bool fullSolveTablesReady(SolveMetric metric)
{
    // These selectors must match the ones fullSolveCube uses when it fetches the tables. It also
    // dereferences the common tables in every metric, so it depends on those being ready whenever
    // face tables are.
    switch (metric) {
    case SolveMetric::QuarterTurns:
        return readyFaceTables(2) != nullptr;
    case SolveMetric::FaceTurns:
        return readyFaceTables(1) != nullptr;
    case SolveMetric::Turns:
        break;
    }
    return readyTables() != nullptr;
}

void waitFullSolveTables()
{
    waitTables();
}

bool clearFullSolveTableFiles()
{
    return removeTableFiles();
}

const FullSolveStats &lastFullSolveStats()
{
    return lastStats;
}

int fullSolveGoodLength(SolveMetric metric)
{
    // Used as the search's good length when the options give none above 0.
    switch (metric) {
    case SolveMetric::QuarterTurns:
        return 26;
    case SolveMetric::FaceTurns:
        return 19;
    case SolveMetric::Turns:
        break;
    }
    return 25;
}

// The leading rotationTurns entries are not counted, and the clamp tolerates a count outside the
// list. Two equal outer quarter turns in a row measure 2 in Turns, 2 in QuarterTurns and 1 in
// FaceTurns; two equal middle turns measure 2, 4 and 2.
int answerLength(const std::vector<TurnTriple> &turns, int rotationTurns, SolveMetric metric)
{
    const int n = int(turns.size());
    const int from = std::clamp(rotationTurns, 0, n);
    int length = 0;
    for (int i = from; i < n; ++i) {
        const TurnTriple &t = turns[size_t(i)];
        // A middle-layer turn amounts to its two outer layers turned the
        // other way (and the whole cube turned, counted 0).
        const int faces = t.layer == 0 ? 2 : 1;
        switch (metric) {
        case SolveMetric::Turns:
            ++length;
            break;
        case SolveMetric::QuarterTurns:
            length += faces;
            break;
        case SolveMetric::FaceTurns:
            // Only the first turn of a run on the same layer counts. The test on from comes first,
            // so a run never reaches back into the rotation turns, nor the index below 0.
            if (i == from || t.axis != turns[size_t(i - 1)].axis || t.layer != turns[size_t(i - 1)].layer)
                length += faces;
            break;
        }
    }
    return length;
}

// A breadth-first search over whole-cube quarter turns, so the fewest rotations are found. Any
// orientation is at most three such turns from home, which the depth limit covers; each rotation
// adds three model turns, hence at most nine. A frame already at home gives an empty list.
std::vector<TurnTriple> frameHomeTurns(const FullCube &state)
{
    struct Entry {
        FullCube cube;
        std::vector<TurnTriple> turns;
    };
    std::vector<Entry> level{{state, {}}};
    for (int depth = 0; depth <= 4; ++depth) {
        std::vector<Entry> next;
        for (const Entry &e : level) {
            if (e.cube.frame == 0)
                return e.turns;
            for (int axis = 1; axis <= 3; ++axis)
                for (int dir = -1; dir <= 1; dir += 2) {
                    Entry n = e;
                    // Turning all three layers the same way leaves corners and edges unchanged
                    // relative to the centres: the middle layer's pair move cancels the two outer
                    // turns and only the frame advances.
                    for (int layer = -1; layer <= 1; ++layer) {
                        const TurnTriple t{int16_t(axis), int16_t(layer), int16_t(dir)};
                        n.cube = applyTurn(n.cube, t);
                        n.turns.push_back(t);
                    }
                    next.push_back(std::move(n));
                }
        }
        level = std::move(next);
    }
    return {};
}

namespace {

twophase::Metric searchMetric(SolveMetric metric)
{
    switch (metric) {
    case SolveMetric::QuarterTurns:
        return twophase::Metric::Quarter;
    case SolveMetric::FaceTurns:
        return twophase::Metric::Face;
    case SolveMetric::Turns:
        break;
    }
    return twophase::Metric::Own;
}

} // namespace

FullSolveResult fullSolveCube(const FullCube &state, const FullSolveOptions &options, const CancelProbe &cancel)
{
    FullSolveResult result;
    result.metric = options.metric;
    // Cleared before the first return, so an early exit does not leave the figures of an earlier
    // solve.
    lastStats = {};
    // No search could end on a state outside the group the turns generate.
    if (!fullCubeSolvable(state)) {
        result.status = FullSolveImpossible;
        return result;
    }
    auto cancelled = [&] {
        // Either source may cancel: the atomic flag, which another thread can set, or the probe,
        // which runs in the calling thread.
        return (options.cancel && options.cancel->load(std::memory_order_relaxed)) || (cancel && cancel());
    };
    // Asked before the tables are started, so a solve cancelled beforehand sets no work going.
    if (cancelled()) {
        result.status = SearchCancelled;
        return result;
    }
    const auto t0 = Clock::now();
    if (!fullSolveTablesReady(options.metric)) {
        startFullSolveTables();
        auto lastProbe = Clock::now();
        while (!fullSolveTablesReady(options.metric)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // The loop wakes every 2 ms and looks at the flag each time, but calls the probe at
            // most every 10 ms. cancelled() then decides for both.
            if ((options.cancel && options.cancel->load(std::memory_order_relaxed))
                || (cancel && Clock::now() - lastProbe >= std::chrono::milliseconds(10))) {
                lastProbe = Clock::now();
                if (cancelled()) {
                    result.status = SearchCancelled;
                    return result;
                }
            }
        }
    }
    const double waited = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const twophase::Metric metric = searchMetric(options.metric);
    FullCube start = state;
    // In the quarter and face metrics a whole-cube rotation costs nothing, so it is made in front
    // and the search starts with frame 0. In the metric of plain turns it would cost three turns,
    // so the frame is left for the search to solve.
    if (metric != twophase::Metric::Own) {
        result.turns = frameHomeTurns(state);
        for (const TurnTriple &t : result.turns)
            start = applyTurn(start, t);
        result.rotationTurns = int(result.turns.size());
    }
    const Tables &t = *readyTables();
    const FaceTables *face = metric == twophase::Metric::Quarter ? readyFaceTables(2)
                           : metric == twophase::Metric::Face  ? readyFaceTables(1)
                                                                : nullptr;
    const SymMetric symMetric = metric == twophase::Metric::Quarter ? SymMetric::Quarter
                              : metric == twophase::Metric::Face  ? SymMetric::Face
                                                                   : SymMetric::Own;
    const SymPhase1 *sym = readySymPhase1(symMetric);
    const SymPhase2 *sym2 = readySymPhase2(symMetric);

    // The position seen from each axis as phase 2's, and its inverse: the
    // searches share the best length, each on a thread of its own.
    struct Variant {
        Rot r;
        bool inverse = false;
        FullCube cube;
        twophase::SearchResult found;
    };
    std::vector<Variant> variants;
    // The state is turned by the inverse of each rotation, so the search's y axis stands for the
    // model's y, x and z in turn.
    const Rot axes[3] = {Rot{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, axisTurn(2, -1), axisTurn(0, 1)};
    const int searches = std::clamp(options.searches, 1, 6);
    for (int i = 0; i < searches; ++i) {
        Variant v;
        // Views 0 to 2 are the three axes and 3 to 5 their inverses; with four searches the last
        // one is the inverse of the first view.
        v.r = axes[i % 3];
        v.inverse = i >= 3;
        if (!transformedCube(start, v.r, v.inverse, v.cube))
            continue;
        variants.push_back(v);
    }
    std::atomic<int> sharedBest{twophase::NoAnswer};
    std::atomic<bool> stopAll{false};
    twophase::SearchLimits limits;
    limits.budgetMillis = options.budgetMillis;
    limits.hardBudgetMillis = options.hardBudgetMillis;
    limits.goodLength = options.goodLength > 0 ? options.goodLength : fullSolveGoodLength(options.metric);
    // The limits point at locals of this function, which is sound only because every thread is
    // joined before it returns.
    limits.cancel = &stopAll;
    limits.sharedBest = &sharedBest;
    limits.begin = Clock::now();
    // One thread per core, each taking its share of the searches in turns.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    // hardware_concurrency may report 0, hence the minimum of one core. With six views and four
    // threads, thread 0 takes views 0 and 4, thread 1 takes 1 and 5, and the others one each.
    const int threadCount = std::min(int(variants.size()), cores);
    std::mutex mutex;
    std::condition_variable finished;
    int running = threadCount;
    std::vector<std::thread> threads;
    for (int k = 0; k < threadCount; ++k)
        threads.emplace_back([&, k] {
            std::vector<FullCube> cubes;
            for (size_t i = size_t(k); i < variants.size(); i += size_t(threadCount))
                cubes.push_back(variants[i].cube);
            const std::vector<twophase::SearchResult> found =
                twophase::twoPhaseSearches(t, face, metric, cubes, limits, sym, sym2);
            // Walks the same stride as the loop that gathered the cubes, so found[j] meets its own
            // view. Each thread writes different elements and the vector is not resized meanwhile,
            // so no lock is needed.
            for (size_t i = size_t(k), j = 0; i < variants.size(); i += size_t(threadCount), ++j)
                variants[i].found = found[j];
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            finished.notify_all();
        });
    // The probe is asked on this thread only.
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Waiting releases the mutex so that finishing threads can lower the count. The timeout
        // keeps the probe being asked while nothing finishes, and the count is tested again after
        // every wake-up.
        while (running > 0) {
            finished.wait_for(lock, std::chrono::milliseconds(10));
            if (running > 0 && !stopAll && cancelled())
                stopAll = true;
        }
    }
    // Joining also makes the results written by the threads visible to the code below.
    for (std::thread &th : threads)
        th.join();

    const Variant *chosen = nullptr;
    lastStats.waitMillis = waited;
    for (const Variant &v : variants) {
        lastStats.nodes += v.found.nodes;
        lastStats.answers += v.found.answers;
        // Keeps the first answer that came earliest in time among all views, which need not be the
        // shortest.
        if (v.found.firstLength > 0 && (lastStats.firstLength == 0 || v.found.firstMillis < lastStats.firstMillis)) {
            lastStats.firstLength = v.found.firstLength;
            lastStats.firstMillis = v.found.firstMillis;
        }
        // The strict comparison lets the earlier view win a tie. If no view could be built, no
        // thread ran and nothing is chosen.
        if (!v.found.cancelled && v.found.length < twophase::NoAnswer
            && (!chosen || v.found.length < chosen->found.length))
            chosen = &v;
    }
    result.stats = lastStats;
    // A cancelled solve drops answers already found, and the rotation turns entered earlier must
    // go too, or the caller would receive a partial solution.
    if (stopAll || !chosen) {
        result.turns.clear();
        result.rotationTurns = 0;
        result.status = SearchCancelled;
        return result;
    }
    const Basic &b = basic();
    std::vector<TurnTriple> seen;
    // Begins with the frame of the chosen view, not of the start state. The frame must be advanced
    // after each move, since a pair move changes which model axis the following moves refer to.
    int frame = chosen->cube.frame;
    for (const uint8_t m : chosen->found.moves) {
        seen.push_back(worldTurn(b, frame, m));
        frame = b.frameMove[frame][m];
    }
    // Moves that solve the inverse state build the wanted one from home, so that state is solved
    // by taking them backwards with each direction negated.
    if (chosen->inverse) {
        std::reverse(seen.begin(), seen.end());
        for (TurnTriple &turn : seen)
            turn.direction = int16_t(-turn.direction);
    }
    // Undoing the view's rotation comes last, and the turns are appended behind any rotation turns
    // already in the list.
    for (const TurnTriple &turn : seen)
        result.turns.push_back(rotatedTurn(chosen->r, turn));
    // The status counts all turns, the length only what the metric charges: three rotation turns
    // and ten outer quarter turns give status 13 and length 10 in QuarterTurns.
    result.status = int(result.turns.size());
    result.length = answerLength(result.turns, result.rotationTurns, options.metric);
    return result;
}

FullSolveResult fullSolveModel(const PolygonTable &POLY0, const FullSolveOptions &options, const CancelProbe &cancel)
{
    FullCube state;
    // A table that cannot be read as a cube is reported like an unsolvable state, and no search
    // begins.
    if (!fullCubeFromModel(POLY0, state)) {
        FullSolveResult result;
        result.metric = options.metric;
        result.status = FullSolveImpossible;
        return result;
    }
    return fullSolveCube(state, options, cancel);
}

int fullSolveState(const FullCube &state, std::vector<TurnTriple> &turns, const CancelProbe &cancel,
                   const FullSolveOptions &options)
{
    FullSolveResult r = fullSolveCube(state, options, cancel);
    // The caller's list is replaced in every case; it ends up empty when the solve was impossible
    // or cancelled.
    turns = std::move(r.turns);
    return r.status;
}

int fullSolve(const PolygonTable &POLY0, std::vector<TurnTriple> &turns, const CancelProbe &cancel,
              const FullSolveOptions &options)
{
    FullSolveResult r = fullSolveModel(POLY0, options, cancel);
    turns = std::move(r.turns);
    return r.status;
}

} // namespace varnex
