#include "solver/search.h"

#include "common/messages.h"
#include "solver/outerfacelets.h"
#include "solver/visitedstates.h"
#include "turn/turnengine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

// How the searches stay exact while being fast.
//
// A facelet's place (cubie position and face direction) is its position code
// 1..162, and a turn is one look-up per facelet in a table of 18 x 163 codes
// built once from facerotationset.
//
// The depth-first order, the skip rule and the goal test are those of the
// plain search. The only change is that a subtree is left out when a lower
// bound on the number of turns its states need to reach a goal exceeds the
// depth left. Such a subtree holds no goal, so the first goal in the search
// order, and with it the answer, stays the same.
//
// Facelet search: the state is held the other way round, as the row lying
// on each of the 54 outer places, so a turn touches only the 12 or 20
// facelets it moves and a child's 64-bit fingerprint is its parent's with
// one word per moved facelet. Every state within a few turns of the target
// goes into a table of fingerprints with its distance (the minimum over
// equal fingerprints, so a collision can only keep a subtree, never drop
// one); where the depth left is within that radius the table answers
// exactly. Farther out, each facelet needs at least the distance from its
// place to its target place.
//
// Mark search: each condition (the first mark at the second mark's place;
// for Exchange the second at the first's; a facelet of the mark's colour,
// other than those two marks, at every further mark's place) is a place that
// some facelet must reach. A turn keeps a facelet on its kind of cubie, so a
// few conditions together are a small table over the places of their kinds
// (at most 24^3 entries), filled by breadth from the goal: the fewest turns
// that bring any choice of distinct facelets to the condition places. Up to
// three conditions this is the exact distance to the nearest goal, so the
// search only walks towards goals and proves "no answer within the bound"
// before the first turn. With more conditions, every pair of conditions (a
// table over pairs of places), each condition alone and as many tables of
// three as stay cheap to build give the bound. A table with no choice
// within the bound means no answer at all. The tables of three cost a few
// milliseconds, so the search first runs with the pairs alone, which settle
// most problems within a few thousand turns, and starts again with them only
// when it has to (the same order, so the same answer).
//
// The second start also remembers the subtrees it has walked without a goal.
// The goal looks only at the places of the conditions' rows, so a state that
// agrees with a walked one on them, with no more turns left, holds no goal
// either, except through the one first turn the earlier walk skipped (the
// inverse of the turn before it), which is then the only one tried. Sequences
// of turns that commute, or that leave those rows in place (middle layers for
// corner marks), reach the same places again and again; this cuts the search
// of six marks of one kind about tenfold and keeps the order, so the answer.
// Only subtrees of three turns or more are remembered, and only while the
// conditions have at most 32 rows between them.

namespace varnex {

namespace {

constexpr int MoveCount = 18;
constexpr int CodeLimit = PolygonCount + 1;   // codes 1..162; 0 = no place
constexpr int Rows = FaceletCount;            // rows 1..54 held at 0..53
constexpr uint8_t Far = 255;                  // no sequence reaches it

using Clock = std::chrono::steady_clock;
using State = std::array<uint8_t, Rows>;

// Candidate m (0..17) in the search order: axis, layer, then direction -1
// before +1. The inverse of m is m ^ 1.
constexpr int candidateIndex(int axis, int layer, int flag) { return (axis - 1) * 6 + (layer + 1) * 2 + flag; }
TurnTriple candidateTurn(int m)
{
    return TurnTriple{int16_t(m / 6 + 1), int16_t((m % 6) / 2 - 1), int16_t(m % 2 ? 1 : -1)};
}

int placeCode(int x, int y, int z, int face) { return cubieIndex(x, y, z) * 6 + face; }

struct Tables {
    uint8_t turn[MoveCount][CodeLimit];   // code after turn m
    uint8_t dist[CodeLimit][CodeLimit];   // fewest turns from one place to another
    uint64_t key[Rows][CodeLimit];        // fingerprint part of row r at a code

