// The ShortestAnswer option: kept in the option store, and Solve, Move and
// Exchange searching in the main program without the knowledge base.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "options/preferences.h"
#include "model/settings.h"
#include "ui/solver/frmsolution.h"
#include "ui/solver/solvercommands.h"
#include "turn/rotationjudge.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turncontroller.h"

#include <QTimer>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;
using varnex::test::listLines;
using varnex::test::mark;

namespace {

// The prefix stops before the line with the elapsed seconds, which differs from run to run, so
// callers compare it with startsWith. With steps = 1 its second line reads "(steps=1)".
QString foundPrefix(int steps)
{
    return QStringLiteral("the solution was detected\r\n(steps=%1)\r\n").arg(steps);
}

// Nothing went to the workers: no answer poll, the window idle again.
void verifyInProcessAndIdle(Session &s)
{
    QVERIFY(!test::find<QTimer>(s, "tmrSolution")->isActive());
    QVERIFY(!s.doc.busy());
    QVERIFY(!test::find<QTimer>(s, "tmrWaiting")->isActive());
    QVERIFY(test::find<ShapeControl>(s, "shaTimer")->isHidden());
    QVERIFY(test::item(s, "mnuSolve")->isEnabled());
}

// Polygons of the front face (+z): its top-middle and the middle of its
// right column.
constexpr int FrontTopMiddle = 103;
constexpr int FrontRightMiddle = 139;

} // namespace

