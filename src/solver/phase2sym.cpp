/*
 * Builds a packed table of phase 2 distances, one row per corner permutation class and one column
 * per edge permutation. The class data comes first, because the fill uses it to fold each state a
 * move reaches onto a stored row. The fill then spreads outward from entry 0, level by level,
 * scanning the table itself instead of keeping a queue. It runs only when no usable saved table
 * can be read.
 */
#include "solver/phase2sym.h"

#include "solver/fullsolvetables.h"


#include <algorithm>

namespace varnex::twophase {

namespace {

// Raise this whenever the entry order or the distances change, or a table saved earlier would
// still be accepted.
constexpr uint32_t SymTablesVersion = 1;

CubieCube withCornerPerm(int perm)
{
    CubieCube c = homeCube();
    permUnrank<8>(perm, c.cp.data());
    return c;
}

CubieCube withEdgePerm(int perm)
{
    CubieCube c = homeCube();
    permUnrank<8>(perm, c.ep.data());
    return c;
}

// The phase 2 moves of the metric and what each costs.
struct Step {
    int index;
    int cost;
};

// A move with times 2 costs 2 in the Own and Quarter metrics but 1 in Face; layer 0 moves exist
// only in Own.
std::vector<Step> stepsOf(SymMetric metric)
{
    std::vector<Step> steps;
    for (int i = 0; i < Phase2Moves; ++i) {
        const Phase2Move mv = phase2Move(i);
        if (metric != SymMetric::Own && mv.layer == 0)
            continue;
        steps.push_back({i, metric == SymMetric::Face ? 1 : mv.times});
    }
    return steps;
}

void fill(SymPhase2 &p, const Tables &t)
{
    const size_t total = size_t(p.classes) * Perm8Count;
    p.dist.assign((total + 1) / 2, 0xFF);
    // Even entries sit in the low half of a byte, odd ones in the high half: entry 5 is the upper
    // four bits of byte 2.
    auto get = [&](size_t i) { return (p.dist[i >> 1] >> ((i & 1) * 4)) & 15; };
    auto set = [&](size_t i, int v) {
        uint8_t &byte = p.dist[i >> 1];
        byte = uint8_t((i & 1) ? (byte & 0x0F) | (v << 4) : (byte & 0xF0) | v);
    };
    const std::vector<Step> steps = stepsOf(p.metric);
    struct Target {
        size_t row;
        int u;
        uint16_t stab;
    };
    std::vector<Target> targets(steps.size());
    set(0, 0);
    // Levels in rising order: a move of cost 2 sets a level beyond the
    // next, and a level is final once every lower level is done. 15 stays
    // for "at least 15".
    int deepest = 0;
    // A level may be empty while a deeper one is filled, so the loop runs up to deepest instead of
    // stopping at the first gap.
    for (int d = 0; d < 14 && d <= deepest; ++d) {
        for (int c = 0; c < p.classes; ++c) {
            const size_t row = size_t(c) * Perm8Count;
            bool any = false;
            for (size_t i = row; i < row + Perm8Count && !any; ++i)
                any = get(i) == d;
            if (!any)
                continue;
            for (size_t k = 0; k < steps.size(); ++k) {
                // The corner result depends only on the row's representative and the move, so it
                // is looked up once per row.
                const uint32_t cu = p.classOf[t.cornerPermMove[p.rep[size_t(c)]][size_t(steps[k].index)]];
                targets[k] = {size_t(cu >> 4) * Perm8Count, int(cu & 15), p.stabiliser[cu >> 4]};
            }
            for (int ep = 0; ep < Perm8Count; ++ep) {
                if (get(row + size_t(ep)) != d)
                    continue;
                for (size_t k = 0; k < steps.size(); ++k) {
                    const int nd = d + steps[k].cost;
                    if (nd > 14)
                        continue;
                    const Target &tg = targets[k];
                    // Move first, then conjugate by the same u that carries the new corners to
                    // their representative; otherwise the two halves would describe different
                    // states.
                    const int ep2 = p.edgeConj[t.edgePermMove[size_t(ep)][size_t(steps[k].index)]][size_t(tg.u)];
                    const size_t j = tg.row + size_t(ep2);
                    // An entry set to d + 2 earlier can still drop to d + 1 here.
                    if (get(j) <= nd)
                        continue;
                    set(j, nd);
                    deepest = std::max(deepest, nd);
                    // The representative's own symmetries give states as far.
                    if (tg.stab > 1)
                        for (int s2 = 1; s2 < SymCount; ++s2) {
                            if (!(tg.stab >> s2 & 1))
                                continue;
                            const size_t j2 = tg.row + p.edgeConj[size_t(ep2)][size_t(s2)];
                            if (get(j2) > nd)
                                set(j2, nd);
                        }
                }
            }
        }
    }
}

} // namespace

void makeSymPhase2Classes(SymPhase2 &p)
{
    splitIntoClasses(Perm8Count, p.classOf, p.rep, p.stabiliser, withCornerPerm,
                     [](const CubieCube &c) { return cornerPermOf(c); });
    p.classes = int(p.rep.size());
    // Ranks stay below 40320, so they fit in 16 bits.
    p.edgeConj.resize(Perm8Count);
    for (int e = 0; e < Perm8Count; ++e) {
        const CubieCube cube = withEdgePerm(e);
        for (int s = 0; s < SymCount; ++s)
            p.edgeConj[size_t(e)][size_t(s)] = uint16_t(udEdgePermOf(conjugate(cube, s)));
    }
}

SymPhase2 *buildSymPhase2(const Tables &own, SymMetric metric)
{
    auto *p = new SymPhase2;
    p->metric = metric;
    makeSymPhase2Classes(*p);
    const size_t total = size_t(p->classes) * Perm8Count;
    p->dist.assign((total + 1) / 2, 0xFF);
    readOrFillSymTable(p->dist, metric, "phase2sym", SymTablesVersion, [&] { fill(*p, own); });
    return p;
}

} // namespace varnex::twophase
