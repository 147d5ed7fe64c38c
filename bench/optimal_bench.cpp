// OptimalSolve: table building, positions a given number of turns of the
// metric from home, the superflip, and uniformly random reachable states,
// each with a time cap; prints the proven share and the distributions of
// lengths and times (CPU time of the process, the machine being shared, and
// wall time).
//
//   optimal_bench [states] [cap-seconds] [face|quarter|both] [table-folder] [large 1|0] [corners 1|0]
//
// Every answer is played on the model through the turn engine and must
// bring it home. OPTIMAL_BENCH_RANDOM_ONLY=1 runs only the random states,
// OPTIMAL_BENCH_LENGTHS=16,17 only those scramble lengths.

#include "benchcommon.h"
#include "solver/fullsolve.h"
#include "solver/fullsolvetables.h"
#include "solver/phase1sym.h"
#include "solver/optimal.h"
#include "solver/tablecache.h"
#include "turn/turnengine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace varnex;
using namespace varnex::bench;

namespace {

// Any metric other than quarter turns gets the face-turn label, which suits the two values main
// puts in its list.
const char *metricName(SolveMetric m)
{
    return m == SolveMetric::QuarterTurns ? "quarter turns (QTM)" : "face turns (HTM)";
}

// One solve with its cost. Both times cover the optimalSolveCube call alone, so starting the
// watchdog and playing the answer on the model are not counted.
struct Run {
    OptimalResult result;
    double cpuMs = 0;
    double wallMs = 0;
};

// Solves with a wall-time cap; the answer must bring the model home.
Run solveCapped(const FullCube &state, SolveMetric metric, double capSeconds, bool corners)
{
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    // The watchdog sleeps until the solve is done or capSeconds have passed, and raises the cancel
    // flag only in the second case. The predicate covers spurious wake-ups and a solve that ends
    // before this thread has begun to wait.
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!cv.wait_for(lock, std::chrono::duration<double>(capSeconds), [&] { return done; }))
            cancel = true;
    });
    OptimalOptions o;
    o.metric = metric;
    // The solver gets a pointer to a local flag, so the flag must outlive the call and the
    // watchdog that writes it.
    o.cancel = &cancel;
    o.useCornerTable = corners;
    Run run;
    const double c0 = processCpuMs(), w0 = wallMs();
    run.result = optimalSolveCube(state, o);
    run.cpuMs = processCpuMs() - c0;
    run.wallMs = wallMs() - w0;
    {
        // Setting done under the mutex means the watchdog cannot test it, find it false and then
        // miss the notification before it sleeps, which would make join wait out the whole cap.
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    cv.notify_all();
    // The thread holds references to this function's locals, and destroying a std::thread that is
    // still joinable ends the program, so the join comes before every return.
    watchdog.join();
    CubeModel model;
    fullCubeToModel(state, model.POLY0);
    for (const TurnTriple &t : run.result.turns)
        rotationset(model, t.axis, t.layer, t.direction, 90);
    // Cancellation is tested before the home check, because a solve stopped by the cap has no
    // answer to hold against the model. The run is still returned and counted in the summary.
    if (run.result.status == SearchCancelled) {
        std::printf("    no answer within the cap\n");
        return run;
    }
    if (run.result.status < 0 || !facesHome(model)) {
        std::printf("ANSWER DOES NOT BRING THE CUBE HOME: status %d, length %d, %s, %s, %zu turns\n",
                    run.result.status, run.result.length, run.result.proven ? "proven" : "not proven",
                    run.result.cancelled ? "cancelled" : "not cancelled", run.result.turns.size());
        // One wrong answer ends the whole benchmark with a failing exit code, since timings of
        // wrong answers mean nothing.
        std::exit(1);
    }
    return run;
}

// A state `depth` turns of the metric from home: face turns with no face
// twice in a row, or quarter turns with no turn undone by the next.
FullCube scrambled(int depth, uint64_t &seed, SolveMetric metric)
{
    FullCube s = homeFullCube();
    const bool quarter = metric == SolveMetric::QuarterTurns;
    // No face or power is -1, so the first draw is always accepted.
    int last = -1, lastPower = -1;
    for (int i = 0; i < depth; ++i) {
        int face, power;
        do {
            // The caller's seed is advanced in place, so successive calls give different
            // scrambles. The arithmetic wraps modulo 2^64, and the draws use high bits because the
            // low bits of such a generator repeat with short periods.
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            face = int((seed >> 33) % 6);
            power = quarter ? int((seed >> 40) % 2) : int((seed >> 40) % 3);
        } while (quarter ? face == last && power != lastPower : face == last);
        last = face;
        lastPower = power;
        // Faces 0 to 5 map to axes 1 to 3, odd ones to layer 1 and even ones to layer -1. Face 5
        // with power 1 gives axis 3, layer 1, direction -1. Power 2 gives direction 1 here and is
        // applied a second time below, making a half turn.
        const TurnTriple t{int16_t(face / 2 + 1), int16_t(face % 2 ? 1 : -1), int16_t(power == 1 ? -1 : 1)};
        s = applyTurn(s, t);
        if (power == 2)
            s = applyTurn(s, t);
    }
    return s;
}

