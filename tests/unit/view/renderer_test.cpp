#include "view/renderer.h"

#include "common/messages.h"
#include "common/palette.h"
#include "view/orientation.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>

#include <set>
#include <vector>

namespace varnex {
namespace {

constexpr QRgb Background = qRgb(224, 224, 224);

class Renderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = setMessageHandler([this](const Message &m) { messages.push_back(m); });
        view.ViewCenter = 256.5;
        view.CubieUnit = 18;
        view.resetReferencePoints();
        image.fill(Qt::white);
        model.COORset();
        model.POLYset();
        globalset2(model, view);
    }
    void TearDown() override { setMessageHandler(previous); }

    int16_t draw(const DrawSettings &d, double &eye, int32_t polygons = PolygonCount,
                 int32_t vertices = VertexCount)
    {
        error.reset();
        return WF_Draw2(image, d, polygons, model.POLY, vertices, model.COOR, eye, screen.ScreenPOLY,
                        screen.ScreenCOOR, &error);
    }
    int16_t drawStandardView() { return drawStandard(image, model, view, screen, QColor(Background)); }

    // Drawing position of polygon p in ScreenPOLY.
    int positionOf(int p) const
    {
        for (int n = 1; n <= PolygonCount; ++n)
            if (screen.ScreenPOLY[n].row == p)
                return n;
        return 0;
    }

    CubeModel model;
    ViewState view;
    ScreenTables screen;
    QImage image{513, 513, QImage::Format_RGB32};
    std::vector<Message> messages;   // shown by the core itself: never any
    std::optional<Message> error;    // returned for the window to show
    MessageHandler previous;
};

// The scan-line fill poly_shade replaces, line for line: horizontal lines
// every half pixel from the top corner down to the middle one and from the
// bottom corner up to it.
void scanLineFill(QImage &image, const Triangle &t, double qx, double qy, QRgb rgb)
{
    int a = 0, b = 1, T, M, B;
    if (t.y[0] < t.y[1])
        std::swap(a, b);
    if (t.y[a] >= t.y[2]) {
        T = a;
        if (t.y[b] >= t.y[2]) {
            M = b;
            B = 2;
        } else {
            M = 2;
            B = b;
        }
    } else {
        T = 2;
        M = a;
        B = b;
    }
    const auto slope = [](double dx, double dy) { return dy == 0 ? 1.0 : dx / dy; };
    const auto hline = [&](double y, double x1, double x2) {
        const int row = int(std::floor(y));
        if (row < 0 || row >= image.height())
            return;
        for (int x = int(std::floor(std::min(x1, x2))); x <= int(std::floor(std::max(x1, x2))); ++x)
            if (x >= 0 && x < image.width())
                image.setPixel(x, row, rgb);
    };
    const double XT = t.x[T], YT = t.y[T], XM = t.x[M], YM = t.y[M], XB = t.x[B], YB = t.y[B];
    for (double u = 0; u <= YT - YM; u += 0.5)
        hline(qy - YT + u, qx + XT - u * slope(XT - XM, YT - YM), qx + XT - u * slope(XT - XB, YT - YB));
    for (double u = 0; u <= YM - YB; u += 0.5)
        hline(qy - YB - u, qx + XB - u * slope(XB - XM, YM - YB), qx + XB - u * slope(XB - XT, YT - YB));
}

// Distance from a point to the filled triangle given in picture pixels.
double distanceToTriangle(QPointF p, const QPointF (&c)[3])
{
    const auto cross = [](QPointF o, QPointF a, QPointF b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    const double d1 = cross(c[0], c[1], p), d2 = cross(c[1], c[2], p), d3 = cross(c[2], c[0], p);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0))
        return 0;
    double best = 1e9;
    for (int k = 0; k < 3; ++k) {
        const QPointF a = c[k], b = c[(k + 1) % 3];
        const QPointF ab = b - a;
        const double len2 = QPointF::dotProduct(ab, ab);
        const double u = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0);
        const QPointF q = a + u * ab - p;
        best = std::min(best, std::hypot(q.x(), q.y()));
    }
    return best;
}

