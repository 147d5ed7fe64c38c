// Full Solve on uniformly random reachable states: table building time and
// memory, time to the answer (CPU time of this thread and wall time) and
// answer lengths in the program's turns.
//
//   fullsolve_bench [states] [seed] [budget-ms]
//
// Each answer is played on the model through the turn engine and must bring
// it home.

#include "solver/fullsolve.h"
#include "turn/turnengine.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <numeric>
#include <string>
#include <vector>

using namespace varnex;

namespace {

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

bool facesHome(const CubeModel &m)
{
    const CubeModel home;
    for (int p = 1; p <= PolygonCount; ++p) {
        const PolygonRow &r = m.POLY0[p], &s = home.POLY0[p];
        if (r.isFacelet() && (r.x != s.x || r.y != s.y || r.z != s.z || r.dir != s.dir))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261216;
    FullSolveOptions options;
    if (argc > 3)
        options.budgetMillis = std::atoi(argv[3]);

    const long rssBefore = peakRssKb();
    const double cpu0 = processCpuMs(), wall0 = wallMs();
    waitFullSolveTables();
    const double buildCpu = processCpuMs() - cpu0, buildWall = wallMs() - wall0;
    const long rssTables = peakRssKb();

    std::vector<double> cpu, wall;
    std::vector<int> lengths, firsts;
    std::map<int, int> histogram;
    int failures = 0;
    std::vector<TurnTriple> turns;
    for (int i = 0; i < count; ++i) {
        CubeModel model;
        fullCubeToModel(randomFullCube(seed), model.POLY0);
        const double c0 = threadCpuMs(), w0 = wallMs();
        const int n = fullSolve(model.POLY0, turns, {}, options);
        cpu.push_back(threadCpuMs() - c0);
        wall.push_back(wallMs() - w0);
        for (const TurnTriple &t : turns)
            rotationset(model, t.axis, t.layer, t.direction, 90);
        if (n < 0 || !facesHome(model))
            ++failures;
        lengths.push_back(n);
        firsts.push_back(lastFullSolveStats().firstLength);
        ++histogram[n];
    }

    std::printf("Full Solve, %d random reachable states, seed %s, search budget %d ms\n", count,
                argc > 2 ? argv[2] : "20261216", options.budgetMillis);
    std::printf("tables: %.0f ms CPU, %.0f ms wall; peak RSS %.1f MB (%.1f MB before the tables)\n", buildCpu,
                buildWall, rssTables / 1024.0, rssBefore / 1024.0);
    std::printf("time to answer, CPU ms:  median %.2f  p90 %.2f  worst %.2f\n", percentile(cpu, 0.5),
                percentile(cpu, 0.9), *std::max_element(cpu.begin(), cpu.end()));
    std::printf("time to answer, wall ms: median %.2f  p90 %.2f  worst %.2f\n", percentile(wall, 0.5),
                percentile(wall, 0.9), *std::max_element(wall.begin(), wall.end()));
    const double mean = std::accumulate(lengths.begin(), lengths.end(), 0.0) / count;
    const double firstMean = std::accumulate(firsts.begin(), firsts.end(), 0.0) / count;
    std::printf("length (turns): mean %.2f  max %d  (first answer: mean %.2f  max %d)\n", mean,
                *std::max_element(lengths.begin(), lengths.end()), firstMean,
                *std::max_element(firsts.begin(), firsts.end()));
    std::printf("histogram:");
    for (const auto &[n, k] : histogram)
        std::printf("  %d:%d", n, k);
    std::printf("\nnot home after the answer: %d\n", failures);
    return failures == 0 ? 0 : 1;
}