void summary(const char *what, const std::vector<Run> &runs)
{
    std::vector<double> cpu, wall, len;
    int proven = 0;
    uint64_t nodes = 0;
    double provenCpu = 0;
    for (const Run &r : runs) {
        cpu.push_back(r.cpuMs);
        wall.push_back(r.wallMs);
        len.push_back(r.result.length);
        nodes += r.result.nodes;
        if (r.result.proven) {
            ++proven;
            provenCpu += r.cpuMs;
        }
    }
    double mean = 0;
    for (double l : len)
        mean += l;
    // The divisor is at least 1, so an empty list gives a mean of 0 instead of a division by zero.
    mean /= double(std::max<size_t>(1, len.size()));
    double wallSum = 0;
    for (double w : wall)
        wallSum += w;
    // Times are kept in ms and divided by 1e3 for seconds. Nodes per ms divided by 1e3 is millions
    // of nodes per second: 6,000,000 nodes in 2000 ms is 3000 per ms, printed as 3.00.
    std::printf("  %-28s n=%zu proven %d  length mean %.2f max %.0f  CPU s median %.2f p90 %.2f max %.2f  "
                "wall s median %.2f  %.2f M nodes/s\n",
                what, runs.size(), proven, mean, len.empty() ? 0.0 : *std::max_element(len.begin(), len.end()),
                percentile(cpu, 0.5) / 1e3, percentile(cpu, 0.9) / 1e3,
                cpu.empty() ? 0.0 : *std::max_element(cpu.begin(), cpu.end()) / 1e3, percentile(wall, 0.5) / 1e3,
                wallSum > 0 ? double(nodes) / wallSum / 1e3 : 0.0);
    (void)provenCpu;
}

// The exact phase 1 distance of outer-face turns (a half turn 2 steps in
// quarter turns, 1 in face turns) by plain iterative deepening over the
// small tables (exact bounds are not needed, only admissible ones): -1 when
// more than maxDepth.
int phase1Exact(const twophase::Tables &t, const twophase::FaceTables &f, int tw, int fl, int sl, int maxDepth)
{
    using namespace cubie;
    // True when some sequence costing exactly `left` reaches coordinates 0, 0, 0. It is a
    // std::function so that the lambda can call itself.
    std::function<bool(int, int, int, int, int)> dfs = [&](int a0, int b0, int c0, int left, int lastFace) {
        if (left == 0)
            return a0 == 0 && b0 == 0 && c0 == 0;
        for (int m = 0; m < QuarterMoves; ++m) {
            const MoveInfo mi = moveInfo(m);
            const int face = mi.axis * 2 + (mi.layer > 0 ? 1 : 0);
            // Middle-layer moves are left out, and so is the face just turned, because the inner
            // loop already tries both its quarter turns and its half turn.
            if (mi.layer == 0 || face == lastFace)
                continue;
            int a = a0, b = b0, c = c0;
            // The second pass turns the result of the first again, giving the half turn. Only
            // direction 1 gets it, since two turns the other way reach the same state.
            for (int times = 1; times <= (mi.dir == 1 ? 2 : 1); ++times) {
                a = t.twistMove[size_t(a)][size_t(m)];
                b = t.flipMove[size_t(b)][size_t(m)];
                c = t.sliceMove[size_t(c)][size_t(m)];
                // This is the cost of the whole move, not of the second pass. With halfCost 2 and
                // one step left, the quarter turn is tried and the half turn breaks off.
                const int cost = times == 2 ? f.halfCost : 1;
                if (cost > left)
                    break;
                // Each table bounds the distance from two of the three coordinates, and the
                // largest of admissible bounds is still admissible.
                const int h = std::max({f.twistSlice[size_t(a) * SliceCount + size_t(c)],
                                        f.flipSlice[size_t(b) * SliceCount + size_t(c)],
                                        f.twistFlip[size_t(a) * FlipCount + size_t(b)]});
                // A child is entered only if its bound fits what remains: with 5 left, a move of
                // cost 1 and a bound of 5 is cut, as 5 exceeds 4.
                if (h <= left - cost && dfs(a, b, c, left - cost, face))
                    return true;
            }
        }
        return false;
    };
    // Depths are tried in rising order, so the first that succeeds is the exact distance. The -1
    // lets the first move use any face.
    for (int d = 0; d <= maxDepth; ++d)
        if (dfs(tw, fl, sl, d, -1))
            return d;
    return -1;
}

