#include "solver/optimal.h"

#include "solver/fullsolve.h"
#include "solver/fullsolvetables.h"
#include "solver/phase1sym.h"
#include "solver/tablecache.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <string>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace varnex {

using namespace cubie;
using twophase::FaceTables;
using twophase::SymMetric;
using twophase::SymPhase1;
using twophase::Tables;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FaceMoveCount = 18;   // face f (axis * 2 + outer layer), power: +, -, half
constexpr size_t CornerStates = size_t(Perm8Count) * TwistCount;
constexpr uint32_t CornerTableVersion = 1;

// The quarter move of a face move in the frame move numbering, and its power.
struct FaceMove {
    int quarter;    // frame move id of the + quarter turn of the face... or - for power 1
    int power;      // 0 quarter +, 1 quarter -, 2 half
    int axis;
    int face;       // 0..5
};

FaceMove faceMove(int m)
{
    const int face = m / 3;
    const int power = m % 3;
    const int axis = face / 2;
    const int layer = face % 2 ? 1 : -1;
    return {moveId(axis, layer, power == 1 ? -1 : 1), power, axis, face};
}

struct MoveTables {
    std::vector<std::array<uint16_t, FaceMoveCount>> twist, flip, slice, cp;
    std::array<std::array<uint8_t, 12>, FaceMoveCount> ep{};
};

const MoveTables &moveTables(const Tables &t)
{
    static std::once_flag once;
    static MoveTables mt;
    std::call_once(once, [&] {
        const Basic &b = basic();
        auto fill = [&](std::vector<std::array<uint16_t, FaceMoveCount>> &out,
                        const std::vector<std::array<uint16_t, QuarterMoves>> &q) {
            out.resize(q.size());
            for (size_t v = 0; v < q.size(); ++v)
                for (int m = 0; m < FaceMoveCount; ++m) {
                    const FaceMove f = faceMove(m);
                    out[v][size_t(m)] = f.power == 2 ? q[q[v][size_t(f.quarter)]][size_t(f.quarter)]
                                                     : q[v][size_t(f.quarter)];
                }
        };
        fill(mt.twist, t.twistMove);
        fill(mt.flip, t.flipMove);
        fill(mt.slice, t.sliceMove);
        std::array<CubieCube, FaceMoveCount> gen;
        for (int m = 0; m < FaceMoveCount; ++m) {
            const FaceMove f = faceMove(m);
            gen[size_t(m)] = f.power == 2 ? multiply(b.gen[size_t(f.quarter)], b.gen[size_t(f.quarter)])
                                          : b.gen[size_t(f.quarter)];
            mt.ep[size_t(m)] = gen[size_t(m)].ep;
        }
        mt.cp.resize(Perm8Count);
        CubieCube c = homeCube();
        for (int v = 0; v < Perm8Count; ++v) {
            permUnrank<8>(v, c.cp.data());
            for (int m = 0; m < FaceMoveCount; ++m)
                mt.cp[size_t(v)][size_t(m)] = uint16_t(cornerPermOf(multiply(c, gen[size_t(m)])));
        }
    });
    return mt;
}

// ---------------------------------------------------------------- corner table

// The distance of every corner position, kept reduced by the 16 symmetries
// that keep the y axis: about 2 800 permutation classes x 2187 twists, 3 MB
// that mostly stay in the cache, where the whole table (88 million entries,
// 42 MB) costs a trip to memory at every node. Conjugating by a symmetry
// maps the moves onto the moves (a mirror image turns a quarter turn into
// the opposite one of the mirrored face), so the distance is the same.
struct CornerTable {
    std::vector<uint32_t> classOf;      // permutation -> class << 4 | symmetry carrying it to the representative
    std::vector<std::array<uint16_t, twophase::SymCount>> twistConj;
    std::vector<uint8_t> dist;          // 4 bits an entry: class * 2187 + twist

    size_t index(int cp, int twist) const
    {
        const uint32_t cu = classOf[size_t(cp)];
        return size_t(cu >> 4) * TwistCount + twistConj[size_t(twist)][cu & 15];
    }
    int entry(size_t i) const { return (dist[i >> 1] >> ((i & 1) * 4)) & 15; }

