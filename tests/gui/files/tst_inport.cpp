// The import dialog: check, its messages, the list, the installed history
// and the clipboard double clicks.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "ui/files/filecommands.h"
#include "ui/files/frminport.h"
#include "ui/solver/solvercommands.h"
#include "ui/turn/turncontroller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

// Triggers the menu action and hands out the dialog the session then holds. The tests call it
// again on an open or hidden dialog too, so it must work for reopening. A reference cannot stand
// for "no dialog", hence the fatal stop instead of a null result.
FrmInport &openInport(GuiApp &app)
{
    test::item(app.s(), "mnuInport")->trigger();
    FrmInport *dialog = app.s().files->frmInport();
    if (!dialog)
        qFatal("Inport did not show its dialog");
    return *dialog;
}

// The dialog's controls, found by their object names.
template <class T>
T *control(const FrmInport &d, const char *name)
{
    // findChild matches the type as well as the name, so a control that exists under this name but
    // as another class counts as missing. Stopping here lets the helpers below be dereferenced
    // without a check.
    T *found = d.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("the Inport dialog has no %s", name);
    return found;
}
QLineEdit *txtInport(const FrmInport &d) { return control<QLineEdit>(d, "txtInport"); }
QListWidget *lstInport(const FrmInport &d) { return control<QListWidget>(d, "lstInport"); }
QPushButton *cmdCheck(const FrmInport &d) { return control<QPushButton>(d, "cmdCheck"); }
QPushButton *cmdCancel(const FrmInport &d) { return control<QPushButton>(d, "cmdCancel"); }
QPushButton *cmdClose(const FrmInport &d) { return control<QPushButton>(d, "cmdClose"); }

// Copies the row texts in display order. The result does not change with the list, so a test can
// keep it and compare it with the rows after a later check.
QStringList listLines(const FrmInport &d)
{
    QStringList lines;
    for (int i = 0; i < lstInport(d)->count(); ++i)
        lines << lstInport(d)->item(i)->text();
    return lines;
}

} // namespace

