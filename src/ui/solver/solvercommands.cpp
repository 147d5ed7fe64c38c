#include "ui/solver/solvercommands.h"

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "options/preferences.h"
#include "common/messages.h"
#include "common/random.h"
#include "solver/solvertables.h"
#include "ui/solver/frmsolution.h"
#include "ui/solver/waitingindicator.h"
#include "ui/solver/workerrun.h"
#include "ui/turn/turnplayer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPromise>
#include <cmath>
#include <thread>
#include <span>
#include <vector>

namespace varnex {

namespace {

const QString InformationTitle = QStringLiteral("information");

// What Solution's playback holds off: itself, InitialyzeFace and the macros.
constexpr std::initializer_list<Command> PlaybackHeld = {
    Command::Solution, Command::Initialyze, Command::Layer2L,     Command::Layer2R,
    Command::RotateL,  Command::RotateR,    Command::Right3Left3, Command::Right6Left6};

std::atomic<bool> g_holdSearches{false};

} // namespace

SolverCommands::SolverCommands(Session &session, QObject *parent) : QObject(parent), s(session)
{
    FrmCube *f = s.frmCube;
    f->connectMenuSlots(this);   // mnuSolve_Click ... mnuSolution_Click
    f->connectSubmenu(u"mnuMetric", this, &SolverCommands::mnuMetric_Click);   // mnuMetric0..2
    m_waiting = new WaitingIndicator(f->picture(), this);
    connect(m_waiting, &WaitingIndicator::ticked, this, &SolverCommands::tmrWaiting_Timer);
    // One search at a time; a cancelled one ends at its next probe.
    m_searchThread.setMaxThreadCount(1);
}

SolverCommands::~SolverCommands()
{
    if (m_cancel)
        m_cancel->store(true);
}

void SolverCommands::cancelSearch()
{
    if (m_cancel)
        m_cancel->store(true);
}

void SolverCommands::holdSearches(bool held)
{
    g_holdSearches.store(held);
}

void SolverCommands::runSearch(SearchWork work, std::function<void(const SearchOutcome &)> done,
                               std::shared_ptr<std::atomic<bool>> cancel)
{
    if (!cancel)
        cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    m_searchRunning = true;
    auto outcome = std::make_shared<SearchOutcome>();
    auto promise = std::make_shared<QPromise<void>>();
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, outcome, done = std::move(done)] {
        watcher->deleteLater();
        m_searchRunning = false;
        done(*outcome);
    });
    watcher->setFuture(promise->future());
    promise->start();
    m_searchThread.start([work = std::move(work), cancel, outcome, promise] {
        const CancelProbe probe = [cancel] {
            while (g_holdSearches.load() && !cancel->load())
                std::this_thread::yield();
            return cancel->load();
        };
        *outcome = work(probe);
        promise->finish();
    });
}

// ---------------------------------------------------------------- indicator

void SolverCommands::waitingtimerset()
{
    m_waiting->reset(s.view.ViewCenter);
}

void SolverCommands::tmrWaiting_Timer()
{
    m_waiting->step();
    s.state.SearchElapsed += float(m_waiting->intervalMs()) / 1000.0f;
    m_waiting->showSeconds(static_cast<long long>(std::floor(s.state.SearchElapsed)));
}

// ---------------------------------------------------------------- messages

void SolverCommands::showFound(int n, const QString &extra)
{
    const long long seconds = static_cast<long long>(std::floor(s.state.SearchElapsed));
    const QString more = extra.isEmpty() ? QString() : extra + QStringLiteral("\r\n");
    showMessage(MessageIcon::Information, InformationTitle,
                QStringLiteral("the solution was detected\r\n(steps=%1)\r\n%2(elapsed[sec]=%3)")
                    .arg(n)
                    .arg(more)
                    .arg(seconds));
}

