// The 3D view under a colour scheme and with face letters.
#include "view/renderer.h"

#include "common/messages.h"
#include "common/palette.h"
#include "view/faceletters.h"
#include "view/orientation.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace varnex {
namespace {

// Has to differ from the face colours, because the scheme test skips pixels of those colours and
// counts the rest as kept.
constexpr QRgb Background = qRgb(224, 224, 224);

// Holds one model, one view and the screen tables that drawStandard fills. The helpers below read
// those tables, so a test has to call draw() before it asks for corners or visible facelets.
// Positions stay usable over several draws as long as the view is not changed in between.
class SchemeDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Half of the 513-pixel side that draw() uses, so the projection is centred in the image.
        view.ViewCenter = 256.5;
        view.CubieUnit = 18;
        view.resetReferencePoints();
        model.COORset();
        model.POLYset();
        globalset2(model, view);
        // Turned as at start-up, a little more, so that three faces show.
        viewTurn(model, view, 2, -30);
        viewTurn(model, view, 1, 25);
    }

    // Refills screen on each call. A failed draw is recorded but does not end the test, and the
    // image is returned either way.
    QImage draw(const FaceStyle &style, bool smooth = false)
    {
        QImage image(513, 513, QImage::Format_RGB32);
        EXPECT_EQ(drawStandard(image, model, view, screen, QColor(Background), smooth, style), DrawOk);
        return image;
    }

    // Projected corners of the polygon drawn at position n.
    std::vector<QPointF> corners(int n) const
    {
        // The references count from 0 while the coordinate table is read from 1, hence the + 1.
        // The view's y axis points up and image rows go down, so y is subtracted: a vertex at (10,
        // 20) lands on (266.5, 236.5).
        const ScreenPolygon &sp = screen.ScreenPOLY[n];
        std::vector<QPointF> c;
        for (int k = 0; k < sp.corners; ++k) {
            const Vertex &v = screen.ScreenCOOR[sp.ref[k] + 1];
            c.emplace_back(view.ViewCenter + v.x, view.ViewCenter - v.y);
        }
        return c;
    }
    // The visible facelets: drawing positions of facelets facing the viewer.
    std::vector<int> visibleFacelets() const
    {
        // Collects drawing positions, not rows; the row behind a position is in sp.row. The second
        // condition drops polygons that face the viewer but are not on an outer face.
        std::vector<int> v;
        for (int n = 1; n <= PolygonCount; ++n) {
            const ScreenPolygon &sp = screen.ScreenPOLY[n];
            if (sp.away == 0 && faceletFace(sp.row, model.POLY[sp.row].homeDir))
                v.push_back(n);
        }
        return v;
    }
    // Pixels (by their centres) inside the polygon drawn at position n.
    std::vector<QPoint> inside(int n) const
    {
        const std::vector<QPointF> c = corners(n);
        const QPolygonF shape(QList<QPointF>(c.begin(), c.end()));
        // Rounded outwards to whole pixels, so no candidate is lost. QRect's bottom and right are
        // inclusive, which is why the loops use <=: a shape from 10.2 to 12.7 gives the pixels 10
        // to 12.
        const QRect box = shape.boundingRect().toAlignedRect();
        std::vector<QPoint> pixels;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (shape.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                    pixels.emplace_back(x, y);
        return pixels;
    }
    // Pixels inside a polygon that differ between two images.
    int differing(const QImage &a, const QImage &b, int n) const
    {
        // Both images must come from the view of the latest draw, since the outline is taken from
        // the current tables. Each unequal pixel adds 1.
        int count = 0;
        for (const QPoint &p : inside(n))
            count += a.pixel(p) != b.pixel(p);
        return count;
    }

    CubeModel model;
    ViewState view;
    ScreenTables screen;
};

TEST_F(SchemeDraw, DefaultSchemeDrawsPixelForPixelAsBefore)
{
    // The scheme is passed by pointer in the style, so it has to outlive the draw calls.
    const ColourScheme program;
    for (bool smooth : {false, true}) {
        const QImage before = draw({}, smooth);
        EXPECT_EQ(draw({&program, FaceLetterMode::Off}, smooth), before) << smooth;
        // A custom scheme of the program's colours is the same picture.
        const ColourScheme same = ColourScheme::custom(programFaceColours());
        EXPECT_EQ(draw({&same, FaceLetterMode::Off}, smooth), before) << smooth;
    }
}