    Tables()
    {
        for (int m = 0; m < MoveCount; ++m) {
            const TurnTriple t = candidateTurn(m);
            turn[m][0] = 0;
            for (int code = 1; code < CodeLimit; ++code) {
                int16_t c = int16_t(code), x, y, z, f;
                POCOconvert(1, c, x, y, z, f);
                int16_t *pos[4] = {nullptr, &x, &y, &z};
                if (*pos[t.axis] == t.layer) {
                    // The pair (a, c) turned about the axis: (y, z), (z, x), (x, y).
                    int16_t &a = *pos[t.axis % 3 + 1];
                    int16_t &b = *pos[(t.axis + 1) % 3 + 1];
                    const int16_t a0 = a, b0 = b;
                    if (t.direction == 1) {
                        a = int16_t(-b0);
                        b = a0;
                    } else {
                        a = b0;
                        b = int16_t(-a0);
                    }
                    f = int16_t(facerotationset(t.axis, t.direction, f));
                }
                turn[m][code] = uint8_t(placeCode(x, y, z, f));
            }
        }
        // Every turn's inverse is a turn, so the distance is symmetric and
        // one breadth-first pass from each place gives a row.
        for (int from = 0; from < CodeLimit; ++from) {
            std::fill(std::begin(dist[from]), std::end(dist[from]), Far);
            if (from == 0)
                continue;
            int queue[CodeLimit];
            int head = 0, tail = 0;
            dist[from][from] = 0;
            queue[tail++] = from;
            while (head < tail) {
                const int p = queue[head++];
                for (int m = 0; m < MoveCount; ++m) {
                    const int q = turn[m][p];
                    if (dist[from][q] == Far) {
                        dist[from][q] = uint8_t(dist[from][p] + 1);
                        queue[tail++] = q;
                    }
                }
            }
        }
        uint64_t seed = 0x9e3779b97f4a7c15ULL;
        for (auto &row : key) {
            for (uint64_t &k : row) {
                // splitmix64
                uint64_t v = (seed += 0x9e3779b97f4a7c15ULL);
                v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ULL;
                v = (v ^ (v >> 27)) * 0x94d049bb133111ebULL;
                k = v ^ (v >> 31);
            }
        }
    }
};

const Tables &tables()
{
    static const auto t = std::make_unique<Tables>();
    return *t;
}

thread_local SearchStats lastStats;

// Generated turns before a mark search starts again with the tables of three.
constexpr uint64_t FirstTryNodes = 4000;
std::atomic<uint64_t> firstTryNodes{FirstTryNodes};
std::atomic<bool> markSearchMemory{true};

// Calls the cancel probe at the start and then every ProbeInterval of search
// time, looking at the clock every few thousand generated turns.
class CancelWatch {
public:
    explicit CancelWatch(const CancelProbe &probe) : m_probe(probe), m_last(Clock::now())
    {
        if (m_probe && m_probe())
            m_cancelled = true;
    }
    // After every generated turn; true: the search must return SearchCancelled.
    bool afterTurn()
    {
        if (--m_countdown == 0) {
            m_countdown = ClockEvery;
            const auto now = Clock::now();
            if (now - m_last >= ProbeInterval) {
                m_last = now;
                if (m_probe && m_probe())
                    m_cancelled = true;
            }
        }
        return m_cancelled;
    }
    // Between steps of preparation that do not generate turns.
    bool poll()
    {
        m_countdown = 1;
        return afterTurn();
    }
    bool cancelled() const { return m_cancelled; }

private:
    static constexpr int ClockEvery = 2048;
    static constexpr auto ProbeInterval = std::chrono::milliseconds(10);
    const CancelProbe &m_probe;
    Clock::time_point m_last;
    int m_countdown = ClockEvery;
    bool m_cancelled = false;
};

// The candidates of the first turn: all 18, one axis and layer (both
// directions), or one turn.
std::vector<int> firstCandidates(const FirstTurn &first)
{
    std::vector<int> out;
    if (first.axis == 0) {
        for (int m = 0; m < MoveCount; ++m)
            out.push_back(m);
        return out;
    }
    if (first.axis < 1 || first.axis > 3 || first.layer < -1 || first.layer > 1 || first.flag < -1 || first.flag > 1)
        return out;   // a branch with no candidate: nothing to find
    if (first.flag == -1) {
        out.push_back(candidateIndex(first.axis, first.layer, 0));
        out.push_back(candidateIndex(first.axis, first.layer, 1));
    } else {
        out.push_back(candidateIndex(first.axis, first.layer, first.flag));
    }
    return out;
}

// Runs `search` once with the bound `depthMax` as it stands, or, deepening,
// with the bound raised one turn at a time from the lower bound `lowest`
// (at least 1) until an answer or the end. Within a bound the search meets
// the goals in the usual order and none shorter exists, so the answer is the
// first of that order among those of the fewest turns. The tables that
// depend on the bound were built for the largest one; their bounds hold for
// every smaller one.
template <typename Search>
int deepen(bool deepening, int lowest, int &depthMax, Search search)
{
    if (!deepening)
        return search();
    const int top = depthMax;
    int result = 0;
    for (int d = std::max(1, lowest); d <= top && result == 0; ++d) {
        depthMax = d;
        result = search();
    }
    depthMax = top;
    return result;
}

inline void applyTurn(const Tables &t, int m, const State &from, State &to)
{
    const uint8_t *tr = t.turn[m];
    for (int r = 0; r < Rows; ++r)
        to[r] = tr[from[r]];
}

bool validRow(int x, int y, int z, int face)
{
    return x >= -1 && x <= 1 && y >= -1 && y <= 1 && z >= -1 && z <= 1 && face >= 1 && face <= 6;
}

// ---------------------------------------------------------------------------
// Facelet search

// Fingerprints of the states near the target, with the fewest turns to it.
class NearTable {
public:
    void reserve(size_t entries)
    {
        size_t size = 1024;
        while (size < entries * 2)
            size *= 2;
        m_entries.assign(size, 0);
        m_mask = size - 1;
    }
    // Keeps the smallest distance per fingerprint. An entry is 29 bits of
    // the fingerprint (the slot takes others) and 3 bits of distance.
    void insert(uint64_t k, uint8_t d)
    {
        const uint32_t tag = tagOf(k);
        for (size_t i = k & m_mask;; i = (i + 1) & m_mask) {
            const uint32_t e = m_entries[i];
            if (e == 0) {
                m_entries[i] = tag | d;
                ++m_count;
                return;
            }
            if ((e & ~7u) == tag) {
                if (d < (e & 7u))
                    m_entries[i] = tag | d;
                return;
            }
        }
    }
    // A lower bound on the distance of any state with this fingerprint
    // that lies within the table's radius; Far when none does.
    uint8_t find(uint64_t k) const
    {
        const uint32_t tag = tagOf(k);
        for (size_t i = k & m_mask;; i = (i + 1) & m_mask) {
            const uint32_t e = m_entries[i];
            if ((e & ~7u) == tag)
                return uint8_t(e & 7u);
            if (e == 0)
                return Far;
        }
    }
    size_t count() const { return m_count; }

private:
    static uint32_t tagOf(uint64_t k)
    {
        const uint32_t tag = uint32_t(k >> 35) << 3;
        return tag ? tag : 8u;
    }
    std::vector<uint32_t> m_entries;
    size_t m_mask = 0;
    size_t m_count = 0;
};

// The near table needs each state within its radius once, by a sequence no
// longer than its distance. Turns of one axis commute, so a sequence whose
// same-axis runs go layer -1 before 0 before +1, without an immediate undo,
// reaches every such state; the others are left out while building.
bool canonicalNext(int last, int m)
{
    if (last < 0)
        return true;
    if (m == (last ^ 1))
        return false;
    return m / 6 != last / 6 || (m % 6) / 2 >= (last % 6) / 2;
}

size_t nearTableSize(int radius)
{
    size_t expected = 1, level = 18;
    for (int d = 1; d <= radius; ++d, level *= 15)
        expected += level;
    return expected;
}

// The fingerprint of a state: the keys of its rows, key[i][s[i]], xor-ed.
template <typename Keys>
uint64_t fingerprintOf(const Keys &key, const State &s)
{
    uint64_t h = 0;
    for (int i = 0; i < Rows; ++i)
        h ^= key[i][s[i]];
    return h;
}

// What the two facelet searches share: the bound from single facelets, the
// near table of the states within a radius of the target, and the first
// turn's candidates with the deepening. `Kind` supplies fingerprint(state),
// stickerBound(state), nearChild (a child's fingerprint, and the child when
// asked for) and expand(depth, state, fingerprint, candidates, count,
// previous turn).
template <typename Kind>
class NearSearch {
public:
    NearSearch(const State &target, int depthMax, SolutionPathTable &path, CancelWatch &watch)
        : m_target(target), m_depthMax(depthMax), m_path(path), m_watch(watch)
    {
    }

