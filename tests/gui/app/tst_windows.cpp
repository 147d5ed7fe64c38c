// The main window and its two companion windows: closing them by the frame,
// and the keyboard coming back to the 3D picture after a click elsewhere.
//
// The focus test needs a real X display (ideally with a window manager);
// under the offscreen platform of the test suite it is skipped. Run it by
// hand with, for example:
//   QT_QPA_PLATFORM=xcb DISPLAY=:99 build/bin/tst_windows
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "ui/solver/frmsolution.h"
#include "ui/turn/frmvarnex.h"
#include "view/viewstate.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;

class TstWindows : public QObject {
    Q_OBJECT

private slots:
    void closingByTheFrameHidesAndClearsTheCheck_data()
    {
        QTest::addColumn<bool>("net");
        QTest::newRow("Varnex") << true;
        QTest::newRow("SolutionData") << false;
    }

    void closingByTheFrameHidesAndClearsTheCheck()
    {
        QFETCH(bool, net);
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        QWidget *window = net ? static_cast<QWidget *>(s.frmVarnex) : s.frmSolution;
        QAction *item = net ? test::item(s, "mnuVarnex") : test::item(s, "mnuSolutionData");
        QVERIFY(window->isVisible());
        QVERIFY(item->isChecked());

        window->close();   // the path a close box on the frame takes
        QVERIFY(!window->isVisible());
        QVERIFY(!item->isChecked());
        // The main window and the other companion are untouched.
        QVERIFY(f.isVisible());
        QAction *other = net ? test::item(s, "mnuSolutionData") : test::item(s, "mnuVarnex");
        QVERIFY(other->isChecked());

        // One press of the item brings it back.
        item->trigger();
        QVERIFY(window->isVisible());
        QVERIFY(item->isChecked());
        item->trigger();
        QVERIFY(!window->isVisible());
        QVERIFY(!item->isChecked());
    }

    void keysTypedAfterANetClickTurnTheView()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (QT_QPA_PLATFORM=xcb)");
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        if (!QTest::qWaitForWindowActive(&f, 5000))
            QSKIP("the display does not activate windows");

        // The user clicks the net window: it becomes the active window.
        s.frmVarnex->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.frmVarnex, 5000));
        QTest::mouseClick(s.frmVarnex->pic2D, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));

        // The click hands the keyboard back to the main window's picture.
        QVERIFY(QTest::qWaitForWindowActive(&f, 5000));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&f.picture()));

        // A key typed now turns the view. With xdotool the key goes through
        // the X server to whatever window has the focus there.
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), '5');
        else
            QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("5")}), 0);
        QTRY_COMPARE(s.state.KeyMode, QStringLiteral("5"));

        // The net window shown again by its menu item does not take the
        // keyboard either (a window manager focuses a window it maps).
        test::item(s, "mnuVarnex")->trigger();
        QVERIFY(s.frmVarnex->isHidden());
        test::item(s, "mnuVarnex")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(s.frmVarnex));
        QTest::qWait(300);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&f));
    }
};

QTEST_MAIN(TstWindows)
#include "tst_windows.moc"
