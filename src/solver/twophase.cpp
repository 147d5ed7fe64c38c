#include "solver/twophase.h"

#include <algorithm>
#include <memory>

namespace varnex::twophase {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int MaxLength = NoAnswer;
// Phase 2 answers longer than this are not looked for (while no answer is
// known, the bound grows by one per phase 1 depth past the first two): a
// short phase 2 after a longer phase 1 is both quicker to find and shorter.
// (A half turn costs 1 in face turns, 2 otherwise.) Once an answer is
// known, a shorter cap lets more phase 1 answers be tried in the time.
int phase2Cap(Metric metric, bool answered, bool strong)
{
    // With the large phase 2 table phase 2 costs next to nothing, and
    // longer ones are worth trying.
    if (strong) {
        if (metric == Metric::Face)
            return answered ? 11 : 14;
        if (metric == Metric::Own)
            return answered ? 14 : 16;
        return answered ? 14 : 18;
    }
    if (metric == Metric::Face)
        return 10;
    return answered ? 13 : 15;
}

// A move of phase 1: a quarter frame move made once or twice.
struct Move1 {
    uint8_t quarter;
    uint8_t times;
    uint8_t cost;
    int8_t axis;
    int8_t layer;
};

// A move of phase 2: an index into the phase 2 move tables.
struct Move2 {
    uint8_t index;
    uint8_t quarter;
    uint8_t times;
    uint8_t cost;
    int8_t axis;
    int8_t layer;
};

struct MoveSets {
    std::vector<Move1> phase1;
    std::vector<Move2> phase2;
};

// Moves of one axis commute, so a sequence makes them with rising layers.
constexpr bool follows(int lastAxis, int lastLayer, int axis, int layer)
{
    return axis != lastAxis || layer > lastLayer;
}

MoveSets moveSets(Metric metric, int halfCost)
{
    MoveSets s;
    const bool own = metric == Metric::Own;
    for (int m = 0; m < QuarterMoves; ++m) {
        const MoveInfo mi = moveInfo(m);
        if (!own && mi.layer == 0)
            continue;
        s.phase1.push_back({uint8_t(m), 1, 1, int8_t(mi.axis), int8_t(mi.layer)});
        if (mi.dir == 1)
            s.phase1.push_back({uint8_t(m), 2, uint8_t(halfCost), int8_t(mi.axis), int8_t(mi.layer)});
    }
    for (int i = 0; i < Phase2Moves; ++i) {
        const Phase2Move mi = phase2Move(i);
        if (!own && mi.layer == 0)
            continue;
        const bool half = mi.times == 2;
        s.phase2.push_back({uint8_t(i), uint8_t(mi.quarter), uint8_t(mi.times), uint8_t(half ? halfCost : 1),
                            int8_t(mi.axis), int8_t(mi.layer)});
    }
    return s;
}

class Search {
public:
    Search(const Tables &t, const FaceTables *face, Metric metric, const FullCube &start, const SearchLimits &limits,
           const SymPhase1 *sym, const SymPhase2 *sym2)
        : m_t(t), m_face(face), m_sym(sym), m_sym2(sym2), m_metric(metric), m_b(basic()), m_start(start), m_limits(limits),
          m_moves(moveSets(metric, face ? face->halfCost : 2)),
          m_begin(limits.begin == Clock::time_point{} ? Clock::now() : limits.begin), m_lastProbe(m_begin)
    {
    }

    SearchResult run()
    {
        for (int depth = startDepth(); depth < best() && depth < MaxLength; ++depth)
            if (runDepth(depth))
                break;
        return result();
    }

    // The first phase 1 depth worth searching.
    int startDepth()
    {
        const CubieCube &c = m_start.cube;
        m_cubes[0] = c;
        m_cubesValid = 0;
        m_twist = twistOf(c);
        m_flip = flipOf(c);
        m_slice = sliceOf(c);
        m_h = bound1(m_twist, m_flip, m_slice, m_start.frame);
        return m_h;
    }

    // Searches phase 1 at this depth; true when the search must end.
    bool runDepth(int depth)
    {
        if (depth < m_h || m_stop)
            return m_stop;
        // Phase 2 gets a short budget, so that many phase 1 answers are
        // tried; it grows slowly while no answer is found.
        m_phase2Cap = best() == MaxLength ? phase2Cap(m_metric, false, m_sym2) + std::max(0, depth - m_h - 2)
                                          : phase2Cap(m_metric, true, m_sym2);
        return phase1(0, 0, depth, m_twist, m_flip, m_slice, m_start.frame, -1, -2, false) || m_cancelled;
    }

    bool stopped() const { return m_stop; }

