// The view keys and the view drag through the real window.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "common/palette.h"
#include "options/preferences.h"
#include "ui/turn/frmvarnex.h"
#include "view/orientation.h"
#include "ui/view/viewcontrol.h"

#include <QtTest>
#include <cmath>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

// Compares entry by entry over rows and columns 1 to 3, since these matrices are indexed from 1.
// The tolerance is absolute and leaves room for the rounding that builds up over repeated turns.
bool sameMatrix(const Matrix &a, const Matrix &b, double eps = 1e-9)
{
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            if (std::abs(a[r][c] - b[r][c]) > eps)
                return false;
    return true;
}

// Vertices are numbered from 1 to VertexCount inclusive. One coordinate further off than eps makes
// the tables differ.
bool sameVertices(const VertexTable &a, const VertexTable &b, double eps = 1e-9)
{
    for (int r = 1; r <= VertexCount; ++r)
        if (std::abs(a[r].x - b[r].x) > eps || std::abs(a[r].y - b[r].y) > eps || std::abs(a[r].z - b[r].z) > eps)
            return false;
    return true;
}

// Pixels of each palette colour code in the picture.
std::array<int, 16> colourCounts(const QImage &image)
{
    // Only exact matches count, so a pixel blended by edge smoothing falls under no code. That is
    // why callers test large faces with lower bounds but can demand exactly 0 for a hidden colour.
    std::array<int, 16> counts{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (int c = 0; c < 16; ++c)
                if (image.pixel(x, y) == paletteColour(c))
                    ++counts[c];
    return counts;
}

// Sends a move straight to the picture, without the real pointer. The position is in the picture's
// own coordinates and no button is reported as held, so the outcome depends on the session's drag
// state. sendEvent runs the handler before it returns, so callers can check the view at once.
void moveOnPic3D(PictureBox *pic, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), pic->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pic, &move);
}

} // namespace

// Each test starts its own GuiApp, feeds keys, wheel or mouse events to the 3D picture and then
// reads the Session. Expected orientations come from running the view functions on separate copies
// of the model and view. Several tests also set session fields directly, to reach states such as a
// drag, a busy document or a running turn without acting them out.
class TstViewControl : public QObject {
    Q_OBJECT

private slots:
    void startUpShowsTheObliqueView()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QCOMPARE(s.state.KeyMode, QStringLiteral("M"));
        QCOMPARE(s.state.DragX0, -40.0);
        QCOMPARE(s.state.DragY0, 15.0);
        QCOMPARE(s.state.pick, PickState::Idle);
        QCOMPARE(s.frmCube->picture().cursor().shape(), Qt::ArrowCursor);

        // Two drag steps: about y by arctan(-40 / (w/4)), then about x by arctan(15 / (h/4)).
        CubeModel model;
        // The copy keeps the session's scale; only its orientation is reset, so the turns below
        // start from the aligned view.
        ViewState view = s.view;
        view.resetOrientation();
        model.COORset();
        // For the 513 pixel picture a quarter is 128.25, so -40 gives about -17.3 degrees about y
        // and 15 gives about 6.7 degrees about x. The order matters, because turns about different
        // axes do not commute.
        viewTurn(model, view, 2, std::atan(-40 / (513.0 / 4)) / Pi * 180);
        viewTurn(model, view, 1, std::atan(15 / (513.0 / 4)) / Pi * 180);
        QVERIFY(sameMatrix(s.view.ViewAxes, view.ViewAxes));
        QVERIFY(sameVertices(s.model.COOR, model.COOR));

        // Front green, top white, right red, the grey outline, no blue back.
        const std::array<int, 16> counts = colourCounts(s.frmCube->picture().image());
        // The lower bounds leave slack for pixels lost to blended edges. The two zeros are exact,
        // because a face turned away must not leave a single pixel.
        QVERIFY(counts[10] > 8000);
        QVERIFY(counts[15] > 300);
        QVERIFY(counts[12] > 1500);
        QVERIFY(counts[8] > 1000);
        QCOMPARE(counts[9], 0);
        QCOMPARE(counts[13], 0);