TEST(PolyShade, FillsTheSamePixelsAsScanLinesWithinAPixel)
{
    struct Case {
        Triangle t;
        bool hasArea;   // a sliver or a line may fall between pixel centres
    };
    const Case cases[] = {
        {{{-30, 25, 5.5}, {20, 12.25, -28}}, true},
        {{{0, 40, -40}, {30, -10, -10}}, true},        // flat bottom
        {{{-20, 20, 0}, {10, 10, -35.7}}, true},       // flat top
        {{{12.5, -7.25, 0.75}, {-3.5, 22, 9}}, true},
        {{{-33.3, 10.1, 33.3}, {-5, -5, -5}}, false},  // no height at all
        {{{1, 2, 3}, {40, -40, 0.5}}, false},          // thin sliver
    };
    for (const Case &c : cases) {
        const Triangle &t = c.t;
        QImage reference(120, 120, QImage::Format_RGB32), filled(120, 120, QImage::Format_RGB32);
        reference.fill(Qt::white);
        filled.fill(Qt::white);
        scanLineFill(reference, t, 60.5, 60.5, paletteColour(12));
        {
            QPainter p(&filled);
            poly_shade(p, t, 60.5, 60.5, 12);
        }
        // Wherever the two differ, the pixel lies on the triangle's rim:
        // its centre is within a pixel and a half of the exact triangle.
        const QPointF corners[3] = {{60.5 + t.x[0], 60.5 - t.y[0]}, {60.5 + t.x[1], 60.5 - t.y[1]},
                                    {60.5 + t.x[2], 60.5 - t.y[2]}};
        int same = 0;
        for (int y = 0; y < filled.height(); ++y)
            for (int x = 0; x < filled.width(); ++x) {
                if (filled.pixel(x, y) == reference.pixel(x, y)) {
                    same += filled.pixel(x, y) == paletteColour(12);
                    continue;
                }
                EXPECT_LE(distanceToTriangle(QPointF(x + 0.5, y + 0.5), corners), 1.5)
                    << "pixel " << x << "," << y << " of triangle " << t.x[0] << "," << t.y[0];
            }
        if (c.hasArea) {
            EXPECT_GT(same, 20);
        }
        // Only exact palette colours: no antialiasing.
        for (int y = 0; y < filled.height(); ++y)
            for (int x = 0; x < filled.width(); ++x)
                ASSERT_TRUE(filled.pixel(x, y) == qRgb(255, 255, 255) || filled.pixel(x, y) == paletteColour(12));
    }
}

TEST_F(Renderer, ArgumentsAreCheckedInOrderBeforeDrawing)
{
    struct Case {
        int32_t polygons;
        int32_t vertices;
        double scale;
        double eye;
        const char *text;
    };
    const Case cases[] = {
        {0, 0, 0, -1, "ポリゴン数が不正です。"},
        {PolygonCount + 1, VertexCount, 18, 100, "ポリゴン数が不正です。"},
        {PolygonCount, 0, 0, -1, "座標数が不正です。"},
        {PolygonCount, -5, 18, 100, "座標数が不正です。"},
        {PolygonCount, VertexCount, 0, -1, "拡大縮小率が不正です。"},
        {PolygonCount, VertexCount, -3, 100, "拡大縮小率が不正です。"},
        {PolygonCount, VertexCount, 18, -0.5, "視点(z座標)が不正です。"},
    };
    for (const Case &c : cases) {
        messages.clear();
        screen = ScreenTables{};
        DrawSettings d = standardDrawSettings(view, QColor(Background));
        d.scale = c.scale;
        double eye = c.eye;
        EXPECT_EQ(draw(d, eye, c.polygons, c.vertices), DrawRefused) << c.text;
        EXPECT_TRUE(messages.empty()) << c.text;
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->text, QString::fromUtf8(c.text));
        EXPECT_EQ(error->title, QStringLiteral("error"));
        EXPECT_EQ(error->icon, MessageIcon::Critical);
        // Nothing projected, nothing drawn.
        EXPECT_EQ(screen.ScreenCOOR[1].x, 0);
        EXPECT_EQ(screen.ScreenPOLY[1].row, 0);
        EXPECT_EQ(image.pixel(256, 256), qRgb(255, 255, 255));
    }
}

