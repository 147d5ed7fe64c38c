/*
 * Builds the move tables and distance tables that both search phases look up, and hands them out
 * through atomic pointers. Move tables are computed on every run by applying the moves to sample
 * cubes. Distance tables come from a table file when one can be read, and are otherwise filled
 * outward from the home entry and written back. The tables of the program's own turns come first,
 * because the outer-face and large tables are built from them. Readers get null until a table is
 * complete, and published tables are never freed, so a pointer once obtained stays good.
 */
#include "solver/fullsolvetables.h"

#include "solver/phase1sym.h"
#include "solver/phase2sym.h"
#include "solver/tablecache.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace varnex::twophase {

namespace {

// Fills `dist` with the lowest total move cost from entry 0, which must be the goal, to each
// entry. It rescans the whole array once per distance instead of keeping a queue, so it needs no
// extra memory. Costs must be positive, and true distances must stay below 0xFF, the mark for an
// entry not reached.
template <typename Next>
void fillDistances(std::vector<uint8_t> &dist, size_t size, int moves, const int *cost, Next next)
{
    dist.assign(size, 0xFF);
    dist[0] = 0;
    int deepest = 0;
    for (int d = 0; d <= deepest; ++d) {
        for (size_t i = 0; i < size; ++i) {
            if (dist[i] != d)
                continue;
            for (int m = 0; m < moves; ++m) {
                const size_t j = next(i, m);
                const int nd = d + cost[m];
                // With costs of 1 and 2 an entry can be found twice: first at d + 2 by a half
                // turn, then at d + 1 from another entry. The lower value wins before the scan
                // gets there, since a pass only writes values above its own d.
                if (nd < dist[j]) {
                    dist[j] = uint8_t(nd);
                    deepest = std::max(deepest, nd);
                }
            }
        }
    }
}

// The distance tables on disk: the files of this format version only.
constexpr uint32_t TablesVersion = 2;
// A file holds five distance tables in the order of the lists passed to readDistances and
// writeDistances. Changing that order, an index layout or a move cost makes existing files wrong
// unless TablesVersion changes too.
const QString OwnTablesFile = QStringLiteral("fullsolve-turns.tables");
const QString QuarterTablesFile = QStringLiteral("fullsolve-quarter.tables");
const QString FaceTablesFile = QStringLiteral("fullsolve-face.tables");

// Sizes the vectors first, since the blobs point straight into their storage. `tables` and `sizes`
// run in parallel.
bool readDistances(const QString &name, const std::vector<std::vector<uint8_t> *> &tables,
                   const std::vector<size_t> &sizes)
{
    std::vector<TableBlob> blobs;
    for (size_t i = 0; i < tables.size(); ++i) {
        tables[i]->assign(sizes[i], 0);
        blobs.push_back({tables[i]->data(), sizes[i]});
    }
    if (readTableFile(name, TablesVersion, blobs))
        return true;
    // A failed read may leave partial data behind, so the tables are emptied and the caller fills
    // them itself.
    for (std::vector<uint8_t> *t : tables)
        t->clear();
    return false;
}

void writeDistances(const QString &name, const std::vector<std::vector<uint8_t> *> &tables)
{
    std::vector<TableBlob> blobs;
    for (std::vector<uint8_t> *t : tables)
        blobs.push_back({t->data(), t->size()});
    writeTableFile(name, TablesVersion, blobs);
}

// Each move table row is found by putting one coordinate value on a home cube, applying a move and
// reading the coordinate back. This works because the new value depends on the old value and the
// move alone, whatever the other cubies do.
Tables *buildTables()
{
    const Basic &b = basic();
    auto *t = new Tables;
    t->twistMove.resize(TwistCount);
    t->flipMove.resize(FlipCount);
    t->sliceMove.resize(SliceCount);
    for (int v = 0; v < TwistCount; ++v) {
        CubieCube c = homeCube();
        setTwist(c, v);
        for (int m = 0; m < QuarterMoves; ++m)
            t->twistMove[v][m] = uint16_t(twistOf(multiply(c, b.gen[m])));
    }
    for (int v = 0; v < FlipCount; ++v) {
        CubieCube c = homeCube();
        setFlip(c, v);
        for (int m = 0; m < QuarterMoves; ++m)
            t->flipMove[v][m] = uint16_t(flipOf(multiply(c, b.gen[m])));
    }
    for (int v = 0; v < SliceCount; ++v) {
        CubieCube c = homeCube();
        setSlice(c, v);
        for (int m = 0; m < QuarterMoves; ++m)
            t->sliceMove[v][m] = uint16_t(sliceOf(multiply(c, b.gen[m])));
    }
    // The frame's y axis: the axis of frame^-1 * y; a pair move of another
    // axis carries it to the third axis.
    int y = 0;
    // For a rotation the transpose is the inverse. Frames with their y axis in place get the
    // indices 0, 1, 2 and so on in order of f, the others -1. The distance fill starts at entry 0,
    // so the home frame has to be the first one found.
    for (int f = 0; f < 24; ++f) {
        const Vec v = transposed(b.frames[f]) * Vec{0, 1, 0};
        // coded 0 for y (the goal), 1 for z, 2 for x
        t->frameAxis[f] = uint8_t(v[1] != 0 ? 0 : v[2] != 0 ? 1 : 2);
        t->yFrame[f] = -1;
        if (t->frameAxis[f] == 0) {
            t->yFrame[f] = int8_t(y);
            t->yFrameOf[y++] = uint8_t(f);
        }
    }
    // Several frames share an axis and write the same cell. They agree, because the axis after a
    // move depends only on the axis before it.
    for (int f = 0; f < 24; ++f)
        for (int m = 0; m < QuarterMoves; ++m)
            t->axisMove[t->frameAxis[f]][m] = t->frameAxis[b.frameMove[f][m]];

    t->cornerPermMove.resize(Perm8Count);
    t->edgePermMove.resize(Perm8Count);
    std::array<CubieCube, Phase2Moves> gen2;
    for (int i = 0; i < Phase2Moves; ++i) {
        const Phase2Move mi = phase2Move(i);
        gen2[i] = mi.times == 1 ? b.gen[mi.quarter] : multiply(b.gen[mi.quarter], b.gen[mi.quarter]);
    }
    // One cube serves two tables: corners and edges get the same permutation number, and a move
    // acts on them independently. The pair need not be a reachable position.
    for (int v = 0; v < Perm8Count; ++v) {
        CubieCube c = homeCube();
        permUnrank<8>(v, c.cp.data());
        permUnrank<8>(v, c.ep.data());
        for (int i = 0; i < Phase2Moves; ++i) {
            const CubieCube d = multiply(c, gen2[i]);
            t->cornerPermMove[v][i] = uint16_t(cornerPermOf(d));
            t->edgePermMove[v][i] = uint16_t(udEdgePermOf(d));
        }
    }
    for (int v = 0; v < Perm4Count; ++v) {
        CubieCube c = homeCube();
        uint8_t p[4] = {};
        permUnrank<4>(v, p);
        // Only slots 8 to 11 are permuted, among edges 8 to 11. For example p = {1, 0, 2, 3} puts
        // edges 9, 8, 10, 11 there.
        for (int i = 0; i < 4; ++i)
            c.ep[8 + i] = uint8_t(8 + p[i]);
        for (int i = 0; i < Phase2Moves; ++i)
            t->slicePermMove[v][i] = uint8_t(slicePermOf(multiply(c, gen2[i])));
    }
    for (int h = 0; h < YFrames; ++h)
        for (int i = 0; i < Phase2Moves; ++i) {
            const Phase2Move mi = phase2Move(i);
            int f = b.frameMove[t->yFrameOf[h]][mi.quarter];
            if (mi.times == 2)
                f = b.frameMove[f][mi.quarter];
            // Phase 2 moves keep the frame's y axis in place, so yFrame[f] is never -1 here; a -1
            // would turn into 255.
            t->yFrameMove[h][i] = uint8_t(t->yFrame[f]);
        }

    // The move tables above are not in the file, so they must be complete before this early
    // return.
    if (readDistances(OwnTablesFile, {&t->twistSlice, &t->flipSlice, &t->twistFlip, &t->cornerSlicePerm,
                                      &t->edgeSlicePerm},
                      {size_t(TwistCount) * SliceCount * SliceFrames, size_t(FlipCount) * SliceCount * SliceFrames,
                       size_t(TwistCount) * FlipCount, size_t(Perm8Count) * Perm4Count * YFrames,
                       size_t(Perm8Count) * Perm4Count * YFrames}))
        return t;
    int cost1[QuarterMoves];
    std::fill(std::begin(cost1), std::end(cost1), 1);
    // Entries (coordinate * 495 + slice) * 3 + frame axis, the coordinate
    // moved by its own table.
    auto withSlice = [t](const std::vector<std::array<uint16_t, QuarterMoves>> &coordMove) {
        // Example with coordinate 2, slice 5, axis 1: the index is (2 * 495 + 5) * 3 + 1 = 2986.
        // Back again, 2986 % 3 = 1, 995 % 495 = 5 and 2986 / 1485 = 2. `coordMove` is held by
        // reference, so it must be a member of *t and not a local.
        return [t, &coordMove](size_t i, int m) {
            const size_t k = i % SliceFrames, s = (i / SliceFrames) % SliceCount, c = i / (SliceFrames * SliceCount);
            return (size_t(coordMove[c][m]) * SliceCount + t->sliceMove[s][m]) * SliceFrames + t->axisMove[k][m];
        };
    };
    fillDistances(t->twistSlice, size_t(TwistCount) * SliceCount * SliceFrames, QuarterMoves, cost1,
                  withSlice(t->twistMove));
    fillDistances(t->flipSlice, size_t(FlipCount) * SliceCount * SliceFrames, QuarterMoves, cost1,
                  withSlice(t->flipMove));
    fillDistances(t->twistFlip, size_t(TwistCount) * FlipCount, QuarterMoves, cost1, [t](size_t i, int m) {
        return size_t(t->twistMove[i / FlipCount][m]) * FlipCount + t->flipMove[i % FlipCount][m];
    });
    int cost2[Phase2Moves];
    // A half turn costs two of the program's turns, so these distances count turns and not moves.
    for (int i = 0; i < Phase2Moves; ++i)
        cost2[i] = phase2Move(i).times;
    fillDistances(t->cornerSlicePerm, size_t(Perm8Count) * Perm4Count * YFrames, Phase2Moves, cost2,
                  [t](size_t i, int m) {
                      // The y frame is the fastest digit, then the slice permutation, then the
                      // corner permutation. With 24 slice permutations and 8 frames, corner 1,
                      // slice 2, frame 3 is (1 * 24 + 2) * 8 + 3 = 211.
                      const size_t h = i % YFrames, s = (i / YFrames) % Perm4Count, c = i / (YFrames * Perm4Count);
                      return (size_t(t->cornerPermMove[c][m]) * Perm4Count + t->slicePermMove[s][m]) * YFrames
                           + t->yFrameMove[h][m];
                  });
    fillDistances(t->edgeSlicePerm, size_t(Perm8Count) * Perm4Count * YFrames, Phase2Moves, cost2,
                  [t](size_t i, int m) {
                      const size_t h = i % YFrames, s = (i / YFrames) % Perm4Count, c = i / (YFrames * Perm4Count);
                      return (size_t(t->edgePermMove[c][m]) * Perm4Count + t->slicePermMove[s][m]) * YFrames
                           + t->yFrameMove[h][m];
                  });
    writeDistances(OwnTablesFile, {&t->twistSlice, &t->flipSlice, &t->twistFlip, &t->cornerSlicePerm,
                                   &t->edgeSlicePerm});
    return t;
}

// The outer-face tables: the frame stays home, so the frame axis and the y
// frame drop out; a half turn is a move of its own.
FaceTables *buildFaceTables(const Tables &t, int halfCost)
{
    // `halfCost` 1 gives the face turn tables and 2 the quarter turn tables. `t` supplies the move
    // tables and is only read.
    auto *f = new FaceTables;
    f->halfCost = halfCost;
    // Phase 1: the 12 face quarter turns, then the 6 half turns.
    std::vector<int> quarters, halves;
    for (int m = 0; m < QuarterMoves; ++m) {
        // Layer 0 marks the pair moves, which would turn the frame.
        if (moveInfo(m).layer == 0)
            continue;
        quarters.push_back(m);
        // A half turn is the same in both directions, so one direction per face is enough.
        if (moveInfo(m).dir == 1)
            halves.push_back(m);
    }
    const int quarterCount = int(quarters.size());
    const int moves1 = quarterCount + int(halves.size());
    std::vector<int> cost1(static_cast<size_t>(moves1));
    for (int i = 0; i < moves1; ++i)
        cost1[size_t(i)] = i < quarterCount ? 1 : halfCost;
    // Moves below quarterCount are single lookups; the rest look up the same quarter turn twice.
    // With 12 quarter turns, move 13 is halves[1] applied twice.
    auto apply = [&](const std::vector<std::array<uint16_t, QuarterMoves>> &move, size_t v, int i) {
        if (i < quarterCount)
            return size_t(move[v][quarters[size_t(i)]]);
        const int q = halves[size_t(i - quarterCount)];
        return size_t(move[move[v][q]][q]);
    };
    const QString file = halfCost == 1 ? FaceTablesFile : QuarterTablesFile;
    if (readDistances(file, {&f->twistSlice, &f->flipSlice, &f->twistFlip, &f->cornerSlicePerm, &f->edgeSlicePerm},
                      {size_t(TwistCount) * SliceCount, size_t(FlipCount) * SliceCount, size_t(TwistCount) * FlipCount,
                       size_t(Perm8Count) * Perm4Count, size_t(Perm8Count) * Perm4Count}))
        return f;
    fillDistances(f->twistSlice, size_t(TwistCount) * SliceCount, moves1, cost1.data(), [&](size_t i, int m) {
        return apply(t.twistMove, i / SliceCount, m) * SliceCount + apply(t.sliceMove, i % SliceCount, m);
    });
    fillDistances(f->flipSlice, size_t(FlipCount) * SliceCount, moves1, cost1.data(), [&](size_t i, int m) {
        return apply(t.flipMove, i / SliceCount, m) * SliceCount + apply(t.sliceMove, i % SliceCount, m);
    });
    fillDistances(f->twistFlip, size_t(TwistCount) * FlipCount, moves1, cost1.data(), [&](size_t i, int m) {
        return apply(t.twistMove, i / FlipCount, m) * FlipCount + apply(t.flipMove, i % FlipCount, m);
    });
    int cost2[FacePhase2Moves.size()];
    for (size_t i = 0; i < FacePhase2Moves.size(); ++i)
        cost2[i] = phase2Move(FacePhase2Moves[i]).times == 1 ? 1 : halfCost;
    fillDistances(f->cornerSlicePerm, size_t(Perm8Count) * Perm4Count, int(FacePhase2Moves.size()), cost2,
                  [&](size_t i, int m) {
                      // `m` counts within FacePhase2Moves, while the move tables are indexed by
                      // the full phase 2 list, hence the translation.
                      const int k = FacePhase2Moves[size_t(m)];
                      return size_t(t.cornerPermMove[i / Perm4Count][k]) * Perm4Count
                           + t.slicePermMove[i % Perm4Count][k];
                  });
    fillDistances(f->edgeSlicePerm, size_t(Perm8Count) * Perm4Count, int(FacePhase2Moves.size()), cost2,
                  [&](size_t i, int m) {
                      const int k = FacePhase2Moves[size_t(m)];
                      return size_t(t.edgePermMove[i / Perm4Count][k]) * Perm4Count
                           + t.slicePermMove[i % Perm4Count][k];
                  });
    writeDistances(file, {&f->twistSlice, &f->flipSlice, &f->twistFlip, &f->cornerSlicePerm, &f->edgeSlicePerm});
    return f;
}

std::atomic<int> tablesState{0};    // 0 not started, 1 building, 2 ready
std::atomic<Tables *> tablesPtr{nullptr};
std::atomic<int> faceState{0};      // 0 not started, 1 building
// There is no "ready" state for these: a non-null pointer is itself the signal that the table is
// complete.
std::atomic<FaceTables *> quarterPtr{nullptr}, facePtr{nullptr};
std::atomic<bool> largeTables{false};
// Indexed by the integer value of SymMetric, so those values must stay within 0 to 2.
std::atomic<SymPhase1 *> symPtr[3] = {nullptr, nullptr, nullptr};
std::atomic<SymPhase2 *> sym2Ptr[3] = {nullptr, nullptr, nullptr};

// Free physical memory in MB: 524288 pages of 4096 bytes give 2048. Where it can't be asked, the
// answer is 1048576 MB, so that the check for the large tables passes.
long long availableMemoryMb()
{
#ifdef __linux__
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && size > 0)
        return (long long)pages * size / (1024 * 1024);
#endif
    return 1LL << 20;
}

