#include "view/faceletters.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace varnex {

namespace {

// Below this height a letter is a smudge, not a letter.
constexpr double MinLetterHeight = 6;
// Letter height against the facelet's size (the square root of its area).
constexpr double HeightPerSize = 0.55;
// Letter box: width against height, and the stroke width.
constexpr double WidthPerHeight = 0.62;
constexpr double StrokePerHeight = 0.15;

// The letter in a unit box: u to the right, v downwards, both 0..1.
QPainterPath glyph(Face face)
{
    QPainterPath p;
    switch (face) {
    case Face::U:
        p.moveTo(0, 0);
        p.lineTo(0, 0.6);
        p.cubicTo(0, 1.13, 1, 1.13, 1, 0.6);
        p.lineTo(1, 0);
        break;
    case Face::R:
        p.moveTo(0, 1);
        p.lineTo(0, 0);
        p.lineTo(0.55, 0);
        p.cubicTo(0.97, 0, 0.97, 0.52, 0.55, 0.52);
        p.lineTo(0, 0.52);
        p.moveTo(0.48, 0.52);
        p.lineTo(1, 1);
        break;
    case Face::F:
        p.moveTo(1, 0);
        p.lineTo(0, 0);
        p.lineTo(0, 1);
        p.moveTo(0, 0.48);
        p.lineTo(0.75, 0.48);
        break;
    case Face::D:
        p.moveTo(0, 0);
        p.lineTo(0, 1);
        p.lineTo(0.4, 1);
        p.cubicTo(1.07, 1, 1.07, 0, 0.4, 0);
        p.closeSubpath();
        break;
    case Face::L:
        p.moveTo(0, 0);
        p.lineTo(0, 1);
        p.lineTo(1, 1);
        break;
    case Face::B:
        p.moveTo(0, 0.48);
        p.lineTo(0.55, 0.48);
        p.cubicTo(1.05, 0.48, 1.05, 1, 0.55, 1);
        p.lineTo(0, 1);
        p.lineTo(0, 0);
        p.lineTo(0.5, 0);
        p.cubicTo(0.92, 0, 0.92, 0.48, 0.5, 0.48);
        break;
    }
    return p;
}

} // namespace

std::optional<Face> faceletFace(int row, int homeDir)
{
    if (row < 1 || row > PolygonCount)
        return std::nullopt;
    const int n = (row - 1) / 6;
    const int x = n / 9 - 1, y = (n / 3) % 3 - 1, z = n % 3 - 1;
    if (!isOuterFace(homeDir, x, y, z))
        return std::nullopt;
    return faceOfDirection(homeDir);
}

double faceLetterHeight(std::span<const QPointF> corners)
{
    const size_t n = corners.size();
    if (n < 3)
        return 0;
    double twiceArea = 0;
    double longest = 0;
    for (size_t k = 0; k < n; ++k) {
        const QPointF &a = corners[k];
        const QPointF &b = corners[(k + 1) % n];
        twiceArea += a.x() * b.y() - b.x() * a.y();
        longest = std::max(longest, std::hypot(b.x() - a.x(), b.y() - a.y()));
    }
    const double area = std::abs(twiceArea) / 2;
    if (!std::isfinite(area) || longest <= 0)
        return 0;
    // For a parallelogram, area / longest side is its narrower width.
    const double height = HeightPerSize * std::min(std::sqrt(area), 1.4 * area / longest);
    return height >= MinLetterHeight ? height : 0;
}

QPointF faceLetterCentre(std::span<const QPointF> corners)
{
    QPointF sum;
    for (const QPointF &c : corners)
        sum += c;
    return corners.empty() ? sum : sum / double(corners.size());
}

void drawFaceLetter(QPainter &painter, QPointF centre, double height, Face face, QRgb fill)
{
    if (!(height > 0))
        return;
    const double width = WidthPerHeight * height;
    QTransform box;
    box.translate(centre.x() - width / 2, centre.y() - height / 2);
    box.scale(width, height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(letterColour(fill)), StrokePerHeight * height, Qt::SolidLine, Qt::FlatCap,
                        Qt::MiterJoin));
    painter.drawPath(box.map(glyph(face)));
    painter.restore();
}

} // namespace varnex