// Every test builds and starts its own GuiApp, so no history, dialog or message carries over from
// one to the next. Within one test the state does build up, and the order of the steps matters.
class TstInport : public QObject {
    Q_OBJECT

private slots:
    void dialogHasItsLayout()
    {
        GuiApp app;
        app.start();
        // The session has no dialog until the menu item is first triggered; from then on the same
        // object is reused, which is why the reference d stays usable through the hiding and
        // reopening below.
        QVERIFY(app.s().files->frmInport() == nullptr);
        FrmInport &d = openInport(app);
        QVERIFY(d.isVisible());
        QCOMPARE(d.windowTitle(), QStringLiteral("Inport"));
        QCOMPARE(d.size(), QSize(250, 171));
        QCOMPARE(txtInport(d)->geometry(), QRect(8, 8, 233, 18));
        QCOMPARE(lstInport(d)->geometry(), QRect(8, 32, 233, 98));
        QCOMPARE(cmdCheck(d)->geometry(), QRect(16, 136, 65, 25));
        QCOMPARE(cmdCancel(d)->geometry(), QRect(96, 136, 65, 25));
        QCOMPARE(cmdClose(d)->geometry(), QRect(168, 136, 65, 25));
        QCOMPARE(cmdCheck(d)->text(), QStringLiteral("check"));
        QCOMPARE(cmdCancel(d)->text(), QStringLiteral("cancel"));
        QCOMPARE(cmdClose(d)->text(), QStringLiteral("close"));
        QCOMPARE(txtInport(d)->toolTip(), QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸでｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼り付け"));
        QCOMPARE(lstInport(d)->toolTip(), QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ"));
        QCOMPARE(lstInport(d)->palette().color(QPalette::Base), QColor(224, 224, 224));

        // cancel and close hide it; Inport shows the same dialog again.
        QTest::mouseClick(cmdCancel(d), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(&openInport(app), &d);
        QVERIFY(d.isVisible());
        QTest::mouseClick(cmdClose(d), Qt::LeftButton);
        QVERIFY(!d.isVisible());

        // Not while a turn is animated.
        test::find<QTimer>(app.s(), "tmrRotation")->start();
        // The timer is started by hand to make the session look as if it were in mid-turn, without
        // a real turn that would have to finish. It is stopped before the check, so only the
        // trigger itself falls into that state.
        test::item(app.s(), "mnuInport")->trigger();
        test::find<QTimer>(app.s(), "tmrRotation")->stop();
        QVERIFY(!d.isVisible());
    }

    void checkListsTheTurnsAndInstallsTheHistory()
    {
        GuiApp app;
        app.start();
        FrmInport &d = openInport(app);
        txtInport(d)->setText(QStringLiteral("R U"));
        QTest::mouseClick(cmdCheck(d), Qt::LeftButton);

        QCOMPARE(app.messages().size(), std::size_t(0));
        // The list shows the turns as typed: R is layer 1 of the x axis and U is layer 1 of the y
        // axis, both with direction -1, printed as a bare minus sign.
        QCOMPARE(listLines(d), (QStringList{QStringLiteral("01  ax=[x]  blk=[1]  dir=[-]"),
                                            QStringLiteral("02  ax=[y]  blk=[1]  dir=[-]")}));
        const TurnHistory &h = app.s().history;
        QCOMPARE(h.HistoryCount, int16_t(2));
        QCOMPARE(h.HistoryFloor, int16_t(0));
        // The history gets the inverse turns in reverse order, in rows counted from 1. "R U"
        // becomes row 1 = {2, 1, 1}, the inverse of U, and row 2 = {1, 1, 1}, the inverse of R.
        // Backward takes the last row and undoes it, so it plays R first and U second.
        QVERIFY(h.MoveHistory[1] == (TurnTriple{2, 1, 1}));
        QVERIFY(h.MoveHistory[2] == (TurnTriple{1, 1, 1}));
        QCOMPARE(test::find<QLabel>(app.s(), "lblStep")->text(), QStringLiteral("2"));
        for (QAction *a : test::items(app.s(), {"mnuShuffle", "mnuBackward", "mnuReturn", "mnuSolution"}))
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(d.isVisible());

        // The first Backward turns R: the right layer, clockwise.
        const PolygonRow before = app.s().model.POLY0[161];   // corner (1, 1, 1), facing +y
        test::item(app.s(), "mnuBackward")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(h.HistoryCount, int16_t(1));
        const PolygonRow &after = app.s().model.POLY0[161];
        QCOMPARE(before.x, after.x);
        QVERIFY(before.dir == 5 && after.dir == 3);   // +y to -z under R
    }

    // After "check" the keys go back to the 3D view, yet the dialog stays
    // where the user works: the window manager keeps it above the main
    // window, which is activated but not raised over it.
    void checkLeavesTheDialogAboveTheMainWindow()
    {
        GuiApp app;
        app.start();
        FrmCube &f = *app.s().frmCube;
        FrmInport &d = openInport(app);
        // The native window exists only once the dialog has been shown. The transient parent
        // belongs to that QWindow and not to the widget, so the handle has to be there before it
        // is asked.
        QVERIFY(d.windowHandle());
        // (Only a dialog is marked transient for its parent on X11.)
        QCOMPARE(d.windowType(), Qt::Dialog);
        // The stacking itself is up to the window manager; what can be checked here is the parent
        // relation it goes by.
        QCOMPARE(d.windowHandle()->transientParent(), f.windowHandle());
        d.activateWindow();
        txtInport(d)->setText(QStringLiteral("F"));
        QTest::mouseClick(cmdCheck(d), Qt::LeftButton);
        QCOMPARE(app.s().history.HistoryCount, int16_t(1));
        QVERIFY(d.isVisible());
        // Closed and opened again, it is the same window, still above.
        QTest::mouseClick(cmdClose(d), Qt::LeftButton);
        QCOMPARE(&openInport(app), &d);
        QCOMPARE(d.windowHandle()->transientParent(), f.windowHandle());
    }

    // Blanks are valid text with no turns in it, unlike the empty text, which
    // failedChecksChangeNothing() expects to be refused. One turn is imported first, so that the
    // emptying of list, history and step label can be seen. The four commands stay enabled even
    // with nothing in the history.
    void blanksOnlyEmptyTheHistory()
    {
        GuiApp app;
        app.start();
        FrmInport &d = openInport(app);
        txtInport(d)->setText(QStringLiteral("F"));
        cmdCheck(d)->click();
        QCOMPARE(lstInport(d)->count(), 1);

        txtInport(d)->setText(QStringLiteral("    "));
        cmdCheck(d)->click();
        QCOMPARE(app.messages().size(), std::size_t(0));
        QCOMPARE(lstInport(d)->count(), 0);
        QCOMPARE(app.s().history.HistoryCount, int16_t(0));
        QCOMPARE(test::find<QLabel>(app.s(), "lblStep")->text(), QStringLiteral("0"));
        for (QAction *a : test::items(app.s(), {"mnuShuffle", "mnuBackward", "mnuReturn", "mnuSolution"}))
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    }

    void failedChecksChangeNothing()
    {
        GuiApp app;
        app.start();
        FrmInport &d = openInport(app);
        txtInport(d)->setText(QStringLiteral("L' D2"));
        cmdCheck(d)->click();
        const QStringList lines = listLines(d);
        // L' is one quarter turn and D2 counts as two, so two words give three rows.
        QCOMPARE(lines.size(), 3);

        QStringList tooMany;
        // Each B2 is two quarter turns: 151 of them make 302, just over the limit of 300, while
        // 150 would still fit.
        for (int i = 0; i < 151; ++i)
            tooMany << QStringLiteral("B2");
        // The three cases with a bad second word start with a valid R. An import that took over
        // turns as it read them would therefore show up as a changed list or history.
        struct Case {
            QString text, message;
        } cases[] = {
            {QString(), QStringLiteral("invalid data(null)")},
            {QStringLiteral("R f"), QStringLiteral("invalid face(F/B/R/L/U/D)")},
            {QStringLiteral("R F'2'"), QStringLiteral("invalid length(1/2/3)")},
            {QStringLiteral("R Fx"), QStringLiteral("invalid direction or double('/2)")},
            {tooMany.join(QLatin1Char(' ')), QStringLiteral("too many turns(at most 300)")},
        };
        for (const Case &c : cases) {
            // Without this the first message would still be that of the case before.
            app.clearMessages();
            txtInport(d)->setText(c.text);
            cmdCheck(d)->click();
            QCOMPARE(app.messages().size(), std::size_t(1));
            QCOMPARE(app.messages()[0].text, c.message);
            QCOMPARE(app.messages()[0].title, QStringLiteral("error"));
            QVERIFY(app.messages()[0].icon == MessageIcon::Critical);
            QCOMPARE(listLines(d), lines);
            // The refused text stays in the box for correction. For the first case a null QString
            // compares equal to the empty text of the box.
            QCOMPARE(txtInport(d)->text(), c.text);
            QCOMPARE(app.s().history.HistoryCount, int16_t(3));
            QCOMPARE(test::find<QLabel>(app.s(), "lblStep")->text(), QStringLiteral("3"));
        }
    }

    void checkWaitsWhileATurnOrALongCommandRuns()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmInport &d = openInport(app);
        txtInport(d)->setText(QStringLiteral("R"));
        cmdCheck(d)->click();
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        // The one row of the accepted "R". The refused text is "U U", so a check that got through
        // would replace this with two rows on the y axis.
        const QStringList listed{QStringLiteral("01  ax=[x]  blk=[1]  dir=[-]")};

        // "check" clicked while each of them runs: it says why nothing
        // happens, and the command goes on with the history it started from.
        const auto clickCheckSoon = [&d] {
            QTimer::singleShot(0, &d, [&d] {
                txtInport(d)->setText(QStringLiteral("U U"));
                QTest::mouseClick(cmdCheck(d), Qt::LeftButton);
            });
        };
        // Looks at the first message only and then clears them all, so each phase below starts
        // with none and must bring its own refusal.
        const auto expectRefused = [&] {
            QVERIFY(!app.messages().empty());
            QCOMPARE(app.messages()[0].text, InportBusyText);
            QCOMPARE(app.messages()[0].title, QStringLiteral("information"));
            QVERIFY(app.messages()[0].icon == MessageIcon::Information);
            QCOMPARE(listLines(d), listed);
            app.clearMessages();
        };

        // Backward animating its turn takes its own row off the history.
        clickCheckSoon();
        test::item(s, "mnuBackward")->trigger();
        // Waiting runs the event loop, and so delivers the click while the turn is still playing.
        // Backward then takes the count from 1 to 0; an accepted "U U" would have interfered with
        // that.
        QVERIFY(test::settle());
        expectRefused();
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));

        // A shuffle keeps its turns as the set-up part.
        clickCheckSoon();
        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        expectRefused();
        QVERIFY(s.history.HistoryFloor >= 1);
        // The shuffle's turns all lie under the floor, so none of them counts as a turn of the
        // user.
        QCOMPARE(s.history.HistoryCount, s.history.HistoryFloor);

        // A search in the program itself (held before its first turn).
        test::item(s, "mnuMultiTask")->trigger();
        // One trigger switches the item off, so the search below runs in this process and not in
        // workers.
        QVERIFY(!test::item(s, "mnuMultiTask")->isChecked());
        QVERIFY(s.turns->makeUserTurn(TurnTriple{1, 0, 1}));
        QVERIFY(test::settle());
        SolverCommands::holdSearches(true);
        clickCheckSoon();
        test::item(s, "mnuSolve")->trigger();
        // The search is released only after the refusal has been seen. Otherwise a quick search
        // could end before the click arrives, and the check would be accepted.
        QTRY_VERIFY(!app.messages().empty());
        SolverCommands::holdSearches(false);
        QVERIFY(app.waitForSearch());
        QCOMPARE(app.messages().size(), std::size_t(2));   // then the search's own
        expectRefused();
        QVERIFY(!s.doc.busy());

        // The flag alone, as a worker run holds it.
        s.doc.setBusy(true);
        cmdCheck(d)->click();
        expectRefused();
        s.doc.setBusy(false);

        // Idle again: the same text is checked and installed.
        cmdCheck(d)->click();
        // "U U" is still in the box from the last delayed click. Installing it replaces the
        // shuffle's rows and also puts the floor back to 0.
        QVERIFY(app.messages().empty());
        QCOMPARE(s.history.HistoryCount, int16_t(2));
        QCOMPARE(s.history.HistoryFloor, int16_t(0));
        QCOMPARE(listLines(d).size(), 2);
    }

