#include "app/start.h"

#include "ui/main/frmcube.h"
#include "ui/main/inputqueue.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/random.h"
#include "options/preferences.h"
#include "ui/notation/notationcommands.h"
#include "ui/files/filecommands.h"
#include "ui/history/historycommands.h"
#include "ui/history/shufflecommand.h"
#include "solver/fullsolve.h"
#include "ui/solver/frmsolution.h"
#include "ui/solver/solvercommands.h"
#include "ui/solver/workerrun.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/keyboardturns.h"
#include "ui/turn/macrocommands.h"
#include "ui/turn/turncontroller.h"
#include "ui/turn/turnplayer.h"
#include "ui/view/lookcommands.h"
#include "ui/view/viewcontrol.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

namespace varnex {

std::unique_ptr<QMessageBox> makeQuestionBox(const Message &m, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, m.title,
                                             QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                             QMessageBox::Yes | QMessageBox::No, parent);
    // A slip of the hand or Escape keeps things as they are.
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

void installMessageBoxes()
{
    setQuestionHandler([](const Message &m) {
        return makeQuestionBox(m, QApplication::activeWindow())->exec() == QMessageBox::Yes;
    });
    setMessageHandler([](const Message &m) {
        QMessageBox box(m.icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information, m.title,
                        QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    });
}

bool enterWorkFolder(QString *error)
{
    if (qEnvironmentVariableIsSet("VARNEX_TEST") || isWorkFolder(QDir::currentPath()))
        return true;
    const QString folder = userWorkFolder();
    const QString seed = dataFolder();
    if (!QFileInfo(seed).isDir())
        std::fprintf(stderr, "varnex: no seed files in %s\n", QFile::encodeName(seed).constData());
    if (!seedWorkFolder(seed, folder, error))
        return false;
    if (!QDir::setCurrent(folder)) {
        if (error)
            *error = QStringLiteral("cannot enter the folder %1").arg(folder);
        return false;
    }
    return true;
}

namespace {

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("A 3x3x3 turning puzzle with a solver.\n"
                       "Works in the current folder when it already holds varnex.ini or $vcube.$$$,\n"
                       "otherwise in ${XDG_DATA_HOME:-~/.local/share}/varnex, seeded on first use."));
    parser.addHelpOption();
    parser.addVersionOption();
}

} // namespace

bool asksForCommandLineAnswer(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

void answerCommandLine(const QCoreApplication &app)
{
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);
}


namespace {

// Why a file that exists cannot be read, in the words of the system.
QString whyUnreadable(const QString &path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("it is a folder");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    file.readAll();
    return file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("it cannot be read");
}

// The knowledge file exists but cannot be read (no permission, a folder of
// that name, an I/O error): it is left as it is for good, and Quit writes the
// knowledge base beside it instead. A file there from an earlier such run is
// taken up, so that its entries are not written over either.
void knowledgeFileUnreadable(Session &s)
{
    const QString file = QDir::current().absoluteFilePath(QLatin1String(KnowledgeFileName));
    const QString beside = file + QLatin1String(BesideSuffix);
    s.keepKnowledgeFile = true;
    QString text = QStringLiteral("the knowledge file %1 cannot be read (%2).\r\nIt is left as it is.")
                       .arg(QDir::toNativeSeparators(file), whyUnreadable(file));
    if (QFileInfo::exists(beside)) {
        const auto data = readWholeFile(beside);
        const KnowledgeBase::LoadResult result =
            data ? s.knowledge.load(*data) : KnowledgeBase::LoadResult{0, whyUnreadable(beside)};
        if (!result.problem.isEmpty()) {
            s.knowledge.KnowledgeCount = 0;
            text += QStringLiteral("\r\n%1 cannot be used either (%2), so it is left as it is too:"
                                   " what this run learns is not kept.")
                        .arg(QDir::toNativeSeparators(beside), result.problem);
            showMessage(MessageIcon::Critical, QStringLiteral("error"), text);
            return;
        }
        text += QStringLiteral("\r\nThe %1 entries of %2, kept by an earlier run, were loaded.")
                    .arg(result.loaded)
                    .arg(QDir::toNativeSeparators(beside));
    }
    s.knowledgeBesideFile = beside;
    text += QStringLiteral("\r\nWhat this run knows is written to %1 at Quit.").arg(QDir::toNativeSeparators(beside));
    showMessage(MessageIcon::Critical, QStringLiteral("error"), text);
}

// Loads the knowledge file of the working folder. A damaged file is never
// lost: its bytes are kept beside it before Quit writes over it with the
// entries that could be loaded, and the user is told.
void loadKnowledgeFile(Session &s)
{
    KnowledgeBase &knowledge = s.knowledge;
    knowledge.KnowledgeCount = 0;
    if (!QFile::exists(QLatin1String(KnowledgeFileName)))
        return;
    const auto data = readWholeFile(QLatin1String(KnowledgeFileName));
    if (!data) {
        knowledgeFileUnreadable(s);
        return;
    }
    const KnowledgeBase::LoadResult result = knowledge.load(*data);
    if (result.problem.isEmpty())
        return;
    const QString file = QDir::current().absoluteFilePath(QLatin1String(KnowledgeFileName));
    const QString kept = file + QLatin1String(DamagedSuffix);
    QString error;
    QString text = QStringLiteral("the knowledge file %1 is damaged:\r\n%2\r\n%3 entries were loaded.")
                       .arg(QDir::toNativeSeparators(file), result.problem)
                       .arg(result.loaded);
    if (writeFileAtomically(kept, *data, &error)) {
        text += QStringLiteral("\r\nThe damaged file is kept as %1.").arg(QDir::toNativeSeparators(kept));
    } else {
        s.keepKnowledgeFile = true;
        text += QStringLiteral("\r\nIts copy %1 cannot be written (%2), so the file is left as it is.")
                    .arg(QDir::toNativeSeparators(kept), error);
    }
    showMessage(MessageIcon::Critical, QStringLiteral("error"), text);
}

// Makes the command groups on the session, one after another in the order
// given: a group may use the ones made before it.
template <typename... Group>
void makeGroups(Session &s, Group *&...groups)
{
    ((groups = new Group(s)), ...);
}

} // namespace

