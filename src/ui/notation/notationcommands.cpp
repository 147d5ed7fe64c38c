/*
 * Turns notation text and position strings into changes of the cube, and the history, the answer
 * list and the model back into text. Applied turns go through UserTurnFeed to the turn player,
 * while an install writes the model directly and then runs finishInstall(), which brings the
 * history, list and menu items into line with it. Both paths change the same session state, so an
 * install needs idle() and Apply refuses while another run plays. History entries count from 1:
 * those up to HistoryFloor are the set-up part, and those above it can be taken back.
 */
#include "ui/notation/notationcommands.h"

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "ui/solver/workerrun.h"
#include "common/messages.h"
#include "options/preferences.h"
#include "notation/install.h"
#include "notation/notationreader.h"
#include "notation/notationwriter.h"
#include "notation/positionstring.h"
#include "ui/notation/frmnotation.h"
#include "ui/notation/netpaint.h"
#include "ui/solver/frmsolution.h"
#include "ui/turn/turncontroller.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

namespace varnex {

// ---------------------------------------------------------------- playing

void playAsUserTurns(Session &session, std::span<const TurnTriple> turns)
{
    session.notation->feed().append(turns);
}

UserTurnFeed::UserTurnFeed(Session &session, QObject *parent) : QObject(parent), s(session) {}

// Runs can overlap, so m_runs counts them: the first takes the busy set and the last to end gives
// it back. The count rises before holdBusySet(), so playing() is already true for code that reacts
// to the hold. An empty run returns before it is counted.
void UserTurnFeed::append(std::span<const TurnTriple> turns)
{
    if (turns.empty())
        return;
    if (m_runs++ == 0) {
        // Like a macro: nothing else may start on the puzzle meanwhile.
        s.doc.holdBusySet();
    }
    // Turns of this run not yet handed out; the rest of a run cut short by
    // Cancel or a full history no longer waits.
    auto left = std::make_shared<int>(int(turns.size()));
    m_pending += *left;
    // Both callbacks share `left`, which has to outlive this call. For a run of 5 turns m_pending
    // rises by 5 and each turn handed out takes 1 from both counters; if Cancel ends the run after
    // 2, runEnded(3) takes off the other 3.
    s.turns->playUserTurns(
        std::vector<TurnTriple>(turns.begin(), turns.end()),
        [this, left] { runEnded(*left); }, TurnPlayer::Cancel::Stops,
        [this, left] {
            --*left;
            --m_pending;
        });
}

// The order matters: m_runs is 0 before the busy set is released, so a handler of that release
// sees playing() false. finished() comes last because its handler corrects items the release has
// switched on.
void UserTurnFeed::runEnded(int left)
{
    m_pending -= left;
    if (--m_runs > 0)
        return;
    s.doc.releaseBusySet();
    emit finished();
}

// ---------------------------------------------------------------- commands

NotationCommands::NotationCommands(Session &session, QObject *parent)
    : QObject(parent), s(session), m_feed(session)
{
    FrmCube *f = s.frmCube;
    f->connectMenuSlots(this);   // mnuNotation_Click ... mnuPastePosition_Click

    // Copy answer also from the solution list's context menu (and its keys
    // while the list has them).
    QListWidget *list = s.frmSolution->lstSolution;
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    f->shareItem(u"mnuCopyAnswer", list);
    // Whether an answer can be copied depends on the list's rows as well as the history, and the
    // other items depend on the busy state, so a change in any of them reruns showEnabled().
    QAbstractItemModel *model = list->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &NotationCommands::showEnabled);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &NotationCommands::showEnabled);
    connect(model, &QAbstractItemModel::modelReset, this, &NotationCommands::showEnabled);
    connect(&s.doc, &PuzzleDocument::historyChanged, this, &NotationCommands::showEnabled);
    connect(&s.doc, &PuzzleDocument::busyChanged, this, &NotationCommands::showEnabled);
    connect(&s.doc, &PuzzleDocument::busySetChanged, this, &NotationCommands::showEnabled);
    connect(&m_feed, &UserTurnFeed::finished, this, [this] {
        // The busy set released brings Backward and Return back whatever
        // the history holds; they follow the history instead.
        showHistoryItems();
        showEnabled();
    });

    m_paint = new NetPaint(s, this);
    // Runs after m_paint is set, since showEnabled() skips the Set button of paint mode while the
    // pointer is null.
    showEnabled();
}

NotationCommands::~NotationCommands()
{
    delete m_frmNotation;
}

// Stricter than `free` in showEnabled(): a turn in progress or a polling worker counts here too.
// Paste position can therefore be enabled and still answer with a beep.
bool NotationCommands::idle() const
{
    return !s.turning() && !s.doc.busy() && !s.doc.busySetHeld() && !m_feed.playing()
           && !s.workers->polling();
}