    int run(const State &start, const FirstTurn &first, bool deepening)
    {
        // A facelet that cannot reach its target place at all, or not within
        // the bound, rules out every sequence.
        const int lowest = kind().stickerBound(start);
        if (lowest > m_depthMax)
            return 0;
        m_radius = std::clamp((m_depthMax + 1) / 2, 1, 4);
        if (!buildNearTable())
            return SearchCancelled;
        const std::vector<int> candidates = firstCandidates(first);
        const uint64_t key = kind().fingerprint(start);
        return deepen(deepening, lowest, m_depthMax, [&] {
            return kind().expand(0, start, key, candidates.data(), int(candidates.size()), -1);
        });
    }

    uint64_t nodes = 0;
    size_t tableEntries() const { return m_near.count(); }

protected:
    static constexpr int AllCandidates[MoveCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

    // Every state within m_radius turns of the target, by breadth. The
    // states kept for expansion are exact (not fingerprints), so every
    // state within the radius gets its fingerprint into the table.
    bool buildNearTable()
    {
        m_targetKey = kind().fingerprint(m_target);
        m_near.reserve(nearTableSize(m_radius));
        m_near.insert(m_targetKey, 0);
        struct Entry {
            State s;
            uint64_t key;
            int last;
        };
        std::vector<Entry> frontier{{m_target, m_targetKey, -1}}, next;
        State child;
        for (int d = 1; d <= m_radius; ++d) {
            next.clear();
            for (const Entry &e : frontier) {
                for (int m = 0; m < MoveCount; ++m) {
                    if (!canonicalNext(e.last, m))
                        continue;
                    const bool keep = d < m_radius;
                    const uint64_t k = kind().nearChild(m, e.s, e.key, child, keep);
                    m_near.insert(k, uint8_t(d));
                    if (m_watch.afterTurn())
                        return false;
                    if (keep)
                        next.push_back({child, k, m});
                }
            }
            frontier.swap(next);
        }
        return true;
    }

    State m_target;
    uint64_t m_targetKey = 0;
    int m_depthMax;
    SolutionPathTable &m_path;
    CancelWatch &m_watch;
    int m_radius = 1;
    NearTable m_near;

private:
    Kind &kind() { return static_cast<Kind &>(*this); }
};

class FaceletSearch : public NearSearch<FaceletSearch> {
    friend class NearSearch<FaceletSearch>;

public:
    FaceletSearch(const State &target, int depthMax, SolutionPathTable &path, CancelWatch &watch)
        : NearSearch(target, depthMax, path, watch), m_t(tables())
    {
    }

private:
    uint64_t fingerprint(const State &s) const { return fingerprintOf(m_t.key, s); }

    int stickerBound(const State &s) const
    {
        int bound = 0;
        for (int r = 0; r < Rows; ++r)
            bound = std::max<int>(bound, m_t.dist[s[r]][m_target[r]]);
        return bound;
    }

    uint64_t nearChild(int m, const State &s, uint64_t, State &child, bool) const
    {
        applyTurn(m_t, m, s, child);
        return fingerprint(child);
    }

    // True when no goal can lie within `left` turns of s (s itself is no goal).
    bool hopeless(const State &s, int left) const
    {
        if (left <= m_radius) {
            const uint8_t d = m_near.find(fingerprint(s));
            return d == Far || d > left;
        }
        return stickerBound(s) > left;
    }

    // Tries the candidates after `depth` turns have been made; the answer's
    // turn depth+1 goes to column depth+1. The fingerprint is worked out
    // where it is needed.
    int expand(int depth, const State &s, uint64_t, const int *candidates, int count, int previous)
    {
        State child;
        const int d = depth + 1;
        for (int i = 0; i < count; ++i) {
            const int m = candidates[i];
            if (m == (previous ^ 1) && previous >= 0)
                continue;
            applyTurn(m_t, m, s, child);
            ++nodes;
            if (m_watch.afterTurn())
                return SearchCancelled;
            m_path[d] = candidateTurn(m);
            if (child == m_target)
                return d;
            if (d >= m_depthMax || hopeless(child, m_depthMax - d))
                continue;
            const int r = expand(d, child, 0, AllCandidates, MoveCount, m);
            if (r != 0)
                return r;
        }
        return 0;
    }