    // Takes the entries from the whole table `full` (cp * 2187 + twist, 4
    // bits each), and checks every position of it against the reduced one.
    bool reduce(const std::vector<uint8_t> &full)
    {
        std::vector<uint32_t> rep;
        std::vector<uint16_t> stabiliser;
        twophase::splitIntoClasses(
            Perm8Count, classOf, rep, stabiliser,
            [](int raw) {
                CubieCube c = homeCube();
                permUnrank<8>(raw, c.cp.data());
                return c;
            },
            [](const CubieCube &c) { return cornerPermOf(c); });
        twistConj = twophase::twistConjugates();
        auto fullEntry = [&](size_t i) { return (full[i >> 1] >> ((i & 1) * 4)) & 15; };
        const size_t entries = rep.size() * TwistCount;
        dist.assign((entries + 1) / 2, 0);
        for (size_t c = 0; c < rep.size(); ++c)
            for (int t = 0; t < TwistCount; ++t) {
                const size_t i = c * TwistCount + size_t(t);
                dist[i >> 1] = uint8_t(dist[i >> 1] | fullEntry(size_t(rep[c]) * TwistCount + size_t(t)) << ((i & 1) * 4));
            }
        for (int cp = 0; cp < Perm8Count; ++cp)
            for (int t = 0; t < TwistCount; ++t)
                if (entry(index(cp, t)) != fullEntry(size_t(cp) * TwistCount + size_t(t)))
                    return false;
        return true;
    }
};

std::mutex cornerMutex;
std::atomic<CornerTable *> cornerTables[2] = {nullptr, nullptr};

int metricSlot(SolveMetric metric)
{
    return metric == SolveMetric::QuarterTurns ? 0 : 1;
}

QString cornerFileName(SolveMetric metric)
{
    return metric == SolveMetric::QuarterTurns ? QStringLiteral("optimal-corners-quarter.tables")
                                               : QStringLiteral("optimal-corners-face.tables");
}

void fillCornerTable(std::vector<uint8_t> &d, const MoveTables &mt, bool quarter)
{
    std::fill(d.begin(), d.end(), 0xFF);
    auto get = [&](size_t i) { return (d[i >> 1] >> ((i & 1) * 4)) & 15; };
    auto set = [&](size_t i, int v) {
        const int shift = int(i & 1) * 4;
        d[i >> 1] = uint8_t((d[i >> 1] & ~(15 << shift)) | (v << shift));
    };
    // In quarter turns the half turns are two steps: only quarter moves.
    std::vector<int> moves;
    for (int m = 0; m < FaceMoveCount; ++m)
        if (!quarter || faceMove(m).power != 2)
            moves.push_back(m);
    set(0, 0);
    size_t done = 1;
    for (int depth = 0; depth < 14 && done < CornerStates; ++depth) {
        const bool backward = done > CornerStates / 2;
        for (int cp = 0; cp < Perm8Count; ++cp) {
            const auto &cpm = mt.cp[size_t(cp)];
            for (int tw = 0; tw < TwistCount; ++tw) {
                const size_t i = size_t(cp) * TwistCount + size_t(tw);
                const int v = get(i);
                if (backward) {
                    if (v != 15)
                        continue;
                    for (int m : moves) {
                        const size_t j = size_t(cpm[size_t(m)]) * TwistCount + mt.twist[size_t(tw)][size_t(m)];
                        if (get(j) == depth) {
                            set(i, depth + 1);
                            ++done;
                            break;
                        }
                    }
                } else {
                    if (v != depth)
                        continue;
                    for (int m : moves) {
                        const size_t j = size_t(cpm[size_t(m)]) * TwistCount + mt.twist[size_t(tw)][size_t(m)];
                        if (get(j) == 15) {
                            set(j, depth + 1);
                            ++done;
                        }
                    }
                }
            }
        }
    }
}

const CornerTable *cornerTable(SolveMetric metric)
{
    return cornerTables[metricSlot(metric)].load(std::memory_order_acquire);
}