    void closingUnloadsTheDialog()
    {
        GuiApp app;
        app.start();
        FrmInport &d = openInport(app);
        // Kept so that the reopened dialog can be compared with it after each round has moved the
        // window away.
        const QPoint start = d.pos();
        const std::function<void()> closings[] = {
            [&d] { QTest::mouseClick(cmdCancel(d), Qt::LeftButton); },
            [&d] { QTest::mouseClick(cmdClose(d), Qt::LeftButton); },
            [&d] { d.close(); },   // the frame's close box
        };
        // Each round fills the box and the list and moves the window, so whatever a way of closing
        // leaves behind shows after reopening. The history belongs to the session and must survive
        // all three.
        for (const auto &closeIt : closings) {
            txtInport(d)->setText(QStringLiteral("R U"));
            cmdCheck(d)->click();
            d.move(start + QPoint(-30, 20));
            // Inport on the open dialog only brings it to the front.
            QCOMPARE(&openInport(app), &d);
            QCOMPARE(txtInport(d)->text(), QStringLiteral("R U"));
            QCOMPARE(lstInport(d)->count(), 2);

            closeIt();
            QVERIFY(!d.isVisible());
            QCOMPARE(&openInport(app), &d);
            QVERIFY(d.isVisible());
            QCOMPARE(txtInport(d)->text(), QString());
            QCOMPARE(lstInport(d)->count(), 0);
            QCOMPARE(d.pos(), start);
            // The import stays installed.
            QCOMPARE(app.s().history.HistoryCount, int16_t(2));
        }
    }

    void doubleClicksPasteAndCopy()
    {
        GuiApp app;
        app.start();
        FrmInport &d = openInport(app);
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("U' B"));
        QTest::mouseDClick(txtInport(d), Qt::LeftButton);
        QCOMPARE(txtInport(d)->text(), QStringLiteral("U' B"));

        cmdCheck(d)->click();
        // Overwrites the pasted text, so that a double click that copies nothing cannot pass.
        clipboard->setText(QStringLiteral("something else"));
        // Item views get their mouse events on the viewport, not on the widget itself.
        QTest::mouseDClick(lstInport(d)->viewport(), Qt::LeftButton);
        // Each row ends with CR LF, the last one too. B is clockwise seen from behind, so on layer
        // -1 it has direction +, where the clockwise R on layer 1 has -.
        QCOMPARE(clipboard->text(),
                 QStringLiteral("01  ax=[y]  blk=[1]  dir=[+]\r\n02  ax=[z]  blk=[-1]  dir=[+]\r\n"));
    }
};

// Provides main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(TstInport)
#include "tst_inport.moc"