    SearchResult result() const
    {
        SearchResult r;
        r.cancelled = m_cancelled;
        r.moves.assign(m_bestMoves.begin(), m_bestMoves.begin() + m_bestCount);
        r.length = m_best;
        r.firstLength = m_first;
        r.firstMillis = m_firstMillis;
        r.answers = m_answers;
        r.nodes = m_nodes;
        return r;
    }

    // The best length known to this search and those sharing with it.
    int best() const
    {
        return m_limits.sharedBest ? std::min(m_best, m_limits.sharedBest->load(std::memory_order_relaxed)) : m_best;
    }

private:
    static size_t index1(int coord, int slice, int axis)
    {
        return (size_t(coord) * SliceCount + slice) * SliceFrames + axis;
    }
    static size_t index2(int perm, int slicePerm, int yFrame)
    {
        return (size_t(perm) * Perm4Count + slicePerm) * YFrames + yFrame;
    }

    // Fewest moves phase 1 still needs, in the metric.
    int bound1(int twist, int flip, int slice, int frame) const
    {
        int small;
        const int axis = m_t.frameAxis[frame];
        if (m_face) {
            small = std::max({m_face->twistSlice[size_t(twist) * SliceCount + slice],
                              m_face->flipSlice[size_t(flip) * SliceCount + slice],
                              m_face->twistFlip[size_t(twist) * FlipCount + flip]});
        } else {
            small = std::max({m_t.twistSlice[index1(twist, slice, axis)], m_t.flipSlice[index1(flip, slice, axis)],
                              m_t.twistFlip[size_t(twist) * FlipCount + flip]});
        }
        return m_sym ? std::max(small, m_sym->bound(twist, flip, slice, axis)) : small;
    }

    int cornerBound2(int cp, int sp, int h) const
    {
        return m_face ? m_face->cornerSlicePerm[size_t(cp) * Perm4Count + sp] : m_t.cornerSlicePerm[index2(cp, sp, h)];
    }

    int bound2(int cp, int ep, int sp, int h) const
    {
        int small;
        if (m_face) {
            small = std::max(m_face->cornerSlicePerm[size_t(cp) * Perm4Count + sp],
                             m_face->edgeSlicePerm[size_t(ep) * Perm4Count + sp]);
        } else {
            small = std::max(m_t.cornerSlicePerm[index2(cp, sp, h)], m_t.edgeSlicePerm[index2(ep, sp, h)]);
        }
        return m_sym2 ? std::max(small, m_sym2->bound(cp, ep)) : small;
    }

    // Counts a node; true when the search must stop (cancelled, or out of
    // time with an answer in hand).
    bool tick()
    {
        if ((++m_nodes & 1023) != 0)
            return m_stop;
        const auto now = Clock::now();
        if (m_limits.cancel && m_limits.cancel->load(std::memory_order_relaxed)) {
            m_cancelled = true;
            m_stop = true;
        }
        if (m_limits.probe && *m_limits.probe && now - m_lastProbe >= std::chrono::milliseconds(10)) {
            m_lastProbe = now;
            if ((*m_limits.probe)()) {
                m_cancelled = true;
                m_stop = true;
            }
        }
        const int b = best();
        if (b < MaxLength) {
            const auto spent = now - m_begin;
            if (spent >= std::chrono::milliseconds(m_limits.budgetMillis)
                && (b <= m_limits.goodLength || spent >= std::chrono::milliseconds(m_limits.hardBudgetMillis)))
                m_stop = true;
        }
        return m_stop;
    }

    // `count` quarter moves made so far, `togo` left in the metric; true to
    // end the whole search.
    bool phase1(int count, int length, int togo, int twist, int flip, int slice, int frame, int lastAxis,
                int lastLayer, bool lastHalf)
    {
        if (togo == 0) {
            if (twist != 0 || flip != 0 || slice != 0 || m_t.frameAxis[frame] != 0)
                return false;
            // A last move of phase 2 (or a half turn) means a shorter
            // phase 1 reaches the same subgroup.
            if (count > 0 && (lastAxis == 1 || lastHalf))
                return false;
            return startPhase2(count, length, frame, lastAxis, lastLayer);
        }
        if (m_sym)
            return phase1Sym(count, length, togo, twist, flip, slice, frame, lastAxis, lastLayer);
        for (const Move1 &mv : m_moves.phase1) {
            if (mv.cost > togo || !follows(lastAxis, lastLayer, mv.axis, mv.layer))
                continue;
            if (tick())
                return true;
            int tw = m_t.twistMove[twist][mv.quarter], fl = m_t.flipMove[flip][mv.quarter],
                sl = m_t.sliceMove[slice][mv.quarter];
            int fr = m_b.frameMove[frame][mv.quarter];
            if (mv.times == 2) {
                tw = m_t.twistMove[tw][mv.quarter];
                fl = m_t.flipMove[fl][mv.quarter];
                sl = m_t.sliceMove[sl][mv.quarter];
                fr = m_b.frameMove[fr][mv.quarter];
            }
            const int left = togo - mv.cost;
            if (bound1(tw, fl, sl, fr) > left)
                continue;
            m_path[count] = mv.quarter;
            m_path[count + 1] = mv.quarter;
            m_cubesValid = std::min(m_cubesValid, count);
            if (phase1(count + mv.times, length + mv.cost, left, tw, fl, sl, fr, mv.axis, mv.layer, mv.times == 2))
                return true;
        }
        return false;
    }

