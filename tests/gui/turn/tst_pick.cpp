// Turning and marking with two presses on the 3D picture.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "common/palette.h"
#include "ui/solver/frmsolution.h"
#include "turn/netlayout.h"
#include "turn/rotationjudge.h"
#include "turn/turnengine.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turncontroller.h"
#include "ui/view/viewcontrol.h"
#include "view/renderer.h"

#include <QRegularExpression>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

// Polygon of the +z facelet of the cubie at (x, y, 1).
int front(int x, int y)
{
    // Polygon numbers start at 1 and come in blocks of six per cubie, the +z facelet first: the
    // centre one is 6 * 14 + 1 = 85. The number belongs to the facelet's row in POLY0 and stays
    // with it through turns, so front(x, y) names the facelet whose home is there, not whatever is
    // there now.
    return 6 * cubieIndex(x, y, 1) + 1;
}

// Drawing position of polygon p as last drawn, 0 when it faces away.
int drawnAt(Session &s, int p)
{
    // The tables hold only the last drawing, so a position found here is stale after a turn or a
    // zoom and must be looked up again. The table is searched from 1, as row 0 is not in use.
    for (int j = 1; j <= PolygonCount; ++j)
        if (s.screen.ScreenPOLY[j].row == p && s.screen.ScreenPOLY[j].away == 0)
            return j;
    // Positions start at 1, which leaves 0 free to mean "not visible"; centreOf turns it into (-1,
    // -1).
    return 0;
}

// The picture pixel at the centre of polygon p as last drawn.
QPoint centreOf(Session &s, int p)
{
    const int j = drawnAt(s, p);
    if (j == 0)
        return {-1, -1};
    double x = 0, y = 0;
    // The centre is the mean of the four corners. The ref values count from 0 while ScreenCOOR
    // counts from 1, hence the + 1 on each index.
    for (int k = 0; k < 4; ++k) {
        x += s.screen.ScreenCOOR[s.screen.ScreenPOLY[j].ref[k] + 1].x / 4;
        y += s.screen.ScreenCOOR[s.screen.ScreenPOLY[j].ref[k] + 1].y / 4;
    }
    // Screen coordinates have their origin at the picture's centre and y pointing up, pixels have
    // theirs at the top left with y pointing down. With c = 256, a mean of (-80, 80) becomes pixel
    // (176, 176). The result is in logical pixels, so tests on a grown picture multiply it by the
    // scale.
    const double c = s.view.ViewCenter;
    return QPoint(int(std::lround(c + x)), int(std::lround(c - y)));
}

// Compares place, direction and shown colour exactly, so it notices a mark as well as a turn.
// homeColour is left out, and row 0 is skipped.
bool samePolygons(const PolygonTable &a, const PolygonTable &b)
{
    for (int i = 1; i <= PolygonCount; ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z || a[i].dir != b[i].dir
            || a[i].colour != b[i].colour)
            return false;
    return true;
}

// The started program in the home view (+z facing the viewer).
void homeView(GuiApp &app)
{
    // Calls the key handler directly instead of sending a key event. It has to run after start()
    // and before the first centreOf(), because that reads the positions of the last drawing.
    app.s().viewControl->frmCube_KeyPress('5');
}

// A pixel near the top left corner that no polygon covers in the home view. It stays clear of the
// puzzle at twice the size too, where it corresponds to logical (2, 2).
const QPoint Background(4, 4);

// Grows the main window until pic3D is `scale` times its 513 x 513.
bool growPicture(FrmCube &f, int scale)
{
    // The margins do not scale: 16 is 8 on either side, and 38 is what the client area has in
    // height beyond the picture (551 - 513). For scale 2 the client area becomes 1042 x 1064.
    const int side = 513 * scale;
    // What the window needs in height besides its central widget. Without it the picture would
    // come out too small and the scale would never be reached.
    const int bar = f.height() - f.centralWidget()->height();
    f.resize(side + 16, side + 38 + bar);
    // The new size may take effect only once events are handled, so this polls for up to five
    // seconds and returns false if the scale is not reached. Comparing doubles with == is fine
    // here, as 1 and 2 are exact.
    return QTest::qWaitFor([&f, scale] { return f.picture().viewScale() == scale; }, 5000);
}

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows of its
// namesake. pick() is no slot, so it is not run as a test. Each test builds its own GuiApp, so
// marks, history and view start afresh.
class TstPick : public QObject {
    Q_OBJECT