    const Tables &m_t;
};

// The same search over the inverse state: for each of the 54 outer places
// the row that lies there. A turn moves only the 20 (outer layer) or 12
// (middle layer) facelets of its layer, so a child's fingerprint is its
// parent's with one table word per moved facelet, and the last ring of the
// near table needs no child state at all. Used whenever the start is a
// proper arrangement of the 54 facelets on the 54 outer places, which every
// model table is.
struct PlaceTables {
    static constexpr int MaxMoved = 20;
    int8_t placeOfCode[CodeLimit];              // outer place 0..53, -1 for an inner face
    uint8_t codeOfPlace[Rows];
    int moved[MoveCount];                       // places the turn moves
    uint8_t from[MoveCount][MaxMoved];
    uint8_t to[MoveCount][MaxMoved];
    uint64_t delta[MoveCount][MaxMoved][Rows];  // fingerprint change when row r moves from -> to
    uint64_t key[Rows][Rows];                   // [place][row]
    uint8_t turnPlace[MoveCount][Rows];         // outer place after turn m
    uint8_t distPlace[Rows][Rows];              // fewest turns between outer places
    // Places by kind of cubie (0 centre, 1 edge, 2 corner): a turn keeps the
    // kind, so a place is also its number among the places of its kind.
    static constexpr int Kinds = 3;
    static constexpr int MaxOfKind = 24;
    uint8_t kindOfPlace[Rows];
    uint8_t localOfPlace[Rows];
    int kindSize[Kinds] = {};
    uint8_t localTurn[Kinds][MoveCount][MaxOfKind];   // local number after turn m

    explicit PlaceTables(const Tables &t)
    {
        std::fill(std::begin(placeOfCode), std::end(placeOfCode), int8_t(-1));
        int n = 0;
        forEachOuterFacelet([&](int x, int y, int z, int f) {
            placeOfCode[placeCode(x, y, z, f)] = int8_t(n);
            codeOfPlace[n++] = uint8_t(placeCode(x, y, z, f));
        });
        for (int p = 0; p < Rows; ++p)
            for (int r = 0; r < Rows; ++r)
                key[p][r] = t.key[r][codeOfPlace[p]];
        for (int p = 0; p < Rows; ++p)
            for (int q = 0; q < Rows; ++q)
                distPlace[p][q] = t.dist[codeOfPlace[p]][codeOfPlace[q]];
        for (int p = 0; p < Rows; ++p) {
            int16_t c = int16_t(codeOfPlace[p]), x, y, z, f;
            POCOconvert(1, c, x, y, z, f);
            const int kind = (x != 0) + (y != 0) + (z != 0) - 1;
            kindOfPlace[p] = uint8_t(kind);
            localOfPlace[p] = uint8_t(kindSize[kind]++);
        }
        for (int m = 0; m < MoveCount; ++m) {
            for (int p = 0; p < Rows; ++p)
                turnPlace[m][p] = uint8_t(placeOfCode[t.turn[m][codeOfPlace[p]]]);
            for (int p = 0; p < Rows; ++p)
                localTurn[kindOfPlace[p]][m][localOfPlace[p]] = localOfPlace[turnPlace[m][p]];
            moved[m] = 0;
            for (int p = 0; p < Rows; ++p) {
                const int q = placeOfCode[t.turn[m][codeOfPlace[p]]];
                if (q == p)
                    continue;
                const int j = moved[m]++;
                from[m][j] = uint8_t(p);
                to[m][j] = uint8_t(q);
                for (int r = 0; r < Rows; ++r)
                    delta[m][j][r] = key[p][r] ^ key[q][r];
            }
        }
    }
};

const PlaceTables &placeTables()
{
    static const auto t = std::make_unique<PlaceTables>(tables());
    return *t;
}

class PlaceSearch : public NearSearch<PlaceSearch> {
    friend class NearSearch<PlaceSearch>;

public:
    // `target` and `start` map each outer place to the row lying there.
    PlaceSearch(const State &target, const State &targetCodes, int depthMax, SolutionPathTable &path,
                CancelWatch &watch)
        : NearSearch(target, depthMax, path, watch), m_t(tables()), m_p(placeTables()), m_targetCodes(targetCodes)
    {
    }

private:
    uint64_t fingerprint(const State &s) const { return fingerprintOf(m_p.key, s); }

    uint64_t childKey(int m, const State &s, uint64_t h) const
    {
        const int n = m_p.moved[m];
        for (int j = 0; j < n; ++j)
            h ^= m_p.delta[m][j][s[m_p.from[m][j]]];
        return h;
    }

    void child(int m, const State &s, State &out) const
    {
        out = s;
        const int n = m_p.moved[m];
        for (int j = 0; j < n; ++j)
            out[m_p.to[m][j]] = s[m_p.from[m][j]];
    }

    int stickerBound(const State &s) const
    {
        int bound = 0;
        for (int p = 0; p < Rows; ++p)
            bound = std::max<int>(bound, m_t.dist[m_p.codeOfPlace[p]][m_targetCodes[s[p]]]);
        return bound;
    }

    // The last ring of the near table needs no child state.
    uint64_t nearChild(int m, const State &s, uint64_t key, State &out, bool keep) const
    {
        if (keep)
            child(m, s, out);
        return childKey(m, s, key);
    }

    int expand(int depth, const State &s, uint64_t key, const int *candidates, int count, int previous)
    {
        State next;
        const int d = depth + 1;
        const int left = m_depthMax - d;
        for (int i = 0; i < count; ++i) {
            const int m = candidates[i];
            if (m == (previous ^ 1) && previous >= 0)
                continue;
            const uint64_t k = childKey(m, s, key);
            ++nodes;
            if (m_watch.afterTurn())
                return SearchCancelled;
            m_path[d] = candidateTurn(m);
            if (k == m_targetKey) {
                child(m, s, next);
                if (next == m_target)
                    return d;
            }
            if (left <= 0)
                continue;
            // The near table needs only the fingerprint; build the child
            // only when its subtree is searched.
            if (left <= m_radius) {
                const uint8_t dist = m_near.find(k);
                if (dist == Far || dist > left)
                    continue;
            }
            child(m, s, next);
            if (left > m_radius && stickerBound(next) > left)
                continue;
            const int r = expand(d, next, k, AllCandidates, MoveCount, m);
            if (r != 0)
                return r;
        }
        return 0;
    }

