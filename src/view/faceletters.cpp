#include "view/faceletters.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <array>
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

// Each letter's strokes in a unit box, u to the right and v downwards, both
// 0..1, written as a short path: "M u v" moves, "L u v" draws a line,
// "C u1 v1 u2 v2 u v" a cubic curve, "Z" closes the stroke. In Face order.
constexpr const char *GlyphPaths[6] = {
    "M 0 0 L 0 0.6 C 0 1.13 1 1.13 1 0.6 L 1 0",                                          // U
    "M 0 1 L 0 0 L 0.55 0 C 0.97 0 0.97 0.52 0.55 0.52 L 0 0.52 M 0.48 0.52 L 1 1",       // R
    "M 1 0 L 0 0 L 0 1 M 0 0.48 L 0.75 0.48",                                             // F
    "M 0 0 L 0 1 L 0.4 1 C 1.07 1 1.07 0 0.4 0 Z",                                        // D
    "M 0 0 L 0 1 L 1 1",                                                                  // L
    "M 0 0.48 L 0.55 0.48 C 1.05 0.48 1.05 1 0.55 1 L 0 1 L 0 0 L 0.5 0 C 0.92 0 0.92 0.48 0.5 0.48", // B
};

QPainterPath readGlyph(const char *path)
{
    const QStringList words = QString::fromLatin1(path).split(QLatin1Char(' '));
    qsizetype i = 0;
    const auto point = [&] {
        const double u = words[i++].toDouble();
        return QPointF(u, words[i++].toDouble());
    };
    QPainterPath p;
    while (i < words.size()) {
        const QChar op = words[i++].at(0);
        if (op == QLatin1Char('M')) {
            p.moveTo(point());
        } else if (op == QLatin1Char('L')) {
            p.lineTo(point());
        } else if (op == QLatin1Char('C')) {
            const QPointF c1 = point(), c2 = point();
            p.cubicTo(c1, c2, point());
        } else {
            p.closeSubpath();
        }
    }
    return p;
}

// The letters' paths, read once.
const QPainterPath &glyph(Face face)
{
    static const std::array<QPainterPath, 6> paths = [] {
        std::array<QPainterPath, 6> all;
        for (size_t f = 0; f < all.size(); ++f)
            all[f] = readGlyph(GlyphPaths[f]);
        return all;
    }();
    return paths[size_t(face)];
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
