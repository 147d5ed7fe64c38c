/*
 * Checks that a table of polygons or facelets gives each row a place of its own. Both checks walk
 * the rows once, testing the range, then the surface, then whether an earlier row holds the place.
 * They stop at the first problem and return its text; an empty string means the table passed.
 */
#include "model/arrangement.h"

#include <array>

namespace varnex {

namespace {

bool inGrid(int x, int y, int z, int dir)
{
    return x >= -1 && x <= 1 && y >= -1 && y <= 1 && z >= -1 && z <= 1 && dir >= 1 && dir <= 6;
}

// Runs from 0 for (-1, -1, -1) direction 1 to 161 for (1, 1, 1) direction 6, so it fits an array
// of PolygonCount. The arguments must have passed inGrid first, or the index could leave the
// array.
int placeIndex(int x, int y, int z, int dir) { return cubieIndex(x, y, z) * 6 + dir - 1; }

QString placeText(int x, int y, int z, int dir)
{
    return QStringLiteral("(%1, %2, %3) face direction %4").arg(x).arg(y).arg(z).arg(dir);
}

} // namespace

QString polygonArrangementProblem(const PolygonTable &poly)
{
    std::array<int, PolygonCount> holder{};   // polygon on each place, 0 none
    for (int p = 1; p <= PolygonCount; ++p) {
        const PolygonRow &r = poly[p];
        if (!inGrid(r.x, r.y, r.z, r.dir))
            return QStringLiteral("polygon %1 is at %2, outside the puzzle").arg(p).arg(placeText(r.x, r.y, r.z, r.dir));
        const bool outer = isOuterFace(r.dir, r.x, r.y, r.z);
        if (r.isFacelet() && !outer)
            return QStringLiteral("coloured polygon %1 is at %2, a place inside the puzzle")
                .arg(p)
                .arg(placeText(r.x, r.y, r.z, r.dir));
        if (!r.isFacelet() && outer)
            return QStringLiteral("grey polygon %1 is at %2, a place on the surface")
                .arg(p)
                .arg(placeText(r.x, r.y, r.z, r.dir));
        int &h = holder[size_t(placeIndex(r.x, r.y, r.z, r.dir))];
        if (h != 0)
            return QStringLiteral("polygons %1 and %2 are both at %3").arg(h).arg(p).arg(placeText(r.x, r.y, r.z, r.dir));
        h = p;
    }
    // 162 polygons with no place taken twice fill all 162 places, so no search for gaps is needed.
    return {};
}

QString faceletArrangementProblem(std::span<const Facelet> rows)
{
    // Without the exact count a shorter table could pass the loop with outer places left empty.
    if (rows.size() != size_t(FaceletCount))
        return QStringLiteral("%1 facelet rows instead of %2").arg(rows.size()).arg(FaceletCount);
    std::array<int, PolygonCount> holder{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const Facelet &f = rows[i];
        const int row = int(i) + 1;
        if (!inGrid(f.x, f.y, f.z, f.dir) || !isOuterFace(f.dir, f.x, f.y, f.z))
            return QStringLiteral("row %1 is at %2, not a place on the surface").arg(row).arg(placeText(f.x, f.y, f.z, f.dir));
        int &h = holder[size_t(placeIndex(f.x, f.y, f.z, f.dir))];
        if (h != 0)
            return QStringLiteral("rows %1 and %2 are both at %3").arg(h).arg(row).arg(placeText(f.x, f.y, f.z, f.dir));
        h = row;
    }
    return {};
}

} // namespace varnex
