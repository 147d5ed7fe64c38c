#pragma once
// Clocks, memory, percentiles and the home check shared by the solver
// benchmarks.

#include "model/cubemodel.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace varnex::bench {

// CPU time of the whole process (every thread), in ms.
inline double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The largest resident size so far, in KB.
inline long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The nearest-rank percentile p (0..1) of v; 0 for no values.
inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Every facelet of `m` at its home place.
inline bool facesHome(const CubeModel &m)
{
    const CubeModel home;
    for (int p = 1; p <= PolygonCount; ++p) {
        const PolygonRow &r = m.POLY0[p], &s = home.POLY0[p];
        if (r.isFacelet() && (r.x != s.x || r.y != s.y || r.z != s.z || r.dir != s.dir))
            return false;
    }
    return true;
}

} // namespace varnex::bench
