// Shuffle: a new puzzle from the solved cube by random animated turns, which
// become the set-up part (the floor) of the history.
#include "ui/history/shufflecommand.h"

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "common/random.h"
#include "history/shuffledraw.h"
#include "options/preferences.h"

#include "ui/turn/turnplayer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <span>

namespace varnex {

ShuffleCommand::ShuffleCommand(Session &session, QObject *parent) : QObject(parent), s(session)
{
    FrmCube *f = s.frmCube;
    f->connectMenuSlots(this);   // mnuShuffle_Click
    // Cancel (or Escape) in a step mode pause ends the shuffle there.
    connect(f->item(u"mnuCancel"), &QAction::triggered, this, [this] {
        if (s.state.StepMode == 2) {
            m_stopHere = true;
            s.state.StepMode = 1;
        }
        endPauseIfDone();
    });
    // A modified press on pic3D or the key "f" (handled before these) ends
    // a step mode pause; so does the main window going away.
    connect(&f->picture(), &PictureBox::mouseDown, this, [this] { endPauseIfDone(); });
    connect(&f->picture(), &PictureBox::keyPress, this, [this] { endPauseIfDone(); });
    f->installEventFilter(this);
    f->connectSubmenu(u"mnuShuffleLevel", this, &ShuffleCommand::mnuLevel_Click);   // mnuLevel0..2

    // Shown only while a shuffle waits in step mode: why nothing moves and
    // how to go on or stop.
    m_pausedNote = makeLabel(&f->picture(),
                             QCoreApplication::translate("FrmCube", "ｽﾃｯﾌﾟﾓｰﾄﾞで一時停止中\n"
                                                                    "Shift/Ctrl/Alt+ｸﾘｯｸ: 次の1手\n"
                                                                    "Esc: ここで終了　f: ｽﾃｯﾌﾟﾓｰﾄﾞ解除"),
                             QRect(8, 449, 497, 56), Qt::black, QColor(255, 255, 208), true);
    m_pausedNote->setObjectName(QStringLiteral("lblPaused"));
    m_pausedNote->setAlignment(Qt::AlignCenter);
    m_pausedNote->hide();
}

void ShuffleCommand::mnuLevel_Click(int index)
{
    if (index < 0 || index > 2)
        internalError(QStringLiteral("mnuLevel"));
    for (int i = 0; i < 3; ++i)
        s.prefs->setSetting(SettingsRecord(SettingLevelLight + i), i == index);
    s.frmCube->focusPic3D();
}

QList<Command> ShuffleCommand::disabledWhileShuffling()
{
    return {Command::Return,  Command::Backward, Command::Initialyze,  Command::Layer2L,    Command::Layer2R,
            Command::RotateL, Command::RotateR,  Command::Right3Left3, Command::Right6Left6};
}

void ShuffleCommand::mnuShuffle_Click()
{
    // A shuffle paused in step mode has no turn animating; a second Shuffle
    // then must not start over the first one.
    if (!s.turning() && !s.doc.busy()) {
        for (Command c : disabledWhileShuffling())
            s.doc.setCommandEnabled(c, false);
        s.setNetEnabled(false);
        s.doc.setBusy(true);
        s.clearSolutionList();
        shuffleset();
    }
    s.frmCube->focusPic3D();
}

void ShuffleCommand::shuffleEnded()
{
    QApplication::beep();
    s.doc.setBusy(false);
    s.doc.setCommandEnabled(Command::Solution, true);
    for (Command c : disabledWhileShuffling())
        if (c != Command::Return && c != Command::Backward)
            s.doc.setCommandEnabled(c, true);
    s.setNetEnabled(true);
    s.frmCube->focusPic3D();
}

void ShuffleCommand::shuffleset()
{
    int level = -1;
    for (int i = 0; i < 3 && level < 0; ++i)
        if (s.prefs->shuffleLevel(i))
            level = i;
    if (level < 0)
        internalError(QStringLiteral("Shuffle_set"));

    const RandomSource rnd = [] { return Rnd(); };
    const int n = shuffleTurnCount(ShuffleLevel(level), rnd);
    s.addSolutionLine(QCoreApplication::translate("ShuffleCommand", "ｼｬｯﾌﾙ回数=%1").arg(n));
    m_turns = drawShuffleTurns(n, rnd);

    // At most 35 turns: the history always has room for them. They are in
    // the history before they are played, so the shuffle cannot be cancelled.
    s.doc.loadHistory(m_turns, n);
    s.marks.freeAll();

    s.model.COOR0set();
    s.model.POLY0set();
    // The net shows home at once rather than after the first turn.
    s.redrawNet();

    m_made = 0;
    m_stopHere = false;
    s.player->enqueueProgram(
        [this]() -> std::optional<TurnPlayer::Turn> {
            if (m_made >= int(m_turns.size()))
                return std::nullopt;
            const TurnTriple turn = m_turns[size_t(m_made)];
            return TurnPlayer::Turn{turn, {}, [this] {
                                        ++m_made;
                                        if (s.state.StepMode == 1)
                                            startPause();
                                    }};
        },
        [this] { shuffleEnded(); }, TurnPlayer::Cancel::Ignored);
}

QList<Command> ShuffleCommand::heldInAPause()
{
    // In a pause no turn animates, yet the history already holds every
    // shuffle turn: a snapshot, a search or Solution now would take a cube
    // the history does not describe. They wait for the shuffle.
    return {Command::Save, Command::Solve, Command::Move, Command::Exchange, Command::Solution};
}

void ShuffleCommand::startPause()
{
    s.state.StepMode = 2;
    m_wasEnabled.clear();
    for (Command c : heldInAPause()) {
        m_wasEnabled << s.doc.commandEnabled(c);
        s.doc.setCommandEnabled(c, false);
    }
    // The pause ends by a modified press in pic3D (3), the key "f" (0) or
    // Cancel; a main window closed meanwhile can send none of them, and the
    // shuffle then runs on.
    m_stopHere = false;
    m_paused = true;
    m_pausedNote->show();
    s.player->pause();
    endPauseIfDone();
}

void ShuffleCommand::endPauseIfDone()
{
    FrmCube *f = s.frmCube;
    if (!m_paused || (s.state.StepMode == 2 && f->isVisible()))
        return;
    m_paused = false;
    m_pausedNote->hide();
    if (s.state.StepMode == 3 || s.state.StepMode == 2)
        s.state.StepMode = 1;
    const QList<Command> held = heldInAPause();
    for (int i = 0; i < held.size(); ++i)
        s.doc.setCommandEnabled(held[i], m_wasEnabled[i]);
    if (m_stopHere) {
        // The shuffle is the turns made so far, and nothing else.
        m_stopHere = false;
        s.doc.loadHistory(std::span(m_turns.data(), size_t(m_made)), m_made);
        s.clearSolutionList();
        s.addSolutionLine(QCoreApplication::translate("ShuffleCommand", "ｼｬｯﾌﾙ回数=%1").arg(m_made));
        m_turns.resize(size_t(m_made));
    }
    s.player->resume();
}

bool ShuffleCommand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == s.frmCube && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        QTimer::singleShot(0, this, &ShuffleCommand::endPauseIfDone);
    return QObject::eventFilter(watched, event);
}

} // namespace varnex