// Affects the calling thread for good, so it belongs only in threads started for building. A build
// done inside waitTables keeps the caller's priority.
void lowestPriority()
{
#ifdef __linux__
    // Built at the lowest priority: the windows and any other work of the
    // program come first (on Linux the nice value is per thread).
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
#endif
}

// Runs `build` once, in a thread of its own at the lowest priority: the
// first caller finds `state` 0 and sets it to 1.
template <class Build>
void startOnce(std::atomic<int> &state, Build build)
{
    int expected = 0;
    // Later callers find a non-zero state and do nothing. The thread is detached and can't be
    // joined, so its results are seen only through the atomics that `build` stores to.
    if (state.compare_exchange_strong(expected, 1))
        std::thread([build] {
            lowestPriority();
            build();
        }).detach();
}

// The outer-face tables, after the program's own, in a thread of their own.
void startFaceTables()
{
    startOnce(faceState, [] {
        // The outer-face builds read the move tables of the program's own turns, so those must be
        // published first.
        waitTables();
        const Tables &t = *readyTables();
        quarterPtr.store(buildFaceTables(t, 2), std::memory_order_release);
        facePtr.store(buildFaceTables(t, 1), std::memory_order_release);
        // The large tables need about 520 MB; a machine with less memory
        // to spare goes on with the small ones.
        if (!largeTables.load() || availableMemoryMb() < 1024)
            return;
        // The phase 1 bounds of all three metrics come before any phase 2 bound, and each is
        // usable as soon as it is stored.
        for (const SymMetric m : {SymMetric::Face, SymMetric::Quarter, SymMetric::Own})
            symPtr[int(m)].store(buildSymPhase1(t, m), std::memory_order_release);
        for (const SymMetric m : {SymMetric::Face, SymMetric::Quarter, SymMetric::Own})
            sym2Ptr[int(m)].store(buildSymPhase2(t, m), std::memory_order_release);
    });
}