// ---------------------------------------------------------------- search

constexpr int Views = 3;

// Full Solve's answer, the best known before the search has one: written
// once by the thread looking for it.
struct Seed {
    std::mutex mutex;
    std::vector<TurnTriple> turns;
    int rotationTurns = 0;
    int status = 0;
    std::atomic<int> length{INT_MAX};   // in the metric; INT_MAX while none is known
    std::atomic<bool> stop{false};
};

// A position in the search: its corners and, per view, its phase 1
// coordinates (the edges' places are followed along the path, see
// Search::edgesHome).
struct Node {
    uint16_t cp;
    std::array<uint16_t, Views> tw, fl, sl;
};

struct Search {
    Search(const MoveTables &m, const FaceTables &f) : mt(m), face(f) {}
    const MoveTables &mt;
    const FaceTables &face;
    const SymPhase1 *sym = nullptr;
    const CornerTable *corners = nullptr;
    bool quarter = false;
    int views = 1;
    std::array<std::array<uint8_t, FaceMoveCount>, Views> viewMove{};   // move as seen from a view
    const std::atomic<bool> *cancel = nullptr;
    std::function<void(const OptimalProgress &)> progress;
    Clock::time_point start;
    Clock::time_point lastReport;
    OptimalProgress report;
    uint64_t nodes = 0;
    uint64_t nextCheck = 1 << 16;
    bool stopped = false;
    // Shared by the searches of one bound: an answer was found, and the
    // nodes of all of them.
    const std::atomic<bool> *solved = nullptr;
    std::atomic<uint64_t> *allNodes = nullptr;
    uint64_t counted = 0;
    // The length of the best answer known so far (INT_MAX: none yet).
    const std::atomic<int> *bestKnown = nullptr;
    std::vector<int> path;
    std::array<uint8_t, 12> rootEdges{};

    int cost(int m) const { return quarter && faceMove(m).power == 2 ? 2 : 1; }

    int bestLengthKnown() const
    {
        const int known = bestKnown ? bestKnown->load(std::memory_order_relaxed) : INT_MAX;
        return known == INT_MAX ? 0 : known;
    }

    // A lower bound of the distance home; stops early once it exceeds
    // `limit`. The large phase 1 table, when there, is the exact phase 1
    // distance and makes the three small ones needless.
    //
    // Seen from all three axes the bound gains one more. A view's phase 1
    // coordinates tell the position apart only up to a turn of that view's
    // phase 2 group (a quarter turn of its own axis, or any half turn) made
    // before the position's own turns: such a turn put in front changes
    // nothing. The last turn t of any answer is in some view's group, and
    // the position with t put in front is solved by the answer without t;
    // so that view's distance is at most the answer's length less t's cost
    // (1 or 2). Hence when every view is at least d > 0 from its goal, every
    // answer needs d + 1 turns at least, in both metrics.
    template <typename ViewBound>
    int boundOf(const Node &n, int limit, ViewBound viewBound) const
    {
        return boundFrom(corners ? corners->entry(cornerIndex(n)) : 0, limit, viewBound);
    }

    // The same, the corner entry being known.
    template <typename ViewBound>
    int boundFrom(int corner, int limit, ViewBound viewBound) const
    {
        int h = corner;
        int lowest = INT_MAX;
        int v = 0;
        for (; v < views && h <= limit; ++v) {
            const int hv = viewBound(v);
            h = std::max(h, hv);
            lowest = std::min(lowest, hv);
        }
        if (v == Views && lowest > 0)
            h = std::max(h, lowest + 1);
        return h;
    }

    int bound(const Node &n, int limit = 255) const
    {
        return boundOf(n, limit, [&](int v) {
            const size_t tw = n.tw[size_t(v)], fl = n.fl[size_t(v)], sl = n.sl[size_t(v)];
            if (sym)
                return sym->bound(int(tw), int(fl), int(sl));
            return std::max({int(face.twistFlip[tw * FlipCount + fl]), int(face.twistSlice[tw * SliceCount + sl]),
                             int(face.flipSlice[fl * SliceCount + sl])});
        });
    }

