// The net window: cells in the model's colours, net clicks, the click mode
// and its pointer, and InitialyzeFace.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "common/palette.h"
#include "turn/netlayout.h"
#include "turn/turnengine.h"
#include "ui/turn/frmvarnex.h"

#include <QImage>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb White = qRgb(255, 255, 255);

// Polygons of the centre facelets of +z and +y at home.
constexpr int GreenCentre = 85;
constexpr int WhiteCentre = 101;

void clickNet(Session &s, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(s.frmVarnex->pic2D, button, Qt::NoModifier, at);
}

// Every cell of the net shows the colour of the polygon that faces out there.
void verifyCellsShowTheModel(Session &s)
{
    int cells = 0;
    for (int i = 1; i <= PolygonCount; ++i) {
        const PolygonRow &p = s.model.POLY0[i];
        const auto cell = netCell(p.dir, p.x, p.y, p.z);
        if (!cell)
            continue;
        ++cells;
        QVERIFY2(s.frmVarnex->cellColour(p.dir, *cell).rgb() == paletteColour(p.colour),
                 qPrintable(QStringLiteral("polygon %1").arg(i)));
    }
    QCOMPARE(cells, 54);
}

bool aligned(Session &s)
{
    return s.frmVarnex->cellColour(1, 4).rgb() == Green && s.frmVarnex->cellColour(5, 4).rgb() == White;
}

// Whole-cube turns by net clicks: about y (mode 3, the band's rows),
// about x (mode 1, the +z face's columns), about z (mode 1, the -x columns).
void wholeCube(Session &s, char axis)
{
    const int mode = axis == 'y' ? 3 : 1;
    while (s.state.NetMode != mode) {
        clickNet(s, QPoint(5, 5), Qt::RightButton);
        QVERIFY(test::settle());
    }
    const QList<QPoint> presses = axis == 'y'   ? QList<QPoint>{{5, 112}, {5, 128}, {5, 144}}
                                  : axis == 'x' ? QList<QPoint>{{88, 5}, {104, 5}, {120, 5}}
                                                : QList<QPoint>{{32, 5}, {48, 5}, {64, 5}};
    for (const QPoint &p : presses) {
        clickNet(s, p);
        QVERIFY(test::settle());
    }
}

} // namespace

