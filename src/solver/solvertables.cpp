/*
 * Converts the model's polygon table into the targets a search works on, and a search's answer
 * into history rows and text. Both target builders take their facelets through takeFacelets, so
 * they share one numbering and fail when the count is off. A failed build can leave its target
 * partly filled. The tables are indexed from 1.
 */
#include "solver/solvertables.h"

namespace varnex {

namespace {

// Calls take(k, p, row) for the facelet polygons of POLY0, k counting from
// 1; false unless there are exactly `count`.
template <class Take>
bool takeFacelets(const PolygonTable &POLY0, int count, Take take)
{
    int k = 0;
    for (int p = 1; p <= PolygonCount; ++p) {
        const PolygonRow &row = POLY0[p];
        if (!row.isFacelet())
            continue;
        // Tested before the call, so a surplus facelet never reaches take and cannot be stored
        // past the end of collected.
        if (++k > count)
            return false;
        take(k, p, row);
    }
    return k == count;
}

} // namespace

bool buildSolveTarget(const PolygonTable &POLY0, FaceletTable &target)
{
    return takeFacelets(POLY0, SolveFaceletCount,
                        [&](int k, int, const PolygonRow &row) { target[k] = Facelet{row.x, row.y, row.z, row.dir}; });
}

bool buildMarkTarget(const PolygonTable &POLY0, const MarkState &marks, MarkTable &target, int &markCount)
{
    struct Collected {
        int polygon;
        MarkRow row;
        bool taken;
    };
    std::array<Collected, FaceletCount + 1> collected{};
    if (!takeFacelets(POLY0, FaceletCount, [&](int k, int p, const PolygonRow &row) {
            collected[k] = Collected{p, MarkRow{0, row.x, row.y, row.z, row.dir, row.homeColour}, false};
        }))
        return false;

    int r = 0;
    for (int slot = 1; slot <= FaceletCount; ++slot) {
        const MarkSlot &m = marks.MarkSlots[slot];
        if (m.inUse != 1)
            continue;
        // 0 can mean "not found" because entries start at 1.
        int found = 0;
        for (int c = 1; c <= FaceletCount && found == 0; ++c)
            if (!collected[c].taken && collected[c].polygon == m.polygon)
                found = c;
        if (found == 0)
            return false;
        collected[found].taken = true;
        target[++r] = collected[found].row;
    }
    // Read before the unmarked facelets are appended: with 3 slots in use, markCount is 3 and the
    // rest start at row 4.
    markCount = r;
    for (int c = 1; c <= FaceletCount; ++c)
        if (!collected[c].taken)
            target[++r] = collected[c].row;
    if (r != FaceletCount)
        return false;

    for (int k = 1; k <= FaceletCount; ++k) {
        MarkRow &row = target[k];
        POCOconvert(-1, row.code, row.x, row.y, row.z, row.dir);
    }
    return true;
}

void takeOverSolveAnswer(SolutionPathTable &path, int n, HistoryRows &rows)
{
    // The copy comes first because the reversal reads from rows; path could not be its own source
    // without losing entries. n must not exceed MarkDepthMax, the last index of rows.
    for (int i = 1; i <= n; ++i)
        rows[i] = path[i];
    for (int i = 1; i <= n; ++i)
        path[n - i + 1] = rows[i];
}

void takeOverMarkAnswer(const SolutionPathTable &path, int n, HistoryRows &rows)
{
    // With n = 3, path[1] of direction 1 becomes rows[3] of direction -1.
    for (int i = 1; i <= n; ++i)
        rows[n - i + 1] = TurnTriple{path[i].axis, path[i].layer, int16_t(-path[i].direction)};
}

QString turnLineText(int i, int axis, int layer, bool plus)
{
    static const char letters[] = "xyz";
    // An axis outside 1..3 prints as '?' and never indexes letters.
    const QChar letter = axis >= 1 && axis <= 3 ? QChar(letters[axis - 1]) : QChar('?');
    return QStringLiteral("%1  ax=[%2]  blk=[%3]  %4")
        .arg(i, 2, 10, QChar('0'))
        .arg(letter)
        .arg(layer)
        .arg(plus ? QStringLiteral("dir=[+]") : QStringLiteral("dir=[-]"));
}

} // namespace varnex