// The large phase 1 tables the search uses must never overestimate (and are
// meant to be exact): compared with the exhaustive phase 1 search on states
// near home (k random outer quarter or half turns) and on random states.
// Returns the number of bounds too high.
int checkLargeTables()
{
    using namespace cubie;
    using namespace twophase;
    const Tables &t = *readyTables();
    int wrong = 0;
    for (const SymMetric m : {SymMetric::Face, SymMetric::Quarter}) {
        const SymPhase1 *p = readySymPhase1(m);
        const FaceTables *f = readyFaceTables(m == SymMetric::Quarter ? 2 : 1);
        if (!p || !f)
            continue;
        uint64_t seed = 0x5eed;
        int checked = 0, over = 0, under = 0;
        const double w0 = wallMs();
        for (int run = 0; run < 600; ++run) {
            CubieCube c = homeCube();
            // Runs 0 to 399 walk run % 14 random moves from home, so run 30 makes 2 and none makes
            // more than 13. The last 200 use random states.
            if (run < 400) {
                for (int i = 0; i < run % 14; ++i) {
                    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
                    int mv = int((seed >> 33) % QuarterMoves);
                    // A middle-layer move becomes the layer 1 turn of the same axis and direction,
                    // because phase1Exact searches outer faces only.
                    if (moveInfo(mv).layer == 0)
                        mv = moveId(moveInfo(mv).axis, 1, moveInfo(mv).dir);
                    c = multiply(c, basic().gen[size_t(mv)]);
                    if ((seed >> 20) % 3 == 0)
                        c = multiply(c, basic().gen[size_t(mv)]);
                }
            } else {
                c = randomFullCube(seed).cube;
            }
            const int exact = phase1Exact(t, *f, twistOf(c), flipOf(c), sliceOf(c), 14);
            const int bound = p->bound(twistOf(c), flipOf(c), sliceOf(c));
            ++checked;
            // States beyond depth 14 return -1 and enter neither count. Only a bound that is too
            // high counts as an error: it could cut off a shortest solution, while a low one
            // merely costs search time.
            if (exact >= 0 && bound > exact)
                ++over;
            if (exact >= 0 && bound < exact)
                ++under;
        }
        std::printf("large phase 1 table (%s): %d states, %d bounds too high, %d below the exact distance, "
                    "%.1f s wall\n",
                    m == SymMetric::Quarter ? "quarter turns" : "face turns", checked, over, under,
                    (wallMs() - w0) / 1e3);
        wrong += over;
    }
    return wrong;
}

} // namespace

