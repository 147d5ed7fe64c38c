/*
 * Searches by brute force for turns that bring a facelet table to a goal, and builds random or
 * marked problems to search. solve and markSolve load the start into depth 1 of a search object,
 * whose recursive solve turns a copy of its depth's table and hands that copy one depth down.
 * applyCandidate does the turning for both searches and for turnFacelets, so problems and answers
 * share one rule. One result variable carries the outcome back up: 0 for nothing found, the depth
 * of a match, or SearchCancelled. The walk is depth first, so the first match need not be the
 * shortest.
 */
#include "support/literal_search.h"

#include "model/cubemodel.h"
#include "common/messages.h"
#include "turn/turnengine.h"

#include <algorithm>
#include <cmath>

namespace varnex::literal {

namespace {

const double Pi = 4 * std::atan(1.0);

// Attribute a (1..4 or 1..5) of a row; index 0 unused, as in the tables.
using Row = std::array<int16_t, 6>;
using Table = std::array<Row, FaceletCount + 1>;

// Step 5 of a depth call: the rows of the layer turned by the candidate,
// judged by their values before the turn.
void applyCandidate(Table &work, int axis, int layer, int direction)
{
    const double theta = direction * 90.0 * Pi / 180;
    const double cosT = std::cos(theta), sinT = std::sin(theta);
    // The pair turned about the axis: (y, z) for x, (z, x) for y, (x, y) for z.
    const int a = axis == 1 ? 2 : axis == 2 ? 3 : 1;
    // The cyclic order of the pair gives direction 1 the same sense on all three axes. With axis 1
    // and direction 1, (y, z) = (1, 0) becomes (0, 1).
    const int c = axis == 1 ? 3 : axis == 2 ? 1 : 2;
    for (int r = 1; r <= FaceletCount; ++r) {
        Row &row = work[r];
        // A turn leaves the coordinate along its own axis alone, so this test is unaffected by the
        // writes below.
        if (row[axis] != layer)
            continue;
        // Both old values are kept because the second formula still needs va after row[a] has been
        // overwritten.
        const double va = row[a], vc = row[c];
        // cos(90°) comes out as a tiny non-zero number, and a bare cast would cut 0.999... down to
        // 0; rounding restores exact integers, so errors cannot build up over the depths.
        row[a] = int16_t(std::nearbyint(va * cosT - vc * sinT));
        row[c] = int16_t(std::nearbyint(va * sinT + vc * cosT));
        row[4] = int16_t(facerotationset(axis, direction, row[4]));
    }
}

// At depth 1 a given first turn fixes axis and layer, with flag -1 leaving both directions open.
// Otherwise only the one turn described by the prev values is refused, which the callers set to
// the inverse of the turn just made.
bool isCandidate(int depth, const FirstTurn &first, int axis, int layer, int flag, int prevAxis, int prevLayer,
                 int prevFlag)
{
    if (depth == 1 && first.axis != 0)
        return axis == first.axis && layer == first.layer && (first.flag == -1 || flag == first.flag);
    return !(axis == prevAxis && layer == prevLayer && flag == prevFlag);
}

// SolveFacelets[d] is the state before the turn at depth d. It stays untouched while the
// candidates of that depth are tried, so each of them starts from the same position without any
// undo step.
struct FaceletSearch {
    int depthMax;
    std::vector<Table> SolveFacelets;   // per depth 1..depthMax
    Table SolveTarget{};
    SolutionPathTable &SolutionPath;
    FirstTurn first;
    const CancelProbe &cancel;
    int CancelFlag = 0;
    uint64_t nodes = 0;

