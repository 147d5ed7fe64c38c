#pragma once
// The net's colours and letters under a colour scheme, for the net window
// and for pictures: the same scheme colours the 3D view (DrawSettings) and
// the net, so that both always agree.

#include "model/cubemodel.h"
#include "view/colourscheme.h"

#include <QColor>
#include <QRectF>
#include <optional>

class QImage;
class QPainter;

namespace varnex {

// Cell pitch and size of the net in pic2D (a cell overlaps its neighbour's
// outline by one pixel).
inline constexpr int NetPitch = 16;
inline constexpr int NetCellSize = 17;
// The net picture's size and back colour.
inline constexpr int NetPictureSize = 265;
inline const QColor NetBackColour = QColor(0xE0, 0xE0, 0xE0);

// The rectangle of cell `cell` (0..8) of face direction `dir` in pic2D.
QRectF netCellRect(int dir, int cell);

// What a net cell shows for polygon `p` (a row of POLY0): its fill colour
// in the scheme and, when the mode gives it one, its face letter.
struct NetCellLook {
    QRgb fill = 0;
    std::optional<Face> letter;
};
NetCellLook netCellLook(const PolygonRow &p, int row, const ColourScheme &scheme, FaceLetterMode letters);

// Draws a face letter into a net cell's rectangle (its outline included),
// sized to the cell, for a cell widget's paint.
void drawNetCellLetter(QPainter &painter, const QRectF &cell, Face face, QRgb fill);

// Draws the whole net of POLY0 into `target` (at least NetPictureSize
// square, logical pixels): the back colour, then each of the 54 cells filled
// in the scheme's colour with a black outline, and their letters.
void drawNet(QImage &target, const PolygonTable &POLY0, const ColourScheme &scheme, FaceLetterMode letters);

} // namespace varnex