    // The same with the large table: its bound is the exact phase 1
    // distance, so the small tables are needed only past its range. The
    // children's table entries are far apart in memory: all are asked for
    // first (prefetched), then looked at.
    bool phase1Sym(int count, int length, int togo, int twist, int flip, int slice, int frame, int lastAxis,
                   int lastLayer)
    {
        struct Child {
            const Move1 *mv;
            int tw, fl, sl, fr;
            size_t at;
        };
        std::array<Child, 2 * QuarterMoves> children;
        int n = 0;
        const SymPhase1 &y = *m_sym;
        for (const Move1 &mv : m_moves.phase1) {
            if (mv.cost > togo || !follows(lastAxis, lastLayer, mv.axis, mv.layer))
                continue;
            // A last move of phase 2 (or a half turn) means a shorter
            // phase 1 reaches the same subgroup.
            if (mv.cost == togo && (mv.axis == 1 || mv.times == 2))
                continue;
            Child &c = children[size_t(n++)];
            c.mv = &mv;
            c.tw = m_t.twistMove[twist][mv.quarter];
            c.fl = m_t.flipMove[flip][mv.quarter];
            c.sl = m_t.sliceMove[slice][mv.quarter];
            c.fr = m_b.frameMove[frame][mv.quarter];
            if (mv.times == 2) {
                c.tw = m_t.twistMove[c.tw][mv.quarter];
                c.fl = m_t.flipMove[c.fl][mv.quarter];
                c.sl = m_t.sliceMove[c.sl][mv.quarter];
                c.fr = m_b.frameMove[c.fr][mv.quarter];
            }
            c.at = size_t(c.sl) * FlipCount + size_t(c.fl);
            // The last move needs no table: the child must be in the
            // subgroup itself.
            if (mv.cost < togo)
                __builtin_prefetch(&y.classOf[c.at]);
        }
        for (int i = 0; i < n; ++i) {
            Child &c = children[size_t(i)];
            if (c.mv->cost == togo)
                continue;
            c.at = y.index(c.at, c.tw, m_t.frameAxis[c.fr]);
            __builtin_prefetch(&y.dist[c.at >> 1]);
        }
        for (int i = 0; i < n; ++i) {
            if (tick())
                return true;
            const Child &c = children[size_t(i)];
            const Move1 &mv = *c.mv;
            const int left = togo - mv.cost;
            if (left == 0) {
                if (c.tw != 0 || c.fl != 0 || c.sl != 0 || m_t.frameAxis[c.fr] != 0)
                    continue;
            } else {
                const int b = y.entry(c.at);
                // One move cannot leave the subgroup and come back.
                if (b > left || (b == 15 && bound1(c.tw, c.fl, c.sl, c.fr) > left) || (b == 0 && left == 1))
                    continue;
            }
            m_path[count] = mv.quarter;
            m_path[count + 1] = mv.quarter;
            m_cubesValid = std::min(m_cubesValid, count);
            if (phase1(count + mv.times, length + mv.cost, left, c.tw, c.fl, c.sl, c.fr, mv.axis, mv.layer,
                       mv.times == 2))
                return true;
        }
        return false;
    }