void SolverCommands::showNotFound()
{
    const long long seconds = static_cast<long long>(std::floor(s.state.SearchElapsed));
    showMessage(MessageIcon::Information, InformationTitle,
                QStringLiteral("the solution was undetected\r\n(elapsed[sec]=%1)").arg(seconds));
}

void SolverCommands::showSolveAnswer(int n)
{
    // The history reads as if the found turns had been made from home, so
    // undoing it brings the puzzle home; the list shows those undoing turns,
    // the last row's first (SolutionPath is reversed by now).
    HistoryRows rows{};
    takeOverSolveAnswer(SolutionPath, n, rows);
    std::vector<TurnTriple> toMake(n);
    for (int i = 0; i < n; ++i)
        toMake[i] = undoTurn(SolutionPath[i + 1]);
    showSolveAnswer(std::span<const TurnTriple>(rows.data() + 1, n), toMake);
}

void SolverCommands::showSolveAnswer(std::span<const TurnTriple> rows, std::span<const TurnTriple> toMake,
                                     const QString &extra)
{
    s.doc.loadHistory(rows, 0);
    s.frmSolution->showTurnList(toMake);
    showFound(int(rows.size()), extra);
}

void SolverCommands::showMarkAnswer(int n)
{
    // Undoing the history performs the turns to make, in order.
    HistoryRows rows{};
    takeOverMarkAnswer(SolutionPath, n, rows);
    s.doc.loadHistory(std::span<const TurnTriple>(rows.data() + 1, n), 0);
    s.frmSolution->showTurnList(std::span<const TurnTriple>(SolutionPath.data() + 1, n));
    showFound(n);
}

// ---------------------------------------------------------------- knowledge

KnowledgeKey SolverCommands::knowledgeKey(int mode) const
{
    KnowledgeKey key{};
    key[0] = int16_t(mode);
    int read = 0;
    for (int d = 1; d <= 6; ++d) {
        for (int n = 0; n < 9; ++n) {
            const QColor colour = s.netCellColour(d, n);
            if (!colour.isValid())
                continue;
            ++read;
            if (read <= FaceletCount)
                key[read] = knowledgeCellValue(colour.rgb());
        }
    }
    if (read != FaceletCount)
        internalError(QStringLiteral("knowledge_search"));
    return key;
}

int SolverCommands::knowledge(const QString &command, const QString &mode, int count)
{
    const bool look = command == QLatin1String("R");
    const bool store = command == QLatin1String("C");
    const int modeNumber = mode == QLatin1String("M") ? 1 : mode == QLatin1String("E") ? 2 : 0;
    if ((!look && !store) || modeNumber == 0)
        internalError(QStringLiteral("knowledge_search"));
    const KnowledgeKey key = knowledgeKey(modeNumber);
    if (look)
        return s.knowledge.lookup(key, SolutionPath);
    // A full base, a known key or a length the base cannot hold leaves it as
    // it is; the answer has been shown already.
    if (count >= 1 && count <= MarkDepthMax)
        s.knowledge.store(key, std::span<const TurnTriple>(SolutionPath.data() + 1, count));
    return count;
}

// Every search command starts alike: long commands' items disabled, the
// clock and the cancel request reset, picks and drags held off.
void SolverCommands::beginSearch()
{
    s.doc.holdBusySet();
    waitingtimerset();
    s.state.SearchElapsed = 0;
    s.state.CancelFlag = 0;
    s.doc.setBusy(true);
}

bool SolverCommands::startSearch()
{
    if (s.turning())
        return false;
    beginSearch();
    m_waiting->start();
    return true;
}

// ---------------------------------------------------------------- commands