    const Tables &m_t;
    const PlaceTables &m_p;
    State m_targetCodes;   // target code of each row
};

// ---------------------------------------------------------------------------
// Mark search

class MarkSearch {
public:
    // `target` must be an arrangement: 54 distinct outer places.
    MarkSearch(MarkMode mode, const MarkTable &target, int markCount, int depthMax, SolutionPathTable &path,
               CancelWatch &watch)
        : m_p(placeTables()), m_mode(mode), m_markCount(markCount), m_depthMax(depthMax), m_path(path),
          m_watch(watch)
    {
        for (int r = 0; r < Rows; ++r) {
            m_home[r] = uint8_t(m_p.placeOfCode[target[r + 1].code]);
            m_colour[r] = target[r + 1].colour;
        }
        m_start = m_home;
    }

    int run(const FirstTurn &first, bool deepening)
    {
        addConditions();
        const std::vector<int> candidates = firstCandidates(first);
        auto search = [&] {
            const int lowest = bound(m_start);
            if (lowest > m_depthMax)
                return 0;
            return deepen(deepening, lowest, m_depthMax, [&] {
                return expand(0, m_start, candidates.data(), int(candidates.size()), -1);
            });
        };
        // The bounds of single conditions and pairs cost next to nothing to
        // build and settle most problems within a few thousand turns; one
        // they do not settle starts again with the tables of three.
        if (!buildPairs())
            return m_watch.cancelled() ? SearchCancelled : 0;
        m_nodeLimit = firstTryNodes.load(std::memory_order_relaxed);
        const int r = search();
        if (r != OverLimit)
            return r;
        m_nodeLimit = UINT64_MAX;
        if (!buildTuples())
            return m_watch.cancelled() ? SearchCancelled : 0;
        if (markSearchMemory.load(std::memory_order_relaxed))
            rememberVisitedStates();
        return search();
    }

    uint64_t nodes = 0;

private:
    // A place that must be filled by one of `rows`.
    struct Condition {
        int place;
        std::vector<int> rows;
    };
    // Two conditions together: fewest turns that bring a pair of places to
    // the two condition places, [place a * Rows + place b].
    struct PairBound {
        const Condition *a;
        const Condition *b;
        std::vector<uint8_t> dist;
        int atStart;
    };
    // Up to three conditions together: fewest turns that bring places of the
    // conditions' kinds to the condition places, indexed by the places'
    // numbers within their kinds (at most 24^3 entries), and every choice of
    // distinct rows, one per condition, that could satisfy them.
    static constexpr int MaxTuple = 3;
    struct TupleBound {
        int size = 0;
        std::array<size_t, MaxTuple> stride{};
        std::vector<uint8_t> dist;
        std::vector<std::array<uint8_t, MaxTuple>> choices;
    };

    void addConditions()
    {
        // A facelet of the first mark (and in Exchange the second) ends on
        // another mark's place, so only the other rows can fill a further
        // mark's place.
        auto addCondition = [this](int place, const std::vector<int> &rows) {
            std::vector<int> reach;
            for (int r : rows)
                if (m_p.distPlace[m_start[r]][place] != Far)
                    reach.push_back(r);
            m_conditions.push_back({place, reach});
        };
        addCondition(m_home[1], {0});
        if (m_mode == MarkMode::Exchange)
            addCondition(m_home[0], {1});
        for (int k = 2; k < m_markCount; ++k) {
            std::vector<int> sameColour;
            for (int r = fixedRows(); r < Rows; ++r)
                if (m_colour[r] == m_colour[k])
                    sameColour.push_back(r);
            addCondition(m_home[k], sameColour);
        }
    }

    int fixedRows() const { return m_mode == MarkMode::Exchange ? 2 : 1; }

