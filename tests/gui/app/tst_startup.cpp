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

class TstStartup : public QObject {
    Q_OBJECT

    static QList<bool> checks(FrmCube &f)
    {
        return {f.mnuAxis->isChecked(),         f.mnuVarnex->isChecked(),   f.mnuSolutionData->isChecked(),
                f.mnuLevel[0]->isChecked(),     f.mnuLevel[1]->isChecked(), f.mnuLevel[2]->isChecked(),
                f.mnuPolygonFrame->isChecked(), f.mnuClear->isChecked(),    f.mnuNormalVector->isChecked(),
                f.mnuMultiTask->isChecked(),    f.mnuX2->isChecked()};
    }

private slots:
    void initialStateWithoutSettingsFile()
    {
        GuiApp app;
        app.start();
        FrmCube &f = *app.s().frmCube;
        QCOMPARE(f.windowTitle(), QStringLiteral("3D Cube"));
        QCOMPARE(checks(f), (QList<bool>{true, true, true, true, false, false, true, true, false, true, true}));
        QVERIFY(f.lblAxis[0]->isVisible());
        QVERIFY(f.linAxis[2]->isVisible());
        QVERIFY(app.s().frmVarnex->isVisible());
        QVERIFY(app.s().frmSolution->isVisible());
        QCOMPARE(f.lblStep->text(), QStringLiteral("0"));
        for (QAction *a : {f.mnuBackward, f.mnuReturn, f.mnuSolution, f.mnuMove, f.mnuExchange})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        for (QAction *a : {f.mnuSolve, f.mnuShuffle, f.mnuCancel, f.mnuQuit, f.mnuInitialyze})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QCOMPARE(f.mnuSolve->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        QCOMPARE(f.mnuX2->text(), QStringLiteral("MT(x2)"));
        QCOMPARE(f.cmdReturn->text(), QStringLiteral("|←"));
        QVERIFY(test::settle());
        QCOMPARE(app.s().view.CubieUnit, 18.0);
        QCOMPARE(app.s().view.ViewCenter, 256.5);
        QVERIFY(f.pic3D->hasFocus() || !f.isActiveWindow());
    }

    void settingsFileWithFirstValueFalseHidesTheAxis()
    {
        GuiApp app;
        app.writeWorkFile(QStringLiteral("varnex.ini"),
                          "#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n#FALSE#\r\n#FALSE#\r\n");
        app.start();
        FrmCube &f = *app.s().frmCube;
        QCOMPARE(checks(f), (QList<bool>{false, true, false, false, false, true, true, true, true, false, false}));
        QVERIFY(f.lblAxis[0]->isHidden());
        QVERIFY(f.linAxis[1]->isHidden());
        QVERIFY(!app.s().frmSolution->isVisible());

        // mnuAxis decides by the first label: it shows them again.
        f.mnuAxis->trigger();
        QVERIFY(f.lblAxis[0]->isVisible());
        QVERIFY(f.mnuAxis->isChecked());
        f.mnuAxis->trigger();
        QVERIFY(f.lblAxis[2]->isHidden());
        QVERIFY(!f.mnuAxis->isChecked());
    }

    void damagedSettingsFileKeepsTheRest()
    {
        GuiApp app;
        app.writeWorkFile(QStringLiteral("varnex.ini"), "#FALSE#\r\n#FALSE#\r\nmaybe\r\n");
        app.start();
        FrmCube &f = *app.s().frmCube;
        QCOMPARE(checks(f), (QList<bool>{false, false, true, true, false, false, true, true, false, true, true}));
    }

    void optionCommandsToggleTheirMark()
    {
        GuiApp app;
        app.start();
        FrmCube &f = *app.s().frmCube;
        f.mnuNormalVector->trigger();
        f.mnuMultiTask->trigger();
        QVERIFY(f.mnuNormalVector->isChecked());
        QVERIFY(!f.mnuMultiTask->isChecked());
        f.mnuVarnex->trigger();
        QVERIFY(!f.mnuVarnex->isChecked());
        QVERIFY(!app.s().frmVarnex->isVisible());
        f.mnuVarnex->trigger();
        QVERIFY(app.s().frmVarnex->isVisible());
    }

    void settingsRoundTrip()
    {
        GuiApp first;
        first.start();
        FrmCube &f = *first.s().frmCube;
        f.mnuPolygonFrame->trigger();
        f.mnuX2->trigger();
        f.mnuAxis->trigger();
        QVERIFY(saveSettingsFile(*first.s().prefs));
        const QByteArray written = [&] {
            QFile file(QDir(first.workDir()).filePath(QStringLiteral("varnex.ini")));
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        QCOMPARE(written.count("\r\n"), 11);

        GuiApp second;
        second.writeWorkFile(QStringLiteral("varnex.ini"), written);
        second.start();
        QCOMPARE(checks(*second.s().frmCube), checks(f));
        QVERIFY(second.s().frmCube->lblAxis[0]->isHidden());
    }

    void windowPlacesAreKeptForTheNextRun()
    {
        GuiApp app;
        app.start();
        Session *s = &app.s();
        // The first run places the windows as always: nothing is stored yet.
        QVERIFY(!readPreference(pref::PosCube).isValid());
        QCOMPARE(s->frmVarnex->pos(), QPoint(32, 316));
        QCOMPARE(s->frmSolution->pos(), QPoint(32, 70));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(s->frmCube->pos(), area.center() - QPoint(s->frmCube->width() / 2, s->frmCube->height() / 2));

        const QPoint cube = area.topLeft() + QPoint(60, 40);
        const QPoint net = area.topLeft() + QPoint(400, 300);
        s->frmCube->move(cube);
        s->frmVarnex->move(net);
        bool ended = false;
        programHooks().endProgram = [&ended](int) { ended = true; };
        s->frmCube->mnuQuit->trigger();
        resetProgramHooks();
        QVERIFY(ended);

        // A place on no screen now is not taken.
        writePreference(pref::PosSolution, QPoint(-20000, -20000));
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
        QVERIFY(!readPreference(pref::SizeCube).isValid());
        QCOMPARE(s->frmCube->client->size(), QSize(529, 551));
        QCOMPARE(s->frmVarnex->size(), QSize(281, 281));

        const int bar = s->frmCube->height() - s->frmCube->client->height();
        s->frmCube->resize(700, 640 + bar);
        s->frmVarnex->resize(400, 350);
        QTRY_COMPARE(s->frmCube->client->size(), QSize(700, 640));
        QTRY_COMPARE(s->frmVarnex->size(), QSize(400, 350));
        programHooks().endProgram = [](int) {};
        s->frmCube->mnuQuit->trigger();
        resetProgramHooks();
        QCOMPARE(readPreference(pref::SizeCube).toSize(), QSize(700, 640));
        QCOMPARE(readPreference(pref::SizeVarnex).toSize(), QSize(400, 350));

        app.restart();
        s = &app.s();
        QCOMPARE(s->frmCube->client->size(), QSize(700, 640));
        QCOMPARE(s->frmVarnex->size(), QSize(400, 350));
        // The pictures follow: square, the largest that fits.
        QCOMPARE(s->frmCube->pic3D->size(), QSize(602, 602));
        QCOMPARE(s->frmVarnex->pic2D->size(), QSize(334, 334));

        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        writePreference(pref::SizeCube, QSize(area.width() + 5000, area.height() + 5000));
        writePreference(pref::SizeVarnex, QSize(10, 10));
        app.restart();
        s = &app.s();
        QVERIFY(s->frmCube->width() <= area.width());
        QVERIFY(s->frmCube->height() <= area.height());
        QCOMPARE(s->frmVarnex->size(), QSize(281, 281));
    }
};

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