TEST_F(Renderer, EyeMovesBackWhenAVertexReachesIt)
{
    const DrawSettings d = standardDrawSettings(view, QColor(Background));
    // The nearest vertices lie at z = 3, 54 pixels in front of the plane.
    double eye = 54;
    EXPECT_EQ(draw(d, eye), DrawEyeMoved);
    EXPECT_EQ(eye, 154);
    eye = 20 * view.ViewCenter;
    EXPECT_EQ(draw(d, eye), DrawOk);
    EXPECT_EQ(eye, 20 * view.ViewCenter);
    // Just in front of the eye a vertex projects millions of pixels away;
    // its edges are cut to the picture.
    eye = 54.000001;
    EXPECT_EQ(draw(d, eye), DrawOk);
    EXPECT_GT(screen.ScreenCOOR[210].x, 1e6);   // (3, 3, 3)
    EXPECT_EQ(image.pixel(256, 256), paletteColour(10));
    // A vertex absurdly far out neither hangs the retry nor stops the drawing.
    model.COOR[VertexCount].z = 1e300;
    eye = 100;
    EXPECT_EQ(draw(d, eye), DrawEyeMoved);
    EXPECT_GT(eye, 1e300 * 18);
    model.COOR[VertexCount].z = 1;
    // Eye at 0: parallel projection.
    eye = 0;
    EXPECT_EQ(draw(d, eye), DrawOk);
    EXPECT_EQ(screen.ScreenCOOR[8].x, -54);
    EXPECT_EQ(screen.ScreenCOOR[8].z, -54);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Renderer, ProjectsWithPerspective)
{
    const DrawSettings d = standardDrawSettings(view, QColor(Background));
    double eye = 20 * view.ViewCenter;
    ASSERT_EQ(draw(d, eye), DrawOk);
    // Row 8 of COOR is (-3, -3, -3), a ridge vertex.
    const double rho = eye / (eye + 3 * 18);
    EXPECT_DOUBLE_EQ(screen.ScreenCOOR[8].x, -3 * 18 * rho);
    EXPECT_DOUBLE_EQ(screen.ScreenCOOR[8].y, -3 * 18 * rho);
    EXPECT_DOUBLE_EQ(screen.ScreenCOOR[8].z, -3 * 18 * rho);
    EXPECT_EQ(screen.ScreenCOOR[8].ridge, 1);
    EXPECT_EQ(screen.ScreenCOOR[1].ridge, 0);
}

TEST_F(Renderer, HomeViewShowsTheFrontFaceletsLast)
{
    ASSERT_EQ(drawStandardView(), DrawOk);
    std::set<int> rows;
    for (int n = 1; n <= PolygonCount; ++n) {
        const ScreenPolygon &sp = screen.ScreenPOLY[n];
        rows.insert(sp.row);
        const PolygonRow &p = model.POLY[sp.row];
        EXPECT_EQ(sp.number, sp.row);
        EXPECT_EQ(sp.colour, p.colour);
        EXPECT_EQ(sp.ref, p.ref);
        EXPECT_EQ(sp.corners, 4);
        EXPECT_EQ(sp.dir, p.dir);
        EXPECT_EQ(sp.x, p.x);
        EXPECT_EQ(sp.z, p.z);
    }
    EXPECT_EQ(rows.size(), size_t(PolygonCount));

    // The nine +z facelets face the viewer, the -z ones face away, and each
    // +z facelet is drawn after every polygon lying wholly behind the front
    // plane z = 3 (everything it can cover).
    int frontFacelets = 0;
    for (int p = 1; p <= PolygonCount; ++p) {
        const PolygonRow &poly = model.POLY0[p];
        if (!poly.isFacelet() || (poly.dir != 1 && poly.dir != 3))
            continue;
        const int at = positionOf(p);
        EXPECT_EQ(screen.ScreenPOLY[at].away, poly.dir == 1 ? 0 : 1) << p;
        if (poly.dir != 1)
            continue;
        ++frontFacelets;
        for (int q = 1; q <= PolygonCount; ++q) {
            double nearest = -10;
            for (int k = 0; k < 4; ++k)
                nearest = std::max(nearest, model.COOR[model.POLY[q].ref[k] + 1].z);
            if (nearest < 3) {
                EXPECT_LT(positionOf(q), at) << q << " is drawn over facelet polygon " << p;
            }
        }
    }
    EXPECT_EQ(frontFacelets, 9);
}