    // The bounds of pairs of conditions. False when some pair can never
    // hold together, or not within the bound (no answer at all), or when
    // the search was cancelled meanwhile.
    bool buildPairs()
    {
        const int n = int(m_conditions.size());
        // Every pair is tried once at the start; the search itself uses
        // the pairs that were farthest from holding, since a pair costs up
        // to 16 look-ups at every node.
        std::vector<PairBound> pairs;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                if (m_watch.poll())
                    return false;
                PairBound p = pairBound(m_conditions[size_t(i)], m_conditions[size_t(j)]);
                p.atStart = pairNeed(p, m_start);
                if (p.atStart > m_depthMax)
                    return false;
                pairs.push_back(std::move(p));
            }
        }
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const PairBound &a, const PairBound &b) { return a.atStart > b.atStart; });
        if (pairs.size() > PairsInUse)
            pairs.resize(PairsInUse);
        m_pairs = std::move(pairs);
        return true;
    }

    // The tables of three conditions. Up to three conditions, one table
    // holds them all: its bound is the exact distance to the nearest goal.
    // More: tables of three, the cheapest first, while they stay cheap to
    // build. False as for the pairs.
    bool buildTuples()
    {
        const int n = int(m_conditions.size());
        if (n <= MaxTuple) {
            std::vector<int> all(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                all[size_t(i)] = i;
            m_exact = true;
            return addTuple(all);
        }
        std::vector<std::vector<int>> subsets;
        std::vector<int> pick;
        const std::function<void(int)> choose = [&](int from) {
            if (int(pick.size()) == MaxTuple) {
                subsets.push_back(pick);
                return;
            }
            for (int i = from; i < n; ++i) {
                pick.push_back(i);
                choose(i + 1);
                pick.pop_back();
            }
        };
        choose(0);
        std::stable_sort(subsets.begin(), subsets.end(), [this](const auto &a, const auto &b) {
            return tupleEntries(a) < tupleEntries(b);
        });
        size_t budget = TupleBudget;
        for (const std::vector<int> &subset : subsets) {
            const size_t entries = tupleEntries(subset);
            if (entries > budget)
                break;
            budget -= entries;
            if (!addTuple(subset))
                return false;
        }
        return true;
    }

    static constexpr int OverLimit = -2;
    static constexpr size_t PairsInUse = 24;
    // Table entries built for one search with more than three conditions.
    static constexpr size_t TupleBudget = 100000;

    size_t tupleEntries(const std::vector<int> &conditions) const
    {
        size_t entries = 1;
        for (int c : conditions)
            entries *= size_t(m_p.kindSize[m_p.kindOfPlace[m_conditions[size_t(c)].place]]);
        return entries;
    }

    // Builds the table of the conditions by breadth from the goal (every
    // turn's inverse is a turn), no deeper than the bound. False when no
    // choice of rows is left within the bound, or when cancelled.
    bool addTuple(const std::vector<int> &conditions)
    {
        TupleBound t;
        t.size = int(conditions.size());
        std::array<int, MaxTuple> kind{}, radix{};
        size_t entries = 1;
        for (int k = t.size - 1; k >= 0; --k) {
            kind[size_t(k)] = m_p.kindOfPlace[m_conditions[size_t(conditions[size_t(k)])].place];
            radix[size_t(k)] = m_p.kindSize[kind[size_t(k)]];
            t.stride[size_t(k)] = entries;
            entries *= size_t(radix[size_t(k)]);
        }
        t.dist.assign(entries, Far);
        size_t goal = 0;
        for (int k = 0; k < t.size; ++k)
            goal += m_p.localOfPlace[m_conditions[size_t(conditions[size_t(k)])].place] * t.stride[size_t(k)];
        // The queue holds each entry's place numbers, a byte each; a turn's
        // effect on the index is one look-up per condition.
        std::array<std::array<std::array<uint32_t, PlaceTables::MaxOfKind>, MoveCount>, MaxTuple> offset{};
        for (int k = 0; k < t.size; ++k)
            for (int m = 0; m < MoveCount; ++m)
                for (int d = 0; d < radix[size_t(k)]; ++d)
                {
                    const uint32_t to = m_p.localTurn[kind[size_t(k)]][m][d];
                    offset[size_t(k)][size_t(m)][size_t(d)] = to | uint32_t(to * t.stride[size_t(k)]) << 8;
                }
        std::vector<uint32_t> queue;
        queue.reserve(entries);
        uint32_t goalDigits = 0;
        for (int k = 0; k < t.size; ++k)
            goalDigits |= uint32_t(m_p.localOfPlace[m_conditions[size_t(conditions[size_t(k)])].place]) << (8 * k);
        queue.push_back(goalDigits);
        t.dist[goal] = 0;
        size_t levelEnd = 1;
        uint8_t d = 0;
        for (size_t head = 0; head < queue.size(); ++head) {
            if (head == levelEnd) {
                ++d;
                levelEnd = queue.size();
            }
            if (d >= m_depthMax)
                break;
            if ((head & 0x3FFF) == 0 && m_watch.poll())
                return false;
            const uint32_t at = queue[head];
            for (int m = 0; m < MoveCount; ++m) {
                size_t to = 0;
                uint32_t digits = 0;
                for (int k = 0; k < t.size; ++k) {
                    const uint32_t o = offset[size_t(k)][size_t(m)][(at >> (8 * k)) & 0xFF];
                    to += o >> 8;
                    digits |= (o & 0xFF) << (8 * k);
                }
                if (t.dist[to] == Far) {
                    t.dist[to] = uint8_t(d + 1);
                    queue.push_back(digits);
                }
            }
        }
        // The choices of distinct rows whose places are within the bound now.
        std::array<uint8_t, MaxTuple> choice{};
        const std::function<void(int, size_t)> enumerate = [&](int k, size_t index) {
            if (k == t.size) {
                if (t.dist[index] <= m_depthMax)
                    t.choices.push_back(choice);
                return;
            }
            for (int r : m_conditions[size_t(conditions[size_t(k)])].rows) {
                if (std::find(choice.begin(), choice.begin() + k, uint8_t(r)) != choice.begin() + k)
                    continue;
                choice[size_t(k)] = uint8_t(r);
                enumerate(k + 1, index + m_p.localOfPlace[m_start[r]] * t.stride[size_t(k)]);
            }
        };
        enumerate(0, 0);
        if (t.choices.empty())
            return false;
        // Choices of rows never change during the search; the ones nearest
        // now are tried first.
        auto need = [&](const std::array<uint8_t, MaxTuple> &c) {
            size_t index = 0;
            for (int k = 0; k < t.size; ++k)
                index += m_p.localOfPlace[m_start[c[size_t(k)]]] * t.stride[size_t(k)];
            return t.dist[index];
        };
        std::stable_sort(t.choices.begin(), t.choices.end(),
                         [&](const auto &a, const auto &b) { return need(a) < need(b); });
        m_tuples.push_back(std::move(t));
        return true;
    }

    // Fewest turns the conditions of t need from s.
    int tupleNeed(const TupleBound &t, const State &s) const
    {
        int need = Far;
        for (const auto &c : t.choices) {
            size_t index = 0;
            for (int k = 0; k < t.size; ++k)
                index += m_p.localOfPlace[s[c[size_t(k)]]] * t.stride[size_t(k)];
            need = std::min<int>(need, t.dist[index]);
        }
        return need;
    }

    // True when the conditions of t need more than `left` turns from s.
    bool tupleBeyond(const TupleBound &t, const State &s, int left) const
    {
        for (const auto &c : t.choices) {
            size_t index = 0;
            for (int k = 0; k < t.size; ++k)
                index += m_p.localOfPlace[s[c[size_t(k)]]] * t.stride[size_t(k)];
            if (t.dist[index] <= left)
                return false;
        }
        return true;
    }

    PairBound pairBound(const Condition &a, const Condition &b) const
    {
        PairBound p{&a, &b, std::vector<uint8_t>(size_t(Rows) * Rows, Far), 0};
        std::vector<int> queue{a.place * Rows + b.place};
        p.dist[size_t(queue[0])] = 0;
        for (size_t head = 0; head < queue.size(); ++head) {
            const int pa = queue[head] / Rows, pb = queue[head] % Rows;
            const uint8_t d = p.dist[size_t(queue[head])];
            for (int m = 0; m < MoveCount; ++m) {
                const int q = m_p.turnPlace[m][pa] * Rows + m_p.turnPlace[m][pb];
                if (p.dist[size_t(q)] == Far) {
                    p.dist[size_t(q)] = uint8_t(d + 1);
                    queue.push_back(q);
                }
            }
        }
        return p;
    }

    static int pairNeed(const PairBound &p, const State &s)
    {
        int need = Far;
        for (int ra : p.a->rows)
            for (int rb : p.b->rows)
                if (ra != rb)
                    need = std::min<int>(need, p.dist[size_t(s[ra] * Rows + s[rb])]);
        return need;
    }

    int conditionNeed(const Condition &c, const State &s) const
    {
        int need = Far;
        for (int r : c.rows)
            need = std::min<int>(need, m_p.distPlace[s[r]][c.place]);
        return need;
    }

    // Fewest turns any goal could still need from s.
    int bound(const State &s) const
    {
        int best = 0;
        for (const TupleBound &t : m_tuples)
            best = std::max(best, tupleNeed(t, s));
        if (m_exact)
            return best;
        for (const Condition &c : m_conditions)
            best = std::max(best, conditionNeed(c, s));
        for (const PairBound &p : m_pairs)
            best = std::max(best, pairNeed(p, s));
        return best;
    }

    // True when every goal needs more than `left` turns from s.
    bool beyond(const State &s, int left) const
    {
        if (!m_exact) {
            for (const Condition &c : m_conditions)
                if (conditionNeed(c, s) > left)
                    return true;
        }
        for (const TupleBound &t : m_tuples)
            if (tupleBeyond(t, s, left))
                return true;
        if (!m_exact) {
            for (const PairBound &p : m_pairs)
                if (pairNeed(p, s) > left)
                    return true;
        }
        return false;
    }

    // The goal exactly as the plain search tests it.
    bool goal(const State &s) const
    {
        if (s[0] != m_home[1])
            return false;
        if (m_mode == MarkMode::Exchange && s[1] != m_home[0])
            return false;
        const int scanFrom = m_mode == MarkMode::Move ? 1 : 2;
        for (int k = 2; k < m_markCount; ++k) {
            if (s[k] == m_home[k])
                continue;
            int m = scanFrom;
            while (m < Rows && s[m] != m_home[k])
                ++m;
            if (m == Rows)
                internalError(QStringLiteral("ME_solve"));
            if (m_colour[m] != m_colour[k])
                return false;
        }
        return true;
    }

    int expand(int depth, const State &s, const int *candidates, int count, int previous)
    {
        State child;
        const int d = depth + 1;
        for (int i = 0; i < count; ++i) {
            const int m = candidates[i];
            if (m == (previous ^ 1) && previous >= 0)
                continue;
            const uint8_t *turn = m_p.turnPlace[m];
            for (int r = 0; r < Rows; ++r)
                child[r] = turn[s[r]];
            ++nodes;
            if (m_watch.afterTurn())
                return SearchCancelled;
            if (nodes > m_nodeLimit)
                return OverLimit;
            if (goal(child)) {
                m_path[d] = candidateTurn(m);
                return d;
            }
            const int left = m_depthMax - d;
            if (left <= 0 || beyond(child, left))
                continue;
            int r;
            if (m_visited && left >= MinLeftRemembered) {
                // A subtree walked before from the same places of the rows
                // that matter holds no goal; when it was walked without one
                // first turn, only that turn is left to try.
                std::array<uint8_t, Rows> key;
                for (size_t k = 0; k < m_relevant.size(); ++k)
                    key[k] = child[size_t(m_relevant[k])];
                const VisitedStates::Proof proof = m_visited->find(key.data());
                if (proof.left >= left) {
                    if (proof.excluded < 0 || proof.excluded == (m ^ 1))
                        continue;
                    const int only[1] = {proof.excluded};
                    r = expand(d, child, only, 1, m);
                    if (r == 0)
                        m_visited->store(key.data(), left, -1);
                } else {
                    r = expand(d, child, AllCandidates, MoveCount, m);
                    if (r == 0)
                        m_visited->store(key.data(), left, m ^ 1);
                }
            } else {
                r = expand(d, child, AllCandidates, MoveCount, m);
            }
            if (r != 0) {
                if (r != SearchCancelled && r != OverLimit)
                    m_path[d] = candidateTurn(m);
                return r;
            }
        }
        return 0;
    }

    // The goal looks only at the places of the conditions' rows, so two
    // states that agree on them have subtrees with the same goals.
    void rememberVisitedStates()
    {
        std::array<bool, Rows> relevant{};
        for (const Condition &c : m_conditions)
            for (int r : c.rows)
                relevant[size_t(r)] = true;
        m_relevant.clear();
        for (int r = 0; r < Rows; ++r)
            if (relevant[size_t(r)])
                m_relevant.push_back(r);
        // With many rows (many marks of many colours) states seldom meet
        // again and the look-ups cost more than they save.
        if (m_relevant.size() > MaxRowsRemembered)
            return;
        m_visited = std::make_unique<VisitedStates>(int(m_relevant.size()));
    }

    static constexpr int AllCandidates[MoveCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

    const PlaceTables &m_p;
    MarkMode m_mode;
    int m_markCount;
    int m_depthMax;
    SolutionPathTable &m_path;
    CancelWatch &m_watch;
    State m_home{};                     // attribute 0 as an outer place: each row's place at the start
    std::array<int, Rows> m_colour{};   // attribute 5
    State m_start{};
    std::vector<Condition> m_conditions;
    std::vector<PairBound> m_pairs;
    std::vector<TupleBound> m_tuples;
    bool m_exact = false;   // one table holds every condition
    uint64_t m_nodeLimit = UINT64_MAX;
    // Subtrees of at least this many turns are remembered once walked.
    static constexpr int MinLeftRemembered = 3;
    static constexpr size_t MaxRowsRemembered = 32;
    std::vector<int> m_relevant;   // the rows of the conditions
    std::unique_ptr<VisitedStates> m_visited;
};

} // namespace