    size_t cornerIndex(const Node &n) const { return corners->index(n.cp, n.tw[0]); }

    // Whether the edges are home after the turns of `path`. Only the nodes
    // every table puts home ask, and they are rare: the edges are worked
    // out from the path then rather than carried along with every node.
    bool edgesHome() const
    {
        std::array<uint8_t, 12> ep = rootEdges;
        for (int m : path) {
            const auto &g = mt.ep[size_t(m)];
            std::array<uint8_t, 12> next;
            for (size_t i = 0; i < 12; ++i)
                next[i] = ep[g[i]];
            ep = next;
        }
        for (int i = 0; i < 12; ++i)
            if (ep[size_t(i)] != i)
                return false;
        return true;
    }

    // Whether the node, reached from the root by `path`, is home.
    bool home(const Node &n) const { return n.cp == 0 && n.tw[0] == 0 && n.fl[0] == 0 && edgesHome(); }

    Node apply(const Node &n, int m) const
    {
        Node o;
        o.cp = mt.cp[n.cp][size_t(m)];
        for (int v = 0; v < views; ++v) {
            const int vm = viewMove[size_t(v)][size_t(m)];
            o.tw[size_t(v)] = mt.twist[n.tw[size_t(v)]][size_t(vm)];
            o.fl[size_t(v)] = mt.flip[n.fl[size_t(v)]][size_t(vm)];
            o.sl[size_t(v)] = mt.slice[n.sl[size_t(v)]][size_t(vm)];
        }
        return o;
    }

    void check()
    {
        nextCheck = nodes + (1 << 16);
        if ((cancel && cancel->load(std::memory_order_relaxed)) || (solved && solved->load(std::memory_order_relaxed)))
            stopped = true;
        if (allNodes) {
            allNodes->fetch_add(nodes - counted, std::memory_order_relaxed);
            counted = nodes;
        }
        const auto now = Clock::now();
        if (progress && now - lastReport >= std::chrono::milliseconds(100)) {
            lastReport = now;
            report.nodes = allNodes ? allNodes->load(std::memory_order_relaxed) : nodes;
            report.seconds = std::chrono::duration<double>(now - start).count();
            report.bestLength = bestLengthKnown();
            progress(report);
        }
    }

    // A child of a node, with the positions of its large-table entries.
    struct Child {
        Node node;
        uint8_t move, cost;
        uint8_t corner;     // its corner entry (0 without the corner table)
        std::array<size_t, Views> at;
    };

    // True when a way home of exactly `left` more steps was found. The
    // children are made first and their table entries, far apart in
    // memory, asked for (prefetched) before any is looked at; the view
    // entries only for the children their corner entry leaves in (fewer
    // requests waiting on memory: 5-12 % more nodes a second).
    bool dfs(const Node &n, int left, int lastFace)
    {
        if (left == 0)
            return home(n);
        std::array<Child, FaceMoveCount> children;
        int count = 0;
        for (int m = 0; m < FaceMoveCount; ++m) {
            const FaceMove f = faceMove(m);
            // One turn per face in a row; of two opposite faces, the one of
            // the - layer first.
            if (lastFace >= 0 && (f.face == lastFace || (f.axis == lastFace / 2 && f.face < lastFace)))
                continue;
            const int c = cost(m);
            if (c > left)
                continue;
            Child &ch = children[size_t(count++)];
            ch.node = apply(n, m);
            ch.move = uint8_t(m);
            ch.cost = uint8_t(c);
            ++nodes;
            if (nodes >= nextCheck) {
                check();
                if (stopped)
                    return false;
            }
            if (corners)
                __builtin_prefetch(&corners->dist[cornerIndex(ch.node) >> 1]);
            if (sym)
                for (int v = 0; v < views; ++v)
                    __builtin_prefetch(&sym->classOf[size_t(ch.node.sl[size_t(v)]) * FlipCount + ch.node.fl[size_t(v)]]);
        }
        if (sym)
            for (int i = 0; i < count; ++i) {
                Child &ch = children[size_t(i)];
                // The corner entries, asked for first, have mostly come by
                // now.
                ch.corner = uint8_t(corners ? corners->entry(cornerIndex(ch.node)) : 0);
                if (ch.corner > left - ch.cost)
                    continue;
                for (int v = 0; v < views; ++v) {
                    ch.at[size_t(v)] = sym->index(size_t(ch.node.sl[size_t(v)]) * FlipCount + ch.node.fl[size_t(v)],
                                                  ch.node.tw[size_t(v)], 0);
                    __builtin_prefetch(&sym->dist[ch.at[size_t(v)] >> 1]);
                }
            }
        for (int i = 0; i < count; ++i) {
            const Child &ch = children[size_t(i)];
            const int rest = left - ch.cost;
            const int h = sym ? boundFrom(ch.corner, rest, [&](int v) { return sym->entry(ch.at[size_t(v)]); })
                              : bound(ch.node, rest);
            if (h > rest)
                continue;
            path.push_back(ch.move);
            if (dfs(ch.node, rest, faceMove(ch.move).face))
                return true;
            path.pop_back();
            if (stopped)
                return false;
        }
        return false;
    }
};