    void pick(GuiApp &app, QPoint a, QPoint b)
    {
        // What the pair does depends on how the two facelets lie: the same one twice toggles a
        // mark, two in one row or column turn that layer, a diagonal does nothing. Both points are
        // pixels of the widget at its current size.
        app.pressPic3D(Qt::LeftButton, a);
        app.pressPic3D(Qt::LeftButton, b);
    }

private slots:
    void faceletCentresHitTheirPolygons()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y) {
                // A round trip: centreOf() goes from table coordinates to a pixel, and the
                // arguments of hitTest() undo that shift and the flip of y. The hit must be the
                // drawing position, not the polygon number. The pick tests rely on this for their
                // presses.
                const QPoint at = centreOf(s, front(x, y));
                const double c = s.view.ViewCenter;
                QCOMPARE(hitTest(s.screen, at.x() - c, c - at.y()), drawnAt(s, front(x, y)));
            }
    }

    void pairOnTheFrontFaceTurns_data()
    {
        // The first four columns are the picked facelets, the last three the expected turn: axis 1
        // is x, 2 is y and 3 is z, and layer is the coordinate on that axis. The names must match
        // the QFETCH calls in both tests that use these rows.
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<int>("x2");
        QTest::addColumn<int>("y2");
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("direction");
        // Both facelets have y = 1, so the turn is about y (axis 2) in layer 1. Going from x = -1
        // to x = 1 gives direction 1; the next row swaps the picks and gets -1.
        QTest::newRow("top row left to right") << -1 << 1 << 1 << 1 << 2 << 1 << 1;
        QTest::newRow("top row right to left") << 1 << 1 << -1 << 1 << 2 << 1 << -1;
        // Here x is shared, so the turn is about x in layer 0, and going down counts as direction
        // 1. The picks are neighbours: they need not span the whole layer.
        QTest::newRow("middle column downwards") << 0 << 1 << 0 << 0 << 1 << 0 << 1;
        QTest::newRow("bottom row, neighbours") << 0 << -1 << -1 << -1 << 2 << -1 << -1;
    }

    void pairOnTheFrontFaceTurns()
    {
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(int, x2);
        QFETCH(int, y2);
        QFETCH(int, axis);
        QFETCH(int, layer);
        QFETCH(int, direction);
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        // Gives the turn something to undo. With an empty list and the command disabled from the
        // start, the checks below that it is disabled and the list cleared would prove nothing.
        s.doc.setCommandEnabled(Command::Solution, true);
        s.frmSolution->lstSolution->addItem(QStringLiteral("old"));

        // Both centres are computed before the first press, so they refer to the same drawing.
        pick(app, centreOf(s, front(x1, y1)), centreOf(s, front(x2, y2)));

        const TurnTriple expected{int16_t(axis), int16_t(layer), int16_t(direction)};
        // History rows count from 1, so the first turn is MoveHistory[1] and HistoryCount is also
        // the index of the last one.
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], expected);
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("1"));
        QVERIFY(test::item(s, "mnuBackward")->isEnabled());
        QVERIFY(test::item(s, "mnuReturn")->isEnabled());
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
        QCOMPARE(s.frmSolution->lstSolution->count(), 0);
        QVERIFY(!s.turning());
        QCOMPARE(s.state.pick, PickState::Idle);
        QCOMPARE(f.picture().cursor().shape(), Qt::ArrowCursor);

        // A second model, at home, gets the same turn in a single step of 90 degrees. The animated
        // turn has to end in exactly that state, with no rest left over from its smaller steps.
        CubeModel turned;
        rotationset(turned, axis, layer, direction, 90);
        QVERIFY(samePolygons(s.model.POLY0, turned.POLY0));
        // The picture and the screen tables show the turned puzzle: the
        // first facelet has left the front face.
        QCOMPARE(drawnAt(s, front(x1, y1)) == 0, s.model.POLY0[front(x1, y1)].dir != 1);
    }

    // At twice the size a press lands on twice the pixels, and the pair
    // turns the same layer as at the logical size.
    void pairAtTwiceTheSizeTurnsTheSameLayer_data() { pairOnTheFrontFaceTurns_data(); }

    void pairAtTwiceTheSizeTurnsTheSameLayer()
    {
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(int, x2);
        QFETCH(int, y2);
        QFETCH(int, axis);
        QFETCH(int, layer);
        QFETCH(int, direction);
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        // A deep copy, since the picture is redrawn when it grows and the old pixels are needed
        // for comparison.
        const QImage logical = f.picture().image().copy();
        QVERIFY(growPicture(f, 2));
        QCOMPARE(f.picture().size(), QSize(1026, 1026));
        QCOMPARE(f.picture().image().size(), QSize(1026, 1026));
        // The buttons stretch under the picture.
        QCOMPARE(test::find<QPushButton>(s, "cmdReturn")->geometry().bottomRight(), QPoint(1033, 1050));
        // Redrawn at the new scale: each facelet centre shows what it
        // showed at the logical size.
        const QImage &grown = f.picture().image();
        // The screen tables keep logical coordinates at any scale; only the pixels double. A
        // centre at logical (176, 176) is therefore looked up at (352, 352) in the grown image.
        for (int p : {front(x1, y1), front(x2, y2), front(-1, -1)})
            QCOMPARE(grown.pixel(centreOf(s, p) * 2), logical.pixel(centreOf(s, p)));

        app.pressPic3D(Qt::LeftButton, centreOf(s, front(x1, y1)) * 2);
        // Checked between the presses, because the outline tested next stands for the pending
        // first pick.
        QCOMPARE(s.state.pick, PickState::FirstPick);
        // The outline of the first pick grows with the picture.
        const LineControl *line = test::find<LineControl>(s, "linRidge0");
        // The line's end points are logical while its widget geometry is in real pixels, so the
        // ends are doubled before testing that the widget covers them.
        const QRect ridge = line->geometry();
        QVERIFY(ridge.contains(QPointF(line->x1() * 2, line->y1() * 2).toPoint()));
        QVERIFY(ridge.contains(QPointF(line->x2() * 2, line->y2() * 2).toPoint()));
        app.pressPic3D(Qt::LeftButton, centreOf(s, front(x2, y2)) * 2);

        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{int16_t(axis), int16_t(layer), int16_t(direction)}));
    }

    // At the first size everything is drawn as on a picture box of fixed
    // size: the image is the renderer's own at 513 x 513, the controls sit
    // where they always have, and growing and shrinking back draws the
    // same pixels again, overlays included.
    void firstSizeIsPixelForPixelTheFixedPicture()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        // 529 is the picture's 513 plus 8 on either side. The button row starts where the picture
        // ends, at 8 + 513 = 521, and neighbouring buttons overlap by one pixel: the first covers
        // 8 to 136 and the second begins at 136.
        QCOMPARE(test::find<QWidget>(s, "client")->size(), QSize(529, 551));
        QCOMPARE(f.picture().geometry(), QRect(8, 8, 513, 513));
        QCOMPARE(f.picture().viewScale(), 1.0);
        QCOMPARE(test::find<QPushButton>(s, "cmdBackward")->geometry(), QRect(8, 521, 129, 17));
        QCOMPARE(test::find<QPushButton>(s, "cmdForward")->geometry(), QRect(136, 521, 129, 17));
        QCOMPARE(test::find<QPushButton>(s, "cmdReturn")->geometry(), QRect(264, 521, 257, 17));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->geometry(), QRect(472, 8, 25, 13));
        QCOMPARE(test::find<ShapeControl>(s, "shaTimer")->geometry(), QRect(16, 144, 57, 57));

        // The format matters as well as the size, because QCOMPARE on images also compares their
        // formats.
        QImage own(513, 513, QImage::Format_RGB32);
        const FaceStyle style{&s.prefs->colourScheme(), s.prefs->faceLetters()};
        // The renderer gets a copy of the tables, so this extra drawing leaves the session's own
        // ones as they are.
        ScreenTables screen = s.screen;
        drawStandard(own, s.model, s.view, screen, f.picture().backColour(), s.prefs->smoothEdges(), style, nullptr);
        QCOMPARE(f.picture().image(), own);
        // Unlike image(), grab() also includes the child widgets that lie over the picture. It is
        // taken before any press, as the reference for the end of the test.
        const QImage before = f.picture().grab().toImage();
        QCOMPARE(before.size(), QSize(513, 513));
        // The grab is the image with the overlays over it: away from them
        // the pixels are the renderer's.
        QCOMPARE(before.pixel(centreOf(s, front(-1, -1))), own.pixel(centreOf(s, front(-1, -1))));
        QCOMPARE(before.pixel(Background), own.pixel(Background));

        // The left press shows an outline at twice the size, and the right press drops the pick
        // and hides it again. After shrinking, nothing of either may remain, or the last
        // comparison fails.
        QVERIFY(growPicture(f, 2));
        app.pressPic3D(Qt::LeftButton, centreOf(s, front(-1, 1)) * 2);   // an outline over the picture
        app.pressPic3D(Qt::RightButton, Background);
        QVERIFY(growPicture(f, 1));
        QCOMPARE(f.picture().geometry(), QRect(8, 8, 513, 513));
        // Label fonts have to return to their first size too; a rounding left over from the
        // scaling would show here.
        QCOMPARE(test::find<QLabel>(s, "lblAxis0")->font().pointSizeF(), 8.25);
        QCOMPARE(f.picture().grab().toImage(), before);
    }

    void picksThatTurnNothing_data()
    {
        QTest::addColumn<bool>("secondOnBackground");
        QTest::newRow("diagonal") << false;
        QTest::newRow("second on the background") << true;
        // (A first press on the background picks nothing at all: see
        // aPressBesideThePuzzlePicksNothing.)
    }

    void picksThatTurnNothing()
    {
        QFETCH(bool, secondOnBackground);
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        test::item(s, "mnuNormalVector")->trigger();
        QVERIFY(test::item(s, "mnuNormalVector")->isChecked());
        // A copy of the whole table, taken before the presses, so that a changed place or colour
        // of any polygon is noticed.
        const PolygonTable before = s.model.POLY0;

        const QPoint a = centreOf(s, front(-1, 1));
        // (-1, 1) and (1, -1) share neither x nor y, so no single layer contains the move from one
        // to the other.
        const QPoint b = secondOnBackground ? Background : centreOf(s, front(1, -1));
        pick(app, a, b);

        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(samePolygons(s.model.POLY0, before));
        QVERIFY(!test::item(s, "mnuBackward")->isEnabled());
        QCOMPARE(s.state.pick, PickState::Idle);
        const QString tip = f.picture().toolTip();
        QVERIFY2(tip.startsWith(QStringLiteral("normal vector [nx=")), qPrintable(tip));
        // On the diagonal the second press hits a facelet and is read out as No.2, even though no
        // turn follows. A press on the background is no pick, so only the part for No.1 is there.
        QCOMPARE(tip.contains(QStringLiteral(" : No.2 [polygon=")), !secondOnBackground);
    }

    void normalVectorToolTip()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        test::item(s, "mnuNormalVector")->trigger();
        const QPoint a = centreOf(s, front(-1, 1));
        const QPoint b = centreOf(s, front(1, 1));
        // Drawing positions are noted before the picks, because the turn they cause redraws the
        // picture and reorders the tables.
        const int j1 = drawnAt(s, front(-1, 1));
        const int j2 = drawnAt(s, front(1, 1));
        const double c = s.view.ViewCenter;
        pick(app, a, b);
        const QString tip = f.picture().toolTip();
        // The +z face looks straight at the viewer in the home view.
        const QString expectedStart =
            QStringLiteral("normal vector [nx=0.000], [ny=0.000], [nz=1.000] : No.1 [polygon=%1], [x=%2], [y=%3], [z=")
                .arg(PolygonCount - j1 + 1)
                .arg(QString::number(a.x() - c, 'f', 1), QString::number(c - a.y(), 'f', 1));
        // The tool tip numbers polygons from the end of the drawing order: position PolygonCount
        // reads 1, and position 1 reads PolygonCount. x and y are the pressed pixel relative to
        // the centre, y upwards. The prefix stops at z, whose value is not worked out here.
        QVERIFY2(tip.startsWith(expectedStart), qPrintable(tip + QStringLiteral("\n") + expectedStart));
        // Checks the form of the whole text, the depth values included, and captures the polygon
        // number of No.2 for the comparison that follows.
        const QRegularExpression pattern(QStringLiteral(
            R"(^normal vector \[nx=-?\d\.\d{3}\], \[ny=-?\d\.\d{3}\], \[nz=-?\d\.\d{3}\] : No\.1 \[polygon=\d+\], )"
            R"(\[x=-?\d+\.\d\], \[y=-?\d+\.\d\], \[z=-?\d+\.\d\] : No\.2 \[polygon=(\d+)\], )"
            R"(\[x=-?\d+\.\d\], \[y=-?\d+\.\d\], \[z=-?\d+\.\d\]$)"));
        const auto m = pattern.match(tip);
        QVERIFY2(m.hasMatch(), qPrintable(tip));
        QCOMPARE(m.captured(1).toInt(), PolygonCount - j2 + 1);

        // Without the option the tool tip is cleared by the next judgement.
        test::item(s, "mnuNormalVector")->trigger();
        pick(app, centreOf(s, front(0, 0)), centreOf(s, front(0, 1)));
        QCOMPARE(f.picture().toolTip(), QString());
    }

    void markToggleOnAndOff()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        const int p = front(0, 0);
        const QPoint at = centreOf(s, p);
        // Pixel and colour are kept from before the mark, so that removing it can be shown to
        // restore both.
        const QRgb homePixel = f.picture().image().pixel(at);
        const int homeColour = s.model.POLY0[p].colour;
        // The net's cell for the same facelet: direction 1 at (0, 0, 1). A mark made on the
        // picture has to show there as well.
        const auto cell = netCell(1, 0, 0, 1);
        QVERIFY(cell.has_value());

        pick(app, at, at);
        // The first mark takes slot 1 and with it colour 1. The polygon's colour in the model is
        // overwritten; homeColour is what tells later what to put back.
        QCOMPARE(s.model.POLY0[p].colour, int16_t(1));
        QCOMPARE(s.marks.MarkSlots[1].inUse, int16_t(1));
        QCOMPARE(s.marks.MarkSlots[1].polygon, int16_t(p));
        QVERIFY(f.picture().image().pixel(at) != homePixel);
        QCOMPARE(s.frmVarnex->cellColour(1, *cell).rgb(), paletteColour(1));
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        // One mark is not enough for Move, which needs a second one to work with.
        QVERIFY(!test::item(s, "mnuMove")->isEnabled());

        // The same pixel still fits, as a mark changes colours but moves nothing. The second pair
        // frees the slot and restores model, picture and net.
        pick(app, at, at);
        QCOMPARE(s.model.POLY0[p].colour, int16_t(homeColour));
        QCOMPARE(s.marks.MarkSlots[1].inUse, int16_t(0));
        QCOMPARE(f.picture().image().pixel(at), homePixel);
        QCOMPARE(s.frmVarnex->cellColour(1, *cell).rgb(), paletteColour(homeColour));
    }

    void freedSlotIsReusedAndTwoMarksEnableMoveAndExchange()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        const int a = front(-1, 1), b = front(0, 1), c = front(1, 1), d = front(0, -1);
        // The order of the marks decides their slots, and the slot decides the colour: a gets 1, b
        // gets 11 and c gets 4.
        for (int p : {a, b, c})
            pick(app, centreOf(s, p), centreOf(s, p));
        QCOMPARE(s.model.POLY0[a].colour, int16_t(1));
        QCOMPARE(s.model.POLY0[b].colour, int16_t(11));
        QCOMPARE(s.model.POLY0[c].colour, int16_t(4));
        QVERIFY(test::item(s, "mnuMove")->isEnabled());
        QVERIFY(test::item(s, "mnuExchange")->isEnabled());

        // Removing a's mark empties slot 1 and disables both commands, although b and c are still
        // marked. The number of marks alone does not decide.
        pick(app, centreOf(s, a), centreOf(s, a));
        QCOMPARE(s.model.POLY0[a].colour, s.model.POLY0[a].homeColour);
        QVERIFY(!test::item(s, "mnuMove")->isEnabled());
        QVERIFY(!test::item(s, "mnuExchange")->isEnabled());

        // The new mark goes into the free slot 1 and takes its colour 1, not a fourth colour. With
        // that slot filled again, Move is enabled.
        pick(app, centreOf(s, d), centreOf(s, d));
        QCOMPARE(s.model.POLY0[d].colour, int16_t(1));
        QCOMPARE(s.marks.MarkSlots[1].polygon, int16_t(d));
        QVERIFY(test::item(s, "mnuMove")->isEnabled());
    }

    void firstPickIsOutlinedUntilThePairEnds_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("same facelet again (mark)") << QStringLiteral("mark");
        QTest::newRow("diagonal (no turn)") << QStringLiteral("diagonal");
        QTest::newRow("background") << QStringLiteral("background");
        QTest::newRow("right press") << QStringLiteral("right");
    }

    void firstPickIsOutlinedUntilThePairEnds()
    {
        QFETCH(QString, ending);
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        QVERIFY(test::item(s, "mnuPolygonFrame")->isChecked());
        const int p = front(-1, 1);
        const double c = s.view.ViewCenter;
        // Polygon and corners are copied before the press, so the expected line ends do not depend
        // on later drawing.
        const ScreenPolygon drawn = s.screen.ScreenPOLY[drawnAt(s, p)];
        const Vertex v1 = s.screen.ScreenCOOR[drawn.ref[0] + 1];
        const Vertex v2 = s.screen.ScreenCOOR[drawn.ref[1] + 1];

        app.pressPic3D(Qt::LeftButton, centreOf(s, p));
        QCOMPARE(s.state.pick, PickState::FirstPick);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(test::find<LineControl>(s, QStringLiteral("linRidge%1").arg(i))->isHidden(), i >= 4);
        QCOMPARE(test::find<LineControl>(s, "linRidge0")->x1(), c + v1.x);
        QCOMPARE(test::find<LineControl>(s, "linRidge0")->y1(), c - v1.y);
        QCOMPARE(test::find<LineControl>(s, "linRidge0")->x2(), c + v2.x);
        QCOMPARE(test::find<LineControl>(s, "linRidge0")->y2(), c - v2.y);

        if (ending == QLatin1String("mark"))
            app.pressPic3D(Qt::LeftButton, centreOf(s, p));
        else if (ending == QLatin1String("diagonal"))
            app.pressPic3D(Qt::LeftButton, centreOf(s, front(1, -1)));
        else if (ending == QLatin1String("background"))
            app.pressPic3D(Qt::LeftButton, Background);
        else
            app.pressPic3D(Qt::RightButton, centreOf(s, front(1, -1)));
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        // Only FirstPick is ruled out, because the right press leaves a drag behind where the
        // other endings lead to Idle.
        QVERIFY(s.state.pick != PickState::FirstPick);
        for (LineControl *line : test::pickOutlines(s))
            QVERIFY(line->isHidden());

        // Without PolygonFrame a pending pick shows no outline.
        test::item(s, "mnuPolygonFrame")->trigger();
        QVERIFY(!test::item(s, "mnuPolygonFrame")->isChecked());
        app.pressPic3D(Qt::LeftButton, Background);   // ends a drag, if any
        // After the background press no drag or pick is pending, so this is a first pick whichever
        // ending came before.
        app.pressPic3D(Qt::LeftButton, centreOf(s, p));
        QCOMPARE(s.state.pick, PickState::FirstPick);
        for (LineControl *line : test::pickOutlines(s))
            QVERIFY(line->isHidden());
    }

    // A press beside the puzzle never becomes a pick: with no pick pending
    // it is ignored, and it cancels a pending one (so the first pick on the
    // background no longer spoils the press after it).
    void aPressBesideThePuzzlePicksNothing()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        test::item(s, "mnuNormalVector")->trigger();
        QVERIFY(test::item(s, "mnuNormalVector")->isChecked());

        // Background, then a pair: the pair turns the top row.
        app.pressPic3D(Qt::LeftButton, Background);
        QCOMPARE(s.state.pick, PickState::Idle);
        QCOMPARE(f.picture().toolTip(), QString());
        pick(app, centreOf(s, front(-1, 1)), centreOf(s, front(1, 1)));
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{2, 1, 1}));

        // A pending pick, then the background: cancelled without a turn; the
        // first pick's readout stays in the tool tip.
        // (The bottom row has not moved.)
        app.pressPic3D(Qt::LeftButton, centreOf(s, front(0, -1)));
        // The pick has to be pending here, or the background press after it would merely be
        // ignored and the cancelling would go untested.
        QCOMPARE(s.state.pick, PickState::FirstPick);
        app.pressPic3D(Qt::LeftButton, Background);
        QCOMPARE(s.state.pick, PickState::Idle);
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        const QString tip = f.picture().toolTip();
        QVERIFY2(tip.startsWith(QStringLiteral("normal vector [nx=")), qPrintable(tip));
        QVERIFY(!tip.contains(QStringLiteral(" : No.2 [polygon=")));
        // The next press is a fresh first pick.
        pick(app, centreOf(s, front(-1, -1)), centreOf(s, front(1, -1)));
        // The direction proves that the cancelled pick is gone. Had (0, -1) still been pending,
        // the press on (-1, -1) would have completed a pair from right to left and recorded
        // direction -1.
        QCOMPARE(s.history.HistoryCount, int16_t(2));
        QCOMPARE(s.history.MoveHistory[2], (TurnTriple{2, -1, 1}));

        // A left press on the background also ends a view drag.
        app.pressPic3D(Qt::RightButton, Background);
        QCOMPARE(s.state.pick, PickState::Drag);
        app.pressPic3D(Qt::LeftButton, Background);
        QCOMPARE(s.state.pick, PickState::Idle);
    }

    void rightPressDropsThePendingPick()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        app.pressPic3D(Qt::LeftButton, centreOf(s, front(-1, 1)));
        QCOMPARE(s.state.pick, PickState::FirstPick);
        QCOMPARE(f.picture().cursor().shape(), Qt::ArrowCursor);

        const QPoint dragStart = centreOf(s, front(1, 1));
        app.pressPic3D(Qt::RightButton, dragStart);
        QCOMPARE(s.state.pick, PickState::Drag);
        QCOMPARE(f.picture().cursor().shape(), Qt::CrossCursor);
        // The start of the drag is kept as the pressed pixel, counted from the top left, not
        // relative to the centre.
        QCOMPARE(s.state.DragX0, double(dragStart.x()));
        QCOMPARE(s.state.DragY0, double(dragStart.y()));

        // A left press ends the drag and is a new first pick; the pair that
        // follows turns the middle column, not the dropped top-left pick.
        app.pressPic3D(Qt::LeftButton, centreOf(s, front(0, 1)));
        // One left press does two things here: it ends the drag and starts a pick. Had the pick on
        // (-1, 1) survived, this press would have completed the top row, giving {2, 1, 1} instead
        // of {1, 0, 1}.
        QCOMPARE(s.state.pick, PickState::FirstPick);
        app.pressPic3D(Qt::LeftButton, centreOf(s, front(0, -1)));
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, 0, 1}));

        // Right twice: the drag starts and ends.
        app.pressPic3D(Qt::RightButton, Background);
        app.pressPic3D(Qt::RightButton, Background);
        QCOMPARE(s.state.pick, PickState::Idle);
    }

    void pressesDuringABusyAnimationChangeNothingButStepMode()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        const QPoint a = centreOf(s, front(-1, 1));
        const QPoint b = centreOf(s, front(1, 1));
        // Slows the turn so that the probe, due every 5 ms, is sure to get a timeout while it
        // runs.
        s.turns->setStepDelay(20);
        // As in a shuffle waiting in step mode: the busy state is held, so
        // the presses are not kept for later either.
        s.doc.setBusy(true);
        s.state.StepMode = 2;
        bool probed = false;
        QTimer probe;
        probe.setInterval(5);
        connect(&probe, &QTimer::timeout, this, [&] {
            // The timer fires before, during and after the turn; the presses are made once, at the
            // first timeout that finds it running.
            if (probed || !s.turning())
                return;
            // Set before the presses, so that a timeout arriving while they are handled returns at
            // once. A failed QCOMPARE in here leaves only the lambda, but the test still counts as
            // failed.
            probed = true;
            app.pressPic3D(Qt::LeftButton, a);
            app.pressPic3D(Qt::LeftButton, b);
            app.pressPic3D(Qt::LeftButton, a);
            app.pressPic3D(Qt::RightButton, b);
            QCOMPARE(s.state.pick, PickState::Idle);
            QCOMPARE(s.state.StepMode, int16_t(2));
            // Shift with the left button is the one press that gets through: it moves StepMode on
            // from 2 to 3 and still starts no pick.
            app.pressPic3D(Qt::LeftButton, a, Qt::ShiftModifier);
            QCOMPARE(s.state.StepMode, int16_t(3));
            QCOMPARE(s.state.pick, PickState::Idle);
        });
        probe.start();
        // Played directly, not by a pick, so it leaves no history row; the count of 0 below
        // therefore shows that the presses added none.
        QVERIFY(test::playTurn(s, {3, 0, 1}));
        probe.stop();
        s.doc.setBusy(false);
        // Without this, a probe that never fired during the turn would let the test pass with no
        // press made.
        QVERIFY(probed);
        // Gives events time to arrive, so that a press kept back during the turn would take effect
        // now and be noticed.
        QTest::qWait(20);
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(s.state.pick, PickState::Idle);
        // A pair on one facelet would have left a mark, which shows as a colour that differs from
        // the home colour.
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                QCOMPARE(s.model.POLY0[front(x, y)].colour, s.model.POLY0[front(x, y)].homeColour);
    }

    void polygonFrameOutlinesThePicksDuringTheTurn()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        QVERIFY(test::item(s, "mnuPolygonFrame")->isChecked());
        const int p1 = front(-1, 0);
        const int p2 = front(-1, -1);
        const double c = s.view.ViewCenter;
        // Corners are taken before the turn, because the outlines have to stay where the facelets
        // were picked while the pieces move away.
        const ScreenPolygon first = s.screen.ScreenPOLY[drawnAt(s, p1)];
        const Vertex v1 = s.screen.ScreenCOOR[first.ref[0] + 1];
        const Vertex v2 = s.screen.ScreenCOOR[first.ref[1] + 1];
        const ScreenPolygon second = s.screen.ScreenPOLY[drawnAt(s, p2)];
        const Vertex w4 = s.screen.ScreenCOOR[second.ref[3] + 1];
        const Vertex w1 = s.screen.ScreenCOOR[second.ref[0] + 1];

        s.turns->setStepDelay(20);
        bool probed = false;
        QTimer probe;
        probe.setInterval(5);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (probed || !s.turning())
                return;
            probed = true;
            for (LineControl *line : test::pickOutlines(s))
                QVERIFY(!line->isHidden());
            QCOMPARE(test::find<LineControl>(s, "linRidge0")->x1(), c + v1.x);
            QCOMPARE(test::find<LineControl>(s, "linRidge0")->y1(), c - v1.y);
            QCOMPARE(test::find<LineControl>(s, "linRidge0")->x2(), c + v2.x);
            QCOMPARE(test::find<LineControl>(s, "linRidge0")->y2(), c - v2.y);
            QCOMPARE(test::find<LineControl>(s, "linRidge7")->x1(), c + w4.x);
            QCOMPARE(test::find<LineControl>(s, "linRidge7")->y2(), c - w1.y);
        });
        probe.start();
        pick(app, centreOf(s, p1), centreOf(s, p2));
        // The probe can only fire because events are handled while the turn plays, and pick()
        // returns once it is over. From (-1, 0) down to (-1, -1) is the column x = -1, hence {1,
        // -1, 1}.
        QVERIFY(probed);
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, -1, 1}));
        for (LineControl *line : test::pickOutlines(s))
            QVERIFY(line->isHidden());
    }

    // A pick is judged when it is pressed: a zoom between the two picks of
    // a pair does not change what the first one picked.
    void aZoomBetweenThePicksKeepsTheFirstPick()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        const QPoint a = centreOf(s, front(-1, 1));
        app.pressPic3D(Qt::LeftButton, a);
        QCOMPARE(s.state.pick, PickState::FirstPick);
        for (int k = 0; k < 4; ++k)
            app.typeOnPic3D('s');
        // The first press's pixel shows something else now.
        const double c = s.view.ViewCenter;
        // Makes sure the zoom was large enough: the old pixel must now show another facelet or
        // none. Otherwise a pick judged late would give the same turn and go unnoticed.
        const int nowAtA = hitTest(s.screen, a.x() - c, c - a.y());
        QVERIFY(nowAtA == 0 || s.screen.ScreenPOLY[nowAtA].row != front(-1, 1));
        // This centre is computed after the zoom, as the second press has to hit the facelet where
        // it is drawn now.
        app.pressPic3D(Qt::LeftButton, centreOf(s, front(1, 1)));
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{2, 1, 1}));
        QCOMPARE(s.state.pick, PickState::Idle);
    }

    void fullHistoryRefusesThePick()
    {
        GuiApp app;
        app.start();
        homeView(app);
        Session &s = app.s();
        // The rows fill the history to its capacity of 500. They are all {3, 1, 1}, so the pick's
        // own {2, 1, 1} would stand out if it replaced the last one.
        std::vector<TurnTriple> rows(TurnHistory::Capacity, TurnTriple{3, 1, 1});
        QVERIFY(s.doc.loadHistory(rows, 0));
        // Copied after loading, so that the comparison covers only what the pick does.
        const PolygonTable before = s.model.POLY0;
        pick(app, centreOf(s, front(-1, 1)), centreOf(s, front(1, 1)));
        QCOMPARE(s.history.HistoryCount, int16_t(500));
        QCOMPARE(s.history.MoveHistory[500], (TurnTriple{3, 1, 1}));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("500"));
        QVERIFY(samePolygons(s.model.POLY0, before));
        QVERIFY(!s.turning());
        for (LineControl *line : test::pickOutlines(s))
            QVERIFY(line->isHidden());
        // A refused turn still ends the pair; a pick left pending would combine with the next
        // press.
        QCOMPARE(s.state.pick, PickState::Idle);
    }
};

// Supplies main() with a QApplication and runs the test class. The moc include after it is needed
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TstPick)
#include "tst_pick.moc"
