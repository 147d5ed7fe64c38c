/*
 * Builds a table of phase 1 distances, four bits per entry, shrunk by the 16 symmetries that keep
 * the y axis in place. Flip and slice together are reduced to classes, each stored through one
 * representative, while the twist is kept in full and re-expressed in the representative's frame
 * by a conjugation table. The symmetry maps come first, since conjugation, the classes and the
 * search all read them. A breadth-first search then fills the distances, unless a table file
 * already supplies them.
 */
#include "solver/phase1sym.h"

#include "solver/fullsolvetables.h"
#include "solver/tablecache.h"

#include <QString>

#include <memory>

namespace varnex::twophase {

namespace {

// The sign is dropped, so opposite directions share a code: y gives 0, z gives 1, x gives 2. The
// vector must lie along one axis, as a y part wins over the others.
int axisCode(const Vec &v)
{
    return v[1] != 0 ? 0 : v[2] != 0 ? 1 : 2;
}

const Vec &axisVector(int code)
{
    static const Vec vectors[3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    return vectors[code];
}

} // namespace

// Built once, on the first call, and shared from then on. A symmetry's number is 8 * swap + signs,
// and other tables store that number, so the order of the loops is part of their meaning. Number
// 9, for example, has swap 1 and signs 1: it sends (x, y, z) to (-z, y, x).
const Symmetries &symmetries()
{
    static const std::unique_ptr<Symmetries> table = [] {
        auto t = std::make_unique<Symmetries>();
        Symmetries &s = *t;
        const Basic &b = basic();
        int n = 0;
        for (int swap = 0; swap < 2; ++swap)
            for (int signs = 0; signs < 8; ++signs) {
                Rot r;
                r.m[0][swap ? 2 : 0] = signs & 1 ? -1 : 1;
                r.m[1][1] = signs & 2 ? -1 : 1;
                r.m[2][swap ? 0 : 2] = signs & 4 ? -1 : 1;
                s.matrix[size_t(n++)] = r;
            }
        // Number 0 has no swap and no sign change, so it is the identity; the search below relies
        // on this when it starts its symmetry loop at 1.
        const Rot identity = s.matrix[0];
        for (int i = 0; i < SymCount; ++i) {
            const Rot &r = s.matrix[size_t(i)];
            for (int j = 0; j < SymCount; ++j)
                if (r * s.matrix[size_t(j)] == identity)
                    s.inverse[size_t(i)] = uint8_t(j);
            const Vec c0{r.m[0][0], r.m[1][0], r.m[2][0]}, c1{r.m[0][1], r.m[1][1], r.m[2][1]},
                c2{r.m[0][2], r.m[1][2], r.m[2][2]};
            // A negative determinant marks a reflection, which reverses the sense of corner
            // twists.
            s.mirror[size_t(i)] = det(c0, c1, c2) < 0;
            for (int c = 0; c < 8; ++c)
                s.cornerMap[size_t(i)][size_t(c)] = uint8_t(b.cornerSlot[cubieOf(r * b.cornerPos[size_t(c)])]);
            for (int e = 0; e < 12; ++e) {
                const int to = b.edgeSlot[cubieOf(r * b.edgePos[size_t(e)])];
                s.edgeMap[size_t(i)][size_t(e)] = uint8_t(to);
                // 1 when the edge's first face does not land on the first face of the slot it is
                // carried to, so that flips must be corrected.
                s.edgeTurn[size_t(i)][size_t(e)] = r * b.edgeFaces[size_t(e)][0] == b.edgeFaces[size_t(to)][0] ? 0 : 1;
            }
            for (int a = 0; a < 3; ++a)
                s.axisMap[size_t(i)][size_t(a)] = uint8_t(axisCode(r * axisVector(a)));
        }
        return t;
    }();
    return *table;
}

// Relabels both slots and pieces: if slot i holds piece p, the image of i holds the image of p.
CubieCube conjugate(const CubieCube &c, int s)
{
    const Symmetries &y = symmetries();
    const auto &cm = y.cornerMap[size_t(s)];
    const auto &em = y.edgeMap[size_t(s)];
    const auto &et = y.edgeTurn[size_t(s)];
    const bool mirror = y.mirror[size_t(s)];
    CubieCube o;
    for (int i = 0; i < 8; ++i) {
        o.cp[cm[size_t(i)]] = cm[c.cp[size_t(i)]];
        // A reflection swaps twists 1 and 2; the remainder keeps 0 at 0 instead of giving 3.
        o.co[cm[size_t(i)]] = mirror ? uint8_t((3 - c.co[size_t(i)]) % 3) : c.co[size_t(i)];
    }
    for (int i = 0; i < 12; ++i) {
        o.ep[em[size_t(i)]] = em[c.ep[size_t(i)]];
        // Both the piece's home slot and the slot it sits in may have their reference face turned;
        // when both are, the two corrections cancel.
        o.eo[em[size_t(i)]] = uint8_t(c.eo[size_t(i)] ^ et[c.ep[size_t(i)]] ^ et[size_t(i)]);
    }
    return o;
}

// Entry [t][s] is twist t seen through symmetry s. A cube with everything else at home is enough,
// because conjugation works out corner twists without looking at the edges.
std::vector<std::array<uint16_t, SymCount>> twistConjugates()
{
    std::vector<std::array<uint16_t, SymCount>> out(TwistCount);
    for (int t = 0; t < TwistCount; ++t) {
        CubieCube cube = homeCube();
        setTwist(cube, t);
        for (int s = 0; s < SymCount; ++s)
            out[size_t(t)][size_t(s)] = uint16_t(twistOf(conjugate(cube, s)));
    }
    return out;
}

namespace {

// Goes with the file on both reading and writing. A change to the symmetry numbering, class order
// or entry layout changes what the stored bytes mean, so it needs a new number here.
constexpr uint32_t SymTablesVersion = 1;

// The raw number is slice * FlipCount + flip, and the two functions passed here must stay exact
// inverses of each other; fill() splits and joins it the same way.
void makeClasses(SymPhase1 &p)
{
    splitIntoClasses(
        FlipSliceCount, p.classOf, p.rep, p.stabiliser,
        [](int raw) {
            CubieCube cube = homeCube();
            setSlice(cube, raw / FlipCount);
            setFlip(cube, raw % FlipCount);
            return cube;
        },
        [](const CubieCube &c) { return sliceOf(c) * FlipCount + flipOf(c); });
    p.classes = int(p.rep.size());
    p.twistConj = twistConjugates();
}

struct Step {
    int quarter;
    int times;
};

// Lists what counts as one move in the metric, as a quarter turn and its repeat count.
// Middle-layer turns stay in only for the Own metric.
std::vector<Step> stepsOf(SymMetric metric)
{
    std::vector<Step> steps;
    for (int m = 0; m < QuarterMoves; ++m) {
        const MoveInfo mi = moveInfo(m);
        if (metric != SymMetric::Own && mi.layer == 0)
            continue;
        steps.push_back({m, 1});
        // The half turn is added for one direction only, since both directions reach the same
        // state and would list it twice.
        if (metric == SymMetric::Face && mi.dir == 1)
            steps.push_back({m, 2});
    }
    return steps;
}

// Breadth-first search by depth. An entry's index is (class * TwistCount + twist) * extra + axis;
// 15 means not reached. The last pass has d = 13 and writes 14, so no distance can be mistaken for
// 15. Entries still unreached at the end keep 15.
void fill(SymPhase1 &p, const Tables &t)
{
    const size_t rowSize = size_t(TwistCount) * size_t(p.extra);
    const size_t total = size_t(p.classes) * rowSize;
    p.dist.assign((total + 1) / 2, 0xFF);
    auto get = [&](size_t i) { return (p.dist[i >> 1] >> ((i & 1) * 4)) & 15; };
    auto set = [&](size_t i, int v) {
        uint8_t &byte = p.dist[i >> 1];
        byte = uint8_t((i & 1) ? (byte & 0x0F) | (v << 4) : (byte & 0xF0) | v);
    };
    const Symmetries &y = symmetries();
    const std::vector<Step> steps = stepsOf(p.metric);
    set(0, 0);
    size_t filled = 1;
    struct Target {
        size_t row;
        int u;
        uint16_t stab;
    };
    std::vector<Target> targets(steps.size());
    for (int d = 0; d < 14; ++d) {
        // Once over half the entries are filled, it is cheaper to visit the unreached ones and
        // look for a neighbour at depth d. That gives the same distances as long as the inverse of
        // each step is also a step.
        const bool backward = filled > total / 2;
        size_t added = 0;
        for (int c = 0; c < p.classes; ++c) {
            const int raw = int(p.rep[size_t(c)]);
            const int flip = raw % FlipCount, slice = raw / FlipCount;
            const size_t row = size_t(c) * rowSize;
            bool any = false;
            // Skips a class with nothing to expand before its moves are worked out.
            for (size_t i = row; i < row + rowSize && !any; ++i)
                any = get(i) == (backward ? 15 : d);
            if (!any)
                continue;
            for (size_t k = 0; k < steps.size(); ++k) {
                const Step &st = steps[k];
                int f = flip, s = slice;
                for (int n = 0; n < st.times; ++n) {
                    f = t.flipMove[size_t(f)][size_t(st.quarter)];
                    s = t.sliceMove[size_t(s)][size_t(st.quarter)];
                }
                // A classOf entry packs the class above the low four bits, which hold the symmetry
                // leading to the representative. This depends on flip and slice alone, so it is
                // done once per class and step, not for every twist.
                const uint32_t cu = p.classOf[size_t(s) * FlipCount + f];
                targets[k] = {size_t(cu >> 4) * rowSize, int(cu & 15), p.stabiliser[cu >> 4]};
            }
            for (int tw = 0; tw < TwistCount; ++tw)
                for (int e = 0; e < p.extra; ++e) {
                    const size_t i = row + size_t(tw) * size_t(p.extra) + size_t(e);
                    const int here = get(i);
                    if (here != (backward ? 15 : d))
                        continue;
                    for (size_t k = 0; k < steps.size(); ++k) {
                        const Step &st = steps[k];
                        const Target &tg = targets[k];
                        int tw2 = tw, e2 = e;
                        for (int n = 0; n < st.times; ++n) {
                            tw2 = t.twistMove[size_t(tw2)][size_t(st.quarter)];
                            if (p.extra > 1)
                                e2 = t.axisMove[size_t(e2)][size_t(st.quarter)];
                        }
                        // The moved twist and axis must go through the same symmetry as the flip
                        // and slice, or the index would mix two frames.
                        const size_t twistPart = size_t(p.twistConj[size_t(tw2)][size_t(tg.u)]);
                        if (p.extra > 1)
                            e2 = y.axisMap[size_t(tg.u)][size_t(e2)];
                        const size_t j = tg.row + twistPart * size_t(p.extra) + size_t(e2);
                        if (backward) {
                            // One neighbour at depth d settles the entry, so the remaining steps
                            // are skipped. Entries written in this pass hold d + 1 and cannot pass
                            // for depth d.
                            if (get(j) == d) {
                                set(i, d + 1);
                                ++added;
                                break;
                            }
                            continue;
                        }
                        if (get(j) != 15)
                            continue;
                        set(j, d + 1);
                        ++added;
                        // The other states of the representative seen
                        // through its own symmetries are as far.
                        if (tg.stab > 1)
                            for (int s2 = 1; s2 < SymCount; ++s2) {
                                // Bit s2 is set when that symmetry leaves the representative's
                                // flip and slice unchanged. It may still change the twist, giving
                                // another entry at the same distance that the single symmetry in
                                // classOf would miss. The backward pass needs no such step, as it
                                // tests each unreached entry itself.
                                if (!(tg.stab >> s2 & 1))
                                    continue;
                                const size_t j2 = tg.row
                                                + size_t(p.twistConj[twistPart][size_t(s2)]) * size_t(p.extra)
                                                + (p.extra > 1 ? y.axisMap[size_t(s2)][size_t(e2)] : 0);
                                if (get(j2) == 15) {
                                    set(j2, d + 1);
                                    ++added;
                                }
                            }
                    }
                }
        }
        filled += added;
        if (added == 0)
            break;
    }
}

} // namespace

// The caller owns the returned object. The axis takes part only in the Own metric, making that
// table three times as long per class.
SymPhase1 *buildSymPhase1(const Tables &own, SymMetric metric)
{
    auto *p = new SymPhase1;
    p->metric = metric;
    p->extra = metric == SymMetric::Own ? 3 : 1;
    makeClasses(*p);
    const size_t total = size_t(p->classes) * TwistCount * size_t(p->extra);
    // Sized before reading, because the reader is handed a fixed pointer and length. The count is
    // rounded up so that an odd last entry still has a byte.
    p->dist.assign((total + 1) / 2, 0xFF);
    readOrFillSymTable(p->dist, metric, "phase1sym", SymTablesVersion, [&] { fill(*p, own); });
    return p;
}

// The metric and kind make the file name, such as fullsolve-face-phase1sym.tables, so tables of
// different metrics do not overwrite each other. The fill function must write into this same
// vector and keep its size, since its contents are saved right afterwards.
void readOrFillSymTable(std::vector<uint8_t> &dist, SymMetric metric, const char *kind, uint32_t version,
                        const std::function<void()> &fill)
{
    const char *name = metric == SymMetric::Own ? "turns" : metric == SymMetric::Quarter ? "quarter" : "face";
    const QString file = QStringLiteral("fullsolve-%1-%2.tables").arg(QLatin1String(name), QLatin1String(kind));
    if (readTableFile(file, version, {{dist.data(), dist.size()}}))
        return;
    fill();
    writeTableFile(file, version, {{dist.data(), dist.size()}});
}

} // namespace varnex::twophase
