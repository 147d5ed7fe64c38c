// Shuffle: a new puzzle from the solved cube by random animated turns, which
// become the set-up part (the floor) of the history.
#include "history/ui/shufflecommand.h"

#include "app/ui/frmcube.h"
#include "app/ui/session.h"
#include "common/messages.h"
#include "common/random.h"
#include "history/shuffledraw.h"
#include "model/preferences.h"

#include <QCoreApplication>
#include <QApplication>
#include <QEventLoop>
#include <span>

namespace varnex {

ShuffleCommand::ShuffleCommand(Session &session, QObject *parent) : QObject(parent), s(session)
{
    FrmCube *f = s.frmCube;
    connect(f->mnuShuffle, &QAction::triggered, this, &ShuffleCommand::mnuShuffle_Click);
    // Cancel (or Escape) in a step mode pause ends the shuffle there.
    connect(f->mnuCancel, &QAction::triggered, this, [this] {
        if (s.state.StepMode == 2) {
            m_stopHere = true;
            s.state.StepMode = 1;
        }
    });
    for (int i = 0; i < int(f->mnuLevel.size()); ++i)
        connect(f->mnuLevel[i], &QAction::triggered, this, [this, i] { mnuLevel_Click(i); });
}

void ShuffleCommand::mnuLevel_Click(int index)
{
    if (index < 0 || index > 2)
        internalError(QStringLiteral("mnuLevel"));
    for (int i = 0; i < 3; ++i)
        s.prefs->setSetting(SettingsRecord(SettingLevelLight + i), i == index);
    s.frmCube->focusPic3D();
}

QList<QAction *> ShuffleCommand::disabledWhileShuffling() const
{
    const FrmCube *f = s.frmCube;
    return {f->mnuReturn, f->mnuBackward, f->mnuInitialyze, f->mnuLayer2L, f->mnuLayer2R,
            f->mnuRotateL, f->mnuRotateR, f->mnuRight3Left3, f->mnuRight6Left6};
}

void ShuffleCommand::mnuShuffle_Click()
{
    // A shuffle paused in step mode yields with no turn animating; a second
    // Shuffle then must not start over the first one.
    if (!s.turning() && !s.doc.busy()) {
        for (QAction *a : disabledWhileShuffling())
            a->setEnabled(false);
        s.setNetEnabled(false);
        {
            const PuzzleDocument::BusyGuard busy(s.doc);
            s.clearSolutionList();
            shuffleset();
        }
        s.frmCube->mnuSolution->setEnabled(true);
        for (QAction *a : disabledWhileShuffling())
            if (a != s.frmCube->mnuReturn && a != s.frmCube->mnuBackward)
                a->setEnabled(true);
        s.setNetEnabled(true);
    }
    s.frmCube->focusPic3D();
}

void ShuffleCommand::shuffleset()
{
    FrmCube *f = s.frmCube;
    int level = -1;
    for (int i = 0; i < 3 && level < 0; ++i)
        if (s.prefs->shuffleLevel(i))
            level = i;
    if (level < 0)
        internalError(QStringLiteral("Shuffle_set"));

    const RandomSource rnd = [] { return Rnd(); };
    const int n = shuffleTurnCount(ShuffleLevel(level), rnd);
    s.addSolutionLine(QCoreApplication::translate("ShuffleCommand", "ｼｬｯﾌﾙ回数=%1").arg(n));
    const std::vector<TurnTriple> turns = drawShuffleTurns(n, rnd);

    // At most 35 turns: the history always has room for them.
    s.doc.loadHistory(turns, n);
    s.marks.freeAll();

    s.model.COOR0set();
    s.model.POLY0set();
    // The net shows home at once rather than after the first turn.
    s.redrawNet();

    for (int made = 1; made <= n; ++made) {
        s.turnSequence(turns[size_t(made - 1)]);
        if (s.state.StepMode == 1) {
            s.state.StepMode = 2;
            // In a pause no turn animates, yet the history already holds every
            // shuffle turn: a snapshot, a search or Solution now would take a
            // cube the history does not describe. They wait for the shuffle.
            const QList<QAction *> held = {f->mnuSave, f->mnuSolve, f->mnuMove, f->mnuExchange, f->mnuSolution};
            QList<bool> wasEnabled;
            for (QAction *a : held) {
                wasEnabled << a->isEnabled();
                a->setEnabled(false);
            }
            // The pause ends by a modified press in pic3D (3) or the key "f"
            // (0); waiting for events keeps the pause from spinning the CPU.
            // A main window closed meanwhile can send neither, and the program
            // could not end while this loop waits: the shuffle then runs on.
            m_stopHere = false;
            f->lblPaused->show();
            while (s.state.StepMode == 2 && f->isVisible())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            f->lblPaused->hide();
            if (s.state.StepMode == 3 || s.state.StepMode == 2)
                s.state.StepMode = 1;
            for (int i = 0; i < held.size(); ++i)
                held[i]->setEnabled(wasEnabled[i]);
            if (m_stopHere) {
                // The shuffle is the turns made so far, and nothing else.
                m_stopHere = false;
                s.doc.loadHistory(std::span(turns.data(), size_t(made)), made);
                s.clearSolutionList();
                s.addSolutionLine(QCoreApplication::translate("ShuffleCommand", "ｼｬｯﾌﾙ回数=%1").arg(made));
                break;
            }
        }
    }
    QApplication::beep();
}

} // namespace varnex