TEST_F(SchemeDraw, EachSchemeFillsTheFaceletsInItsColoursAndNothingElseChanges)
{
    // A mark on a visible facelet keeps the mark's colour in every scheme.
    const QImage plain = draw({});
    // Read after the first draw, which filled the tables.
    const std::vector<int> visible = visibleFacelets();
    // Three faces of nine facelets. Being an ASSERT, it also guards the front() call that follows.
    ASSERT_GE(visible.size(), 27u);
    const int marked = screen.ScreenPOLY[visible.front()].row;
    model.POLY[marked].colour = 1;
    // Drawn again with the mark in place, so that the mark itself does not count as a difference
    // between the program's picture and a scheme's.
    const QImage programMarked = draw({});
    const ColourScheme custom = ColourScheme::custom(
        {qRgb(250, 240, 230), qRgb(200, 40, 40), qRgb(30, 160, 90), qRgb(240, 200, 20), qRgb(240, 120, 20), qRgb(20, 60, 200)});
    for (const ColourScheme &s : {ColourScheme::standard(), ColourScheme::colourBlind(), custom}) {
        const QImage image = draw({&s, FaceLetterMode::Off});
        const std::string name = schemeKey(s.kind()).toStdString();
        for (int n : visible) {
            const ScreenPolygon &sp = screen.ScreenPOLY[n];
            const QPointF c = faceLetterCentre(corners(n));
            // The centre of a facelet lies well away from its edges, so this pixel shows the plain
            // fill; truncating picks the pixel that contains the point.
            const QRgb seen = image.pixel(int(c.x()), int(c.y()));
            EXPECT_EQ(seen, s.colour(sp.colour)) << name << " row " << sp.row;
            if (sp.row == marked) {
                // Together with the check above, this requires the scheme to hand back the
                // palette's own entry for the mark.
                EXPECT_EQ(seen, paletteColour(1)) << name;
            }
        }
        // Edges, ridges and the back stay: every pixel not of a face colour
        // in the program's picture is the same in the scheme's.
        int kept = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb before = programMarked.pixel(x, y);
                bool face = false;
                for (Face f : AllFaces)
                    face = face || before == paletteColour(faceColourCode(f));
                if (face)
                    continue;
                // ASSERT ends the test at the first differing pixel instead of reporting thousands
                // of them.
                ASSERT_EQ(image.pixel(x, y), before) << name << " at " << x << "," << y;
                ++kept;
            }
        // Keeps the loop from passing by skipping nearly everything: more than 131584 of the
        // 263169 pixels must have been compared.
        EXPECT_GT(kept, 513 * 513 / 2);
    }
    // Proves that the mark is visible at all; otherwise the mark checks would say nothing.
    EXPECT_NE(plain, programMarked);
}

TEST_F(SchemeDraw, LettersGoOnTheCentresOrOnEveryFacelet)
{
    const ColourScheme standard = ColourScheme::standard();
    const QImage plain = draw({&standard, FaceLetterMode::Off});
    const QImage centres = draw({&standard, FaceLetterMode::Centres});
    const QImage all = draw({&standard, FaceLetterMode::All});
    int centreCount = 0;
    for (int n : visibleFacelets()) {
        const ScreenPolygon &sp = screen.ScreenPOLY[n];
        const bool centre = isCentrePosition(sp.x, sp.y, sp.z);
        centreCount += centre;
        // In Centres mode a facelet off the centre must not change by a single pixel, which also
        // catches a letter spilling over from its neighbour.
        const int changed = differing(plain, centres, n);
        if (centre) {
            EXPECT_GT(changed, 10) << "row " << sp.row;
        } else {
            EXPECT_EQ(changed, 0) << "row " << sp.row;
        }
        EXPECT_GT(differing(plain, all, n), 10) << "row " << sp.row;
        // The letter is black or white against the fill.
        const QRgb ink = letterColour(standard.colour(sp.colour));
        // One pixel of exactly the ink colour is enough, so blended pixels at the rim of a letter
        // do not matter.
        bool inked = false;
        for (const QPoint &p : inside(n))
            inked = inked || all.pixel(p) == ink;
        EXPECT_TRUE(inked) << "row " << sp.row;
    }
    // One centre for each of the three faces in sight.
    EXPECT_EQ(centreCount, 3);
}

