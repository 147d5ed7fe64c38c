#include "view/renderer.h"

#include "common/messages.h"
#include "common/palette.h"
#include "view/faceletters.h"
#include "view/sort9n.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace varnex {

namespace {

constexpr int EdgeColourFront = 0;  // black
constexpr int EdgeColourAway = 9;   // blue, outline mode only
constexpr int RidgeColour = 8;      // grey outline of the whole puzzle
constexpr int RidgeWidth = 3;

// Depth keys and drawing order, kept between calls so that a redraw
// allocates nothing.
struct Workspace {
    std::vector<double> keys;
    std::vector<SortEntry> order;

    void reserve(int32_t polygonCount)
    {
        if (keys.size() < size_t(polygonCount) + 1) {
            keys.resize(size_t(polygonCount) + 1);
            order.resize(size_t(polygonCount) + 1);
        }
    }
};

// Lines written straight into a 32-bit image: the redraw draws some 400
// short edges, and a painter's line path costs far more per line than the
// few pixels each edge has. Without a 32-bit image the painter draws them.
// Points come in logical pixels and are scaled to the image's device pixels.
class EdgePen {
public:
    EdgePen(QImage &image, QPainter &painter, bool smooth) : m_painter(painter), m_smooth(smooth)
    {
        const QImage::Format f = image.format();
        if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied) {
            m_bits = image.bits();
            m_stride = image.bytesPerLine();
            m_width = image.width();
            m_height = image.height();
            m_ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
        }
    }

    // A line of width 1 or 3 (logical pixels) between two picture points,
    // both ends included.
    void line(QPointF a, QPointF b, QRgb rgb, int width) { draw(a, b, rgb, width, m_smooth); }
    // The same, always aliased: the seams inside a facelet, in its own colour.
    void aliasedLine(QPointF a, QPointF b, QRgb rgb, int width) { draw(a, b, rgb, width, false); }

private:
    void draw(QPointF a, QPointF b, QRgb rgb, int width, bool smooth)
    {
        if (!m_bits) {
            QPen pen(QColor(rgb), width, Qt::SolidLine, width > 1 ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin);
            if (width <= 1)
                pen = QPen(QColor(rgb), 1);
            m_painter.save();
            m_painter.setRenderHint(QPainter::Antialiasing, smooth);
            m_painter.setPen(pen);
            m_painter.drawLine(a, b);
            m_painter.restore();
            return;
        }
        if (m_ratio != 1.0) {
            a *= m_ratio;
            b *= m_ratio;
        }
        if (!clip(a, b))
            return;
        if (smooth)
            smoothLine(a, b, rgb, width * m_ratio / 2);
        else
            aliased(a, b, rgb, m_ratio == 1.0 ? width : int(std::lround(width * m_ratio)));
    }