    // The goal is tested only after a turn, so a start that already equals the target is not
    // reported as solved in zero turns.
    void solve(int depth, int prevAxis, int prevLayer, int prevFlag, int &result)
    {
        Table work{};
        if (cancel && cancel())
            CancelFlag = 1;
        for (int axis = 1; axis <= 3; ++axis) {
            for (int layer = -1; layer <= 1; ++layer) {
                for (int flag = 0; flag <= 1; ++flag) {
                    if (!isCandidate(depth, first, axis, layer, flag, prevAxis, prevLayer, prevFlag))
                        continue;
                    const int direction = flag == 0 ? -1 : 1;
                    for (int r = 1; r <= SolveFaceletCount; ++r)
                        work[r] = SolveFacelets[depth][r];
                    applyCandidate(work, axis, layer, direction);
                    ++nodes;
                    // A cancel noticed on entry takes effect here, after one candidate has been
                    // turned and counted. The flag is never cleared, so the callers further up
                    // unwind through their non-zero result.
                    if (CancelFlag == 1) {
                        result = SearchCancelled;
                        return;
                    }
                    bool match = true;
                    for (int r = 1; r <= SolveFaceletCount && match; ++r)
                        for (int a = 1; a <= 4; ++a)
                            if (work[r][a] != SolveTarget[r][a]) {
                                match = false;
                                break;
                            }
                    // Written before the outcome is known and overwritten by the next candidate,
                    // so only entries 1 to result mean anything, and only after a match.
                    SolutionPath[depth] = TurnTriple{int16_t(axis), int16_t(layer), int16_t(direction)};
                    if (match) {
                        result = depth;
                        return;
                    }
                    if (depth < depthMax) {
                        SolveFacelets[depth + 1] = work;
                        // Passing 1 - flag bars the child from undoing this turn: after flag 0 it
                        // skips flag 1 on the same axis and layer. Repeating flag 0 stays allowed,
                        // since that makes a half turn.
                        solve(depth + 1, axis, layer, 1 - flag, result);
                        if (result != 0)
                            return;
                    }
                }
            }
        }
        result = 0;
    }
};

// Works like FaceletSearch but judges places and colours instead of a full target table.
// MarkTarget keeps the starting places, against which the position codes after each turn are
// compared.
struct MarkSearch {
    int depthMax;
    int mode;
    int MarkCount;
    Table MarkTarget{};   // attribute 0 used here; attribute 5 = home colour
    std::vector<Table> MarkFacelets;
    SolutionPathTable &SolutionPath;
    FirstTurn first;
    const CancelProbe &cancel;
    int CancelFlag = 0;
    uint64_t nodes = 0;

    // Row 1 must land on the starting place of row 2, and in mode 2 row 2 must also land on that
    // of row 1. Each further marked place must hold its own facelet again or another one of the
    // same home colour.
    bool goal(const Table &work, const std::array<int16_t, FaceletCount + 1> &code) const
    {
        if (code[1] != MarkTarget[2][0])
            return false;
        if (mode == 2 && code[2] != MarkTarget[1][0])
            return false;
        // Row 1 already sits on place 2, so it cannot be the one sought; in mode 2 the same goes
        // for row 2.
        const int scanFrom = mode == 1 ? 2 : 3;
        for (int k = 3; k <= MarkCount; ++k) {
            if (code[k] == MarkTarget[k][0])
                continue;
            // Looks for the row now standing on place k. Turns only permute the places, so one is
            // expected to be there.
            int m = scanFrom;
            while (m <= FaceletCount && code[m] != MarkTarget[k][0])
                ++m;
            if (m > FaceletCount)
                internalError(QStringLiteral("ME_solve"));
            if (work[m][5] != MarkTarget[k][5])
                return false;
        }
        return true;
    }

    void solve(int depth, int prevAxis, int prevLayer, int prevFlag, int &result)
    {
        Table work{};
        std::array<int16_t, FaceletCount + 1> code{};
        if (cancel && cancel())
            CancelFlag = 1;
        for (int axis = 1; axis <= 3; ++axis) {
            for (int layer = -1; layer <= 1; ++layer) {
                for (int flag = 0; flag <= 1; ++flag) {
                    if (!isCandidate(depth, first, axis, layer, flag, prevAxis, prevLayer, prevFlag))
                        continue;
                    const int direction = flag == 0 ? -1 : 1;
                    for (int r = 1; r <= FaceletCount; ++r)
                        for (int a = 1; a <= 5; ++a)
                            work[r][a] = MarkFacelets[depth][r][a];
                    applyCandidate(work, axis, layer, direction);
                    ++nodes;
                    if (CancelFlag == 1) {
                        result = SearchCancelled;
                        return;
                    }
                    // The codes must be made anew after each turn, in the same way markProblem
                    // makes them, or goal would compare unlike values.
                    for (int r = 1; r <= FaceletCount; ++r)
                        POCOconvert(-1, code[r], work[r][1], work[r][2], work[r][3], work[r][4]);
                    const TurnTriple turn{int16_t(axis), int16_t(layer), int16_t(direction)};
                    if (goal(work, code)) {
                        SolutionPath[depth] = turn;
                        result = depth;
                        return;
                    }
                    if (depth < depthMax) {
                        for (int r = 1; r <= FaceletCount; ++r)
                            for (int a = 1; a <= 5; ++a)
                                MarkFacelets[depth + 1][r][a] = work[r][a];
                        solve(depth + 1, axis, layer, 1 - flag, result);
                        if (result != 0) {
                            // The path is filled from the deepest turn upwards while the recursion
                            // returns, so a failed or cancelled search leaves the caller's path as
                            // it was.
                            if (result != SearchCancelled)
                                SolutionPath[depth] = turn;
                            return;
                        }
                    }
                }
            }
        }
        result = 0;
    }
};

} // namespace

int solve(const FaceletTable &start, const FaceletTable &target, int depthMax, SolutionPathTable &path,
          FirstTurn first, const CancelProbe &cancel, uint64_t *nodes)
{
    // Depths count from 1, and the extra tables keep index 1 valid for the loading loop even when
    // depthMax is 0.
    FaceletSearch s{depthMax, std::vector<Table>(size_t(depthMax) + 2), {}, path, first, cancel};
    for (int r = 1; r <= FaceletCount; ++r) {
        s.SolveFacelets[1][r] = {0, start[r].x, start[r].y, start[r].z, start[r].dir, 0};
        s.SolveTarget[r] = {0, target[r].x, target[r].y, target[r].z, target[r].dir, 0};
    }
    int result = 0;
    // 9 is no valid axis, layer or flag, so nothing is barred at the root.
    if (depthMax >= 1)
        s.solve(1, 9, 9, 9, result);
    if (nodes)
        *nodes = s.nodes;
    return result;
}

int markSolve(MarkMode mode, const MarkTable &target, int markCount, int depthMax, SolutionPathTable &path,
              FirstTurn first, const CancelProbe &cancel, uint64_t *nodes)
{
    // goal compares the mode with 1 and 2, so the enumerator values matter here.
    MarkSearch s{depthMax, int(mode), markCount, {}, std::vector<Table>(size_t(depthMax) + 2), path, first, cancel};
    for (int r = 1; r <= FaceletCount; ++r) {
        const MarkRow &m = target[r];
        s.MarkTarget[r] = {m.code, m.x, m.y, m.z, m.dir, m.colour};
        s.MarkFacelets[1][r] = s.MarkTarget[r];
    }
    int result = 0;
    if (depthMax >= 1)
        s.solve(1, 9, 9, 9, result);
    if (nodes)
        *nodes = s.nodes;
    return result;
}

const FaceletTable &homeFacelets()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const FaceletTable home = CubeModel().SolveFacelets;
    return home;
}

