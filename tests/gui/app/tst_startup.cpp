// Start-up, the main window's menu and the settings file.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "ui/files/filecommands.h"
#include "options/preferences.h"
#include "ui/solver/frmsolution.h"
#include "ui/turn/frmvarnex.h"

#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;

// Starts the program with different settings files and stored preferences, then compares menu
// marks, window visibility and geometry with what they should produce. The check marks travel
// through varnex.ini, while window places and sizes travel through preferences. The tests of
// persistence change something, save or quit, and start again to see it return. Where they quit
// through mnuQuit, the endProgram hook is replaced first so that the test process lives on.
class TstStartup : public QObject {
    Q_OBJECT

    // The eleven check marks of the settings file, in its order.
    static QList<bool> checks(Session &s)
    {
        QList<bool> marks;
        // The lists compared below go by position, so this order must match the lines of the file:
        // entry 0 is mnuAxis, entry 5 mnuLevel2, entry 10 mnuX2.
        for (const char *name : {"mnuAxis", "mnuVarnex", "mnuSolutionData", "mnuLevel0", "mnuLevel1", "mnuLevel2",
                                 "mnuPolygonFrame", "mnuClear", "mnuNormalVector", "mnuMultiTask", "mnuX2"})
            marks << test::item(s, QLatin1String(name))->isChecked();
        return marks;
    }

private slots:
    void initialStateWithoutSettingsFile()
    {
        GuiApp app;
        app.start();
        FrmCube &f = *app.s().frmCube;
        QCOMPARE(f.windowTitle(), QStringLiteral("3D Cube"));
        // These are the defaults the other tests build on; of the three level marks only mnuLevel0
        // is set.
        QCOMPARE(checks(app.s()), (QList<bool>{true, true, true, true, false, false, true, true, false, true, true}));
        QVERIFY(test::find<QLabel>(app.s(), "lblAxis0")->isVisible());
        QVERIFY(test::find<LineControl>(app.s(), "linAxis2")->isVisible());
        QVERIFY(app.s().frmVarnex->isVisible());
        QVERIFY(app.s().frmSolution->isVisible());
        QCOMPARE(test::find<QLabel>(app.s(), "lblStep")->text(), QStringLiteral("0"));
        for (QAction *a : test::items(app.s(), {"mnuBackward", "mnuReturn", "mnuSolution", "mnuMove", "mnuExchange"}))
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        for (QAction *a : test::items(app.s(), {"mnuSolve", "mnuShuffle", "mnuCancel", "mnuQuit", "mnuInitialyze"}))
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QCOMPARE(test::item(app.s(), "mnuSolve")->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        QCOMPARE(test::item(app.s(), "mnuX2")->text(), QStringLiteral("MT(x2)"));
        QCOMPARE(test::find<QPushButton>(app.s(), "cmdReturn")->text(), QStringLiteral("|←"));
        // The view's numbers are read only after the pending work of the start has settled.
        QVERIFY(test::settle());
        QCOMPARE(app.s().view.CubieUnit, 18.0);
        QCOMPARE(app.s().view.ViewCenter, 256.5);
        // A window that is not active cannot hold the keyboard focus, so the focus is demanded
        // only if the desktop has activated the main window.
        QVERIFY(f.picture().hasFocus() || !f.isActiveWindow());
    }

    void settingsFileWithFirstValueFalseHidesTheAxis()
    {
        GuiApp app;
        // One value per line, in the order of checks(): the first #FALSE# clears mnuAxis, the
        // third clears mnuSolutionData and keeps that window closed, and the sixth, #TRUE#,
        // selects mnuLevel2.
        app.writeWorkFile(QStringLiteral("varnex.ini"),
                          "#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n");
        app.start();
        QCOMPARE(checks(app.s()), (QList<bool>{false, true, false, false, false, true, true, true, true, false, false}));
        // isHidden() looks at the widget's own state, whereas isVisible() would also be false if
        // merely a parent were not shown.
        QVERIFY(test::find<QLabel>(app.s(), "lblAxis0")->isHidden());
        QVERIFY(test::find<LineControl>(app.s(), "linAxis1")->isHidden());
        QVERIFY(!app.s().frmSolution->isVisible());

        // mnuAxis decides by the first label: it shows them again.
        test::item(app.s(), "mnuAxis")->trigger();
        QVERIFY(test::find<QLabel>(app.s(), "lblAxis0")->isVisible());
        QVERIFY(test::item(app.s(), "mnuAxis")->isChecked());
        // The second trigger goes the other way, so labels and mark are seen to change together in
        // both directions.
        test::item(app.s(), "mnuAxis")->trigger();
        QVERIFY(test::find<QLabel>(app.s(), "lblAxis2")->isHidden());
        QVERIFY(!test::item(app.s(), "mnuAxis")->isChecked());
    }

    void damagedSettingsFileKeepsTheRest()
    {
        GuiApp app;
        app.writeWorkFile(QStringLiteral("varnex.ini"), "#FALSE#\r\n#FALSE#\r\nmaybe\r\n");
        app.start();
        // The first two values are taken, so mnuAxis and mnuVarnex are off. From the unreadable
        // third line on, the marks equal the defaults of a start without a file.
        QCOMPARE(checks(app.s()), (QList<bool>{false, false, true, true, false, false, true, true, false, true, true}));
    }

    void optionCommandsToggleTheirMark()
    {
        GuiApp app;
        app.start();
        test::item(app.s(), "mnuNormalVector")->trigger();
        test::item(app.s(), "mnuMultiTask")->trigger();
        QVERIFY(test::item(app.s(), "mnuNormalVector")->isChecked());
        QVERIFY(!test::item(app.s(), "mnuMultiTask")->isChecked());
        // This mark also governs a window, so the window is checked along with it, both closing
        // and coming back.
        test::item(app.s(), "mnuVarnex")->trigger();
        QVERIFY(!test::item(app.s(), "mnuVarnex")->isChecked());
        QVERIFY(!app.s().frmVarnex->isVisible());
        test::item(app.s(), "mnuVarnex")->trigger();
        QVERIFY(app.s().frmVarnex->isVisible());
    }

    void settingsRoundTrip()
    {
        GuiApp first;
        first.start();
        // All three marks are on by default and are switched off here, so the second start cannot
        // match by defaults alone.
        test::item(first.s(), "mnuPolygonFrame")->trigger();
        test::item(first.s(), "mnuX2")->trigger();
        test::item(first.s(), "mnuAxis")->trigger();
        QVERIFY(saveSettingsFile(*first.s().prefs));
        // The file is read without text mode, which keeps the "\r\n" pairs for the count below on
        // any platform. The QFile closes when the lambda returns.
        const QByteArray written = [&] {
            QFile file(QDir(first.workDir()).filePath(QStringLiteral("varnex.ini")));
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        // Eleven marks, each ending its own line, the last one included.
        QCOMPARE(written.count("\r\n"), 11);

        GuiApp second;
        second.writeWorkFile(QStringLiteral("varnex.ini"), written);
        second.start();
        QCOMPARE(checks(second.s()), checks(first.s()));
        QVERIFY(test::find<QLabel>(second.s(), "lblAxis0")->isHidden());
    }

    void windowPlacesAreKeptForTheNextRun()
    {
        GuiApp app;
        app.start();
        // A pointer rather than a reference, because the session has to be fetched again after
        // restart().
        Session *s = &app.s();
        // The first run places the windows as always: nothing is stored yet.
        QVERIFY(!readPreference(windowPlaceKey(PlacedWindow::Cube)).isValid());
        QCOMPARE(s->frmVarnex->pos(), QPoint(32, 316));
        QCOMPARE(s->frmSolution->pos(), QPoint(32, 70));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Centred on the available area: with 1280 x 800 at the origin, center() is (639, 399),
        // and a window of 545 x 600 goes to (367, 99).
        QCOMPARE(s->frmCube->pos(), area.center() - QPoint(s->frmCube->width() / 2, s->frmCube->height() / 2));

        // Both places are offsets from the primary screen's corner, so they stay valid when a
        // panel or another screen shifts the origin.
        const QPoint cube = area.topLeft() + QPoint(60, 40);
        const QPoint net = area.topLeft() + QPoint(400, 300);
        s->frmCube->move(cube);
        s->frmVarnex->move(net);
        bool ended = false;
        // Keeps mnuQuit from ending the test process and notes that the request came. The lambda
        // refers to a local, so the hooks are reset right after the trigger.
        programHooks().endProgram = [&ended](int) { ended = true; };
        test::item(*s, "mnuQuit")->trigger();
        resetProgramHooks();
        QVERIFY(ended);

        // A place on no screen now is not taken.
        writePreference(windowPlaceKey(PlacedWindow::Solution), QPoint(-20000, -20000));
        // Only the Solution place was overwritten after quitting; the other two are still those
        // kept by the quit. So one restart shows both outcomes: two windows return and the third
        // falls back to (32, 70).
        app.restart();
        s = &app.s();
        QCOMPARE(s->frmCube->pos(), cube);
        QCOMPARE(s->frmVarnex->pos(), net);
        QCOMPARE(s->frmSolution->pos(), QPoint(32, 70));
    }

    // The main window and the net keep their client sizes; a stored size
    // larger than every screen is cut to the screen, one below the least
    // size gives the least size.
    void windowSizesAreKeptForTheNextRun()
    {
        GuiApp app;
        app.start();
        Session *s = &app.s();
        QVERIFY(!readPreference(windowSizeKey(PlacedWindow::Cube)).isValid());
        QCOMPARE(s->frmCube->centralWidget()->size(), QSize(529, 551));
        QCOMPARE(s->frmVarnex->size(), QSize(281, 281));

        // The part of the window's height outside the central widget. If it is 22, the window
        // starts at 573 for a client height of 551, and resizing to 662 gives the wanted 640.
        const int bar = s->frmCube->height() - s->frmCube->centralWidget()->height();
        s->frmCube->resize(700, 640 + bar);
        s->frmVarnex->resize(400, 350);
        // The window system may apply a resize later, so the size is polled; quitting before it
        // arrived could store the old one.
        QTRY_COMPARE(s->frmCube->centralWidget()->size(), QSize(700, 640));
        QTRY_COMPARE(s->frmVarnex->size(), QSize(400, 350));
        programHooks().endProgram = [](int) {};
        test::item(*s, "mnuQuit")->trigger();
        resetProgramHooks();
        // The stored value is the size of the central widget, without the extra height in bar.
        QCOMPARE(readPreference(windowSizeKey(PlacedWindow::Cube)).toSize(), QSize(700, 640));
        QCOMPARE(readPreference(windowSizeKey(PlacedWindow::Varnex)).toSize(), QSize(400, 350));

        app.restart();
        s = &app.s();
        QCOMPARE(s->frmCube->centralWidget()->size(), QSize(700, 640));
        QCOMPARE(s->frmVarnex->size(), QSize(400, 350));
        // The pictures follow: square, the largest that fits.
        QCOMPARE(s->frmCube->picture().size(), QSize(602, 602));
        // Height is the tighter side for both pictures: 602 leaves 38 of 640 but 98 of 700 in
        // width, and 334 leaves 16 of 350 but 66 of 400.
        QCOMPARE(s->frmVarnex->pic2D->size(), QSize(334, 334));

        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The two extremes are tried in one restart, on different windows, so neither result hides
        // the other.
        writePreference(windowSizeKey(PlacedWindow::Cube), QSize(area.width() + 5000, area.height() + 5000));
        writePreference(windowSizeKey(PlacedWindow::Varnex), QSize(10, 10));
        app.restart();
        s = &app.s();
        QVERIFY(s->frmCube->width() <= area.width());
        // The limit applies to the whole window, bar included, not just to the client size that
        // was stored.
        QVERIFY(s->frmCube->height() <= area.height());
        // The least size of the net is also the size it has on a first start.
        QCOMPARE(s->frmVarnex->size(), QSize(281, 281));
    }
};

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
