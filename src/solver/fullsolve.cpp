#include "solver/fullsolve.h"

#include "solver/fullsolvetables.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace varnex {

using namespace cubie;
using namespace twophase;

namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------- the search

thread_local FullSolveStats lastStats;

constexpr int MaxLength = 64;
// Phase 2 answers longer than this are not looked for (while no answer is
// known, the bound grows by one per phase 1 depth past the first two): a
// short phase 2 after a longer phase 1 is both quicker to find and shorter.
constexpr int Phase2Cap = 15;

class Search {
public:
    Search(const Tables &t, const FullCube &start, const CancelProbe &probe, int budgetMillis)
        : m_t(t), m_b(basic()), m_start(start), m_probe(probe), m_budget(budgetMillis), m_begin(Clock::now()),
          m_lastProbe(m_begin)
    {
    }

    // Runs the search; false when cancelled.
    bool run()
    {
        const CubieCube &c = m_start.cube;
        const int twist = twistOf(c), flip = flipOf(c), slice = sliceOf(c);
        const int axis = m_t.frameAxis[m_start.frame];
        const int h = std::max({m_t.twistSlice[index1(twist, slice, axis)], m_t.flipSlice[index1(flip, slice, axis)],
                                m_t.twistFlip[size_t(twist) * FlipCount + flip]});
        for (int depth = h; depth < m_best && depth < MaxLength; ++depth) {
            // Phase 2 gets a short budget, so that many phase 1 answers are
            // tried; it grows slowly while no answer is found.
            m_phase2Cap = Phase2Cap + (m_best == MaxLength ? std::max(0, depth - h - 2) : 0);
            if (phase1(0, depth, twist, flip, slice, m_start.frame, 0))
                break;
            if (m_cancelled)
                return false;
        }
        return !m_cancelled;
    }

    int bestLength() const { return m_best; }
    // The answer as quarter frame moves.
    const std::array<uint8_t, MaxLength> &bestMoves() const { return m_bestMoves; }
    int firstLength() const { return m_first; }
    uint64_t nodes() const { return m_nodes; }
    int answers() const { return m_answers; }

private:
    static size_t index1(int coord, int slice, int axis)
    {
        return (size_t(coord) * SliceCount + slice) * SliceFrames + axis;
    }
    static size_t index2(int perm, int slicePerm, int yFrame)
    {
        return (size_t(perm) * Perm4Count + slicePerm) * YFrames + yFrame;
    }

    // Counts a node; true when the search must stop (cancelled, or out of
    // time with an answer in hand).
    bool tick()
    {
        if ((++m_nodes & 1023) != 0)
            return m_stop;
        const auto now = Clock::now();
        if (m_probe && now - m_lastProbe >= std::chrono::milliseconds(10)) {
            m_lastProbe = now;
            if (m_probe()) {
                m_cancelled = true;
                m_stop = true;
            }
        }
        if (m_best < MaxLength && now - m_begin >= std::chrono::milliseconds(m_budget))
            m_stop = true;
        return m_stop;
    }

    // True to end the whole search.
    bool phase1(int depth, int togo, int twist, int flip, int slice, int frame, int state)
    {
        if (togo == 0) {
            if (twist != 0 || flip != 0 || slice != 0 || m_t.frameAxis[frame] != 0)
                return false;
            if (depth > 0) {
                const MoveInfo last = moveInfo(m_moves[depth - 1]);
                // A last move of phase 2 (or a half turn) means a shorter
                // phase 1 reaches the same subgroup.
                if (last.axis == 1 || (state - 1) % 2 == 1)
                    return false;
            }
            return startPhase2(depth, frame, state);
        }
        for (int m = 0; m < QuarterMoves; ++m) {
            const int ns = m_b.next[state][m];
            if (ns < 0)
                continue;
            if (tick())
                return true;
            const int tw = m_t.twistMove[twist][m], fl = m_t.flipMove[flip][m], sl = m_t.sliceMove[slice][m];
            const int fr = m_b.frameMove[frame][m];
            const int ax = m_t.frameAxis[fr];
            if (m_t.twistSlice[index1(tw, sl, ax)] >= togo || m_t.flipSlice[index1(fl, sl, ax)] >= togo
                || m_t.twistFlip[size_t(tw) * FlipCount + fl] >= togo)
                continue;
            m_moves[depth] = uint8_t(m);
            if (phase1(depth + 1, togo - 1, tw, fl, sl, fr, ns))
                return true;
        }
        return false;
    }

    bool startPhase2(int depth1, int frame, int state)
    {
        CubieCube c = m_start.cube;
        for (int i = 0; i < depth1; ++i)
            c = multiply(c, m_b.gen[m_moves[i]]);
        const int cp = cornerPermOf(c), ep = udEdgePermOf(c), sp = slicePermOf(c);
        const int h = m_t.yFrame[frame];
        const int bound = std::min(m_best - 1 - depth1, m_phase2Cap);
        const int estimate =
            std::max(m_t.cornerSlicePerm[index2(cp, sp, h)], m_t.edgeSlicePerm[index2(ep, sp, h)]);
        for (int d2 = estimate; d2 <= bound; ++d2) {
            if (phase2(depth1, d2, cp, ep, sp, h, state)) {
                m_best = m_length;
                std::copy(m_moves.begin(), m_moves.begin() + m_best, m_bestMoves.begin());
                if (m_first == 0)
                    m_first = m_best;
                ++m_answers;
                return m_stop;
            }
            if (m_stop)
                return true;
        }
        return m_stop;
    }