    void aliased(QPointF a, QPointF b, QRgb rgb, int width)
    {
        int x0 = int(std::floor(a.x()));
        int y0 = int(std::floor(a.y()));
        const int x1 = int(std::floor(b.x()));
        const int y1 = int(std::floor(b.y()));
        const int half = width > 1 ? width / 2 : 0;
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            plot(x0, y0, half, rgb);
            if (x0 == x1 && y0 == y1)
                break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    // An antialiased line of half width `r` with square ends: each pixel is
    // covered by 1 within r - 0.5 of the line, by nothing beyond r + 0.5, and
    // linearly between. Pixel (i, j) has its centre at (i + 0.5, j + 0.5),
    // as a point (x, y) lies in pixel (floor x, floor y) for the aliased
    // lines. Only the band of pixels along the line is visited, and the
    // distance steps across the band by a constant.
    void smoothLine(QPointF a, QPointF b, QRgb rgb, double r)
    {
        const double reach = r + 0.5;
        const double ax = a.x(), ay = a.y();
        const double dx = b.x() - ax, dy = b.y() - ay;
        const double length = std::sqrt(dx * dx + dy * dy);
        const bool steep = std::abs(dy) > std::abs(dx);
        // Unit normal; a point's signed distance from the line is (p - a) . n.
        const double nx = length == 0 ? 0 : -dy / length;
        const double ny = length == 0 ? 1 : dx / length;
        const double majorA = steep ? ay : ax;
        const double majorD = steep ? dy : dx;
        const double minorA = steep ? ax : ay;
        const double minorD = steep ? dx : dy;
        const double slope = majorD == 0 ? 0 : minorD / majorD;
        // Distance change per pixel along the major and the minor axis.
        const double stepMajor = steep ? ny : nx;
        const double stepMinor = steep ? nx : ny;
        // How far across the band reaches: reach / cos of the line's angle.
        const double across = reach * std::sqrt(1 + slope * slope);
        // Square ends: the line goes on by r past each end point.
        const double cap = length == 0 ? 0 : r * std::abs(majorD) / length;
        const double lo = std::min(majorA, majorA + majorD) - cap;
        const double hi = std::max(majorA, majorA + majorD) + cap;
        const int limitMajor = steep ? m_height : m_width;
        const int limitMinor = steep ? m_width : m_height;
        const int first = std::max(int(std::floor(lo)), 0);
        const int last = std::min(int(std::floor(hi)), limitMajor - 1);
        const int cr = qRed(rgb), cg = qGreen(rgb), cb = qBlue(rgb);
        for (int i = first; i <= last; ++i) {
            const double c = i + 0.5;
            const double m = minorA + (c - majorA) * slope;
            const int j0 = std::max(int(std::floor(m - across)), 0);
            const int j1 = std::min(int(std::floor(m + across)), limitMinor - 1);
            double d = (c - majorA) * stepMajor + (j0 + 0.5 - minorA) * stepMinor;
            for (int j = j0; j <= j1; ++j, d += stepMinor) {
                const double cover = reach - std::abs(d);
                if (cover <= 0)
                    continue;
                const int x = steep ? j : i;
                const int y = steep ? i : j;
                QRgb &pixel = reinterpret_cast<QRgb *>(m_bits + qsizetype(y) * m_stride)[x];
                if (cover >= 1) {
                    pixel = rgb;
                    continue;
                }
                const int w = int(cover * 256);
                const QRgb o = pixel;
                pixel = qRgb(qRed(o) + (((cr - qRed(o)) * w) >> 8), qGreen(o) + (((cg - qGreen(o)) * w) >> 8),
                             qBlue(o) + (((cb - qBlue(o)) * w) >> 8));
            }
        }
    }

    // Cuts the line to the picture and a small margin (Liang-Barsky), so a
    // vertex projected far outside, next to the eye, costs nothing. False
    // when nothing of it is left.
    bool clip(QPointF &a, QPointF &b) const
    {
        if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
            return false;
        const double margin = 4;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        double t0 = 0, t1 = 1;
        const auto edge = [&](double p, double q) {
            if (p == 0)
                return q >= 0;
            const double r = q / p;
            if (p < 0) {
                if (r > t1)
                    return false;
                t0 = std::max(t0, r);
            } else {
                if (r < t0)
                    return false;
                t1 = std::min(t1, r);
            }
            return true;
        };
        if (!edge(-dx, a.x() + margin) || !edge(dx, m_width + margin - a.x()) || !edge(-dy, a.y() + margin)
            || !edge(dy, m_height + margin - a.y()))
            return false;
        const QPointF start = a;
        a = start + t0 * QPointF(dx, dy);
        b = start + t1 * QPointF(dx, dy);
        return true;
    }

    void plot(int x, int y, int half, QRgb rgb)
    {
        for (int yy = y - half; yy <= y + half; ++yy) {
            if (yy < 0 || yy >= m_height)
                continue;
            QRgb *row = reinterpret_cast<QRgb *>(m_bits + qsizetype(yy) * m_stride);
            for (int xx = x - half; xx <= x + half; ++xx)
                if (xx >= 0 && xx < m_width)
                    row[xx] = rgb;
        }
    }

    QPainter &m_painter;
    bool m_smooth = false;
    double m_ratio = 1.0;
    uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_height = 0;
};

int16_t refuse(std::optional<Message> *error, const char *text)
{
    if (error)
        *error = Message{MessageIcon::Critical, QStringLiteral("error"), QCoreApplication::translate("Renderer", text)};
    return DrawRefused;
}

void fillTriangle(QPainter &p, const Triangle &t, double qx, double qy, const QBrush &brush)
{
    const QPointF corners[3] = {
        {qx + t.x[0], qy - t.y[0]},
        {qx + t.x[1], qy - t.y[1]},
        {qx + t.x[2], qy - t.y[2]},
    };
    if (p.pen().style() != Qt::NoPen)
        p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPolygon(corners, 3);
}

// One brush per palette colour, made once: a redraw fills some 160
// triangles and would otherwise make a brush for each.
const QBrush &paletteBrush(int colourCode)
{
    static const std::array<QBrush, 16> brushes = [] {
        std::array<QBrush, 16> b;
        for (int c = 0; c < 16; ++c)
            b[c] = QBrush(QColor(paletteColour(c)));
        return b;
    }();
    return brushes[colourCode >= 0 && colourCode < 16 ? colourCode : 0];
}

} // namespace

void poly_shade(QPainter &target, const Triangle &t, double qx, double qy, int colourCode)
{
    fillTriangle(target, t, qx, qy, paletteBrush(colourCode));
}

void poly_shade2(QPainter &target, const Triangle &t, double qx, double qy, QRgb rgb)
{
    fillTriangle(target, t, qx, qy, QBrush(QColor(rgb)));
}