    bool startPhase2(int count1, int length1, int frame, int lastAxis, int lastLayer)
    {
        // The cubes along the path are kept: the next phase 1 answer
        // mostly shares all but its last moves with this one.
        for (int i = m_cubesValid; i < count1; ++i)
            m_cubes[size_t(i + 1)] = multiply(m_cubes[size_t(i)], m_b.gen[m_path[size_t(i)]]);
        m_cubesValid = count1;
        const CubieCube &c = m_cubes[size_t(count1)];
        const int cp = cornerPermOf(c), sp = slicePermOf(c);
        const int h = m_t.yFrame[frame];
        const int bound = std::min(best() - 1 - length1, m_phase2Cap);
        // Most phase 1 answers fail on the corners alone.
        if (cornerBound2(cp, sp, h) > bound)
            return m_stop;
        const int ep = udEdgePermOf(c);
        for (int d2 = bound2(cp, ep, sp, h); d2 <= bound; ++d2) {
            if (phase2(count1, d2, cp, ep, sp, h, lastAxis, lastLayer)) {
                m_best = length1 + d2;
                if (m_limits.sharedBest) {
                    int known = m_limits.sharedBest->load();
                    while (m_best < known && !m_limits.sharedBest->compare_exchange_weak(known, m_best)) {
                    }
                }
                m_bestCount = m_count;
                std::copy(m_path.begin(), m_path.begin() + m_count, m_bestMoves.begin());
                if (m_first == 0) {
                    m_first = m_best;
                    m_firstMillis = std::chrono::duration<double, std::milli>(Clock::now() - m_begin).count();
                }
                ++m_answers;
                m_phase2Cap = phase2Cap(m_metric, true, m_sym2);
                return m_stop;
            }
            if (m_stop)
                return true;
        }
        return m_stop;
    }

    bool phase2(int count, int togo, int cp, int ep, int sp, int h, int lastAxis, int lastLayer)
    {
        if (togo == 0) {
            if (cp == 0 && ep == 0 && sp == 0 && h == 0) {
                m_count = count;
                return true;
            }
            return false;
        }
        for (const Move2 &mv : m_moves.phase2) {
            if (mv.cost > togo || !follows(lastAxis, lastLayer, mv.axis, mv.layer))
                continue;
            if (tick())
                return false;
            const int ncp = m_t.cornerPermMove[cp][mv.index], nep = m_t.edgePermMove[ep][mv.index],
                      nsp = m_t.slicePermMove[sp][mv.index];
            const int nh = m_t.yFrameMove[h][mv.index];
            const int left = togo - mv.cost;
            if (bound2(ncp, nep, nsp, nh) > left)
                continue;
            m_path[count] = mv.quarter;
            m_path[count + 1] = mv.quarter;
            if (phase2(count + mv.times, left, ncp, nep, nsp, nh, mv.axis, mv.layer))
                return true;
        }
        return false;
    }

    const Tables &m_t;
    const FaceTables *m_face;
    const SymPhase1 *m_sym;
    const SymPhase2 *m_sym2;
    Metric m_metric;
    const Basic &m_b;
    FullCube m_start;
    const SearchLimits &m_limits;
    MoveSets m_moves;
    Clock::time_point m_begin;
    Clock::time_point m_lastProbe;
    std::array<uint8_t, 2 * MaxLength + 4> m_path{};
    std::array<uint8_t, 2 * MaxLength + 4> m_bestMoves{};
    // m_cubes[i]: the start after the first i moves of m_path, for i up
    // to m_cubesValid
    std::array<CubieCube, 2 * MaxLength + 4> m_cubes{};
    int m_cubesValid = 0;
    int m_best = MaxLength;
    int m_bestCount = 0;
    int m_count = 0;
    int m_phase2Cap = 0;
    int m_first = 0;
    double m_firstMillis = 0;
    int m_answers = 0;
    uint64_t m_nodes = 0;
    bool m_stop = false;
    bool m_cancelled = false;
    int m_twist = 0, m_flip = 0, m_slice = 0, m_h = 0;
};

} // namespace

SearchResult twoPhaseSearch(const Tables &own, const FaceTables *face, Metric metric, const FullCube &start,
                            const SearchLimits &limits, const SymPhase1 *sym, const SymPhase2 *sym2)
{
    Search search(own, metric == Metric::Own ? nullptr : face, metric, start, limits, sym, sym2);
    return search.run();
}

std::vector<SearchResult> twoPhaseSearches(const Tables &own, const FaceTables *face, Metric metric,
                                           const std::vector<FullCube> &starts, const SearchLimits &limits,
                                           const SymPhase1 *sym, const SymPhase2 *sym2)
{
    std::vector<std::unique_ptr<Search>> searches;
    int depth = MaxLength;
    for (const FullCube &start : starts) {
        searches.push_back(
            std::make_unique<Search>(own, metric == Metric::Own ? nullptr : face, metric, start, limits, sym, sym2));
        depth = std::min(depth, searches.back()->startDepth());
    }
    bool stop = searches.empty();
    for (; !stop && depth < MaxLength; ++depth) {
        bool any = false;
        for (const auto &s : searches) {
            if (depth >= s->best())
                continue;
            any = true;
            if (s->runDepth(depth)) {
                stop = true;
                break;
            }
        }
        if (!any)
            break;
    }
    std::vector<SearchResult> results;
    for (const auto &s : searches)
        results.push_back(s->result());
    return results;
}

} // namespace varnex::twophase
