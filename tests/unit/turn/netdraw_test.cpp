/*
 * Checks the flat net of the cube pixel by pixel. Each test builds a model, sometimes turns or
 * marks it, has net() draw its POLY0 table into an image in memory, and reads back single pixels
 * or whole cells. The expected values come from the colour scheme, from the three-dimensional
 * drawing of the same model, or from a letter painted separately. netCell() links the sides: it
 * maps a polygon's direction and position to its cell, or to nothing for faces inside the cube.
 */
#include "turn/netdraw.h"

#include "turn/netlayout.h"
#include "turn/turnengine.h"
#include "view/faceletters.h"
#include "view/orientation.h"
#include "view/renderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace varnex {
namespace {

QImage net(const CubeModel &model, const ColourScheme &scheme, FaceLetterMode letters)
{
    // QImage leaves new pixels undefined, so comparing two of these images relies on drawNet
    // painting the cells compared in full.
    QImage image(NetPictureSize, NetPictureSize, QImage::Format_RGB32);
    drawNet(image, model.POLY0, scheme, letters);
    return image;
}

QRgb cellCentre(const QImage &image, int dir, int cell)
{
    // The sample lies two pixels in from the top left, past the outline: the cell at (80, 136) is
    // read at (82, 138).
    const QRectF r = netCellRect(dir, cell);
    // Off the letter's strokes: a pixel near the cell's inner corner.
    return image.pixel(int(r.left()) + 2, int(r.top()) + 2);
}

TEST(NetDraw, CellsShowTheSchemesColoursInTheWindowsPlaces)
{
    CubeModel model;
    model.POLY0[model.faceletPolygon(5)].colour = 11;   // a mark
    for (const ColourScheme &s : {ColourScheme::program(), ColourScheme::standard(), ColourScheme::colourBlind()}) {
        const QImage image = net(model, s, FaceLetterMode::Off);
        for (int row = 1; row <= PolygonCount; ++row) {
            const PolygonRow &p = model.POLY0[row];
            const std::optional<int> cell = netCell(p.dir, p.x, p.y, p.z);
            // Inner faces have no place on the net; only the 54 outer facelets are compared.
            if (!cell)
                continue;
            EXPECT_EQ(cellCentre(image, p.dir, *cell), s.colour(p.colour)) << row;
            // The black outline on the cell's own first pixel.
            const QRectF r = netCellRect(p.dir, *cell);
            EXPECT_EQ(image.pixel(int(r.left()), int(r.top())), qRgb(0, 0, 0)) << row;
        }
        EXPECT_EQ(image.pixel(2, 2), NetBackColour.rgb());
    }
    // Cells are 17 wide but 16 apart, so neighbours share an outline. Cell 5 is column 1, row 2
    // from the bottom: left 80 + 16 = 96, top 136 - 32 = 104.
    EXPECT_EQ(netCellRect(1, 0), QRectF(80, 136, 17, 17));
    EXPECT_EQ(netCellRect(1, 5), QRectF(96, 104, 17, 17));
}

TEST(NetDraw, NetAndThreeDViewAgree)
{
    CubeModel model;
    ViewState view;
    // Half of the picture's 513 pixels, so the cube is drawn in the middle.
    view.ViewCenter = 256.5;
    view.CubieUnit = 18;
    view.resetReferencePoints();
    // A turned middle layer and a mark, then the view turned to show three faces.
    rotationset(model, 1, 0, +1, 90);
    model.POLY0[model.faceletPolygon(20)].colour = 4;
    model.COORset();
    model.POLYset();
    globalset2(model, view);
    viewTurn(model, view, 2, -30);
    viewTurn(model, view, 1, 25);
    const ColourScheme scheme = ColourScheme::colourBlind();
    QImage picture(513, 513, QImage::Format_RGB32);
    ScreenTables screen;
    ASSERT_EQ(drawStandard(picture, model, view, screen, QColor(224, 224, 224), false, {&scheme}), DrawOk);
    const QImage flat = net(model, scheme, FaceLetterMode::Off);
    int compared = 0;
    for (int n = 1; n <= PolygonCount; ++n) {
        // n is a place in the drawing order, not a polygon number; sp.row leads back to the
        // polygon in POLY0.
        const ScreenPolygon &sp = screen.ScreenPOLY[n];
        const PolygonRow &p = model.POLY0[sp.row];
        const std::optional<int> cell = netCell(p.dir, p.x, p.y, p.z);
        if (sp.away == 1 || !cell)
            continue;
        QPointF centre;
        for (int k = 0; k < 4; ++k) {
            // ref counts vertices from 0 while the table starts at 1. The four corners are
            // averaged to the facelet's centre, with y negated because picture rows grow
            // downwards.
            const Vertex &v = screen.ScreenCOOR[sp.ref[k] + 1];
            centre += QPointF(view.ViewCenter + v.x, view.ViewCenter - v.y) / 4;
        }
        EXPECT_EQ(picture.pixel(centre.toPoint()), cellCentre(flat, p.dir, *cell)) << sp.row;
        ++compared;
    }
    // Three visible faces of nine facelets each. The count also stops the test from passing when
    // the loop skipped everything.
    EXPECT_EQ(compared, 27);
}

TEST(NetDraw, LettersFollowTheirCentres)
{
    CubeModel model;
    const ColourScheme scheme = ColourScheme::standard();
    // M-like turn of the middle x layer: the U centre goes to the front.
    rotationset(model, 1, 0, +1, 90);
    const QImage plain = net(model, scheme, FaceLetterMode::Off);
    const QImage centres = net(model, scheme, FaceLetterMode::Centres);
    const QImage all = net(model, scheme, FaceLetterMode::All);
    const auto cellImage = [](const QImage &image, int dir, int cell) {
        return image.copy(netCellRect(dir, cell).toRect());
    };
    for (int dir = 1; dir <= 6; ++dir)
        for (int cell = 0; cell < 9; ++cell) {
            // In Centres mode cell 4 must differ from the plain picture and the other eight cells
            // must match it exactly.
            EXPECT_EQ(cellImage(centres, dir, cell) != cellImage(plain, dir, cell), cell == 4) << dir << " " << cell;
            EXPECT_NE(cellImage(all, dir, cell), cellImage(plain, dir, cell)) << dir << " " << cell;
        }
    // The front's centre is white now and carries U, drawn as any U cell.
    EXPECT_EQ(cellCentre(centres, 1, 4), scheme.faceColour(Face::U));
    // Painting the U letter onto the plain cell must give the same pixels as the net, which checks
    // the letter's shape and place as well as its presence.
    QImage expected = cellImage(plain, 1, 4);
    {
        QPainter p(&expected);
        drawNetCellLetter(p, QRectF(0, 0, NetCellSize, NetCellSize), Face::U, scheme.faceColour(Face::U));
    }
    EXPECT_EQ(cellImage(centres, 1, 4), expected);

    const NetCellLook look = netCellLook(model.POLY0[model.faceletPolygon(1)], model.faceletPolygon(1), scheme,
                                         FaceLetterMode::Centres);
    EXPECT_FALSE(look.letter);
}

} // namespace
} // namespace varnex