// The face move m' with R m R^-1 = m' as seen from the view of transformedCube.
bool viewMoves(const Rot &r, std::array<uint8_t, FaceMoveCount> &out)
{
    const Basic &b = basic();
    for (int m = 0; m < FaceMoveCount; ++m) {
        const FaceMove f = faceMove(m);
        FullCube one = homeFullCube();
        one.cube = f.power == 2 ? multiply(b.gen[size_t(f.quarter)], b.gen[size_t(f.quarter)]) : b.gen[size_t(f.quarter)];
        FullCube seen;
        if (!transformedCube(one, r, false, seen) || seen.frame != 0)
            return false;
        int found = -1;
        for (int k = 0; k < FaceMoveCount && found < 0; ++k) {
            const FaceMove g = faceMove(k);
            const CubieCube c = g.power == 2 ? multiply(b.gen[size_t(g.quarter)], b.gen[size_t(g.quarter)])
                                             : b.gen[size_t(g.quarter)];
            if (c == seen.cube)
                found = k;
        }
        if (found < 0)
            return false;
        out[size_t(m)] = uint8_t(found);
    }
    return true;
}

} // namespace

namespace {

std::atomic<bool> cornerTablesAllowed{false};
std::atomic<bool> cornerBuilding[2] = {false, false};
std::atomic<uint64_t> memoryForTests{0};

void lowestPriority()
{
#ifdef __linux__
    // The nice value is per thread on Linux: the windows and Full Solve
    // come first.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
#endif
}

} // namespace

void setAvailableMemoryForTests(uint64_t bytes)
{
    memoryForTests.store(bytes);
}

uint64_t optimalCornerTableNeededBytes()
{
    // Twice the table (the table and the file being read or written) and a
    // margin for the rest of the system.
    return 2 * uint64_t(optimalCornerTableBytes()) + (uint64_t(256) << 20);
}

void setOptimalCornerTablesAllowed(bool on)
{
    cornerTablesAllowed.store(on);
}

CornerTableStart startOptimalCornerTable(SolveMetric metric)
{
    if (metric == SolveMetric::Turns)
        metric = SolveMetric::FaceTurns;
    if (cornerTable(metric))
        return CornerTableStart::Ready;
    if (!cornerTablesAllowed.load())
        return CornerTableStart::NotAllowed;
    std::atomic<bool> &building = cornerBuilding[metricSlot(metric)];
    if (building.load())
        return CornerTableStart::Building;
    if (availableMemoryBytes() < optimalCornerTableNeededBytes())
        return CornerTableStart::TooLittleMemory;
    bool expected = false;
    if (building.compare_exchange_strong(expected, true))
        std::thread([metric] {
            lowestPriority();
            buildOptimalCornerTable(metric);
            cornerBuilding[metricSlot(metric)].store(false);
        }).detach();
    return CornerTableStart::Building;
}