void NotationCommands::showEnabled()
{
    s.doc.setCommandEnabled(Command::CopyAnswer, answerInList().has_value());
    const bool free = !s.doc.busy() && !s.doc.busySetHeld() && !m_feed.playing();
    s.doc.setCommandEnabled(Command::PastePosition, free);
    if (m_frmNotation) {
        m_frmNotation->cmdApply->setEnabled(free);
        m_frmNotation->cmdScramble->setEnabled(free);
    }
    if (m_paint)
        m_paint->setSetEnabled(free);
}

// Only turns above the floor can be taken back. With HistoryFloor 10, a HistoryCount of 12 enables
// both items and a count of 10 disables them.
void NotationCommands::showHistoryItems()
{
    const TurnHistory &h = s.history;
    const bool above = h.HistoryCount > h.HistoryFloor;
    s.doc.setCommandsEnabled({Command::Backward, Command::Return}, above);
}

void NotationCommands::showError(const QString &text)
{
    showMessage(MessageIcon::Critical, QStringLiteral("error"), text);
}

void NotationCommands::copy(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
}

QString NotationCommands::notationText(std::span<const TurnTriple> turns) const
{
    NotationWriteOptions options;
    options.outerOnly = s.prefs->outerTurnsOnly();
    return writeNotation(turns, options);
}

// ---------------------------------------------------------------- copying

std::optional<std::vector<TurnTriple>> NotationCommands::answerInList() const
{
    // The list also shows other things, so its text is parsed and checked against the history line
    // by line. The line count must equal the turns above the floor, and one line that differs
    // means there is no answer to copy.
    const QListWidget *list = s.frmSolution->lstSolution;
    const TurnHistory &h = s.history;
    const int n = h.HistoryCount - h.HistoryFloor;
    if (n <= 0 || list->count() != n || !s.doc.historyLoaded())
        return std::nullopt;
    // Each line shows a turn of the answer in the order Return makes it:
    // "01  ax=[x]  blk=[-1]  dir=[+]".
    static const QRegularExpression line(
        QStringLiteral("^(\\d+)  ax=\\[([xyz])\\]  blk=\\[(-1|0|1)\\]  dir=\\[([+-])\\]$"));
    std::vector<TurnTriple> turns;
    turns.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QRegularExpressionMatch m = line.match(list->item(i)->text());
        if (!m.hasMatch() || m.captured(1).toInt() != i + 1)
            return std::nullopt;
        // The axis letter becomes 1 to 3, so "y" gives 2; "+" is direction 1 and "-" is -1. The
        // pattern has already limited the captures to these values.
        const TurnTriple t{int16_t(m.captured(2).at(0).unicode() - 'x' + 1), int16_t(m.captured(3).toInt()),
                           int16_t(m.captured(4) == QLatin1String("+") ? 1 : -1)};
        const TurnTriple &row = h.MoveHistory[size_t(h.HistoryCount - i)];
        if (t != TurnTriple{row.axis, row.layer, int16_t(-row.direction)})
            return std::nullopt;
        turns.push_back(t);
    }
    return turns;
}

// Entries up to the floor are left out in both cases. With floor 10 and count 12, a loaded answer
// gives entry 12 then 11, both reversed; a history of turns made gives 11 then 12 as stored.
std::vector<TurnTriple> NotationCommands::historyTurns() const
{
    const TurnHistory &h = s.history;
    std::vector<TurnTriple> turns;
    if (s.doc.historyLoaded()) {
        // A loaded answer: the turns Return would make, in that order.
        for (int k = h.HistoryCount; k > h.HistoryFloor; --k) {
            const TurnTriple &t = h.MoveHistory[size_t(k)];
            turns.push_back(TurnTriple{t.axis, t.layer, int16_t(-t.direction)});
        }
    } else {
        for (int k = h.HistoryFloor + 1; k <= h.HistoryCount; ++k)
            turns.push_back(h.MoveHistory[size_t(k)]);
    }
    return turns;
}

// Entry 0 is skipped because the turns start at 1. A floor of 0 gives an empty list, which
// copyTurns() answers with a beep.
std::vector<TurnTriple> NotationCommands::scrambleTurns() const
{
    const TurnHistory &h = s.history;
    return std::vector<TurnTriple>(h.MoveHistory.begin() + 1, h.MoveHistory.begin() + 1 + h.HistoryFloor);
}

void NotationCommands::mnuCopyAnswer_Click()
{
    if (const auto answer = answerInList())
        copy(notationText(*answer));
    else
        QApplication::beep();
    s.frmCube->focusPic3D();
}

void NotationCommands::mnuCopyHistory_Click()
{
    copyTurns(historyTurns());
}

void NotationCommands::mnuCopyScramble_Click()
{
    copyTurns(scrambleTurns());
}

void NotationCommands::copyTurns(const std::vector<TurnTriple> &turns)
{
    // Nothing to copy: a beep, the clipboard kept.
    if (turns.empty())
        QApplication::beep();
    else
        copy(notationText(turns));
    s.frmCube->focusPic3D();
}

