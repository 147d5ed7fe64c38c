// Shuffle: the level items, the drawn turns as the history's floor, marks
// cleared, and the step mode's pauses.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "common/palette.h"
#include "common/paths.h"
#include "common/random.h"
#include "ui/history/shufflecommand.h"
#include "options/preferences.h"
#include "ui/solver/frmsolution.h"
#include "ui/solver/solvercommands.h"
#include "turn/netlayout.h"
#include "turn/turnengine.h"
#include "ui/turn/frmvarnex.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;
using varnex::test::samePlaces;

namespace {

// The home model with the first k history entries applied.
CubeModel homeWithTurns(const Session &s, int k)
{
    // Shuffles are started through mnuShuffle, and the cube they leave is compared with a solved
    // one turned by the recorded history entries. In step mode the trigger does not return until
    // the shuffle is over, since each pause waits in an event loop. Those tests therefore start a
    // timer first, and its callback checks the paused state and sends the input that goes on,
    // leaves step mode or cancels. StepMode reads 0 when off, 1 when on and 2 during a pause. Each
    // callback has a time limit, so a pause that never comes or never ends becomes a failed test
    // and not a hang.
    CubeModel m;
    // Entries are numbered from 1, so k turns are entries 1 to k, and k must not exceed
    // HistoryCount. With k = 0 the result is the solved cube.
    for (int i = 1; i <= k; ++i) {
        const TurnTriple &t = s.history.MoveHistory[i];
        rotationset(m, t.axis, t.layer, t.direction, 90);
    }
    return m;
}

} // namespace

class TstShuffle : public QObject {
    Q_OBJECT

private slots:
    void levelsGiveTheirCountsAndTheFloor_data()
    {
        // `level` is the digit in the item's name; low and high are both included. The ranges meet
        // without overlapping, so a count of 20 can only be Middle and 21 only Heavy.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("Light") << 0 << 1 << 5;
        QTest::newRow("Middle") << 1 << 6 << 20;
        QTest::newRow("Heavy") << 2 << 21 << 35;
    }

    void levelsGiveTheirCountsAndTheFloor()
    {
        QFETCH(int, level);
        QFETCH(int, low);
        QFETCH(int, high);
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, QStringLiteral("mnuLevel%1").arg(level))->trigger();
        // The level items exclude one another: choosing one must leave the other two unchecked.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(test::item(s, QStringLiteral("mnuLevel%1").arg(i))->isChecked(), i == level);

        // Some user turns first: the shuffle starts from the solved cube all the same.
        app.typeOnPic3D('5');
        // Leaves a turned cube and a history entry behind, which the first shuffle has to discard.
        // The same goes for the line added to the list.
        test::item(s, "mnuRotateR")->trigger();
        QVERIFY(test::settle());
        s.frmSolution->lstSolution->addItem(QStringLiteral("old line"));