// Each test builds its own GuiApp and sets the option itself, either by the menu item after
// start() or in the preference store before it.
class TstShortest : public QObject {
    Q_OBJECT

private slots:
    // Follows the option through two places: the preference store, which must change with the menu
    // item, and the settings file, whose bytes must stay the same although it is saved again after
    // the change.
    void optionStartsUncheckedAndIsKeptOutsideTheSettingsFile()
    {
        GuiApp app;
        app.start();
        QVERIFY(test::item(app.s(), "mnuShortest"));
        QCOMPARE(test::item(app.s(), "mnuShortest")->text(), QStringLiteral("ShortestAnswer"));
        QVERIFY(test::find<QMenu>(app.s(), "mnuEnvironment")->actions().contains(test::item(app.s(), "mnuShortest")));
        QVERIFY(test::item(app.s(), "mnuShortest")->isCheckable());
        QVERIFY(!test::item(app.s(), "mnuShortest")->isChecked());
        QVERIFY(!readPreference(pref::ShortestAnswer, false).toBool());

        // Saving before the option is touched gives the baseline that the second save has to
        // reproduce byte for byte.
        QVERIFY(saveSettingsFile(*app.s().prefs));
        QFile ini{QString::fromLatin1(SettingsFileName)};
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray before = ini.readAll();
        // QFile refuses to open a file object that is already open, so it is closed here before
        // the file is written and read again.
        ini.close();

        test::item(app.s(), "mnuShortest")->trigger();
        QVERIFY(test::item(app.s(), "mnuShortest")->isChecked());
        // The fallback is false here and true in the last check of this test, each time the
        // opposite of the expected value, so a missing entry cannot pass for a stored one.
        QCOMPARE(readPreference(pref::ShortestAnswer, false).toBool(), true);
        // "varnex.ini" keeps its eleven values as they were.
        QVERIFY(saveSettingsFile(*app.s().prefs));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), before);
        ini.close();

        test::item(app.s(), "mnuShortest")->trigger();
        QVERIFY(!test::item(app.s(), "mnuShortest")->isChecked());
        QCOMPARE(readPreference(pref::ShortestAnswer, true).toBool(), false);
    }

    void optionKeptFromTheRunBefore()
    {
        GuiApp app;
        // Written before start(), so the tick on the menu item has to come from the stored value
        // and not from a click.
        writePreference(pref::ShortestAnswer, true);
        app.start();
        QVERIFY(test::item(app.s(), "mnuShortest")->isChecked());
    }

    void moveGivesTheShortestAnswerInProcessWithoutTheKnowledge()
    {
        GuiApp app;
        writePreference(pref::ShortestAnswer, true);
        app.start();
        Session &s = app.s();
        QVERIFY(test::item(s, "mnuMultiTask")->isChecked());
        mark(s, {FrontTopMiddle, FrontRightMiddle});
        // A stored answer for these marks is not used, and nothing is added.
        QVERIFY(s.knowledge.store(s.solver->knowledgeKey(1), std::vector<TurnTriple>{{2, 1, 1}, {3, 0, -1}}));
        // The whole knowledge base is kept as bytes, so the comparison after the search catches a
        // changed entry as well as an added one.
        const QByteArray knowledge = s.knowledge.save();

        test::item(s, "mnuMove")->trigger();
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY2(app.messages().back().text.startsWith(foundPrefix(1)), qPrintable(app.messages().back().text));
        QCOMPARE(listLines(s), QStringList{QStringLiteral("01  ax=[z]  blk=[1]  dir=[-]")});
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.knowledge.save(), knowledge);
        verifyInProcessAndIdle(s);

        // Return makes the turn: the facelet lies where the other lay.
        const PolygonRow target = s.model.POLY0[FrontRightMiddle];
        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        // target is a copy because polygon 139 lies in the same layer and moves with the turn,
        // while p is a reference that reads the place after it.
        const PolygonRow &p = s.model.POLY0[FrontTopMiddle];
        QCOMPARE((QList<int>{p.x, p.y, p.z, p.dir}), (QList<int>{target.x, target.y, target.z, target.dir}));
    }

    void exchangeAndSolveInProcessDespiteMultiTask()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, "mnuShortest")->trigger();
        QVERIFY(test::item(s, "mnuMultiTask")->isChecked());

        // One turn that is not the first candidate: undone by one turn (the
        // usual order answers three).
        QVERIFY(s.turns->makeUserTurn(TurnTriple{1, -1, 1}));
        QVERIFY(test::settle());
        test::item(s, "mnuSolve")->trigger();
        QVERIFY(app.waitForSearch());
        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY2(app.messages().back().text.startsWith(foundPrefix(1)), qPrintable(app.messages().back().text));
        // The history keeps the turn as it was made, direction 1, and the list shows the turn that
        // undoes it, hence false for the plus sign.
        QCOMPARE(listLines(s), QStringList{FrmSolution::turnLine(1, 1, -1, false)});
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, -1, 1}));
        verifyInProcessAndIdle(s);

        app.clearMessages();
        // The top and bottom edge facelets of the front face.
        mark(s, {103, 67});
        // The cube still carries the turn of the x = -1 layer, since Solve lists its answer
        // without playing it. Both marked facelets lie at x = 0, so that turn did not move them.
        test::item(s, "mnuExchange")->trigger();
        QVERIFY(app.waitForSearch());
        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY2(app.messages().back().text.startsWith(QStringLiteral("the solution was detected")),
                 qPrintable(app.messages().back().text));
        // Nothing was stored earlier in this test, so a count of 0 shows that the found answer was
        // not added.
        QCOMPARE(s.knowledge.KnowledgeCount, int16_t(0));
        verifyInProcessAndIdle(s);
        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        const PolygonRow &a = s.model.POLY0[103];
        const PolygonRow &b = s.model.POLY0[67];
        QCOMPARE((QList<int>{a.x, a.y, a.z, a.dir}), (QList<int>{0, -1, 1, 1}));
        QCOMPARE((QList<int>{b.x, b.y, b.z, b.dir}), (QList<int>{0, 1, 1, 1}));
    }

    void cancelChangesNothing()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, "mnuShortest")->trigger();
        QVERIFY(s.turns->makeUserTurn(TurnTriple{1, 0, 1}));
        QVERIFY(test::settle());
        // A line planted by hand: it would be gone if the cancelled search cleared or refilled the
        // list.
        s.frmSolution->lstSolution->addItem(QStringLiteral("kept"));

        // The search is held before its first turn; the Cancel comes then.
        SolverCommands::holdSearches(true);
        test::item(s, "mnuSolve")->trigger();
        QVERIFY(s.solver->searchRunning());
        // Cancel arrives while the search is held, so no answer can come first. The hold is lifted
        // afterwards to let the search end.
        test::item(s, "mnuCancel")->trigger();
        SolverCommands::holdSearches(false);
        QVERIFY(app.waitForSearch());

        QVERIFY(app.messages().empty());
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, 0, 1}));
        QCOMPARE(listLines(s), QStringList{QStringLiteral("kept")});
        verifyInProcessAndIdle(s);
    }
};

QTEST_MAIN(TstShortest)
#include "tst_shortest.moc"