void NotationCommands::mnuCopyPosition_Click()
{
    // Mid-turn the model holds a layer half turned.
    if (s.turning())
        QApplication::beep();
    else
        copy(writePositionString(s.model.POLY0));
    s.frmCube->focusPic3D();
}

// ---------------------------------------------------------------- installing

void NotationCommands::mnuPastePosition_Click()
{
    if (!idle()) {
        QApplication::beep();
        s.frmCube->focusPic3D();
        return;
    }
    const PositionCheck check = readPositionString(QGuiApplication::clipboard()->text());
    if (!check.ok()) {
        showError(positionProblemText(check.problem));
        s.frmCube->focusPic3D();
        return;
    }
    installState(check.state);
    s.frmCube->focusPic3D();
}

// Checks idle() itself because paint mode's Set also installs through here. A bare position comes
// with no turns leading to it, so finishInstall() gets an empty list and clears the history.
bool NotationCommands::installState(const FullCube &state)
{
    if (!idle()) {
        QApplication::beep();
        return false;
    }
    installPosition(s.model, state);
    finishInstall({});
    return true;
}

void NotationCommands::finishInstall(std::span<const TurnTriple> setUp)
{
    // Marks go (the installed model has its home colours), with Move and
    // Exchange; the 3D view and the net are drawn anew.
    s.clearMarks();
    s.clearSolutionList();
    // A set-up longer than the history can hold is not cut short: the history is cleared instead,
    // though the model already has the position.
    if (!setUp.empty() && setUp.size() <= size_t(TurnHistory::Capacity))
        s.doc.loadHistory(setUp, int(setUp.size()));
    else
        s.doc.clearHistory();
    // Follows the history change above, because these items are worked out from the new count and
    // floor.
    showHistoryItems();
    s.doc.setCommandEnabled(Command::Solution, s.history.HistoryFloor > 0);
    if (m_paint)
        m_paint->leave();
}

// ---------------------------------------------------------------- the dialog

void NotationCommands::mnuNotation_Click()
{
    if (!m_frmNotation) {
        m_frmNotation = new FrmNotation(s);
        s.frmCube->keepAbove(m_frmNotation);
        // The dialog is created on first use, so its buttons have missed the earlier updates and
        // get their state here.
        showEnabled();
    }
    m_frmNotation->show();
    m_frmNotation->raise();
    m_frmNotation->activateWindow();
    m_frmNotation->txtNotation->setFocus(Qt::OtherFocusReason);
}

bool NotationCommands::apply(const QString &text)
{
    // A turn in progress is waited for; anything else that holds the
    // puzzle refuses Apply.
    if (s.doc.busy() || s.doc.busySetHeld() || m_feed.playing() || s.workers->polling()) {
        QApplication::beep();
        return false;
    }
    const std::optional<std::vector<TurnTriple>> turns = readOrShowError(text);
    if (!turns)
        return false;
    const int n = int(turns->size());
    // The whole text must fit: with room for 3 more turns, 3 are played and 4 are refused before
    // the cube moves.
    const int room = TurnHistory::Capacity - s.history.HistoryCount - m_feed.pending();
    if (n > room) {
        // Refused up front, as a macro is: stopping half-way for want of
        // room would leave a cube the user never asked for.
        QApplication::beep();
        showMessage(MessageIcon::Information, QStringLiteral("information"),
                    QStringLiteral("history full (%1)\r\n(turns=%2)\r\n(room=%3)")
                        .arg(TurnHistory::Capacity)
                        .arg(n)
                        .arg(room));
        return false;
    }
    // Text that reads as no turns counts as success, but starts no run and leaves CancelFlag
    // alone.
    if (n == 0)
        return true;
    // Cleared before the run is queued, so a value left from earlier is not still set when it
    // starts.
    s.state.CancelFlag = 0;
    playAsUserTurns(s, *turns);
    showEnabled();
    return true;
}

// Unlike apply(), this does not wait for a turn in progress, because the model is written
// directly. The same turns go to the model and to finishInstall(), so the set-up part of the
// history matches the cube.
bool NotationCommands::setAsScramble(const QString &text)
{
    if (!idle()) {
        QApplication::beep();
        return false;
    }
    const std::optional<std::vector<TurnTriple>> turns = readOrShowError(text);
    if (!turns)
        return false;
    installTurns(s.model, *turns);
    finishInstall(*turns);
    return true;
}

// An empty optional means the error has already been shown, so callers just return false. An empty
// vector is a valid reading and must be told apart from it.
std::optional<std::vector<TurnTriple>> NotationCommands::readOrShowError(const QString &text)
{
    NotationRead read = readNotation(text);
    if (read.error) {
        showError(notationErrorText(*read.error));
        return std::nullopt;
    }
    return std::move(read.turns);
}

} // namespace varnex