TEST_F(SchemeDraw, LettersGrowWithTheZoom)
{
    const ColourScheme program;
    // Changes the fixture's view and draws both pictures at the same unit, so the letters alone
    // make up the difference.
    const auto inkedPixels = [&](double unit) {
        view.CubieUnit = unit;
        const QImage plain = draw({&program, FaceLetterMode::Off});
        const QImage letters = draw({&program, FaceLetterMode::All});
        int count = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                count += plain.pixel(x, y) != letters.pixel(x, y);
        return count;
    };
    // At least ten pixels for each of the 27 visible facelets, so letters are still drawn at the
    // small unit.
    const int small = inkedPixels(9);
    const int large = inkedPixels(36);
    EXPECT_GT(small, 27 * 10);
    // The letters scale with the facelets: four times the unit, about
    // sixteen times the ink.
    EXPECT_GT(large, 8 * small);
    // The limits leave a factor of two on either side of 16 for pixel rounding: with 300 small
    // pixels, the large count must lie between 2400 and 9600.
    EXPECT_LT(large, 32 * small);
}

TEST(FaceLetters, HeightFollowsTheFaceletOnTheScreen)
{
    const auto square = [](double side) {
        return std::vector<QPointF>{{0, 0}, {side, 0}, {side, side}, {0, side}};
    };
    const double h20 = faceLetterHeight(square(20));
    const double h40 = faceLetterHeight(square(40));
    EXPECT_GT(h20, 8);
    EXPECT_LT(h20, 16);
    // The tight tolerance means the height is strictly proportional and not rounded to whole
    // pixels.
    EXPECT_NEAR(h40, 2 * h20, 1e-9);
    // Too small to read: no letter.
    EXPECT_EQ(faceLetterHeight(square(8)), 0);
    // Seen nearly edge-on: the narrow width limits the letter.
    const std::vector<QPointF> sliver{{0, 0}, {60, 0}, {60, 12}, {0, 12}};
    EXPECT_LT(faceLetterHeight(sliver), 12);
    // Four corners on one line enclose no area, and the height must come out as 0.
    EXPECT_EQ(faceLetterHeight(std::vector<QPointF>{{0, 0}, {50, 0}, {100, 0}, {50, 0}}), 0);
    EXPECT_EQ(faceLetterCentre(square(20)), QPointF(10, 10));
}

TEST(FaceLetters, EveryLetterHasItsOwnShape)
{
    std::vector<QImage> glyphs;
    for (Face f : AllFaces) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // The fill passed in is white like the image, so the letter gets an ink that contrasts
        // with it and each non-white pixel counts as ink.
        drawFaceLetter(p, QPointF(20, 20), 30, f, qRgb(255, 255, 255));
        // Painting has to be finished before the pixels are read and the image is stored.
        p.end();
        int ink = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(ink, 60) << faceLetter(f);
        // Drawn inside the box around the centre.
        EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255)) << faceLetter(f);
        // Comparing with the glyphs stored so far covers each pair of letters once.
        for (const QImage &other : glyphs)
            EXPECT_NE(image, other) << faceLetter(f);
        glyphs.push_back(image);
    }
}

TEST(FaceLetters, OnlyOuterFacesAreFacelets)
{
    CubeModel model;
    int facelets = 0;
    std::array<int, 6> perFace{};
    for (int row = 1; row <= PolygonCount; ++row) {
        const PolygonRow &p = model.POLY0[row];
        const std::optional<Face> f = faceletFace(row, p.homeDir);
        // Holds in both directions: a polygon has a face exactly when its colour in POLY0 is not
        // InnerColour.
        EXPECT_EQ(bool(f), p.colour != InnerColour) << row;
        if (f) {
            ++facelets;
            ++perFace[int(*f)];
            EXPECT_EQ(faceColourCode(*f), p.colour) << row;
        }
    }
    // The total alone could hide a facelet assigned to the wrong face, so each face is also
    // checked for its nine.
    EXPECT_EQ(facelets, FaceletCount);
    for (int n : perFace)
        EXPECT_EQ(n, 9);
    // Rows run from 1 to PolygonCount; the rows just outside that range must give no face.
    EXPECT_FALSE(faceletFace(0, 1));
    EXPECT_FALSE(faceletFace(PolygonCount + 1, 1));
}

} // namespace
} // namespace varnex
