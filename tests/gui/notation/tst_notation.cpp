// Standard notation and position strings in the main program: the Notation
// dialog's Apply and Set as scramble, the Copy items, Copy and Paste
// position through the clipboard, and paint mode on the net.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "ui/files/filecommands.h"
#include "ui/files/frminport.h"
#include "options/preferences.h"
#include "notation/install.h"
#include "notation/notationreader.h"
#include "notation/notationwriter.h"
#include "notation/positionstring.h"
#include "ui/notation/frmnotation.h"
#include "ui/notation/netpaint.h"
#include "ui/notation/notationcommands.h"
#include "solver/fullsolve.h"
#include "ui/solver/frmsolution.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turncontroller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

using namespace varnex;
using varnex::test::GuiApp;
using varnex::test::samePlaces;

namespace {

FrmNotation &openNotation(GuiApp &app)
{
    test::item(app.s(), "mnuNotation")->trigger();
    FrmNotation *dialog = app.s().notation->frmNotation();
    if (!dialog)
        qFatal("Notation did not show its dialog");
    return *dialog;
}

std::vector<TurnTriple> turnsOf(const QString &text)
{
    const NotationRead read = readNotation(text);
    if (read.error)
        qFatal("bad notation in the test: %s", qPrintable(text));
    return read.turns;
}

// The model the turns give from home.
CubeModel modelAfter(const QString &text)
{
    CubeModel m;
    installTurns(m, turnsOf(text));
    return m;
}

std::vector<TurnTriple> historyRows(const TurnHistory &h)
{
    return {h.MoveHistory.begin() + 1, h.MoveHistory.begin() + 1 + h.HistoryCount};
}

// The same facelets in the same places: the spin of a centre aside, which
// is no part of the puzzle's state.
bool sameFacelets(const CubeModel &a, const CubeModel &b)
{
    for (int i = 1; i <= PolygonCount; ++i) {
        const PolygonRow &p = a.POLY0[i];
        const PolygonRow &q = b.POLY0[i];
        if (p.isFacelet() && (p.x != q.x || p.y != q.y || p.z != q.z || p.dir != q.dir))
            return false;
    }
    return true;
}

bool waitForApply(GuiApp &app)
{
    return QTest::qWaitFor([&app] { return !app.s().notation->feed().playing() && !app.s().turning(); }, 10000);
}

void setScramble(GuiApp &app, const QString &text)
{
    FrmNotation &d = openNotation(app);
    d.txtNotation->setPlainText(text);
    QTest::mouseClick(d.cmdScramble, Qt::LeftButton);
}

void clickCell(NetPaint &paint, int index)
{
    QTest::mouseClick(paint.picPaint, Qt::LeftButton, {}, NetPaint::cellRect(index).center());
}

// Paints facelet `index` with face direction `dir` (0 unknown) through the
// palette and the net.
void paintCell(NetPaint &paint, int index, int dir)
{
    QToolButton *button = paint.cmdColour[6];
    for (QToolButton *b : paint.cmdColour)
        if (dir != 0 && b->text() == QString(faceLetter(dir)))
            button = b;
    QTest::mouseClick(button, Qt::LeftButton);
    clickCell(paint, index);
}

} // namespace

class TstNotation : public QObject {
    Q_OBJECT

private slots:
    void itemsHaveTheirKeys()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QMenu *cube = test::find<QMenu>(s, "mnuCube");
        QMenu *file = test::find<QMenu>(s, "mnuFile");
        QMenu *environment = test::find<QMenu>(s, "mnuEnvironment");
        const struct {
            QAction *item;
            QMenu *menu;
            const char *shortcut;
        } items[] = {{test::item(s, "mnuNotation"), cube, "Ctrl+Shift+N"},   {test::item(s, "mnuCopyAnswer"), cube, "Ctrl+Shift+A"},
                     {test::item(s, "mnuCopyHistory"), cube, ""},             {test::item(s, "mnuCopyScramble"), cube, ""},
                     {test::item(s, "mnuPaint"), cube, "Ctrl+Shift+P"},       {test::item(s, "mnuCopyPosition"), file, "Ctrl+Shift+C"},
                     {test::item(s, "mnuPastePosition"), file, "Ctrl+Shift+V"}, {test::item(s, "mnuOuterOnly"), environment, ""}};
        for (const auto &i : items) {
            QVERIFY2(i.menu->actions().contains(i.item), qPrintable(i.item->objectName()));
            QCOMPARE(i.item->shortcut(), QKeySequence(QString::fromLatin1(i.shortcut)));
        }
        // Nothing to copy as an answer yet; the list offers the item.
        QVERIFY(!test::item(app.s(), "mnuCopyAnswer")->isEnabled());
        QVERIFY(app.s().frmSolution->lstSolution->actions().contains(test::item(app.s(), "mnuCopyAnswer")));