uint64_t availableMemoryBytes()
{
    if (const uint64_t forTests = memoryForTests.load())
        return forTests;
    std::ifstream in("/proc/meminfo");
    std::string key;
    uint64_t kb = 0;
    std::string unit;
    while (in >> key >> kb) {
        std::getline(in, unit);
        if (key == "MemAvailable:")
            return kb * 1024;
    }
    return UINT64_MAX;    // unknown: do not refuse
}

size_t optimalCornerTableBytes()
{
    return (CornerStates + 1) / 2;
}

bool optimalCornerTableReady(SolveMetric metric)
{
    return cornerTable(metric) != nullptr;
}

bool buildOptimalCornerTable(SolveMetric metric)
{
    if (metric == SolveMetric::Turns)
        metric = SolveMetric::FaceTurns;
    const std::lock_guard<std::mutex> lock(cornerMutex);
    if (cornerTable(metric))
        return true;
    if (availableMemoryBytes() < optimalCornerTableNeededBytes())
        return false;
    twophase::waitTables();
    const MoveTables &mt = moveTables(*twophase::readyTables());
    auto ct = std::make_unique<CornerTable>();
    std::vector<uint8_t> full;
    try {
        full.resize(optimalCornerTableBytes());
    } catch (const std::bad_alloc &) {
        return false;
    }
    const QString name = cornerFileName(metric);
    const std::vector<TableBlob> blobs{{full.data(), full.size()}};
    if (!readTableFile(name, CornerTableVersion, blobs)) {
        fillCornerTable(full, mt, metric == SolveMetric::QuarterTurns);
        writeTableFile(name, CornerTableVersion, blobs);
    }
    // A reduced table that disagrees with the whole one anywhere is not
    // used: the search goes on without it.
    if (!ct->reduce(full))
        return false;
    cornerTables[metricSlot(metric)].store(ct.release(), std::memory_order_release);
    return true;
}