class TstNet : public QObject {
    Q_OBJECT

private slots:
    void clickInModeOneTurnsTheColumnUnderIt()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QCOMPARE(s.state.NetMode, int16_t(1));
        clickNet(s, QPoint(100, 250));   // below the +z face: still its middle column
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, 0, 1}));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("1"));
        QVERIFY(test::item(s, "mnuBackward")->isEnabled());
        QVERIFY(test::item(s, "mnuReturn")->isEnabled());
        QVERIFY(!s.turning());

        clickNet(s, QPoint(75, 140));   // the gap between -x and +z
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(1));

        // The model took the turn: the +z centre now faces down.
        QCOMPARE(s.model.POLY0[GreenCentre].dir, int16_t(6));
    }

    // The net grows square with its window: a click at twice the size turns
    // the layer of the cell under it, as at the first size, and the cells
    // cover twice the pixels. Back at the first size the net is drawn pixel
    // for pixel as before.
    void netAtTwiceTheSizeTurnsTheSameLayers()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmVarnex &v = *s.frmVarnex;
        v.show();
        QCOMPARE(v.size(), QSize(281, 281));
        QCOMPARE(v.pic2D->geometry(), QRect(8, 8, 265, 265));
        const QImage before = v.pic2D->grab().toImage();
        const QRect cell = v.shaFace[1][4]->geometry();

        v.resize(546, 600);
        QTRY_COMPARE(v.pic2D->viewScale(), 2.0);
        QCOMPARE(v.pic2D->geometry(), QRect(8, 35, 530, 530));
        QCOMPARE(v.shaFace[1][4]->geometry(), QRect(cell.topLeft() * 2, cell.size() * 2));
        const QImage grown = v.pic2D->grab().toImage();
        QCOMPARE(grown.pixel(cell.center() * 2), before.pixel(cell.center()));

        clickNet(s, QPoint(200, 500));   // (100, 250) at the first size
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, 0, 1}));
        clickNet(s, QPoint(150, 280));   // the gap between -x and +z
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        verifyCellsShowTheModel(s);

        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());
        v.resize(281, 281);
        QTRY_COMPARE(v.pic2D->viewScale(), 1.0);
        QCOMPARE(v.pic2D->grab().toImage(), before);
    }

    void cellsShowTheModelAfterTurnsAndMarks()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        verifyCellsShowTheModel(s);
        clickNet(s, QPoint(120, 10));                       // (1, +1, +1)
        QVERIFY(test::settle());
        clickNet(s, QPoint(5, 5), Qt::RightButton);         // mode 2
        QVERIFY(test::settle());
        clickNet(s, QPoint(5, 5), Qt::RightButton);         // mode 3
        QVERIFY(test::settle());
        clickNet(s, QPoint(10, 110));                       // (2, +1, +1)
        QVERIFY(test::settle());
        clickNet(s, QPoint(10, 70));                        // (3, 0, -1)
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(3));
        verifyCellsShowTheModel(s);

        // A marked facelet shows its mark colour.
        s.model.POLY0[GreenCentre].colour = 1;
        s.frmVarnex->varnexdraw(GreenCentre);
        verifyCellsShowTheModel(s);
    }

    void rightPressCyclesTheModeAndItsPointer()
    {
        GuiApp app;
        // A pointer of the user's own in the working folder wins over the built-in one.
        QImage own(16, 16, QImage::Format_ARGB32);
        own.fill(Qt::red);
        QVERIFY(own.save(QDir(app.workDir()).filePath(QStringLiteral("mouse_u.ico")), "ICO"));
        QVERIFY(own.save(QDir(app.workDir()).filePath(QStringLiteral("mouse_d.ico")), "ICO"));
        app.start();
        Session &s = app.s();
        FrmVarnex &v = *s.frmVarnex;
        QCOMPARE(v.modePointerSource(), QStringLiteral(":/varnex/mouse_d.ico"));

        // At start the form's own pointer, whatever the folder holds.
        QCOMPARE(v.pic2D->cursor().pixmap().width(), 32);

        const QStringList sources = {QStringLiteral("mouse_u.ico"), QStringLiteral(":/varnex/mouse_r.ico"),
                                     QStringLiteral(":/varnex/mouse_l.ico"), QStringLiteral("mouse_d.ico")};
        for (int i = 0; i < 4; ++i) {
            clickNet(s, QPoint(100, 100), Qt::RightButton);
            QVERIFY(test::settle());
            QCOMPARE(s.state.NetMode, int16_t(i == 3 ? 1 : i + 2));
            QCOMPARE(v.modePointerSource(), sources[i]);
            QCOMPARE(v.pic2D->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(v.pic2D->cursor().pixmap().width(), i == 0 || i == 3 ? 16 : 32);
        }
        // Without a file of its own, mode 1 shows the built-in "mouse_d.ico".
        QVERIFY(QFile::remove(QDir(app.workDir()).filePath(QStringLiteral("mouse_d.ico"))));
        s.state.NetMode = 4;
        clickNet(s, QPoint(100, 100), Qt::RightButton);
        QVERIFY(test::settle());
        QCOMPARE(s.state.NetMode, int16_t(1));
        QCOMPARE(v.modePointerSource(), QStringLiteral(":/varnex/mouse_d.ico"));
        QCOMPARE(s.history.HistoryCount, int16_t(0));
    }

    void clicksDuringATurnAndBadStateAreRefused()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::find<QTimer>(s, "tmrRotation")->start();   // as while a turn animates
        clickNet(s, QPoint(100, 100));
        QVERIFY(test::settle());
        clickNet(s, QPoint(100, 100), Qt::RightButton);
        QVERIFY(test::settle());
        test::find<QTimer>(s, "tmrRotation")->stop();
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(s.state.NetMode, int16_t(1));

        s.state.NetMode = 7;
        QVERIFY_THROWS_EXCEPTION(InternalError, s.frmVarnex->pic2D_MouseDown(1, 0, 100, 100));
        s.state.NetMode = 1;
        s.model.POLY0[3].x = 2;
        QVERIFY_THROWS_EXCEPTION(InternalError, s.frmVarnex->varnexdraw(3));
    }

    void initialyzeFromHomeTurnsNothing()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, "mnuInitialyze")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(test::item(s, "mnuBackward")->isEnabled());
        QVERIFY(test::item(s, "mnuReturn")->isEnabled());
        QVERIFY(test::item(s, "mnuInitialyze")->isEnabled());
        QVERIFY(test::item(s, "mnuRotateR")->isEnabled());
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
        QVERIFY(s.frmVarnex->pic2D->isEnabled());
    }

    void initialyzeAlignsFromAnyOrientation_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("expectedTurns");   // -1: not checked
        QTest::newRow("green behind") << QStringLiteral("yy") << 6;
        QTest::newRow("green on top") << QStringLiteral("xxx") << -1;
        QTest::newRow("green below") << QStringLiteral("x") << -1;
        QTest::newRow("white on the right") << QStringLiteral("zzz") << 3;
        QTest::newRow("mixed") << QStringLiteral("xzyz") << -1;
    }

    void initialyzeAlignsFromAnyOrientation()
    {
        QFETCH(QString, setup);
        QFETCH(int, expectedTurns);
        GuiApp app;
        app.start();
        Session &s = app.s();
        for (QChar c : setup)
            wholeCube(s, c.toLatin1());
        const int before = s.history.HistoryCount;
        QCOMPARE(before, int(setup.size()) * 3);
        test::item(s, "mnuInitialyze")->trigger();
        QVERIFY(test::settle());
        QVERIFY(aligned(s));
        const int added = s.history.HistoryCount - before;
        QCOMPARE(added % 3, 0);
        if (expectedTurns >= 0)
            QCOMPARE(added, expectedTurns);
        QVERIFY(s.state.NetMode == 1 || s.state.NetMode == 3);
        // Whole-cube turns only: every polygon is back at its home place.
        const CubeModel home;
        for (int i = 1; i <= PolygonCount; ++i) {
            const PolygonRow &p = s.model.POLY0[i];
            QVERIFY(p.x == home.POLY0[i].x && p.y == home.POLY0[i].y && p.z == home.POLY0[i].z
                    && p.dir == home.POLY0[i].dir);
        }
        QVERIFY(test::item(s, "mnuShuffle")->isEnabled());
    }

    void initialyzeEndsWhenAMarkHidesTheColours()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();

        // Green hidden: no whole-cube turn can help.
        wholeCube(s, 'y');
        s.model.POLY0[GreenCentre].colour = 1;
        s.frmVarnex->varnexdraw(GreenCentre);
        test::item(s, "mnuInitialyze")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(3));
        QVERIFY(test::item(s, "mnuInitialyze")->isEnabled());
        QVERIFY(test::item(s, "mnuBackward")->isEnabled());
        QVERIFY(s.frmVarnex->pic2D->isEnabled());

        // White hidden: green comes to the front, and there it stops.
        s.model.POLY0[GreenCentre].colour = 10;
        s.model.POLY0[WhiteCentre].colour = 11;
        s.frmVarnex->redrawAll();
        test::item(s, "mnuInitialyze")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(12));   // three more turns about y
        QCOMPARE(s.frmVarnex->cellColour(1, 4).rgb(), Green);
        QVERIFY(test::item(s, "mnuRotateR")->isEnabled());
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
    }
};

QTEST_MAIN(TstNet)
#include "tst_net.moc"