// Tables come first, then the check of the large ones, then the corner tables, and the solves
// last, so no solve's time includes table building done here.
int main(int argc, char **argv)
{
    // Line buffering lets progress show during long runs even when the output goes to a file or a
    // pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int count = argc > 1 ? std::atoi(argv[1]) : 20;
    const double cap = argc > 2 ? std::atof(argv[2]) : 300;
    const std::string which = argc > 3 ? argv[3] : "both";
    if (argc > 4)
        setTableCacheFolder(QString::fromLocal8Bit(argv[4]));
    const bool large = argc > 5 ? std::atoi(argv[5]) != 0 : true;
    const bool corners = argc > 6 ? std::atoi(argv[6]) != 0 : true;
    std::vector<SolveMetric> metrics;
    // Any word other than face or quarter selects both metrics.
    if (which != "quarter")
        metrics.push_back(SolveMetric::FaceTurns);
    if (which != "face")
        metrics.push_back(SolveMetric::QuarterTurns);

    std::printf("OptimalSolve: %d random states per metric, cap %.0f s wall each, large phase 1 tables %s, "
                "corner table %s\n",
                count, cap, large ? "on" : "off", corners ? "on" : "off");
    double w0 = wallMs();
    waitFullSolveTables();
    startFullSolveTables();
    // Both sets are awaited even when one metric was asked for, as checkLargeTables goes through
    // both.
    while (!fullSolveTablesReady(SolveMetric::QuarterTurns) || !fullSolveTablesReady(SolveMetric::FaceTurns))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::printf("Full Solve tables: %.1f s wall\n", (wallMs() - w0) / 1e3);
    if (large) {
        w0 = wallMs();
        buildFullSolveLargeTables();
        std::printf("large phase 1 tables: %.1f s wall\n", (wallMs() - w0) / 1e3);
        if (checkLargeTables() != 0) {
            std::printf("A LARGE PHASE 1 TABLE OVERESTIMATES\n");
            return 1;
        }
    }
    if (corners)
        for (SolveMetric m : metrics) {
            w0 = wallMs();
            const double c0 = processCpuMs();
            if (!buildOptimalCornerTable(m)) {
                std::printf("corner table (%s): not enough memory\n", metricName(m));
                return 1;
            }
            std::printf("corner table (%s): %.1f MB, %.1f s CPU, %.1f s wall\n", metricName(m),
                        optimalCornerTableBytes() / 1048576.0, (processCpuMs() - c0) / 1e3, (wallMs() - w0) / 1e3);
        }
    std::printf("peak RSS with the tables: %.0f MB\n", peakRssKb() / 1024.0);

    for (SolveMetric m : metrics) {
        std::printf("\n%s\n", metricName(m));
        uint64_t seed = 7;
        // OPTIMAL_BENCH_RANDOM_ONLY: the random states alone (long caps).
        const bool randomOnly = std::getenv("OPTIMAL_BENCH_RANDOM_ONLY") != nullptr;
        // OPTIMAL_BENCH_LENGTHS="16,17": only those scramble lengths are
        // solved; the others' scrambles are still drawn, so a length gets
        // the same five positions either way.
        const char *lengths = std::getenv("OPTIMAL_BENCH_LENGTHS");
        std::string only;
        // Commas around the list and the number make whole entries match: "16,17" becomes
        // ",16,17,", which contains ",16,", while a list of "18" does not select depth 8. A space
        // after a comma would prevent the match.
        if (lengths)
            only.append(",").append(lengths).append(",");
        for (int depth : {8, 10, 12, 13, 14, 15, 16, 17}) {
            if (randomOnly)
                break;
            std::string needle(",");
            needle.append(std::to_string(depth)).append(",");
            const bool solve = only.empty() || only.find(needle) != std::string::npos;
            std::vector<Run> runs;
            for (int i = 0; i < 5; ++i) {
                const FullCube state = scrambled(depth, seed, m);
                if (!solve)
                    continue;
                runs.push_back(solveCapped(state, m, cap, corners));
                if (!only.empty())
                    std::printf("    %2d-%d: length %2d %s %.2f s CPU  %.2f s wall  %.0f k nodes\n", depth, i,
                                runs.back().result.length, runs.back().result.proven ? "proven    " : "not proven",
                                runs.back().cpuMs / 1e3, runs.back().wallMs / 1e3,
                                double(runs.back().result.nodes) / 1e3);
            }
            if (!solve)
                continue;
            const char *unit = m == SolveMetric::QuarterTurns ? " quarter turns" : " face turns";
            const std::string what = std::to_string(depth) + unit + " from home";
            summary(what.c_str(), runs);
        }
        if (!randomOnly && only.empty()) {
            FullCube superflip = homeFullCube();
            // The superflip has every piece in its place and all twelve edges flipped. It is known
            // to need 20 face turns, which makes it a hard fixed case.
            superflip.cube.eo.fill(1);
            const Run sf = solveCapped(superflip, m, cap, corners);
            std::printf("  superflip: length %d (%s), bound %d, %.1f s CPU, %.1f s wall\n", sf.result.length,
                        sf.result.proven ? "proven" : "not proven", sf.result.bound, sf.cpuMs / 1e3,
                        sf.wallMs / 1e3);
        }
        std::vector<Run> runs;
        // This seed is separate from the scramble seed and restarts for each metric, so choosing
        // scramble lengths does not alter the random states.
        uint64_t rseed = 20261216;
        for (int i = 0; i < count; ++i) {
            const Run r = solveCapped(randomFullCube(rseed), m, cap, corners);
            std::printf("    random %2d: length %2d %s bound %2d  %.1f s CPU  %.1f s wall  %.0f M nodes\n", i,
                        r.result.length, r.result.proven ? "proven    " : "not proven", r.result.bound,
                        r.cpuMs / 1e3, r.wallMs / 1e3, double(r.result.nodes) / 1e6);
            std::fflush(stdout);
            runs.push_back(r);
        }
        summary("random states", runs);
    }
    return 0;
}