const SearchStats &lastSearchStats() { return lastStats; }

void setMarkSearchFirstTry(uint64_t nodes)
{
    firstTryNodes.store(nodes, std::memory_order_relaxed);
}

void resetMarkSearchFirstTry()
{
    firstTryNodes.store(FirstTryNodes, std::memory_order_relaxed);
}

void setMarkSearchMemory(bool on) { markSearchMemory.store(on, std::memory_order_relaxed); }

namespace {

int faceletSearch(const FaceletTable &start, const FaceletTable &target, int depthMax, SolutionPathTable &path,
                  const FirstTurn &first, const CancelProbe &cancel, bool deepening)
{
    lastStats = {};
    depthMax = std::clamp(depthMax, 0, MarkDepthMax);
    State from{}, to{};
    bool targetReachable = true;
    for (int r = 0; r < Rows; ++r) {
        const Facelet &f = start[r + 1];
        const Facelet &g = target[r + 1];
        // The plain search would turn such a row into nonsense or stop
        // in facerotationset; no model table ever holds one.
        if (!validRow(f.x, f.y, f.z, f.dir))
            internalError(QStringLiteral("face_rotation_set"));
        from[r] = uint8_t(placeCode(f.x, f.y, f.z, f.dir));
        // A target row no turn can produce is never met.
        if (validRow(g.x, g.y, g.z, g.dir))
            to[r] = uint8_t(placeCode(g.x, g.y, g.z, g.dir));
        else
            targetReachable = false;
    }
    CancelWatch watch(cancel);
    if (watch.cancelled())
        return SearchCancelled;
    if (!targetReachable || depthMax < 1)
        return 0;
    // Over the places when start and target are arrangements of the 54
    // facelets on the 54 outer places; over the rows otherwise.
    const PlaceTables &pt = placeTables();
    State startAt{}, targetAt{};
    std::array<bool, Rows> startUsed{}, targetUsed{};
    bool startArranged = true, targetArranged = true;
    for (int r = 0; r < Rows; ++r) {
        const int p = pt.placeOfCode[from[r]], q = pt.placeOfCode[to[r]];
        if (p < 0 || startUsed[p])
            startArranged = false;
        else
            startUsed[p] = true, startAt[p] = uint8_t(r);
        if (q < 0 || targetUsed[q])
            targetArranged = false;
        else
            targetUsed[q] = true, targetAt[q] = uint8_t(r);
    }
    int result = 0;
    if (startArranged && targetArranged) {
        PlaceSearch search(targetAt, to, depthMax, path, watch);
        result = search.run(startAt, first, deepening);
        lastStats.nodes = search.nodes;
        lastStats.tableEntries = search.tableEntries();
    } else if (startArranged) {
        // Turns keep an arrangement an arrangement: the target is never met.
        result = 0;
    } else {
        FaceletSearch search(to, depthMax, path, watch);
        result = search.run(from, first, deepening);
        lastStats.nodes = search.nodes;
        lastStats.tableEntries = search.tableEntries();
    }
    return result;
}

int markSearch(MarkMode mode, const MarkTable &target, int markCount, int depthMax, SolutionPathTable &path,
               const FirstTurn &first, const CancelProbe &cancel, bool deepening)
{
    lastStats = {};
    depthMax = std::clamp(depthMax, 0, MarkDepthMax);
    // The goal test relies on the rows being the 54 outer places, each once,
    // with attribute 0 the code of the row's place; a table built from the
    // model always is.
    if (markCount < 2 || markCount > FaceletCount || (mode != MarkMode::Move && mode != MarkMode::Exchange))
        internalError(QStringLiteral("ME_solve"));
    std::array<bool, CodeLimit> used{};
    for (int r = 1; r <= Rows; ++r) {
        const MarkRow &m = target[r];
        if (!validRow(m.x, m.y, m.z, m.dir))
            internalError(QStringLiteral("face_rotation_set"));
        const int code = placeCode(m.x, m.y, m.z, m.dir);
        if (m.code != code || used[code] || placeTables().placeOfCode[code] < 0)
            internalError(QStringLiteral("ME_solve"));
        used[code] = true;
    }
    CancelWatch watch(cancel);
    if (watch.cancelled())
        return SearchCancelled;
    if (depthMax < 1)
        return 0;
    MarkSearch search(mode, target, markCount, depthMax, path, watch);
    const int result = search.run(first, deepening);
    lastStats.nodes = search.nodes;
    return result;
}

} // namespace