        // The axis indicator follows ViewAxes.
        const double c = s.view.ViewCenter;
        // Column n of ViewAxes holds the direction of axis n, with row 1 pointing right and row 2
        // up. Screen y grows downwards, hence the minus for y. The factor 0.9 keeps the tip of an
        // axis lying flat in the picture at 1.9 times the centre, short of the far edge at twice
        // the centre.
        LineControl *xLine = test::find<LineControl>(s, "linAxis0");
        QCOMPARE(xLine->x1(), c);
        QCOMPARE(xLine->x2(), c + s.view.ViewAxes[1][1] * 0.9 * c);
        QCOMPARE(xLine->y2(), c - s.view.ViewAxes[2][1] * 0.9 * c);
        QCOMPARE(test::find<QLabel>(s, "lblAxis1")->pos(), QPoint(int(std::lround(c + s.view.ViewAxes[1][2] * 0.9 * c)),
                                                      int(std::lround(c - s.view.ViewAxes[2][2] * 0.9 * c))));
    }

    // Each key press changes the scale by 3, and a press made at a bound leaves it alone.
    void zoomTestsBeforeItSteps()
    {
        GuiApp app;
        app.start();
        ViewState &v = app.s().view;
        QCOMPARE(v.CubieUnit, 18.0);
        QCOMPARE(v.UnitFloor, 9.0);
        QCOMPARE(v.UnitCeiling, 18.0);
        struct Step {
            char key;
            double unit;
        };
        const Step steps[] = {{'S', 18}, {'s', 15}, {'s', 12}, {'s', 9}, {'s', 9},
                              {'S', 12}, {'S', 15}, {'S', 18}, {'S', 18}};
        for (const Step &st : steps) {
            app.typeOnPic3D(st.key);
            QCOMPARE(v.CubieUnit, st.unit);
        }
        // From a scale that is not a multiple of the step, the last step
        // goes below the floor: the bound is tested first.
        v.CubieUnit = 16;
        // With the floor at 8, a scale of 10 is still above it, so one more step is taken and
        // lands on 7. At 7 the test fails and the scale stays.
        v.UnitFloor = 8;
        for (double unit : {13.0, 10.0, 7.0, 7.0}) {
            app.typeOnPic3D('s');
            QCOMPARE(v.CubieUnit, unit);
        }
        // The picture follows the scale: smaller puzzle, more background.
        const QImage &image = app.s().frmCube->picture().image();
        // A point 120 pixels left of the centre must now show the background grey.
        QCOMPARE(image.pixel(256 - 120, 256), qRgb(224, 224, 224));
        QCOMPARE(app.s().state.KeyMode, QStringLiteral("M"));
    }

    void wheelZoomsWithinTheKeysBounds()
    {
        GuiApp app;
        app.start();
        ViewState &v = app.s().view;
        PictureBox *pic = &app.s().frmCube->picture();
        // Only the angle delta is filled in; the pixel delta stays null, as with an ordinary
        // notched wheel.
        const auto wheel = [pic](int delta) {
            QWheelEvent e(QPointF(256, 256), pic->mapToGlobal(QPointF(256, 256)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(pic, &e);
        };
        struct Step {
            int delta;      // eighths of a degree, 120 a notch; positive zooms in
            double unit;
        };
        // A delta of -240 counts as two notches, 15 to 9. The first 60 is half a notch and changes
        // nothing; the second completes it and gives 12. Then 360 would be three steps to 21, but
        // the scale stops at 18. Notches turned at the floor are not saved up, or the two halves
        // would not reach 12.
        const Step steps[] = {{120, 18}, {-120, 15}, {-240, 9}, {-120, 9}, {-360, 9},
                              {60, 9},   {60, 12},   {360, 18}, {120, 18}};
        for (const Step &st : steps) {
            wheel(st.delta);
            QCOMPARE(v.CubieUnit, st.unit);
        }
        // The picture follows the scale.
        wheel(-360);
        QCOMPARE(pic->image().pixel(256 - 120, 256), qRgb(224, 224, 224));
    }

    void smoothingIsOnByDefaultAndKept()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // Counts pixels that are neither the background grey nor one of the 16 palette colours.
        // Flat drawing yields only those colours, so whatever is left comes from smoothed edges.
        const auto blended = [&s] {
            const QImage &image = s.frmCube->picture().image();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = image.pixel(x, y);
                    bool plain = c == qRgb(224, 224, 224);
                    for (int code = 0; code < 16 && !plain; ++code)
                        plain = c == paletteColour(code);
                    count += plain ? 0 : 1;
                }
            return count;
        };
        QVERIFY(test::item(s, "mnuSmoothing")->isChecked());
        QVERIFY(s.viewControl->smoothEdges());
        QVERIFY(test::find<LineControl>(s, "linRidge0")->smooth());
        QVERIFY(blended() > 500);
        test::item(s, "mnuSmoothing")->trigger();
        QVERIFY(!test::item(s, "mnuSmoothing")->isChecked());
        // A single blended pixel would mean that some part of the picture is still drawn with
        // smoothing.
        QCOMPARE(blended(), 0);
        QVERIFY(!test::find<LineControl>(s, "linRidge0")->smooth());
        QCOMPARE(readPreference(pref::SmoothEdges).toBool(), false);
        // The session is fetched anew through app.s() after the restart, so the checks see the
        // setting as it was read back.
        app.restart();
        QVERIFY(!test::item(app.s(), "mnuSmoothing")->isChecked());
        QVERIFY(!app.s().viewControl->smoothEdges());
    }

    // The renderer only returns its refusal; the window shows it, before the
    // internal error that a refused standard redraw is.
    void refusedDrawShowsItsMessageBeforeTheInternalError()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // Drops messages from the start, so that the count of one below covers the refused draw
        // alone.
        app.clearMessages();
        s.view.CubieUnit = 0;   // a scale the renderer refuses
        QVERIFY_THROWS_EXCEPTION(InternalError, s.viewControl->redrawBlock());
        // Puts back a scale the renderer accepts before anything else can draw.
        s.view.CubieUnit = 18;
        QCOMPARE(app.messages().size(), size_t(1));
        const Message &m = app.messages().front();
        QCOMPARE(m.text, QStringLiteral("拡大縮小率が不正です。"));
        QCOMPARE(m.title, QStringLiteral("error"));
        QCOMPARE(m.icon, MessageIcon::Critical);
    }

    // The keys 2, 4, 6, 7, 8 and 9 turn the view by 90 degrees. From the oblique view, where
    // KeyMode is "M", the key is ignored; "5" lines the view up first.
    void quarterTurnKeysNeedTheAlignedView()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // These are copies, not references, so they keep the state from before the key.
        const VertexTable coor = s.model.COOR;
        const Matrix axes = s.view.ViewAxes;
        app.typeOnPic3D('2');
        QCOMPARE(s.state.KeyMode, QStringLiteral("M"));
        QVERIFY(sameVertices(s.model.COOR, coor));
        QVERIFY(sameMatrix(s.view.ViewAxes, axes));

        app.typeOnPic3D('5');
        QCOMPARE(s.state.KeyMode, QStringLiteral("5"));
        QVERIFY(sameMatrix(s.view.ViewAxes, ViewState::identity()));
        QVERIFY(sameVertices(s.model.COOR, s.model.COOR0));
        QCOMPARE(s.frmCube->picture().image().pixel(256, 256), paletteColour(10));

        app.typeOnPic3D('2');
        QCOMPARE(s.state.KeyMode, QStringLiteral("2"));
        // Starting from the identity, only the y and z columns change, because a turn about x
        // leaves x where it is.
        Matrix turned = ViewState::identity();
        turned[2][2] = 0;
        turned[3][2] = 1;   // y -> +z
        turned[2][3] = -1;
        turned[3][3] = 0;   // z -> -y
        QVERIFY(sameMatrix(s.view.ViewAxes, turned));
        QVERIFY(sameMatrix(s.view.LocalAxes, turned));
        // The top (white) now faces the viewer.
        QCOMPARE(s.frmCube->picture().image().pixel(256, 256), paletteColour(15));
        // The reference points are back at their start values.
        QCOMPARE(s.view.RefPointsA[1][2].x, -2 * s.view.CubieUnit);

        // A view already turned by a quarter still counts as aligned, so "8" works right after "2"
        // and undoes it.
        app.typeOnPic3D('8');
        QCOMPARE(s.state.KeyMode, QStringLiteral("8"));
        QVERIFY(sameMatrix(s.view.ViewAxes, ViewState::identity()));
        QVERIFY(sameVertices(s.model.COOR, s.model.COOR0));

        const struct { char key; int axis; double angle; } keys[] = {
            {'4', 2, -90}, {'6', 2, 90}, {'7', 3, 90}, {'9', 3, -90}};
        for (const auto &k : keys) {
            // Going back to the aligned view each time keeps the turns from adding up, so each key
            // is compared with a single turn.
            app.typeOnPic3D('5');
            app.typeOnPic3D(k.key);
            ViewState expected = s.view;
            expected.resetOrientation();
            CubeModel model;
            model.COORset();
            localset(model, expected, k.axis, k.angle);
            QVERIFY2(sameMatrix(s.view.ViewAxes, expected.ViewAxes), &k.key);
            QVERIFY2(sameVertices(s.model.COOR, model.COOR), &k.key);
            QCOMPARE(s.state.KeyMode, QString(QChar(k.key)));
        }
    }

    // A tilt leaves KeyMode at "M", so a second tilt key finds the view no longer aligned and does
    // nothing until "5" is pressed again.
    void tiltKeyActsOnceFromTheAlignedView()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        app.typeOnPic3D('5');
        app.typeOnPic3D('1');
        QCOMPARE(s.state.KeyMode, QStringLiteral("M"));
        ViewState expected = s.view;
        expected.resetOrientation();
        axisset(expected, 1, 10);
        axisset(expected, 2, -10);
        QVERIFY(sameMatrix(s.view.ViewAxes, expected.ViewAxes));
        const Matrix once = s.view.ViewAxes;
        app.typeOnPic3D('1');
        QVERIFY(sameMatrix(s.view.ViewAxes, once));

        // "3" tilts the other way, and only while nothing is busy.
        app.typeOnPic3D('5');
        // A busy document swallows the key, and KeyMode stays "5", so the same key still works
        // once busy is cleared.
        s.doc.setBusy(true);
        app.typeOnPic3D('3');
        QCOMPARE(s.state.KeyMode, QStringLiteral("5"));
        s.doc.setBusy(false);
        app.typeOnPic3D('3');
        expected.resetOrientation();
        axisset(expected, 1, 10);
        axisset(expected, 2, 10);
        QVERIFY(sameMatrix(s.view.ViewAxes, expected.ViewAxes));
    }

    void tenSmallTurnsMakeTenDegrees()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // Model and view are copied before the keys, so one turn of 10 degrees can be set against
        // ten presses of 1 degree from the same oblique start. The capital letter turns 1 degree
        // back.
        CubeModel model = s.model;
        ViewState expected = s.view;
        viewTurn(model, expected, 3, 10);
        for (int i = 0; i < 10; ++i)
            app.typeOnPic3D('z');
        QVERIFY(sameMatrix(s.view.ViewAxes, expected.ViewAxes));
        QVERIFY(sameVertices(s.model.COOR, model.COOR));
        // The reference points must turn along with the axes.
        QCOMPARE(s.view.RefPointsB[1][1].x, expected.RefPointsB[1][1].x);
        app.typeOnPic3D('Z');
        viewTurn(model, expected, 3, -1);
        QVERIFY(sameMatrix(s.view.ViewAxes, expected.ViewAxes));
    }

    void dragOnlyInDragMode()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        PictureBox *pic = &s.frmCube->picture();
        const Matrix start = s.view.ViewAxes;

        // Without PickState::Drag a move neither turns the view nor shifts the stored drag point.
        moveOnPic3D(pic, QPoint(200, 200));
        QVERIFY(sameMatrix(s.view.ViewAxes, start));
        QCOMPARE(s.state.DragX0, -40.0);

        // Enters drag mode directly, with (100, 100) as the point the next move is measured from.
        s.state.pick = PickState::Drag;
        s.state.DragX0 = 100;
        s.state.DragY0 = 100;
        s.doc.setBusy(true);
        moveOnPic3D(pic, QPoint(200, 200));
        QVERIFY(sameMatrix(s.view.ViewAxes, start));
        s.doc.setBusy(false);

        // While a turn is animated (its timer's ticks held back here).
        test::find<QTimer>(s, "tmrRotation")->blockSignals(true);
        // The timer counts as active although its blocked signals keep the animation from
        // advancing, so the move is refused because a turn is running. It is stopped before the
        // signals are released, so no tick gets through.
        test::find<QTimer>(s, "tmrRotation")->start();
        moveOnPic3D(pic, QPoint(200, 200));
        QVERIFY(sameMatrix(s.view.ViewAxes, start));
        test::find<QTimer>(s, "tmrRotation")->stop();
        test::find<QTimer>(s, "tmrRotation")->blockSignals(false);

        // A move of (0, 0) redraws without turning.
        pic->image().fill(Qt::black);
        s.state.KeyMode = QStringLiteral("5");
        // The move ends on the stored drag point, so both angles are zero. The picture was blacked
        // out beforehand, so grey in its corner proves that it was drawn again; KeyMode falls back
        // to "M" even without a turn.
        moveOnPic3D(pic, QPoint(100, 100));
        QVERIFY(sameMatrix(s.view.ViewAxes, start));
        QCOMPARE(pic->image().pixel(0, 0), qRgb(224, 224, 224));
        QCOMPARE(s.state.KeyMode, QStringLiteral("M"));

        // A quarter of the picture to the right turns the front by 45 degrees.
        moveOnPic3D(pic, QPoint(100 + 513 / 4, 100));
        // The integer division 513 / 4 gives 128, so the pointer is at x = 228. The drag point
        // moves there, and the next move is measured from it.
        QCOMPARE(s.state.DragX0, double(100 + 513 / 4));
        QCOMPARE(s.state.DragY0, 100.0);
        // The names run crosswise: the sideways move gives DragY1, the angle about y in radians,
        // and the vertical move gives DragX1. Here atan(128 / 128.25) is about 0.784, or 44.9
        // degrees.
        QVERIFY(std::abs(s.state.DragY1 - std::atan(128.0 / 128.25)) < 1e-12);
        QCOMPARE(s.state.DragX1, 0.0);
        ViewState expected = s.view;
        // The copy was taken after the move, so its axes are set back to those from before it.
        expected.ViewAxes = start;
        axisset(expected, 1, 0);
        axisset(expected, 2, std::atan(128.0 / 128.25) / Pi * 180);
        QVERIFY(sameMatrix(s.view.ViewAxes, expected.ViewAxes));
    }

    void starClearsEveryMark()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        app.typeOnPic3D('5');
        // Writes mark colours straight into two polygons and flags two slots as used, without
        // going through picking.
        s.model.POLY0[85].colour = 1;
        s.model.POLY0[3].colour = 11;
        s.marks.MarkSlots[1].inUse = 1;
        s.marks.MarkSlots[2].inUse = 1;
        s.doc.setCommandEnabled(Command::Move, true);
        s.doc.setCommandEnabled(Command::Exchange, true);

        // While the document is busy the star key must leave the marks alone.
        s.doc.setBusy(true);
        app.typeOnPic3D('*');
        QCOMPARE(s.model.POLY0[85].colour, int16_t(1));
        s.doc.setBusy(false);

        app.typeOnPic3D('*');
        // Both polygons get their own face colours back, 10 and 9. The slots are only flagged free
        // and keep their mark colour, as slot 2 with 11 shows.
        QCOMPARE(s.model.POLY0[85].colour, int16_t(10));
        QCOMPARE(s.model.POLY0[3].colour, int16_t(9));
        QCOMPARE(s.marks.MarkSlots[1].inUse, int16_t(0));
        QCOMPARE(s.marks.MarkSlots[2].inUse, int16_t(0));
        QCOMPARE(s.marks.MarkSlots[2].colour, int16_t(11));
        QVERIFY(!test::item(s, "mnuMove")->isEnabled());
        QVERIFY(!test::item(s, "mnuExchange")->isEnabled());
        QCOMPARE(s.frmCube->picture().image().pixel(256, 256), paletteColour(10));
        // Unlike a tilt or a drag, clearing marks leaves the view aligned.
        QCOMPARE(s.state.KeyMode, QStringLiteral("5"));
    }

    // Either case of the letter toggles StepMode: 0 becomes 1, and 1 or 2 becomes 0.
    void stepModeKeyWorksAlsoWhileTurning()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        app.typeOnPic3D('f');
        QCOMPARE(s.state.StepMode, int16_t(1));
        app.typeOnPic3D('F');
        QCOMPARE(s.state.StepMode, int16_t(0));
        s.state.StepMode = 2;   // the shuffle waits after a turn
        app.typeOnPic3D('f');
        QCOMPARE(s.state.StepMode, int16_t(0));

        test::find<QTimer>(s, "tmrRotation")->blockSignals(true);
        test::find<QTimer>(s, "tmrRotation")->start();
        const Matrix axes = s.view.ViewAxes;
        app.typeOnPic3D('5');
        app.typeOnPic3D('z');
        app.typeOnPic3D('s');
        // The view and zoom keys are ignored while the timer runs; otherwise "s" would have
        // brought the scale down to 15. The step mode key still acts, taking 0 to 1.
        QVERIFY(sameMatrix(s.view.ViewAxes, axes));
        QCOMPARE(s.view.CubieUnit, 18.0);
        app.typeOnPic3D('F');
        QCOMPARE(s.state.StepMode, int16_t(1));
        test::find<QTimer>(s, "tmrRotation")->stop();
        test::find<QTimer>(s, "tmrRotation")->blockSignals(false);
    }
};

// Supplies a main that creates the application and runs the private slots as tests. The moc file
// has to be included here because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TstViewControl)
#include "tst_viewcontrol.moc"