void turnFacelets(FaceletTable &facelets, const TurnTriple &turn)
{
    Table work{};
    for (int r = 1; r <= FaceletCount; ++r)
        work[r] = {0, facelets[r].x, facelets[r].y, facelets[r].z, facelets[r].dir, 0};
    applyCandidate(work, turn.axis, turn.layer, turn.direction);
    for (int r = 1; r <= FaceletCount; ++r)
        facelets[r] = Facelet{work[r][1], work[r][2], work[r][3], work[r][4]};
}

MarkTable markProblem(const FaceletTable &current, const std::vector<int> &markedFacelets)
{
    // Marked facelets {7, 3} give the row order 7, 3, 1, 2, 4, 5 and so on. The numbers must be
    // distinct: a repeated one lengthens the list and pushes facelet 54 out of the table.
    std::vector<int> order = markedFacelets;
    for (int f = 1; f <= FaceletCount; ++f)
        if (std::find(markedFacelets.begin(), markedFacelets.end(), f) == markedFacelets.end())
            order.push_back(f);
    MarkTable table{};
    for (int r = 1; r <= FaceletCount; ++r) {
        const int f = order[size_t(r - 1)];
        Facelet at = current[f];
        MarkRow &row = table[r];
        row.x = at.x;
        row.y = at.y;
        row.z = at.z;
        row.dir = at.dir;
        // The colour comes from where the facelet sits at home, not from the side it currently
        // faces.
        row.colour = homeColourOfDirection(homeFacelets()[f].dir);
        POCOconvert(-1, row.code, at.x, at.y, at.z, at.dir);
    }
    return table;
}

TurnTriple randomTurn(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> axis(1, 3), layer(-1, 1), flag(0, 1);
    // The three draws happen in this fixed order, so an equally seeded generator yields the same
    // turn again.
    const int a = axis(rng), l = layer(rng), f = flag(rng);
    return TurnTriple{int16_t(a), int16_t(l), int16_t(f ? 1 : -1)};
}

FaceletTable shuffled(std::mt19937 &rng, int turns)
{
    FaceletTable t = homeFacelets();
    // Successive turns are independent and may cancel out, so the state can be fewer than `turns`
    // turns from home.
    for (int i = 0; i < turns; ++i)
        turnFacelets(t, randomTurn(rng));
    return t;
}

std::vector<int> distinctFacelets(std::mt19937 &rng, int n)
{
    std::uniform_int_distribution<int> facelet(1, FaceletCount);
    std::vector<int> marked;
    // Repeated draws are thrown away, so n must not exceed FaceletCount or the loop would not end.
    while (int(marked.size()) < n) {
        const int f = facelet(rng);
        if (std::find(marked.begin(), marked.end(), f) == marked.end())
            marked.push_back(f);
    }
    return marked;
}

std::vector<TurnTriple> pathOf(const SolutionPathTable &path, int result)
{
    if (result < 1 || result > MarkDepthMax)
        return {};
    // Entry 0 of the path is unused: a result of 3 returns entries 1, 2 and 3.
    return {path.begin() + 1, path.begin() + 1 + result};
}

} // namespace varnex::literal