VarnexApp::VarnexApp() : m_session(std::make_unique<Session>()) {}

VarnexApp::~VarnexApp()
{
    Session &s = *m_session;
    // The command groups hold references to the session; end them first.
    delete s.notation;
    delete s.keyboardTurns;
    delete s.look;
    delete s.input;
    delete s.files;
    delete s.workers;
    delete s.solver;
    delete s.macros;
    delete s.shuffle;
    delete s.historyCommands;
    delete s.turns;
    delete s.player;
    delete s.viewControl;
    delete s.frmSolution;
    delete s.frmVarnex;
    delete s.frmCube;
    delete s.prefs;
}

void VarnexApp::Main()
{
    Session &s = *m_session;

    // 1-5: the random generator, the constants and the tables (the tables
    // are sized at compile time and live in the session).
    seedRandomFromClock();

    // 18 (loaded early: the sizes below come from pic3D): the three windows.
    s.prefs = new Preferences;
    s.frmCube = new FrmCube(*s.prefs, s.doc);
    s.frmVarnex = new FrmVarnex(s);
    s.frmSolution = new FrmSolution(s);
    s.frmCube->setPeerWindows(s.frmVarnex, s.frmSolution);

    // 6-9: view orientation, pointer, mark slots, busy flag and net mode.
    s.view.resetOrientation();
    s.marks.reset();
    s.state = AppState{};

    // 10-12: view centre, scale and zoom bounds; history; step label.
    const double width = s.frmCube->picture().logicalWidth();
    s.view.ViewCenter = width / 2;
    s.view.CubieUnit = std::floor(width / 2 * 0.2 / 3 + 1);
    s.view.UnitFloor = std::floor(s.view.CubieUnit / 2);
    s.view.UnitCeiling = s.view.CubieUnit;
    s.doc.clearHistory();
    s.state.KeyMode.clear();

    // 13-14: templates and home model (built with the session's CubeModel).
    s.model = CubeModel();

    // 15-16: reference points and drag origin.
    s.view.resetReferencePoints();
    s.state.DragX0 = 0;
    s.state.DragY0 = 0;

    // The command groups connect their own menu items and controls.
    makeGroups(s, s.viewControl, s.player, s.turns, s.historyCommands, s.shuffle, s.macros, s.solver, s.workers,
               s.files, s.input, s.notation, s.look, s.keyboardTurns);
    // The net window shows the turn markers as the player plays.
    QObject::connect(s.player, &TurnPlayer::markersStepped, s.frmVarnex, &FrmVarnex::stepTurnMarkers);
    QObject::connect(s.player, &TurnPlayer::markersHidden, s.frmVarnex, &FrmVarnex::hideTurnMarkers);

    // 17: the oblique initial view.
    s.viewControl->initialView();

    // 19-20: settings and knowledge files of the working folder.
    loadSettingsFile(*s.prefs);
    loadKnowledgeFile(s);
    s.settingsAtStart = s.prefs->settings();
    s.knowledgeCountAtStart = s.knowledge.KnowledgeCount;

    // 21-23: show the windows (the main window centred on the screen), paint the net.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        s.frmCube->move(area.center() - QPoint(s.frmCube->width() / 2, s.frmCube->height() / 2));
    }
    restoreWindowPositions(s);
    s.frmCube->show();
    s.frmVarnex->redrawAll();
    s.frmVarnex->setVisible(s.prefs->netShown());
    s.frmSolution->setVisible(s.prefs->solutionShown());

    // The tables of Full Solve take a moment: built meanwhile, once the
    // windows are up.
    QTimer::singleShot(0, [] { startFullSolveTables(); });

    // 24-25.
    s.state.StepMode = 0;
    s.frmCube->activateWindow();
    s.frmCube->focusPic3D();
}

void VarnexApp::runTestActions(const QStringList &names)
{
    auto *timer = new QTimer(m_session->frmCube);
    timer->setInterval(50);
    auto pending = std::make_shared<QStringList>(names);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, pending] {
        Session &s = *m_session;
        if (!s.player->isIdle() || s.doc.busy())
            return;
        if (pending->isEmpty()) {
            timer->stop();
            return;
        }
        const QString name = pending->takeFirst();
        if (QAction *action = s.frmCube->findChild<QAction *>(name)) {
            std::fprintf(stderr, "varnex: test action %s\n", qPrintable(name));
            action->trigger();
        } else {
            std::fprintf(stderr, "varnex: no menu item %s\n", qPrintable(name));
        }
    });
    timer->start();
}

} // namespace varnex