TEST_F(Renderer, HomeViewPixels)
{
    ASSERT_EQ(drawStandardView(), DrawOk);
    EXPECT_EQ(image.pixel(256, 256), paletteColour(10));   // facelet 28, green
    EXPECT_EQ(image.pixel(0, 0), Background);
    EXPECT_EQ(image.pixel(512, 512), Background);
    // The thick grey outline at the left edge of the front face, row of the centre.
    const double left = 256.5 - 54 * (20 * 256.5) / (20 * 256.5 - 54);
    EXPECT_EQ(image.pixel(int(left), 256), paletteColour(8));
    // A thin black edge between two front facelets (x = 1 in model units).
    const double seam = 256.5 + 18 * (20 * 256.5) / (20 * 256.5 - 54);
    bool black = false;
    for (int x = int(seam) - 1; x <= int(seam) + 1; ++x)
        black = black || image.pixel(x, 240) == paletteColour(0);
    EXPECT_TRUE(black);
}

TEST_F(Renderer, MarkedColourAndRgbVariant)
{
    model.POLY[85].colour = 4;   // a mark colour on facelet 28
    DrawSettings d = standardDrawSettings(view, QColor(Background));
    double eye = 20 * view.ViewCenter;
    ASSERT_EQ(draw(d, eye), DrawOk);
    EXPECT_EQ(image.pixel(256, 256), paletteColour(4));

    std::vector<QRgb> rgb(PolygonCount + 1, qRgb(1, 2, 3));
    rgb[85] = qRgb(10, 20, 30);
    d.fillCodes = 0;
    d.fillRgb = 1;
    d.rgb = rgb;
    ASSERT_EQ(draw(d, eye), DrawOk);
    EXPECT_EQ(image.pixel(256, 256), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(256 - 40, 256), qRgb(1, 2, 3));
}

TEST_F(Renderer, OutlineModeDrawsEdgesOnly)
{
    DrawSettings d = standardDrawSettings(view, QColor(Background));
    d.outlineMode = 1;
    double eye = 20 * view.ViewCenter;
    ASSERT_EQ(draw(d, eye), DrawOk);
    EXPECT_EQ(image.pixel(250, 250), Background);   // inside facelet 28: not filled
    // Edges that face away are blue: the back face's edges show through.
    bool blue = false;
    for (int y = 0; y < 513 && !blue; ++y)
        for (int x = 0; x < 513 && !blue; ++x)
            blue = image.pixel(x, y) == paletteColour(9);
    EXPECT_TRUE(blue);
}

TEST_F(Renderer, ClearFirstAndDepthOrderOff)
{
    DrawSettings d = standardDrawSettings(view, QColor(Background));
    d.clearFirst = 0;
    d.depthOrder = 0;
    double eye = 20 * view.ViewCenter;
    ASSERT_EQ(draw(d, eye), DrawOk);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));   // not cleared
    for (int n = 1; n <= PolygonCount; ++n)
        EXPECT_EQ(screen.ScreenPOLY[n].row, n);
}