    bool phase2(int length, int togo, int cp, int ep, int sp, int h, int state)
    {
        if (cp == 0 && ep == 0 && sp == 0 && h == 0) {
            m_length = length;
            return true;
        }
        for (int i = 0; i < Phase2Moves; ++i) {
            const int m = phase2Move(i);
            const MoveInfo mi = moveInfo(m);
            if (mi.cost > togo)
                continue;
            const int ns = m_b.next[state][m];
            if (ns < 0)
                continue;
            if (tick())
                return false;
            const int ncp = m_t.cornerPermMove[cp][i], nep = m_t.edgePermMove[ep][i], nsp = m_t.slicePermMove[sp][i];
            const int nh = m_t.yFrameMove[h][i];
            const int left = togo - mi.cost;
            if (m_t.cornerSlicePerm[index2(ncp, nsp, nh)] > left || m_t.edgeSlicePerm[index2(nep, nsp, nh)] > left)
                continue;
            if (mi.cost == 1) {
                m_moves[length] = uint8_t(m);
                if (phase2(length + 1, left, ncp, nep, nsp, nh, ns))
                    return true;
            } else {
                m_moves[length] = uint8_t(mi.quarter);
                m_moves[length + 1] = uint8_t(mi.quarter);
                if (phase2(length + 2, left, ncp, nep, nsp, nh, ns))
                    return true;
            }
        }
        return false;
    }

    const Tables &m_t;
    const Basic &m_b;
    FullCube m_start;
    const CancelProbe &m_probe;
    int m_budget;
    Clock::time_point m_begin;
    Clock::time_point m_lastProbe;
    std::array<uint8_t, MaxLength + 2> m_moves{};
    std::array<uint8_t, MaxLength> m_bestMoves{};
    int m_best = MaxLength;
    int m_phase2Cap = 0;
    int m_length = 0;
    int m_first = 0;
    int m_answers = 0;
    uint64_t m_nodes = 0;
    bool m_stop = false;
    bool m_cancelled = false;
};

uint64_t nextRandom(uint64_t &seed)
{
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
    for (int i = 7; i > 0; --i)
        std::swap(c.cp[i], c.cp[nextRandom(seed) % (i + 1)]);
    for (int i = 11; i > 0; --i)
        std::swap(c.ep[i], c.ep[nextRandom(seed) % (i + 1)]);
    if (parity(c.cp) != parity(c.ep))
        std::swap(c.ep[0], c.ep[1]);
    setTwist(c, int(nextRandom(seed) % TwistCount));
    setFlip(c, int(nextRandom(seed) % FlipCount));
    f.frame = int(nextRandom(seed) % 24);
    return f;
}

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

bool fullSolveTablesReady()
{
    return readyTables() != nullptr;
}

void waitFullSolveTables()
{
    waitTables();
}

const FullSolveStats &lastFullSolveStats()
{
    return lastStats;
}

int fullSolveState(const FullCube &state, std::vector<TurnTriple> &turns, const CancelProbe &cancel,
                   const FullSolveOptions &options)
{
    turns.clear();
    lastStats = {};
    // No search could end on a state outside the group the turns generate.
    if (!fullCubeSolvable(state))
        return FullSolveImpossible;
    if (cancel && cancel())
        return SearchCancelled;
    if (!fullSolveTablesReady()) {
        startFullSolveTables();
        auto lastProbe = Clock::now();
        while (!fullSolveTablesReady()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (cancel && Clock::now() - lastProbe >= std::chrono::milliseconds(10)) {
                lastProbe = Clock::now();
                if (cancel())
                    return SearchCancelled;
            }
        }
    }
    const Tables &t = *readyTables();
    const Basic &b = basic();
    Search search(t, state, cancel, options.budgetMillis);
    if (!search.run())
        return SearchCancelled;
    lastStats.firstLength = search.firstLength();
    lastStats.nodes = search.nodes();
    lastStats.answers = search.answers();
    const int n = search.bestLength();
    turns.reserve(n);
    int frame = state.frame;
    for (int i = 0; i < n; ++i) {
        const int m = search.bestMoves()[i];
        turns.push_back(worldTurn(b, frame, m));
        frame = b.frameMove[frame][m];
    }
    return n;
}

int fullSolve(const PolygonTable &POLY0, std::vector<TurnTriple> &turns, const CancelProbe &cancel,
              const FullSolveOptions &options)
{
    turns.clear();
    FullCube state;
    if (!fullCubeFromModel(POLY0, state))
        return FullSolveImpossible;
    return fullSolveState(state, turns, cancel, options);
}

} // namespace varnex