OptimalResult optimalSolveCube(const FullCube &state, const OptimalOptions &options)
{
    const auto t0 = Clock::now();
    OptimalResult result;
    const SolveMetric metric = options.metric == SolveMetric::QuarterTurns ? SolveMetric::QuarterTurns
                                                                           : SolveMetric::FaceTurns;
    result.metric = metric;
    if (!fullCubeSolvable(state)) {
        result.status = FullSolveImpossible;
        return result;
    }
    auto finish = [&] {
        result.millis = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        return result;
    };
    auto cancelled = [&] { return options.cancel && options.cancel->load(std::memory_order_relaxed); };

    // The best known answer: Full Solve's, looked for on a thread of its
    // own while the search below runs. Full Solve looks until its first
    // answer, and for a few positions that takes far longer than its budget
    // (the superflip: seconds, tens of seconds in quarter turns on a busy
    // machine); so it is never given up for taking long, only stopped by
    // Cancel or when the search ends. Its first try in the metric is
    // capped; then Full Solve in face turns, without a cap: its first
    // answers come soonest (the superflip on a busy machine: face turns
    // 1.6 s, the program's turns 15 s, quarter turns 22 s), and any answer
    // is a valid start, its length counted here in the metric; in quarter
    // turns the metric's own Full Solve then goes on for a shorter one.
    Seed seed;
    std::thread seeder;
    if (options.seedBudgetMillis > 0) {
        seeder = std::thread([&seed, &state, &options, metric] {
            const auto stop = [&] {
                return seed.stop.load() || (options.cancel && options.cancel->load(std::memory_order_relaxed));
            };
            const int cap = std::max(1000, 20 * options.seedBudgetMillis);
            // A try that answers ends the tries, except that the answer in
            // face turns is followed by the metric's own without a cap, kept
            // when shorter.
            const struct {
                SolveMetric metric;
                int capMillis;
                bool last;
            } tries[] = {{metric, cap, true}, {SolveMetric::FaceTurns, 0, metric == SolveMetric::FaceTurns}, {metric, 0, true}};
            for (const auto &t : tries) {
                if (stop())
                    return;
                FullSolveOptions fo;
                fo.metric = t.metric;
                fo.budgetMillis = options.seedBudgetMillis;
                const auto seedStart = Clock::now();
                const FullSolveResult r = fullSolveCube(state, fo, [&] {
                    return stop()
                        || (t.capMillis > 0 && Clock::now() - seedStart > std::chrono::milliseconds(t.capMillis));
                });
                if (r.status >= 0 && r.status != SearchCancelled) {
                    const int length = answerLength(r.turns, r.rotationTurns, metric);
                    const std::lock_guard<std::mutex> lock(seed.mutex);
                    if (length < seed.length.load()) {
                        seed.turns = r.turns;
                        seed.rotationTurns = r.rotationTurns;
                        seed.status = r.status;
                        seed.length.store(length);
                    }
                    if (t.last)
                        return;
                }
            }
        });
    }
    // Stops Full Solve (at its next probe, within 10 ms) and waits for it.
    auto endSeed = [&] {
        seed.stop = true;
        if (seeder.joinable())
            seeder.join();
    };
    if (!fullSolveTablesReady(metric)) {
        startFullSolveTables();
        while (!fullSolveTablesReady(metric)) {
            if (cancelled()) {
                endSeed();
                result.cancelled = true;
                result.status = SearchCancelled;
                return finish();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Full Solve's answer usually comes within its budget: the search starts
    // with it then, and goes on without it when it is late.
    if (seeder.joinable()) {
        const auto waitUntil = Clock::now() + std::chrono::milliseconds(std::max(200, 10 * options.seedBudgetMillis));
        while (seed.length.load() == INT_MAX && Clock::now() < waitUntil && !cancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    const std::vector<TurnTriple> rotations = frameHomeTurns(state);
    FullCube start = state;
    for (const TurnTriple &t : rotations)
        start = applyTurn(start, t);

    const Tables &tables = *twophase::readyTables();
    Search s(moveTables(tables), *twophase::readyFaceTables(metric == SolveMetric::QuarterTurns ? 2 : 1));
    s.quarter = metric == SolveMetric::QuarterTurns;
    // The large phase 1 table of the metric, when it is ready, is the exact
    // phase 1 distance (optimal_bench checks it against an exhaustive
    // phase 1 search, near home and on random states).
    s.sym = twophase::readySymPhase1(s.quarter ? SymMetric::Quarter : SymMetric::Face);
    s.corners = options.useCornerTable ? cornerTable(metric) : nullptr;
    s.cancel = options.cancel;
    s.progress = options.progress;
    s.start = t0;
    s.lastReport = t0;

    // The position seen from the three axes (each as the y axis).
    const Rot axes[Views] = {Rot{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, axisTurn(2, -1), axisTurn(0, 1)};
    Node root{};
    root.cp = uint16_t(cornerPermOf(start.cube));
    s.rootEdges = start.cube.ep;
    s.views = 0;
    for (int v = 0; v < Views; ++v) {
        FullCube seen;
        std::array<uint8_t, FaceMoveCount> map{};
        if (v > 0 && (!transformedCube(start, axes[v], false, seen) || seen.frame != 0 || !viewMoves(axes[v], map)))
            break;
        if (v == 0) {
            seen = start;
            for (int m = 0; m < FaceMoveCount; ++m)
                map[size_t(m)] = uint8_t(m);
        }
        s.viewMove[size_t(v)] = map;
        root.tw[size_t(v)] = uint16_t(twistOf(seen.cube));
        root.fl[size_t(v)] = uint16_t(flipOf(seen.cube));
        root.sl[size_t(v)] = uint16_t(sliceOf(seen.cube));
        s.views = v + 1;
    }

    const int threads = std::clamp(options.threads, 1, 16);
    // In quarter turns every answer has the parity of the corner permutation.
    const int step = s.quarter ? 2 : 1;
    int b = s.bound(root);
    if (s.quarter && (b & 1) != parity(start.cube.cp))
        ++b;
    s.bestKnown = &seed.length;
    bool found = false;
    // Every answer shorter than b has been ruled out: once Full Solve's
    // answer is that short, it is a shortest one.
    for (; b < seed.length.load(); b += step) {
        s.report.bound = b;
        result.bound = b;
        if (s.progress) {
            s.report.bestLength = s.bestLengthKnown();
            s.report.nodes = s.nodes;
            s.report.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            s.progress(s.report);
        }
        s.path.clear();
        if (b == 0) {
            if (s.home(root)) {
                found = true;
                break;
            }
            continue;
        }
        // The first turns are shared out among the threads.
        std::atomic<int> nextFirst{0};
        std::atomic<bool> solved{false};
        std::atomic<uint64_t> allNodes{s.nodes};
        s.counted = s.nodes;
        s.solved = &solved;
        s.allNodes = &allNodes;
        std::vector<Search> workers;
        workers.reserve(size_t(threads));
        workers.push_back(s);
        for (int k = 1; k < threads; ++k) {
            workers.push_back(s);
            workers.back().progress = nullptr;
            workers.back().nodes = 0;
            workers.back().counted = 0;
            workers.back().nextCheck = 1 << 16;
        }
        Search *winner = nullptr;
        std::mutex winnerMutex;
        auto work = [&](Search &w) {
            for (;;) {
                const int m = nextFirst.fetch_add(1);
                if (m >= FaceMoveCount || w.stopped || solved.load())
                    return;
                const int c = w.cost(m);
                if (c > b)
                    continue;
                const Node o = w.apply(root, m);
                ++w.nodes;
                if (w.bound(o, b - c) > b - c)
                    continue;
                w.path.assign(1, m);
                if (w.dfs(o, b - c, faceMove(m).face)) {
                    const std::lock_guard<std::mutex> lock(winnerMutex);
                    if (!winner)
                        winner = &w;
                    solved = true;
                    return;
                }
            }
        };
        std::vector<std::thread> pool;
        for (int k = 1; k < threads; ++k)
            pool.emplace_back(work, std::ref(workers[size_t(k)]));
        work(workers[0]);
        for (std::thread &th : pool)
            th.join();
        s.nodes = 0;
        s.stopped = false;
        for (const Search &w : workers) {
            s.nodes += w.nodes;
            s.stopped = s.stopped || (w.stopped && !winner);
        }
        s.lastReport = workers[0].lastReport;
        s.nextCheck = s.nodes + (1 << 16);
        s.solved = nullptr;
        s.allNodes = nullptr;
        if (winner) {
            s.path = winner->path;
            found = true;
            break;
        }
        if (s.stopped || cancelled())
            break;
    }
    result.nodes = s.nodes;
    endSeed();
    const bool haveSeed = seed.length.load() != INT_MAX;
    if (haveSeed && !found) {
        result.turns = seed.turns;
        result.rotationTurns = seed.rotationTurns;
        result.status = seed.status;
        result.length = seed.length.load();
    }
    if (found) {
        const Basic &bs = basic();
        result.turns = rotations;
        result.rotationTurns = int(rotations.size());
        for (int m : s.path) {
            const FaceMove f = faceMove(m);
            const TurnTriple t = worldTurn(bs, 0, f.quarter);
            result.turns.push_back(t);
            if (f.power == 2)
                result.turns.push_back(t);
        }
        result.status = int(result.turns.size());
        result.length = answerLength(result.turns, result.rotationTurns, metric);
        result.bound = result.length;
        result.proven = true;
    } else if (s.stopped || cancelled()) {
        result.cancelled = true;
        // No answer at all: say so rather than look like home.
        if (!haveSeed)
            result.status = SearchCancelled;
    } else {
        // Every shorter length was ruled out: the seed is optimal.
        result.bound = result.length;
        result.proven = true;
    }
    return finish();
}

OptimalResult optimalSolveModel(const PolygonTable &POLY0, const OptimalOptions &options)
{
    FullCube state;
    if (!fullCubeFromModel(POLY0, state)) {
        OptimalResult result;
        result.metric = options.metric == SolveMetric::QuarterTurns ? SolveMetric::QuarterTurns
                                                                     : SolveMetric::FaceTurns;
        result.status = FullSolveImpossible;
        return result;
    }
    return optimalSolveCube(state, options);
}

} // namespace varnex
