/*
 * Paints the unfolded net from the polygon table. Each row on the grid that has a cell passes
 * through three steps: its cell's rectangle, its colour and optional letter, then the painting,
 * with the letter last so that the fill does not cover it.
 */
#include "turn/netdraw.h"

#include "turn/netlayout.h"
#include "view/faceletters.h"

#include <QImage>
#include <QPainter>

namespace varnex {

namespace {

// Letter height against the inside of a cell.
constexpr double CellLetterHeight = 0.62;

} // namespace

QRectF netCellRect(int dir, int cell)
{
    const NetOrigin origin = netOrigin(dir);
    const int column = cell / 3;
    const int row = cell % 3;
    // Rows count upwards while y grows downwards, hence the minus. Cell 5 of direction 1 is column
    // 1, row 2: left 80 + 16 = 96, top 136 - 32 = 104.
    return QRectF(origin.left + NetPitch * column, origin.top - NetPitch * row, NetCellSize, NetCellSize);
}

NetCellLook netCellLook(const PolygonRow &p, int row, const ColourScheme &scheme, FaceLetterMode letters)
{
    NetCellLook look;
    look.fill = scheme.colour(p.colour);
    if (showsLetter(letters, isCentrePosition(p.x, p.y, p.z)))
        look.letter = faceletFace(row, p.homeDir);
    return look;
}

void drawNetCellLetter(QPainter &painter, const QRectF &cell, Face face, QRgb fill)
{
    // Inside the one-pixel outline.
    const double inner = std::min(cell.width(), cell.height()) - 2;
    // A 17-pixel cell leaves 15 inside, giving a letter height of 9.3.
    drawFaceLetter(painter, cell.center(), CellLetterHeight * inner, face, fill);
}

void drawNet(QImage &target, const PolygonTable &POLY0, const ColourScheme &scheme, FaceLetterMode letters)
{
    target.fill(NetBackColour);
    QPainter painter(&target);
    for (int row = 1; row <= PolygonCount; ++row) {
        const PolygonRow &p = POLY0[row];
        // netCell needs coordinates within -1..1, so this test must come first.
        if (!onGrid(p.x, p.y, p.z))
            continue;
        const std::optional<int> cell = netCell(p.dir, p.x, p.y, p.z);
        if (!cell)
            continue;
        const NetCellLook look = netCellLook(p, row, scheme, letters);
        const QRectF r = netCellRect(p.dir, *cell);
        // Outline on the cell's outermost pixels, fill inside.
        painter.fillRect(r, QColor(Qt::black));
        painter.fillRect(r.adjusted(1, 1, -1, -1), QColor::fromRgb(look.fill));
        if (look.letter)
            drawNetCellLetter(painter, r, *look.letter, look.fill);
    }
}

} // namespace varnex