        // From the second round on, the shuffle starts from a cube already shuffled, with a floor
        // already set, and must still give a result that replays from the solved cube.
        for (int round = 0; round < 3; ++round) {
            test::item(s, "mnuShuffle")->trigger();
            QVERIFY(test::settle());
            const int n = s.history.HistoryCount;
            QVERIFY2(n >= low && n <= high, qPrintable(QString::number(n)));
            // The whole shuffle lies below the floor. The step label is therefore 0, and Backward
            // and Return stay off although the history is not empty.
            QCOMPARE(s.history.HistoryFloor, int16_t(n));
            QCOMPARE(s.frmSolution->lstSolution->count(), 1);
            QCOMPARE(s.frmSolution->lstSolution->item(0)->text(), QStringLiteral("ｼｬｯﾌﾙ回数=%1").arg(n));
            // Starts at 2 because entry 1 has nothing before it. Neighbouring turns must use
            // different axes, so no turn can take back the one before it, as {1, 1, -1} would
            // after {1, 1, 1}.
            for (int i = 2; i <= n; ++i)
                QVERIFY(s.history.MoveHistory[i].axis != s.history.MoveHistory[i - 1].axis);
            QVERIFY(samePlaces(s.model, homeWithTurns(s, n)));

            QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
            QVERIFY(!s.doc.busy());
            QVERIFY(test::item(s, "mnuSolution")->isEnabled());
            QVERIFY(!test::item(s, "mnuBackward")->isEnabled());
            QVERIFY(!test::item(s, "mnuReturn")->isEnabled());
            for (QAction *a : test::items(s, {"mnuInitialyze", "mnuLayer2L", "mnuLayer2R", "mnuRotateL", "mnuRotateR",
                                               "mnuRight3Left3", "mnuRight6Left6"}))
                QVERIFY(a->isEnabled());
            QVERIFY(s.frmVarnex->pic2D->isEnabled());
        }
    }

    void marksAreFreedAndEveryFaceletShowsItsHomeColour()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // Marks three facelets by hand, numbers 10, 20 and 30: the slot is in use, knows its
        // polygon, and the polygon wears the slot's colour. All three parts are set so that the
        // shuffle has something to clear in the marks as well as in the model.
        for (int slot : {1, 2, 3}) {
            const int polygon = s.model.faceletPolygon(slot * 10);
            s.marks.MarkSlots[slot].inUse = 1;
            s.marks.MarkSlots[slot].polygon = int16_t(polygon);
            s.model.POLY0[polygon].colour = s.marks.MarkSlots[slot].colour;
        }
        // Draws the marks on the net first; otherwise its cells could show home colours merely
        // because they were never repainted.
        s.frmVarnex->redrawAll();
        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        for (int slot = 1; slot <= FaceletCount; ++slot)
            QCOMPARE(s.marks.MarkSlots[slot].inUse, int16_t(0));
        for (int i = 1; i <= PolygonCount; ++i) {
            const PolygonRow &p = s.model.POLY0[i];
            QCOMPARE(p.colour, p.homeColour);
            // A polygon without a place on the net gives no cell and is checked in the model only.
            if (const auto cell = netCell(p.dir, p.x, p.y, p.z))
                QCOMPARE(s.frmVarnex->cellColour(p.dir, *cell).rgb(), paletteColour(p.homeColour));
        }
    }

    void stepModePausesAfterEachTurn()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // Heavy makes at least 21 turns, so two pauses are certain to come and turns remain to be
        // played after them.
        test::item(s, "mnuLevel2")->trigger();
        app.typeOnPic3D('f');
        QCOMPARE(s.state.StepMode, int16_t(1));

        // Driven from inside the shuffle's waiting loop.
        int phase = 0;
        QString failure;
        QElapsedTimer clock;
        clock.start();
        QTimer driver;
        driver.setInterval(2);
        // QVERIFY in here would only leave the lambda, so problems are kept in `failure` and
        // checked after the shuffle has returned.
        connect(&driver, &QTimer::timeout, this, [&] {
            if (clock.elapsed() > 60000) {   // a stuck pause must not hang the run
                failure = QStringLiteral("no pause seen in phase %1").arg(phase);
                // Ends step mode, and with it the wait, so that the trigger below returns and the
                // failure can be reported.
                s.state.StepMode = 0;
                driver.stop();
                return;
            }
            // Most ticks fall between pauses or into a moving turn, where the cube has no settled
            // state to compare.
            if (s.state.StepMode != 2 || s.turning())
                return;
            if (phase == 0) {
                // Paused after exactly one turn.
                if (!samePlaces(s.model, homeWithTurns(s, 1)))
                    failure = QStringLiteral("first pause not after one turn");
                // A second Shuffle during the pause is refused.
                const int16_t count = s.history.HistoryCount;
                // Called from inside the running shuffle. It must neither add or replace entries
                // nor end the pause.
                test::item(s, "mnuShuffle")->trigger();
                if (s.history.HistoryCount != count || s.state.StepMode != 2)
                    failure = QStringLiteral("a second shuffle started in the pause");
                // A press with Shift lets the shuffle go on by one turn, so the next pause must
                // find exactly two turns made.
                app.pressPic3D(Qt::LeftButton, QPoint(5, 5), Qt::ShiftModifier);
                phase = 1;
            } else if (phase == 1) {
                if (!samePlaces(s.model, homeWithTurns(s, 2)))
                    failure = QStringLiteral("Shift press did not give exactly one more turn");
                // The same key that switched step mode on ends it from within the pause: the
                // remaining turns are played without stopping, and StepMode is 0 at the end.
                app.typeOnPic3D('f');
                phase = 2;
            }
        });
        driver.start();
        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        driver.stop();

        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Phase 2 is reached only when both pauses were seen, so an empty `failure` cannot come
        // from a callback that never acted.
        QCOMPARE(phase, 2);
        QCOMPARE(s.state.StepMode, int16_t(0));
        const int n = s.history.HistoryCount;
        QVERIFY(n >= 21);
        QVERIFY(samePlaces(s.model, homeWithTurns(s, n)));
        QVERIFY(!s.doc.busy());
    }

    // A pause is shown in the main window, and Cancel (Escape) ends the
    // shuffle there: the history, its floor and the list hold the turns
    // made, no more.
    void cancelInAPauseKeepsTheTurnsMade_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelInAPauseKeepsTheTurnsMade()
    {
        QFETCH(bool, byEscape);
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        test::item(s, "mnuLevel2")->trigger();   // 21 to 35 turns
        // Without a pause nothing is shown.
        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        QVERIFY(test::find<QLabel>(s, "lblPaused")->isHidden());
        app.typeOnPic3D('f');

        int pauses = 0;
        QString failure;
        QElapsedTimer clock;
        clock.start();
        QTimer driver;
        driver.setInterval(2);
        connect(&driver, &QTimer::timeout, this, [&] {
            if (clock.elapsed() > 60000) {
                failure = QStringLiteral("no pause seen after %1").arg(pauses);
                s.state.StepMode = 0;
                driver.stop();
                return;
            }
            if (s.state.StepMode != 2 || s.turning())
                return;
            // A fourth pause means that the Cancel given in the third did not end the shuffle.
            if (++pauses > 3) {
                failure = QStringLiteral("the pause outlived Cancel");
                s.state.StepMode = 0;
                driver.stop();
                return;
            }
            // isHidden() looks at the label's own state, while isVisible() also needs its parents
            // to be on the screen; a pause has to satisfy both.
            if (test::find<QLabel>(s, "lblPaused")->isHidden() || !test::find<QLabel>(s, "lblPaused")->isVisible())
                failure = QStringLiteral("pause %1 not shown").arg(pauses);
            if (pauses < 3) {
                // Pause 1 is continued with Ctrl and pause 2 with Alt, each for one more turn, so
                // the third pause comes after three turns.
                app.pressPic3D(Qt::LeftButton, QPoint(5, 5),
                               pauses == 1 ? Qt::ControlModifier : Qt::AltModifier);
            } else if (byEscape) {
                QTest::keyClick(&f.picture(), Qt::Key_Escape);
                if (s.state.StepMode == 2) {   // no window manager: the shortcut needs the active window
                    f.activateWindow();
                    QTest::keyClick(&f.picture(), Qt::Key_Escape);
                }
            } else {
                test::item(s, "mnuCancel")->trigger();
            }
        });
        driver.start();
        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        driver.stop();

        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(pauses, 3);
        // Although at least 21 turns were due, only the three played are recorded, and the floor
        // and the list's line give the same number.
        QCOMPARE(s.history.HistoryCount, int16_t(3));
        QCOMPARE(s.history.HistoryFloor, int16_t(3));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
        QVERIFY(samePlaces(s.model, homeWithTurns(s, 3)));
        QCOMPARE(s.frmSolution->lstSolution->count(), 1);
        QCOMPARE(s.frmSolution->lstSolution->item(0)->text(), QStringLiteral("ｼｬｯﾌﾙ回数=3"));
        QVERIFY(test::find<QLabel>(s, "lblPaused")->isHidden());
        QCOMPARE(s.state.StepMode, int16_t(1));   // still in step mode
        QVERIFY(!s.doc.busy());
        QVERIFY(test::item(s, "mnuSolution")->isEnabled());
        QVERIFY(test::item(s, "mnuShuffle")->isEnabled());

        // Solution takes back exactly the three turns made.
        test::item(s, "mnuSolution")->trigger();
        QVERIFY(test::settle());
        // Solution may still be working when settle() returns, so the check waits until the busy
        // state and the last turn are over.
        QTRY_VERIFY_WITH_TIMEOUT(!s.doc.busy() && !s.turning(), 30000);
        QVERIFY(samePlaces(s.model, CubeModel()));
    }

    void historyReadersWaitInAPause()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, "mnuShuffle")->trigger();    // leaves Solution enabled
        QVERIFY(test::settle());
        QVERIFY(test::item(s, "mnuSolution")->isEnabled());
        // Step mode is switched on only after a whole shuffle, so Solution is known to be on
        // before the pause and its being off there is a real change.
        app.typeOnPic3D('f');

        bool paused = false;
        QString failure;
        QElapsedTimer clock;
        clock.start();
        QTimer driver;
        driver.setInterval(2);
        connect(&driver, &QTimer::timeout, this, [&] {
            if (clock.elapsed() > 60000) {
                failure = QStringLiteral("no pause seen");
                s.state.StepMode = 0;
                driver.stop();
                return;
            }
            // Only the first pause is examined; the key at the end of the callback leaves step
            // mode, so no second one follows.
            if (paused || s.state.StepMode != 2 || s.turning())
                return;
            paused = true;
            for (QAction *a : test::items(s, {"mnuSave", "mnuSolve", "mnuMove", "mnuExchange", "mnuSolution"}))
                if (a->isEnabled())
                    failure = QStringLiteral("%1 enabled in the pause").arg(a->objectName());
            const int16_t count = s.history.HistoryCount;
            test::item(s, "mnuSolve")->trigger();
            test::item(s, "mnuSave")->trigger();
            // Calling the handler directly goes past the disabled menu item and reaches the check
            // inside the command.
            s.solver->mnuSolution_Click();   // its own guard, whatever the menu shows
            // The traces looked for are a recorded message and the snapshot file in the temporary
            // folder; either one means that Solve or Save went ahead.
            if (!app.messages().empty() || QFile::exists(tempFilePath(QStringLiteral("$cube.csv"))))
                failure = QStringLiteral("a search or a snapshot ran in the pause");
            else if (s.history.HistoryCount != count || s.history.HistoryFloor != count)
                failure = QStringLiteral("Solution changed the history in the pause");
            else if (!samePlaces(s.model, homeWithTurns(s, 1)))
                failure = QStringLiteral("Solution turned the cube in the pause");
            else if (!s.doc.busy())
                failure = QStringLiteral("Solution ended the shuffle's busy state");
            app.typeOnPic3D('f');
        });
        driver.start();
        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        driver.stop();

        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(paused);
        // The items switched off for the pause come back when the shuffle ends.
        for (QAction *a : test::items(s, {"mnuSave", "mnuSolve", "mnuSolution"}))
            QVERIFY(a->isEnabled());
        QVERIFY(!test::item(s, "mnuMove")->isEnabled());   // as before the pause: nothing marked
        const int n = s.history.HistoryCount;
        QCOMPARE(s.history.HistoryFloor, int16_t(n));
        QVERIFY(samePlaces(s.model, homeWithTurns(s, n)));
        QVERIFY(!s.doc.busy());
    }

    void closingTheMainWindowEndsAPause()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        test::item(s, "mnuLevel1")->trigger();
        app.typeOnPic3D('f');

        bool closed = false;
        QString failure;
        QElapsedTimer clock;
        clock.start();
        QTimer driver;
        driver.setInterval(2);
        connect(&driver, &QTimer::timeout, this, [&] {
            if (clock.elapsed() > 30000) {   // the pause never ended
                failure = QStringLiteral("the pause outlived the main window");
                s.state.StepMode = 0;
                driver.stop();
                return;
            }
            if (!closed && s.state.StepMode == 2 && !s.turning()) {
                // Set before close(), so that a tick arriving while the window closes cannot close
                // it a second time.
                closed = true;
                f.close();
            }
        });
        driver.start();
        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        driver.stop();

        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(closed);
        const int n = s.history.HistoryCount;
        // The window was closed in the first pause, after one turn, yet the count reaches Middle's
        // minimum of 6. Closing thus ends the waiting and not the shuffle: the remaining turns are
        // played, where Cancel would have dropped them. Step mode itself stays on.
        QVERIFY(n >= 6);
        QVERIFY(samePlaces(s.model, homeWithTurns(s, n)));
        QCOMPARE(s.state.StepMode, int16_t(1));
        QVERIFY(!s.doc.busy());
    }

    void levelErrors()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // The levels are 0 to 2, so 3 is the first index out of range. GuiApp has internal errors
        // thrown, which is what makes them testable here.
        QVERIFY_THROWS_EXCEPTION(InternalError, s.shuffle->mnuLevel_Click(3));
        // The three level settings follow one another from SettingLevelLight. With all of them off
        // no level is chosen, and the menu has to show that.
        for (int i = 0; i < 3; ++i)
            s.prefs->setSetting(SettingsRecord(SettingLevelLight + i), false);
        for (QAction *a : test::find<QMenu>(s, "mnuShuffleLevel")->actions())
            QVERIFY(!a->isChecked());
        try {
            // With no level there is no range to draw from. The error must name its place and come
            // before any turn is recorded, which the count of 0 confirms.
            s.shuffle->shuffleset();
            QFAIL("no internal error");
        } catch (const InternalError &e) {
            QCOMPARE(e.place, QStringLiteral("Shuffle_set"));
        }
        QCOMPARE(s.history.HistoryCount, int16_t(0));
    }

    void seededShufflesRepeat()
    {
        QList<TurnTriple> first;
        // Each run has a fresh program that ends before the next one starts, so equal results can
        // come only from the fixed seed. `first` lives outside the loop to outlast the first
        // program.
        for (int run = 0; run < 2; ++run) {
            GuiApp app;
            app.start();   // seeds the generator with 1
            test::item(app.s(), "mnuLevel1")->trigger();
            test::item(app.s(), "mnuShuffle")->trigger();
            QVERIFY(test::settle());
            QList<TurnTriple> turns;
            for (int i = 1; i <= app.s().history.HistoryCount; ++i)
                turns.append(app.s().history.MoveHistory[i]);
            if (run == 0)
                first = turns;
            else
                QVERIFY(turns == first);
        }
    }
};

QTEST_MAIN(TstShuffle)
#include "tst_shuffle.moc"