int solve1(const FaceletTable &start, const FaceletTable &target, int depthMax, SolutionPathTable &path,
           FirstTurn first, const CancelProbe &cancel)
{
    return faceletSearch(start, target, depthMax, path, first, cancel, false);
}

int shortestSolve1(const FaceletTable &start, const FaceletTable &target, int depthMax, SolutionPathTable &path,
                   const CancelProbe &cancel)
{
    return faceletSearch(start, target, depthMax, path, FirstTurn::any(), cancel, true);
}

int MEsolve1(MarkMode mode, const MarkTable &target, int markCount, int depthMax, SolutionPathTable &path,
             FirstTurn first, const CancelProbe &cancel)
{
    return markSearch(mode, target, markCount, depthMax, path, first, cancel, false);
}

int shortestMEsolve1(MarkMode mode, const MarkTable &target, int markCount, int depthMax, SolutionPathTable &path,
                     const CancelProbe &cancel)
{
    return markSearch(mode, target, markCount, depthMax, path, FirstTurn::any(), cancel, true);
}

void POCOconvert(int direction, int16_t &code, int16_t &x, int16_t &y, int16_t &z, int16_t &face)
{
    if (direction == -1) {
        code = int16_t((9 * (x + 1) + 3 * (y + 1) + (z + 1)) * 6 + face);
    } else if (direction == 1) {
        const int c = (code - 1) / 6;
        face = int16_t(code - 6 * c);
        z = int16_t(c % 3 - 1);
        y = int16_t((c / 3) % 3 - 1);
        x = int16_t((c / 9) % 3 - 1);
    } else {
        internalError(QStringLiteral("PO_OP_convert"));
    }
}

} // namespace varnex