DrawSettings standardDrawSettings(const ViewState &view, QColor back, bool smoothEdges, const FaceStyle &style)
{
    DrawSettings d;
    d.smoothEdges = smoothEdges;
    d.scheme = style.scheme;
    d.letters = style.letters;
    d.cx = view.ViewCenter;
    d.cy = view.ViewCenter;
    d.scale = view.CubieUnit;
    d.back = back;
    return d;
}

int16_t drawStandard(QImage &target, const CubeModel &model, const ViewState &view, ScreenTables &screen,
                     QColor back, bool smoothEdges, const FaceStyle &style, std::optional<Message> *error)
{
    double eye = standardEyeDistance(view);
    return WF_Draw2(target, standardDrawSettings(view, back, smoothEdges, style), PolygonCount, model.POLY, VertexCount, model.COOR, eye,
                    screen.ScreenPOLY, screen.ScreenCOOR, error);
}

int16_t WF_Draw2(QImage &target, const DrawSettings &settings, int32_t polygonCount,
                 std::span<const PolygonRow> POLY, int32_t vertexCount, std::span<const Vertex> COOR,
                 double &eyeDistance, std::span<ScreenPolygon> ScreenPOLY, std::span<Vertex> ScreenCOOR,
                 std::optional<Message> *error)
{
    int16_t status = DrawOk;

    // A count beyond the tables is as wrong as a count of zero.
    if (polygonCount <= 0 || size_t(polygonCount) >= POLY.size() || size_t(polygonCount) >= ScreenPOLY.size())
        return refuse(error, QT_TRANSLATE_NOOP("Renderer", "ポリゴン数が不正です。"));
    if (vertexCount <= 0 || size_t(vertexCount) >= COOR.size() || size_t(vertexCount) >= ScreenCOOR.size())
        return refuse(error, QT_TRANSLATE_NOOP("Renderer", "座標数が不正です。"));
    if (!(settings.scale > 0))
        return refuse(error, QT_TRANSLATE_NOOP("Renderer", "拡大縮小率が不正です。"));
    if (eyeDistance < 0)
        return refuse(error, QT_TRANSLATE_NOOP("Renderer", "視点(z座標)が不正です。"));
    // Every corner must name a vertex that exists.
    for (int32_t n = 1; n <= polygonCount; ++n) {
        const PolygonRow &poly = POLY[n];
        bool valid = poly.corners >= 3 && poly.corners <= 4;
        for (int k = 0; valid && k < poly.corners; ++k)
            valid = poly.ref[k] >= 0 && poly.ref[k] < vertexCount;
        if (!valid)
            return refuse(error, QT_TRANSLATE_NOOP("Renderer", "ポリゴン数が不正です。"));
    }

    // Projection. A vertex at or behind the eye pushes the eye back by 100
    // pixels at a time; earlier vertices stay in front of a farther eye, so
    // finding the final distance first gives what restarting would give.
    const double s = settings.scale;
    double h = eyeDistance;
    if (h != 0) {
        for (int32_t v = 1; v <= vertexCount; ++v) {
            const double zs = COOR[v].z * s;
            if (!std::isfinite(zs))
                continue;
            if (h - zs > 0)
                continue;
            status = DrawEyeMoved;
            // Far behind the eye: take the whole distance in one step.
            if (zs - h > 1e6)
                h += 100 * std::floor((zs - h) / 100);
            while (h - zs <= 0) {
                const double next = h + 100;
                // Beyond the precision of a step of 100, just pass the vertex.
                h = next > h ? next : std::nextafter(std::max(h, zs), HUGE_VAL);
            }
        }
    }
    eyeDistance = h;
    for (int32_t v = 1; v <= vertexCount; ++v) {
        const Vertex &c = COOR[v];
        const double rho = h == 0 ? 1.0 : h / (h - c.z * s);
        const double f = s * rho;
        ScreenCOOR[v] = Vertex{c.ridge, c.x * f, c.y * f, c.z * f};
    }

    // Drawing order: nearest corner of each polygon, back to front.
    thread_local Workspace w;
    w.reserve(polygonCount);
    if (settings.depthOrder == 1) {
        for (int32_t n = 1; n <= polygonCount; ++n) {
            const PolygonRow &poly = POLY[n];
            double key = -1.797693E+308;
            for (int k = 0; k < poly.corners; ++k) {
                const double z = ScreenCOOR[poly.ref[k] + 1].z;
                if (z > key)
                    key = z;
            }
            w.keys[n] = key;
        }
        if (auto problem = sort9N(polygonCount, w.keys, w.order)) {
            if (error)
                *error = std::move(problem);
            return DrawRefused;
        }
    } else {
        for (int32_t n = 1; n <= polygonCount; ++n)
            w.order[n] = SortEntry{0, n};
    }

    for (int32_t n = 1; n <= polygonCount; ++n) {
        const int32_t row = w.order[n].item;
        const PolygonRow &poly = POLY[row];
        ScreenPolygon &sp = ScreenPOLY[n];
        sp.corners = poly.corners;
        sp.ref = poly.ref;
        sp.colour = poly.colour;
        sp.x = poly.x;
        sp.y = poly.y;
        sp.z = poly.z;
        sp.dir = poly.dir;
        sp.number = poly.number;
        sp.row = int16_t(row);

        // Facing: the outward normal (c1 - c2) x (c1 - c3) of the projected
        // corners; a degenerate polygon counts as facing the viewer.
        const Vertex &p1 = ScreenCOOR[poly.ref[0] + 1];
        const Vertex &p2 = ScreenCOOR[poly.ref[1] + 1];
        const Vertex &p3 = ScreenCOOR[poly.ref[2] + 1];
        const double ax = p1.x - p2.x, ay = p1.y - p2.y;
        const double bx = p1.x - p3.x, by = p1.y - p3.y;
        const double nz = ax * by - ay * bx;
        sp.away = nz < 0 ? 1 : 0;
    }

    if (settings.clearFirst == 1)
        target.fill(settings.back);

    const double qx = settings.cx + settings.fx;
    const double qy = settings.cy - settings.fy;
    const auto at = [&](int16_t ref) {
        const Vertex &v = ScreenCOOR[ref + 1];
        return QPointF(qx + v.x, qy - v.y);
    };

    // The image is detached (if shared) before the painter starts, so the
    // edge pen and the painter write the same pixels in drawing order.
    if (!target.isNull())
        target.bits();
    QPainter painter(&target);
    EdgePen pen(target, painter, settings.smoothEdges);
    const bool solid = settings.outlineMode == 0;
    const bool withCodes = settings.fillCodes == 1;
    const bool withRgb = !withCodes && settings.fillRgb == 1;
    // The fixed palette's fills go through poly_shade and its brushes; a
    // scheme's colours through poly_shade2.
    const ColourScheme *scheme = settings.scheme && !settings.scheme->isProgramPalette() ? settings.scheme : nullptr;

    for (int32_t n = 1; n <= polygonCount; ++n) {
        const ScreenPolygon &sp = ScreenPOLY[n];
        const int corners = sp.corners;
        if (solid) {
            if (sp.away == 1)
                continue;
            if (withCodes || withRgb) {
                QRgb rgb = scheme ? scheme->colour(sp.colour) : paletteColour(sp.colour);
                if (withRgb && size_t(sp.row) < settings.rgb.size())
                    rgb = settings.rgb[sp.row];
                const Vertex &c1 = ScreenCOOR[sp.ref[0] + 1];
                for (int k = 1; k + 1 < corners; ++k) {
                    const Vertex &ck = ScreenCOOR[sp.ref[k] + 1];
                    const Vertex &cn = ScreenCOOR[sp.ref[k + 1] + 1];
                    const Triangle t{{c1.x, ck.x, cn.x}, {c1.y, ck.y, cn.y}};
                    if (withCodes && !scheme)
                        poly_shade(painter, t, qx, qy, sp.colour);
                    else
                        poly_shade2(painter, t, qx, qy, rgb);
                }
                // The seam between the two triangles.
                if (corners == 4)
                    pen.aliasedLine(at(sp.ref[0]), at(sp.ref[2]), rgb, 1);
                if (settings.letters != FaceLetterMode::Off
                    && showsLetter(settings.letters, isCentrePosition(sp.x, sp.y, sp.z))) {
                    if (const std::optional<Face> face = faceletFace(sp.row, POLY[sp.row].homeDir)) {
                        std::array<QPointF, 4> points;
                        for (int k = 0; k < corners; ++k)
                            points[k] = at(sp.ref[k]);
                        const std::span<const QPointF> shape(points.data(), size_t(corners));
                        drawFaceLetter(painter, faceLetterCentre(shape), faceLetterHeight(shape), *face, rgb);
                    }
                }
            }
        }
        const QRgb edgeColour = paletteColour(sp.away == 1 ? EdgeColourAway : EdgeColourFront);
        for (int k = 0; k < corners; ++k) {
            const int16_t a = sp.ref[k];
            const int16_t b = sp.ref[(k + 1) % corners];
            const bool ridge = ScreenCOOR[a + 1].ridge == 1 && ScreenCOOR[b + 1].ridge == 1;
            if (ridge)
                pen.line(at(a), at(b), paletteColour(RidgeColour), RidgeWidth);
            else
                pen.line(at(a), at(b), edgeColour, 1);
        }
    }
    return status;
}

} // namespace varnex
