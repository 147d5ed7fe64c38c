// Full Solve on uniformly random reachable states, in each metric: table
// building time and memory, time to the answer and to the first answer (CPU
// time of this thread and wall time) and answer lengths, in the metric
// searched and in the other two.
//
//   fullsolve_bench [states] [seed] [budget-ms] [searches] [table-folder] [large 1|0] [metrics] [hard-ms]
//
// metrics: any of the letters t (turns), q (quarter turns), f (face turns);
// all three when left out. hard-ms: the most time a position whose answer
// is still long gets (0: none past the budget; the program's when left out).
//
// With large = 1 (the default) the large phase 1 and phase 2 tables are
// built (or read from the table folder) before the states are solved.
//
// Each answer is played on the model through the turn engine and must bring
// it home.

#include "benchcommon.h"
#include "solver/fullsolve.h"
#include "solver/fullsolvetables.h"
#include "solver/phase1sym.h"
#include "solver/phase2sym.h"
#include "solver/tablecache.h"
#include "turn/turnengine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

using namespace varnex;
using namespace varnex::bench;

const char *metricName(SolveMetric m)
{
    switch (m) {
    case SolveMetric::QuarterTurns:
        return "quarter turns (QTM)";
    case SolveMetric::FaceTurns:
        return "face turns (HTM)";
    case SolveMetric::Turns:
        break;
    }
    return "turns (own)";
}

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const uint64_t seed0 = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261216;
    FullSolveOptions options;
    if (argc > 3)
        options.budgetMillis = std::atoi(argv[3]);
    if (argc > 4)
        options.searches = std::atoi(argv[4]);
    // A table folder: the first run writes the tables there, later runs read them.
    if (argc > 5)
        setTableCacheFolder(QString::fromLocal8Bit(argv[5]));
    const bool large = argc > 6 ? std::atoi(argv[6]) != 0 : true;
    const std::string metricLetters = argc > 7 ? argv[7] : "tqf";
    if (argc > 8)
        options.hardBudgetMillis = std::atoi(argv[8]);

    const long rssBefore = peakRssKb();
    const double cpu0 = processCpuMs(), wall0 = wallMs();
    waitFullSolveTables();
    const double buildCpu = processCpuMs() - cpu0, buildWall = wallMs() - wall0;
    const double wallFace0 = wallMs();
    startFullSolveTables();
    while (!fullSolveTablesReady(SolveMetric::QuarterTurns) || !fullSolveTablesReady(SolveMetric::FaceTurns))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double faceWall = wallMs() - wallFace0;
    const double largeWall0 = wallMs();
    // Built here at the benchmark's priority (the program builds them in the
    // background at the lowest).
    if (large)
        buildFullSolveLargeTables();
    const double largeWall = wallMs() - largeWall0;
    const long rssTables = peakRssKb();

    std::printf("Full Solve, %d random reachable states, seed %llu, search budget %d ms, %d searches at once\n",
                count, (unsigned long long)seed0, options.budgetMillis, options.searches);
    std::printf("answers longer than %d turns, %d QTM, %d HTM at the budget: more time, up to %d ms\n",
                fullSolveGoodLength(SolveMetric::Turns), fullSolveGoodLength(SolveMetric::QuarterTurns),
                fullSolveGoodLength(SolveMetric::FaceTurns), options.hardBudgetMillis);
    std::printf("tables: own %.0f ms CPU, %.0f ms wall; outer-face tables %.0f ms wall more (built in the "
                "background); peak RSS %.1f MB (%.1f MB before the tables)\n",
                buildCpu, buildWall, faceWall, rssTables / 1024.0, rssBefore / 1024.0);
    std::printf("large phase 1 and phase 2 tables: %s, %.0f ms wall more; peak RSS %.1f MB\n", large ? "on" : "off", largeWall,
                peakRssKb() / 1024.0);

    int failures = 0;
    // The large tables must never overestimate: a state k outer-face turns
    // from home (a half turn 1 or 2 turns by metric) is at most k away, and
    // every bound is at least the small tables' bound for phase 1 at k = 0.
    if (large) {
        using namespace varnex::twophase;
        uint64_t seed = seed0 ^ 0x5eed;
        int over = 0, checked = 0;
        for (const SymMetric m : {SymMetric::Face, SymMetric::Quarter, SymMetric::Own}) {
            const SymPhase1 &p = *readySymPhase1(m);
            for (int run = 0; run < 3000; ++run) {
                const int k = run % 13;
                CubieCube c = homeCube();
                int frame = 0, cost = 0;
                for (int i = 0; i < k; ++i) {
                    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
                    int mv = int((seed >> 33) % QuarterMoves);
                    if (m != SymMetric::Own && moveInfo(mv).layer == 0)
                        mv = moveId(moveInfo(mv).axis, 1, moveInfo(mv).dir);
                    const bool half = m == SymMetric::Face && (seed >> 20) % 3 == 0;
                    c = multiply(c, basic().gen[size_t(mv)]);
                    frame = basic().frameMove[size_t(frame)][size_t(mv)];
                    if (half) {
                        c = multiply(c, basic().gen[size_t(mv)]);
                        frame = basic().frameMove[size_t(frame)][size_t(mv)];
                    }
                    ++cost;
                }
                const int axis = readyTables()->frameAxis[size_t(frame)];
                if (p.bound(twistOf(c), flipOf(c), sliceOf(c), axis) > cost)
                    ++over;
                ++checked;
            }
        }
        std::printf("large tables: %d of %d bounds of states near home too high\n", over, checked);
        failures += over;
        // The phase 2 tables likewise, on walks of phase 2 moves.
        over = 0;
        checked = 0;
        for (const SymMetric m : {SymMetric::Face, SymMetric::Quarter, SymMetric::Own}) {
            const SymPhase2 &p = *readySymPhase2(m);
            const Tables &t = *readyTables();
            for (int run = 0; run < 3000; ++run) {
                const int k = run % 16;
                int cp = 0, ep = 0, cost = 0;
                for (int i = 0; i < k; ++i) {
                    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
                    const int mv = int((seed >> 33) % Phase2Moves);
                    if (m != SymMetric::Own && phase2Move(mv).layer == 0)
                        continue;
                    cp = t.cornerPermMove[size_t(cp)][size_t(mv)];
                    ep = t.edgePermMove[size_t(ep)][size_t(mv)];
                    cost += m == SymMetric::Face ? 1 : phase2Move(mv).times;
                }
                if (p.bound(cp, ep) > cost)
                    ++over;
                ++checked;
            }
        }
        std::printf("large phase 2 tables: %d of %d bounds of states near home too high\n", over, checked);
        failures += over;
    }
    const SolveMetric metrics[] = {SolveMetric::Turns, SolveMetric::QuarterTurns, SolveMetric::FaceTurns};
    const char letters[] = {'t', 'q', 'f'};
    for (int which = 0; which < 3; ++which) {
        const SolveMetric metric = metrics[which];
        if (metricLetters.find(letters[which]) == std::string::npos)
            continue;
        options.metric = metric;
        uint64_t seed = seed0;
        std::vector<double> cpu, wall, first;
        double nodes = 0;
        std::vector<int> lengths[3], firsts;
        std::map<int, int> histogram;
        for (int i = 0; i < count; ++i) {
            CubeModel model;
            fullCubeToModel(randomFullCube(seed), model.POLY0);
            const double c0 = processCpuMs(), w0 = wallMs();
            const FullSolveResult r = fullSolveModel(model.POLY0, options);
            cpu.push_back(processCpuMs() - c0);
            wall.push_back(wallMs() - w0);
            first.push_back(r.stats.firstMillis);
            nodes += double(r.stats.nodes);
            for (const TurnTriple &t : r.turns)
                rotationset(model, t.axis, t.layer, t.direction, 90);
            if (r.status < 0 || r.status == SearchCancelled || !facesHome(model)
                || r.length != answerLength(r.turns, r.rotationTurns, metric))
                ++failures;
            for (int k = 0; k < 3; ++k)
                lengths[k].push_back(answerLength(r.turns, r.rotationTurns, metrics[k]));
            firsts.push_back(r.stats.firstLength);
            ++histogram[r.length];
        }
        auto mean = [count](const std::vector<int> &v) { return std::accumulate(v.begin(), v.end(), 0.0) / count; };
        auto maxOf = [](const std::vector<int> &v) { return *std::max_element(v.begin(), v.end()); };
        const int self = metric == SolveMetric::Turns ? 0 : metric == SolveMetric::QuarterTurns ? 1 : 2;
        std::printf("\nmetric %s\n", metricName(metric));
        std::printf("  length in %s: mean %.2f  max %d  (first answer: mean %.2f  max %d)\n", metricName(metric),
                    mean(lengths[self]), maxOf(lengths[self]), mean(firsts), maxOf(firsts));
        std::printf("  the same answers in turns (own) %.2f / max %d, QTM %.2f / max %d, HTM %.2f / max %d\n",
                    mean(lengths[0]), maxOf(lengths[0]), mean(lengths[1]), maxOf(lengths[1]), mean(lengths[2]),
                    maxOf(lengths[2]));
        std::printf("  time to answer, wall ms: median %.2f  p90 %.2f  worst %.2f\n", percentile(wall, 0.5),
                    percentile(wall, 0.9), *std::max_element(wall.begin(), wall.end()));
        std::printf("  time to answer, CPU ms (all threads):  median %.2f  p90 %.2f  worst %.2f\n", percentile(cpu, 0.5),
                    percentile(cpu, 0.9), *std::max_element(cpu.begin(), cpu.end()));
        std::printf("  time to first answer, wall ms: median %.2f  p90 %.2f  worst %.2f\n", percentile(first, 0.5),
                    percentile(first, 0.9), *std::max_element(first.begin(), first.end()));
        std::printf("  nodes per position: %.0f thousand, %.0f thousand per CPU ms\n", nodes / count / 1000,
                    nodes / std::accumulate(cpu.begin(), cpu.end(), 0.0) / 1000);
        std::printf("  histogram:");
        for (const auto &[n, k] : histogram)
            std::printf("  %d:%d", n, k);
        std::printf("\n");
    }
    std::printf("\nnot home after the answer (or a wrong length): %d\n", failures);
    return failures == 0 ? 0 : 1;
}