// The pointer is stored before the state becomes 2, and readyTables reads them in the opposite
// order, so a reader that sees 2 also sees the finished tables.
void buildAndPublish()
{
    // Never freed: a build thread may still run while the program ends.
    tablesPtr.store(buildTables(), std::memory_order_release);
    tablesState.store(2, std::memory_order_release);
}

} // namespace

const Tables *readyTables()
{
    return tablesState.load(std::memory_order_acquire) == 2 ? tablesPtr.load(std::memory_order_acquire) : nullptr;
}

void startTables()
{
    // This sets tablesState to 1 before the face thread starts, so that thread's waitTables call
    // waits for this build instead of claiming it.
    startOnce(tablesState, buildAndPublish);
    startFaceTables();
}

// Any `halfCost` other than 1 selects the quarter turn tables. Null until they are built.
const FaceTables *readyFaceTables(int halfCost)
{
    return (halfCost == 1 ? facePtr : quarterPtr).load(std::memory_order_acquire);
}

void setLargeTables(bool on)
{
    largeTables.store(on);
}

const SymPhase1 *readySymPhase1(SymMetric metric)
{
    return symPtr[int(metric)].load(std::memory_order_acquire);
}

const SymPhase2 *readySymPhase2(SymMetric metric)
{
    return sym2Ptr[int(metric)].load(std::memory_order_acquire);
}

// Runs in the calling thread and ignores both the large table switch and the memory check. Tables
// already stored are kept.
void buildLargeTablesNow()
{
    waitTables();
    for (const SymMetric m : {SymMetric::Face, SymMetric::Quarter, SymMetric::Own})
        if (!symPtr[int(m)].load())
            symPtr[int(m)].store(buildSymPhase1(*readyTables(), m), std::memory_order_release);
    for (const SymMetric m : {SymMetric::Face, SymMetric::Quarter, SymMetric::Own})
        if (!sym2Ptr[int(m)].load())
            sym2Ptr[int(m)].store(buildSymPhase2(*readyTables(), m), std::memory_order_release);
}

// Whoever moves the state from 0 to 1 does the build; everyone else polls every 2 ms until it is
// published. It returns only when readyTables is non-null, and it can't be cancelled.
void waitTables()
{
    int expected = 0;
    if (tablesState.compare_exchange_strong(expected, 1)) {
        buildAndPublish();
        return;
    }
    while (!readyTables())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

} // namespace varnex::twophase