void SolverCommands::mnuSolve_Click()
{
    if (s.turning())
        return;
    beginSearch();

    if (!buildSolveTarget(s.model.POLY0, SolveTarget))
        internalError(QStringLiteral("mnuSolve"));

    m_waiting->start();

    // Shortest answers are searched here even with MultiTask: the workers
    // split the usual order only.
    const bool shortest = s.prefs->shortestAnswer();
    if (!shortest && s.prefs->multiTask()) {
        launchWorkerRun(SearchProblem::forSolve(s.model.SolveFacelets, SolveTarget));
        return;
    }

    SolutionPath = {};
    const FaceletTable start = s.model.SolveFacelets;
    const FaceletTable target = SolveTarget;
    runSearch(
        [start, target, shortest](const CancelProbe &probe) {
            SearchOutcome o;
            o.n = shortest ? shortestSolve1(start, target, SolveDepthMax, o.path, probe)
                           : solve1(start, target, SolveDepthMax, o.path, FirstTurn::any(), probe);
            return o;
        },
        [this](const SearchOutcome &o) {
            SolutionPath = o.path;
            m_waiting->stop();
            const int e = o.n;
            if (e >= 1 && e <= SolveDepthMax)
                showSolveAnswer(e);
            else if (e == 0)
                showNotFound();

            s.doc.setBusy(false);
            s.doc.releaseBusySet();
            s.frmCube->focusPic3D();
        });
}

void SolverCommands::mnuCancel_Click()
{
    s.state.CancelFlag = 1;
    cancelSearch();
    s.frmCube->focusPic3D();
}

void SolverCommands::mnuMove_Click()
{
    markCommand(1);
}

void SolverCommands::mnuExchange_Click()
{
    markCommand(2);
}

void SolverCommands::markCommand(int mode)
{
    if (s.turning())
        return;
    FrmCube *f = s.frmCube;
    // A shuffle frees every mark but leaves Move and Exchange as they were;
    // without the first two marks there is nothing to search for.
    if (!s.marks.firstTwoInUse()) {
        s.doc.setCommandsEnabled({Command::Move, Command::Exchange}, false);
        QApplication::beep();
        f->focusPic3D();
        return;
    }
    const QString letter = mode == 1 ? QStringLiteral("M") : QStringLiteral("E");
    const QString place = mode == 1 ? QStringLiteral("mnuMove") : QStringLiteral("mnuExchange");

    beginSearch();

    // Shortest answers neither use nor fill the knowledge base, which keeps
    // the answers of the usual order, and never go to the workers.
    const bool shortest = s.prefs->shortestAnswer();
    int n = shortest ? 0 : knowledge(QStringLiteral("R"), letter, 0);
    const bool known = n != 0;
    if (!known) {
        if (!buildMarkTarget(s.model.POLY0, s.marks, MarkTarget, MarkCount))
            internalError(place);

        m_waiting->start();

        if (!shortest && s.prefs->multiTask()) {
            launchWorkerRun(SearchProblem::forMarks(letter.at(0), MarkTarget, MarkCount));
            return;
        }

        SolutionPath = {};
        const MarkMode markMode = mode == 1 ? MarkMode::Move : MarkMode::Exchange;
        const MarkTable target = MarkTarget;
        const int count = MarkCount;
        runSearch(
            [markMode, target, count, shortest](const CancelProbe &probe) {
                SearchOutcome o;
                o.n = shortest ? shortestMEsolve1(markMode, target, count, MarkDepthMax, o.path, probe)
                               : MEsolve1(markMode, target, count, MarkDepthMax, o.path, FirstTurn::any(), probe);
                return o;
            },
            [this, shortest, letter](const SearchOutcome &o) {
                SolutionPath = o.path;
                m_waiting->stop();
                finishMarkCommand(o.n, false, shortest, letter);
            });
        return;
    }
    finishMarkCommand(n, known, shortest, letter);
}

void SolverCommands::finishMarkCommand(int n, bool known, bool shortest, const QString &letter)
{
    if (n == 0) {
        showNotFound();
    } else if (n >= 1 && n <= MarkDepthMax) {
        showMarkAnswer(n);
        if (!known && !shortest)
            knowledge(QStringLiteral("C"), letter, n);
    }

    s.doc.setBusy(false);
    if (s.prefs->clearMark())
        s.clearMarks();
    s.doc.releaseBusySet();
    s.frmCube->focusPic3D();
}