TEST_F(Renderer, CollinearCornersCountAsFacing)
{
    // Squash the whole puzzle flat onto the plane x = 0: every face of
    // direction 2 or 4 projects to a line.
    for (int r = 1; r <= VertexCount; ++r)
        model.COOR[r].x = 0;
    ASSERT_EQ(drawStandardView(), DrawOk);
    for (int n = 1; n <= PolygonCount; ++n) {
        const ScreenPolygon &sp = screen.ScreenPOLY[n];
        if (sp.dir == 2 || sp.dir == 4) {
            EXPECT_EQ(sp.away, 0) << sp.row;
        }
    }
}

TEST_F(Renderer, EqualKeysKeepTheSortTieOrder)
{
    // A puzzle squashed onto the picture plane: every depth key is 0, so
    // the drawing order is the tie order of the sort, not polygon order.
    for (int r = 1; r <= VertexCount; ++r)
        model.COOR[r].z = 0;
    ASSERT_EQ(drawStandardView(), DrawOk);
    const int expected[] = {1, 10, 19, 28, 37};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(screen.ScreenPOLY[n].row, expected[n - 1]);
    EXPECT_LT(positionOf(10), positionOf(9));
    EXPECT_EQ(screen.ScreenPOLY[PolygonCount].row, 162);
}

TEST_F(Renderer, SmoothEdgesAndHighDensityKeepFaceletColoursAndPicks)
{
    // An oblique view: three faces show, with slanted edges.
    viewTurn(model, view, 2, -30);
    viewTurn(model, view, 1, 20);
    const auto isPlain = [](QRgb c) {
        if (c == Background)
            return true;
        for (int code = 0; code < 16; ++code)
            if (c == paletteColour(code))
                return true;
        return false;
    };

    ScreenTables reference;
    bool first = true;
    struct Case {
        bool smooth;
        double ratio;
    };
    for (const Case c : {Case{false, 1}, Case{true, 1}, Case{true, 2}, Case{false, 2}}) {
        QImage picture(int(513 * c.ratio), int(513 * c.ratio), QImage::Format_RGB32);
        picture.setDevicePixelRatio(c.ratio);
        ASSERT_EQ(drawStandard(picture, model, view, screen, QColor(Background), c.smooth), DrawOk);
        if (first)
            reference = screen;
        first = false;
        // Picks work on logical pixels whatever the picture's density.
        for (int v = 1; v <= VertexCount; ++v)
            ASSERT_EQ(screen.ScreenCOOR[v].x, reference.ScreenCOOR[v].x);

        // Every facelet that faces the viewer shows its exact colour at its centre.
        int facelets = 0;
        for (int n = 1; n <= PolygonCount; ++n) {
            const ScreenPolygon &sp = screen.ScreenPOLY[n];
            if (sp.away != 0 || !model.POLY[sp.row].isFacelet())
                continue;
            double x = 0, y = 0;
            for (int k = 0; k < 4; ++k) {
                x += screen.ScreenCOOR[sp.ref[k] + 1].x / 4;
                y += screen.ScreenCOOR[sp.ref[k] + 1].y / 4;
            }
            const QPoint at(int(std::floor((256.5 + x) * c.ratio)), int(std::floor((256.5 - y) * c.ratio)));
            EXPECT_EQ(picture.pixel(at), paletteColour(sp.colour))
                << "facelet polygon " << sp.row << " smooth " << c.smooth << " ratio " << c.ratio;
            ++facelets;
        }
        EXPECT_EQ(facelets, 27);

        // Smooth edges blend into their surroundings; aliased ones never do.
        int blended = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                blended += isPlain(picture.pixel(x, y)) ? 0 : 1;
        if (c.smooth) {
            EXPECT_GT(blended, 500 * c.ratio);
        } else {
            EXPECT_EQ(blended, 0);
        }
    }
}

} // namespace
} // namespace varnex