        FrmNotation &d = openNotation(app);
        QVERIFY(d.isVisible());
        QCOMPARE(d.cmdApply->text(), QStringLiteral("&Apply"));
        QCOMPARE(d.cmdScramble->text(), QStringLiteral("&Set as scramble"));
        QCOMPARE(d.cmdClose->text(), QStringLiteral("close"));
        QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }

    // Apply plays the turns as the user's own: into the history one by
    // one, the cube where the notation takes it, Backward undoing them.
    void applyPlaysAndRecords()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmNotation &d = openNotation(app);
        d.txtNotation->setPlainText(QStringLiteral("R U R' U'  // sexy\nM2, x"));
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QVERIFY(waitForApply(app));

        const std::vector<TurnTriple> expected = turnsOf(d.txtNotation->toPlainText());
        QCOMPARE(int(expected.size()), 4 + 2 + 3);
        QVERIFY(historyRows(s.history) == expected);
        QCOMPARE(s.history.HistoryFloor, int16_t(0));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("9"));
        QVERIFY(samePlaces(s.model, modelAfter(d.txtNotation->toPlainText())));
        QVERIFY(test::item(s, "mnuBackward")->isEnabled());
        QVERIFY(!s.doc.busySetHeld());
        QVERIFY(d.isVisible());
        QVERIFY(app.messages().empty());

        // Copy history writes what was made: read back, the same cube.
        test::item(s, "mnuCopyHistory")->trigger();
        QVERIFY(samePlaces(modelAfter(QGuiApplication::clipboard()->text()), s.model));

        test::item(s, "mnuBackward")->trigger();
        QVERIFY(app.settle());
        QCOMPARE(s.history.HistoryCount, int16_t(8));
        CubeModel undone;
        installTurns(undone, std::span(expected.data(), 8));
        QVERIFY(samePlaces(s.model, undone));
    }

    // After Inport the history holds the inverse of what was typed: Copy
    // history copies the turns Return makes, as typed.
    void copyHistoryAfterInport()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, "mnuInport")->trigger();
        FrmInport &d = *s.files->frmInport();
        d.findChild<QLineEdit *>(QStringLiteral("txtInport"))->setText(QStringLiteral("R U F' D2"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdCheck")), Qt::LeftButton);
        QCOMPARE(s.history.HistoryCount, int16_t(5));
        test::item(s, "mnuCopyHistory")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("R U F' D2"));
        // A turn of one's own on top: the history is read as made.
        s.turns->makeUserTurn(TurnTriple{1, 1, -1});
        test::item(s, "mnuCopyHistory")->trigger();
        std::vector<TurnTriple> rows = historyRows(s.history);
        QCOMPARE(QGuiApplication::clipboard()->text(), writeNotation(rows));
    }

    // Cancel ends Apply after the turn being made, keeping what was made.
    void cancelStopsApply()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QObject::connect(&s.doc, &PuzzleDocument::historyChanged, &s.doc, [&s] {
            if (s.history.HistoryCount == 2)
                test::item(s, "mnuCancel")->trigger();
        });
        FrmNotation &d = openNotation(app);
        d.txtNotation->setPlainText(QStringLiteral("R U F D"));
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QVERIFY(waitForApply(app));
        QCOMPARE(s.history.HistoryCount, int16_t(2));
        QVERIFY(samePlaces(s.model, modelAfter(QStringLiteral("R U"))));
        QVERIFY(!s.doc.busySetHeld());
    }

    // A sequence longer than the history's room is refused whole.
    void applyBeyondTheRoomIsRefused()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        const std::vector<TurnTriple> rows(498, TurnTriple{1, 1, 1});
        s.doc.loadHistory(rows, 498);
        const CubeModel before = s.model;
        FrmNotation &d = openNotation(app);
        d.txtNotation->setPlainText(QStringLiteral("R U R'"));
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QVERIFY(waitForApply(app));
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(app.messages()[0].text, QStringLiteral("history full (500)\r\n(turns=3)\r\n(room=2)"));
        QCOMPARE(s.history.HistoryCount, int16_t(498));
        QVERIFY(samePlaces(s.model, before));

        // Two turns fit.
        app.clearMessages();
        d.txtNotation->setPlainText(QStringLiteral("R U"));
        QTest::mouseClick(d.cmdApply, Qt::LeftButton);
        QVERIFY(waitForApply(app));
        QVERIFY(app.messages().empty());
        QCOMPARE(s.history.HistoryCount, int16_t(500));
    }

    // A bad text gives the reader's message, for either button, and
    // changes nothing.
    void badTextChangesNothing()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        setScramble(app, QStringLiteral("R U"));
        const CubeModel before = s.model;
        FrmNotation &d = openNotation(app);
        const QString text = QStringLiteral("R U\nF Q2 D");
        const NotationRead read = readNotation(text);
        QVERIFY(read.error);
        QCOMPARE(read.error->line, 2);
        QCOMPARE(read.error->column, 3);
        for (QPushButton *button : {d.cmdApply, d.cmdScramble}) {
            app.clearMessages();
            d.txtNotation->setPlainText(text);
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(waitForApply(app));
            QCOMPARE(app.messages().size(), std::size_t(1));
            QCOMPARE(app.messages()[0].title, QStringLiteral("error"));
            QCOMPARE(app.messages()[0].text, notationErrorText(*read.error));
            QVERIFY(samePlaces(s.model, before));
            QCOMPARE(s.history.HistoryCount, int16_t(2));
            QCOMPARE(s.history.HistoryFloor, int16_t(2));
        }
    }

    // Set as scramble: the cube set up at once, the turns the history's
    // set-up part when they fit, none otherwise.
    void setAsScrambleSetsTheFloor()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        setScramble(app, QStringLiteral("R U2 F' Rw"));
        QVERIFY(app.messages().empty());
        QCOMPARE(s.history.HistoryCount, int16_t(6));
        QCOMPARE(s.history.HistoryFloor, int16_t(6));
        QVERIFY(historyRows(s.history) == turnsOf(QStringLiteral("R U2 F' Rw")));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
        QVERIFY(samePlaces(s.model, modelAfter(QStringLiteral("R U2 F' Rw"))));
        QVERIFY(test::item(s, "mnuSolution")->isEnabled());
        QVERIFY(!test::item(s, "mnuBackward")->isEnabled());
        QVERIFY(!test::item(s, "mnuReturn")->isEnabled());
        test::item(s, "mnuCopyScramble")->trigger();
        QVERIFY(turnsOf(QGuiApplication::clipboard()->text()) == turnsOf(QStringLiteral("R U2 F' Rw")));

        // Solution plays the set-up turns back home.
        test::item(s, "mnuSolution")->trigger();
        QVERIFY(app.settle());
        QVERIFY(samePlaces(s.model, CubeModel()));

        // Longer than the history: the cube is set up, the history empty.
        const QString longText = QStringLiteral("(R U R' F)99 (D L)99");
        setScramble(app, longText);
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(s.history.HistoryFloor, int16_t(0));
        QVERIFY(samePlaces(s.model, modelAfter(longText)));
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
    }

    // Copy position writes the string of the cube; Paste position installs
    // it with an empty history.
    void copyPastePositionRoundTrip()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        setScramble(app, QStringLiteral("R U F' L2 D B'"));
        const CubeModel scrambled = s.model;
        test::item(s, "mnuCopyPosition")->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text, writePositionString(scrambled.POLY0));
        QCOMPARE(text.size(), 54);

        setScramble(app, QString());
        QVERIFY(samePlaces(s.model, CubeModel()));
        // Pasted with blanks and line breaks, as copied from a web page.
        QString spaced;
        for (int i = 0; i < 54; i += 9)
            spaced += text.mid(i, 9) + QStringLiteral(" \n");
        QGuiApplication::clipboard()->setText(spaced);
        test::item(s, "mnuPastePosition")->trigger();
        QVERIFY(app.messages().empty());
        QVERIFY(sameFacelets(s.model, scrambled));
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
        QCOMPARE(writePositionString(s.model.POLY0), text);
    }

    void pasteOfABadStringChangesNothing_data()
    {
        QTest::addColumn<QString>("text");
        const QString home = writePositionString(CubeModel().POLY0);
        QTest::newRow("short") << home.left(53);
        QString flipped = home;   // U8 and F2, the edge UF, swapped
        std::swap(flipped[7], flipped[19]);
        QTest::newRow("flipped edge") << flipped;
        QString twice = home;     // a corner that does not exist: U U F
        twice[8] = QLatin1Char('U');
        twice[9] = QLatin1Char('U');
        QTest::newRow("no such corner") << twice;
    }

    void pasteOfABadStringChangesNothing()
    {
        QFETCH(QString, text);
        GuiApp app;
        app.start();
        Session &s = app.s();
        setScramble(app, QStringLiteral("R U"));
        const CubeModel before = s.model;
        QGuiApplication::clipboard()->setText(text);
        test::item(s, "mnuPastePosition")->trigger();
        const PositionCheck check = readPositionString(text);
        QVERIFY(!check.ok());
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(app.messages()[0].title, QStringLiteral("error"));
        QCOMPARE(app.messages()[0].text, positionProblemText(check.problem));
        QVERIFY(samePlaces(s.model, before));
        QCOMPARE(s.history.HistoryCount, int16_t(2));
        QCOMPARE(s.history.HistoryFloor, int16_t(2));
    }

    // Full Solve's answer copied as notation brings the cube home.
    void copyAnswerSolvesTheCube()
    {
        waitFullSolveTables();
        GuiApp app;
        app.start();
        Session &s = app.s();
        const QString scramble = QStringLiteral("R U F' L2 D B' M E' S");
        setScramble(app, scramble);
        QVERIFY(!test::item(s, "mnuCopyAnswer")->isEnabled());
        test::item(s, "mnuFullSolve")->trigger();
        QVERIFY(app.waitForSearch());
        QVERIFY(test::item(s, "mnuCopyAnswer")->isEnabled());
        test::item(s, "mnuCopyAnswer")->trigger();
        const std::vector<TurnTriple> answer = turnsOf(QGuiApplication::clipboard()->text());
        std::vector<TurnTriple> all = turnsOf(scramble);
        all.insert(all.end(), answer.begin(), answer.end());
        CubeModel solved;
        installTurns(solved, all);
        QCOMPARE(writePositionString(solved.POLY0), writePositionString(CubeModel().POLY0));

        // Copy history after a Solve copies the turns Return makes.
        test::item(s, "mnuCopyHistory")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), writeNotation(answer));

        // Outer turns only: faces alone, the same cube up to orientation.
        test::item(s, "mnuOuterOnly")->trigger();
        QVERIFY(s.prefs->outerTurnsOnly());
        test::item(s, "mnuCopyAnswer")->trigger();
        const QString outer = QGuiApplication::clipboard()->text();
        QVERIFY(!outer.contains(QRegularExpression(QStringLiteral("[MESxyzw]"))));
        std::vector<TurnTriple> outerAll = turnsOf(scramble);
        const std::vector<TurnTriple> outerAnswer = turnsOf(outer);
        outerAll.insert(outerAll.end(), outerAnswer.begin(), outerAnswer.end());
        CubeModel turned;
        installTurns(turned, outerAll);
        QCOMPARE(writePositionString(turned.POLY0), writePositionString(CubeModel().POLY0));

        // A turn of the user's clears the list: no answer left to copy.
        s.turns->makeUserTurn(TurnTriple{1, 1, 1});
        QVERIFY(!test::item(s, "mnuCopyAnswer")->isEnabled());
    }

    // Paint: From cube, a few facelets painted, Set installs the position.
    void paintAndSetInstalls()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        NetPaint &paint = *s.notation->netPaint();
        s.prefs->setSetting(SettingVarnex, false);
        s.frmVarnex->hide();
        test::item(s, "mnuPaint")->trigger();
        QVERIFY(paint.active());
        QVERIFY(test::item(s, "mnuPaint")->isChecked());
        QVERIFY(s.frmVarnex->isVisible());
        QVERIFY(paint.fraPaint->isVisible());

        // Paint the cube that R U' gives, facelet by facelet, from a clear net.
        const QString target = writePositionString(modelAfter(QStringLiteral("R U'")).POLY0);
        QTest::mouseClick(paint.cmdClear, Qt::LeftButton);
        for (int i = 0; i < 54; ++i)
            if (i % 9 != 4)
                QCOMPARE(paint.colours()[size_t(i)], int8_t(0));
        for (int i = 0; i < 54; ++i)
            if (i % 9 != 4)
                paintCell(paint, i, faceOfLetter(target[i]));
        // Painting has not touched the cube.
        QVERIFY(samePlaces(s.model, CubeModel()));
        QTest::mouseClick(paint.cmdSet, Qt::LeftButton);
        QVERIFY(app.messages().empty());
        QCOMPARE(writePositionString(s.model.POLY0), target);
        QVERIFY(!paint.active());
        QVERIFY(!paint.fraPaint->isVisible());
        QCOMPARE(s.frmVarnex->size(), QSize(281, 281));
        QCOMPARE(s.history.HistoryCount, int16_t(0));

        // Two facelets left unknown are filled in, and Set says so.
        test::item(s, "mnuPaint")->trigger();
        QTest::mouseClick(paint.cmdFromCube, Qt::LeftButton);
        QVERIFY(paint.colours() == faceletColoursOf(s.model.POLY0));
        paintCell(paint, 0, 0);
        paintCell(paint, 30, 0);
        QCOMPARE(paint.colours()[0], int8_t(0));
        QTest::mouseClick(paint.cmdSet, Qt::LeftButton);
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(app.messages()[0].text, paintFilledText(2));
        QCOMPARE(writePositionString(s.model.POLY0), target);

        // The keys of paint mode work in the net window too.
        s.frmVarnex->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.frmVarnex));
        QTest::keyClick(s.frmVarnex, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(paint.active());
        QTest::keyClick(s.frmVarnex, Qt::Key_Escape);
        QVERIFY(!paint.active());
        QCOMPARE(s.frmVarnex->size(), QSize(281, 281));
    }

    // "Outer turns only" is an option of the store, kept across runs.
    void outerTurnsOnlyIsKept()
    {
        GuiApp app;
        app.start();
        QVERIFY(!test::item(app.s(), "mnuOuterOnly")->isChecked());
        test::item(app.s(), "mnuOuterOnly")->trigger();
        QVERIFY(test::item(app.s(), "mnuOuterOnly")->isChecked());
        QCOMPARE(readPreference(pref::NotationOuterOnly).toBool(), true);
        app.restart();
        QVERIFY(app.s().prefs->outerTurnsOnly());
        QVERIFY(test::item(app.s(), "mnuOuterOnly")->isChecked());
    }

    // A painting that is no position is refused in words, the cubies that
    // cannot be outlined; the cube stays and paint mode goes on.
    void unsolvablePaintIsRefused()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        NetPaint &paint = *s.notation->netPaint();
        setScramble(app, QStringLiteral("R U"));
        const CubeModel before = s.model;
        test::item(s, "mnuPaint")->trigger();
        const FaceletColours start = paint.colours();

        // The edge UF flipped: words only.
        paintCell(paint, 7, start[19]);
        paintCell(paint, 19, start[7]);
        FaceletColours flipped = start;
        std::swap(flipped[7], flipped[19]);
        QTest::mouseClick(paint.cmdSet, Qt::LeftButton);
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(app.messages()[0].title, QStringLiteral("error"));
        QCOMPARE(app.messages()[0].text, positionProblemText(checkFacelets(flipped).problem));
        QCOMPARE(checkFacelets(flipped).problem.kind, PositionProblem::Kind::FlippedEdge);
        QVERIFY(paint.outline().empty());
        QVERIFY(paint.active());
        QVERIFY(samePlaces(s.model, before));
        QCOMPARE(s.history.HistoryFloor, int16_t(2));

        // Leaving drops the painting.
        test::item(s, "mnuCancel")->trigger();
        QVERIFY(!paint.active());
        QVERIFY(samePlaces(s.model, before));

        // From home, F2 painted D and D8 painted F: the edges U-D and F-B
        // do not exist, and both are outlined.
        setScramble(app, QString());
        app.clearMessages();
        test::item(s, "mnuPaint")->trigger();
        const int f2 = faceletIndexAt(1, 0, 1, 1);
        const int d8 = faceletIndexAt(6, 0, -1, -1);
        QCOMPARE(faceletName(f2), QStringLiteral("F2"));
        QCOMPARE(faceletName(d8), QStringLiteral("D8"));
        paintCell(paint, f2, 6);
        paintCell(paint, d8, 1);
        QTest::mouseClick(paint.cmdSet, Qt::LeftButton);
        QCOMPARE(app.messages().size(), std::size_t(1));
        QCOMPARE(checkFacelets(paint.colours()).problem.kind, PositionProblem::Kind::NoSuchEdge);
        QCOMPARE(app.messages()[0].text, positionProblemText(checkFacelets(paint.colours()).problem));
        for (int i : {f2, d8})
            QVERIFY(std::find(paint.outline().begin(), paint.outline().end(), i) != paint.outline().end());
        QVERIFY(samePlaces(s.model, CubeModel()));
        QVERIFY(paint.active());
    }
};

QTEST_MAIN(TstNotation)
#include "tst_notation.moc"