void SolverCommands::finishWorkerAnswer(QChar mode, int n, const SolutionPathTable &path)
{
    const bool marks = mode == QChar('M') || mode == QChar('E');
    if ((!marks && mode != QChar('S')) || n < 0 || (n > MarkDepthMax && n != SearchCancelled)) {
        // An answer no search can give: nothing of it is taken over.
        showMessage(MessageIcon::Critical, QStringLiteral("error"),
                    QStringLiteral("the answer of the search is unusable\r\n(mode=%1)\r\n(steps=%2)").arg(mode).arg(n));
        abandonWorkerRun();
        return;
    }
    FrmCube *f = s.frmCube;
    SolutionPath = path;
    m_waiting->stop();

    if (n == 0) {
        showNotFound();
    } else if (n != SearchCancelled) {
        if (marks) {
            knowledge(QStringLiteral("C"), QString(mode), n);
            showMarkAnswer(n);
        } else {
            showSolveAnswer(n);
        }
    }

    s.doc.setBusy(false);
    if (marks && s.prefs->clearMark())
        s.clearMarks();
    s.doc.releaseBusySet();
    f->focusPic3D();
}

void SolverCommands::launchWorkerRun(const SearchProblem &problem)
{
    if (!s.workers->launch(problem))
        abandonWorkerRun();
    s.frmCube->focusPic3D();
}

void SolverCommands::abandonWorkerRun()
{
    FrmCube *f = s.frmCube;
    m_waiting->stop();
    s.doc.setBusy(false);
    s.doc.releaseBusySet();
    // The marks of a Move or Exchange that got no answer are still in place;
    // the user may try again without marking anew.
    const bool marked = s.marks.firstTwoInUse();
    s.doc.setCommandsEnabled({Command::Move, Command::Exchange}, marked);
    f->focusPic3D();
}

void SolverCommands::mnuSolution_Click()
{
    // A shuffle paused in step mode leaves Solution enabled from the shuffle
    // before; undoing its set-up turns now, half of them not made yet, would
    // leave a cube that no history describes.
    if (s.turning() || s.doc.busy())
        return;
    FrmCube *f = s.frmCube;
    s.doc.setCommandsEnabled(PlaybackHeld, false);
    s.setNetEnabled(false);
    // The set-up turns, read before the playback starts, undone last first
    // as one program of the player; Cancel stops it after the turn being
    // undone.
    const int floor = s.history.HistoryFloor;
    auto setUp = std::make_shared<std::vector<TurnTriple>>(s.history.MoveHistory.begin() + 1,
                                                           s.history.MoveHistory.begin() + 1 + floor);
    auto n = std::make_shared<int>(floor);
    s.doc.setBusy(true);
    s.state.CancelFlag = 0;
    s.clearSolutionList();
    s.player->enqueueProgram(
        [this, setUp, n, floor]() -> std::optional<TurnPlayer::Turn> {
            if (*n < 1)
                return std::nullopt;
            const TurnTriple &t = (*setUp)[size_t(*n - 1)];
            const TurnTriple undo = undoTurn(t);
            return TurnPlayer::Turn{undo, {}, [this, undo, n, floor] {
                                        s.addSolutionLine(FrmSolution::turnLine(floor - *n + 1, undo));
                                        --*n;
                                    }};
        },
        [this, setUp, n] {
            // What is left undone stays the set-up part of the history, so a
            // stopped playback can be taken up again.
            s.doc.loadHistory(std::span<const TurnTriple>(setUp->data(), size_t(*n)), *n);
            s.doc.setBusy(false);
            FrmCube *f = s.frmCube;
            for (Command c : PlaybackHeld)
                if (c != Command::Solution || *n > 0)
                    s.doc.setCommandEnabled(c, true);
            s.setNetEnabled(true);
            f->focusPic3D();
        },
        TurnPlayer::Cancel::Stops);
    f->focusPic3D();
}

} // namespace varnex
