// Keyboard turns and the key table through the real windows.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "history/turnhistory.h"
#include "options/preferences.h"
#include "notation/notationtable.h"
#include "ui/turn/frmkeys.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/keyboardturns.h"
#include "ui/turn/turncontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

// The program turns of a notation element ("R", "R'", ...).
std::vector<TurnTriple> turnsOf(const QString &element)
{
    const bool prime = element.endsWith(QLatin1Char('\''));
    std::vector<TurnTriple> out;
    appendNotationTurns(*notationElement(prime ? element.chopped(1) : element), prime ? -1 : 1, out);
    return out;
}

std::vector<TurnTriple> historyTurns(Session &s, int from = 1)
{
    std::vector<TurnTriple> out;
    for (int i = from; i <= s.history.HistoryCount; ++i)
        out.push_back(s.history.MoveHistory[size_t(i)]);
    return out;
}

void press(Session &s, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&s.frmCube->picture(), Qt::Key(key), modifiers);
    // The turns of the key have been played.
    QVERIFY(test::settle());
}

// A key press queued for the event loop, as a user typing during a turn.
void post(Session &s, int key)
{
    QCoreApplication::postEvent(&s.frmCube->picture(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier,
                                                                 QKeySequence(key).toString().toLower()));
}

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT

private slots:
    void offByDefaultKeysDoWhatTheyDid()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QVERIFY(!s.prefs->keyboardTurns());
        QVERIFY(!test::item(s, "mnuKeyboardTurns")->isChecked());
        QCOMPARE(test::item(s, "mnuKeyboardTurns")->shortcut(), QKeySequence(Qt::Key_F9));
        const double unit = s.view.CubieUnit;
        press(s, Qt::Key_I);
        press(s, Qt::Key_S);   // the zoom key
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(s.view.CubieUnit, unit - 3);
    }

    void everyKeyOfTheTableMakesItsTurn()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, "mnuKeyboardTurns")->trigger();
        QVERIFY(s.prefs->keyboardTurns());
        QVERIFY(readPreference(pref::KeyboardTurns).toBool());
        const KeyBindings keys;
        for (const QString &element : KeyBindings::elements()) {
            const int before = s.history.HistoryCount;
            // Letters turn alike with and without Shift.
            const bool letter = keys.keyForElement(element) >= Qt::Key_A && keys.keyForElement(element) <= Qt::Key_Z;
            press(s, keys.keyForElement(element), letter && element.size() == 1 ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(historyTurns(s, before + 1), turnsOf(element));
        }
        QVERIFY(test::item(s, "mnuBackward")->isEnabled());
        // Backward undoes a keyboard turn like any other user turn.
        const int count = s.history.HistoryCount;
        test::item(s, "mnuBackward")->trigger();
        QVERIFY(app.settle());
        QCOMPARE(s.history.HistoryCount, int16_t(count - 1));
    }

    void theSameTurnAsAPickOfThatLayer()
    {
        // R by key and R by the net (mode 1, the +x column of the +z face
        // turned upwards is R') leave the puzzle alike.
        GuiApp byKey, byNet;
        byKey.start();
        byNet.start();
        byKey.s().prefs->setKeyboardTurns(true);
        press(byKey.s(), Qt::Key_K);   // R'
        QTest::mouseClick(byNet.s().frmVarnex->pic2D, Qt::LeftButton, Qt::NoModifier, QPoint(120, 10));
        QCOMPARE(historyTurns(byKey.s()), historyTurns(byNet.s()));
        QVERIFY(test::samePlaces(byKey.s().model, byNet.s().model));
    }

    void viewKeysMoveAndOthersStay()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        s.prefs->setKeyboardTurns(true);
        const double unit = s.view.CubieUnit;
        press(s, Qt::Key_Minus);
        QCOMPARE(s.view.CubieUnit, unit - 3);
        press(s, Qt::Key_Plus);
        QCOMPARE(s.view.CubieUnit, unit);
        const Matrix axes = s.view.ViewAxes;
        press(s, Qt::Key_PageUp);
        QVERIFY(s.view.ViewAxes != axes);
        press(s, Qt::Key_PageDown);
        QCOMPARE(s.state.StepMode, int16_t(0));
        press(s, Qt::Key_F10);
        QCOMPARE(s.state.StepMode, int16_t(1));
        press(s, Qt::Key_F10);
        QCOMPARE(s.state.StepMode, int16_t(0));
        // The keypad's 5 is the view reset, not the slice M; Ctrl+letter is
        // no turn either.
        QTest::keyClick(&s.frmCube->picture(), Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(s.state.KeyMode, QStringLiteral("5"));
        press(s, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(s.history.HistoryCount, int16_t(0));

        // Off again (F9's item): i is no turn.
        test::item(s, "mnuKeyboardTurns")->trigger();
        press(s, Qt::Key_I);
        QCOMPARE(s.history.HistoryCount, int16_t(0));
    }

    void typedFastTheyKeepTheirOrder()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        s.prefs->setKeyboardTurns(true);
        s.turns->setStepDelay(5);   // animated: later keys arrive during the turns
        const QList<int> keys = {Qt::Key_I, Qt::Key_J, Qt::Key_H, Qt::Key_T, Qt::Key_E, Qt::Key_5};
        std::vector<TurnTriple> expected;
        for (const QString element : {"R", "U", "F", "x", "L'", "M"})
            for (const TurnTriple &t : turnsOf(element))
                expected.push_back(t);
        for (int key : keys)
            post(s, key);
        QTRY_COMPARE(int(s.history.HistoryCount), int(expected.size()));
        QTRY_VERIFY(!s.turning());
        QCOMPARE(historyTurns(s), expected);
        QCOMPARE(s.keyboardTurns->waiting(), 0);
    }

    void theHistoryRoomBoundsTheQueue()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        s.prefs->setKeyboardTurns(true);
        // Room for four turns.
        while (s.history.HistoryCount < TurnHistory::Capacity - 4)
            s.doc.appendTurn({1, 1, 1});
        s.turns->setStepDelay(5);
        // R, U, then x (three turns: no room, refused whole), then F fits.
        for (int key : {Qt::Key_I, Qt::Key_J, Qt::Key_T, Qt::Key_H})
            post(s, key);
        QTRY_COMPARE(int(s.history.HistoryCount), TurnHistory::Capacity - 1);
        QTRY_VERIFY(!s.turning());
        QTest::qWait(50);
        std::vector<TurnTriple> expected;
        for (const QString element : {"R", "U", "F"})
            for (const TurnTriple &t : turnsOf(element))
                expected.push_back(t);
        QCOMPARE(historyTurns(s, TurnHistory::Capacity - 3), expected);
        // B fits in the last place; then the history is full and keys turn nothing.
        press(s, Qt::Key_W);
        QVERIFY(s.history.isFull());
        press(s, Qt::Key_I);
        QCOMPARE(int(s.history.HistoryCount), TurnHistory::Capacity);
    }

    void ignoredWhileBusy()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        s.prefs->setKeyboardTurns(true);
        const double unit = s.view.CubieUnit;
        s.doc.setBusy(true);
        press(s, Qt::Key_I);
        press(s, Qt::Key_S);   // D's key: not the zoom either
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(s.view.CubieUnit, unit);
        s.doc.setBusy(false);
        press(s, Qt::Key_I);
        QCOMPARE(s.history.HistoryCount, int16_t(1));
    }

    void rebindingWorksAndSurvivesARestart()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, "mnuKeys")->trigger();
        FrmKeys *dialog = s.keyboardTurns->keysDialog();
        QVERIFY(dialog);
        QPushButton *r = dialog->findChild<QPushButton *>(QStringLiteral("cmdKey_R"));
        QVERIFY(r);
        QCOMPARE(r, dialog->keyButton(QStringLiteral("R")));
        QCOMPARE(r->text(), QStringLiteral("I"));

        // K turns R' already: refused, named.
        QTest::mouseClick(r, Qt::LeftButton);
        QCOMPARE(dialog->waitingElement(), QStringLiteral("R"));
        QTest::keyClick(r, Qt::Key_K);
        QVERIFY(dialog->lblMessage->text().contains(QStringLiteral("R'")));
        QCOMPARE(dialog->bindings().keyForElement(QStringLiteral("R")), int(Qt::Key_I));
        // Y is free.
        QTest::keyClick(r, Qt::Key_Y);
        QCOMPARE(dialog->waitingElement(), QString());
        QCOMPARE(r->text(), QStringLiteral("Y"));
        // Esc while waiting keeps the key and the dialog.
        QTest::mouseClick(dialog->keyButton(QStringLiteral("R'")), Qt::LeftButton);
        QTest::keyClick(dialog->keyButton(QStringLiteral("R'")), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->bindings().keyForElement(QStringLiteral("R'")), int(Qt::Key_K));
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QTRY_VERIFY(!s.keyboardTurns->keysDialog());

        app.restart();
        Session &t = app.s();
        QCOMPARE(t.prefs->keyBindings().keyForElement(QStringLiteral("R")), int(Qt::Key_Y));
        t.prefs->setKeyboardTurns(true);
        press(t, Qt::Key_I);
        QCOMPARE(t.history.HistoryCount, int16_t(0));
        press(t, Qt::Key_Y);
        QCOMPARE(historyTurns(t), turnsOf(QStringLiteral("R")));

        // Reset brings the table back.
        test::item(t, "mnuKeys")->trigger();
        FrmKeys *again = t.keyboardTurns->keysDialog();
        QTest::mouseClick(again->cmdReset, Qt::LeftButton);
        QCOMPARE(again->bindings(), KeyBindings());
        QTest::mouseClick(again->cmdOK, Qt::LeftButton);
        QCOMPARE(t.prefs->keyBindings(), KeyBindings());
    }
};

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
