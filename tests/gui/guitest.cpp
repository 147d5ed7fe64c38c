/*
 * Runs the whole application inside a test and gives the tests a way to its parts. GuiApp moves
 * TEMP, the current folder and the preferences into a work folder of its own and collects messages
 * through a handler; start() then builds the application and registers the object as the one
 * started last. The free settle() goes to that object, so it fails before a start(). Waiting runs
 * the event loop, which is what lets turns and searches move on.
 */
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "ui/solver/frmsolution.h"
#include "common/random.h"
#include "options/preferences.h"
#include "ui/main/inputqueue.h"
#include "turn/rotationjudge.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turncontroller.h"
#include "ui/turn/turnplayer.h"
#include "ui/history/shufflecommand.h"
#include "ui/solver/solvercommands.h"
#include "ui/solver/workerrun.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace varnex::test {

// Compares position and facing only. Colours and corner geometry are left out, so marks and
// rounding make no difference.
bool samePlaces(const CubeModel &a, const CubeModel &b)
{
    for (int i = 1; i <= PolygonCount; ++i) {
        const PolygonRow &p = a.POLY0[i];
        const PolygonRow &q = b.POLY0[i];
        if (p.x != q.x || p.y != q.y || p.z != q.z || p.dir != q.dir)
            return false;
    }
    return true;
}

void mark(Session &s, std::initializer_list<int> polygons)
{
    for (int p : polygons)
        toggleMark(s.model.POLY0, s.marks, p);
    // Set once after all the toggles, as the state depends on the first two slots together.
    s.doc.setCommandsEnabled({Command::Move, Command::Exchange}, s.marks.firstTwoInUse());
    s.frmVarnex->redrawAll();
}

QObject *findObject(Session &s, const QString &objectName)
{
    // The main window's controls, then the overlays and timers the command
    // groups own.
    const QObject *const roots[] = {s.frmCube, s.player, s.turns, s.shuffle, s.solver, s.workers};
    for (const QObject *root : roots) {
        if (!root)
            continue;
        // findChild looks only at descendants, so the root's own name is compared first. The first
        // match in the order of the roots wins.
        if (root->objectName() == objectName)
            return const_cast<QObject *>(root);
        if (QObject *found = root->findChild<QObject *>(objectName))
            return found;
    }
    qFatal("no object named %s", qPrintable(objectName));
    return nullptr;
}

QAction *item(Session &s, const QString &name)
{
    return find<QAction>(s, name);
}

QList<QAction *> items(Session &s, std::initializer_list<const char *> names)
{
    QList<QAction *> found;
    for (const char *name : names)
        found << item(s, QLatin1String(name));
    return found;
}

QList<LineControl *> pickOutlines(Session &s)
{
    QList<LineControl *> lines;
    for (int i = 0; i < 8; ++i)
        lines << find<LineControl>(s, QStringLiteral("linRidge%1").arg(i));
    return lines;
}

QStringList listLines(Session &s)
{
    QStringList lines;
    for (int i = 0; i < s.frmSolution->lstSolution->count(); ++i)
        lines << s.frmSolution->lstSolution->item(i)->text();
    return lines;
}

namespace {
// Not owned. The destructor clears it only if it still points to the object being destroyed, so a
// GuiApp started later stays registered.
GuiApp *startedLast = nullptr;
} // namespace

bool settle(int ms)
{
    return startedLast && startedLast->settle(ms);
}

// Queues the turn straight at the player, without going through makeUserTurn().
bool playTurn(Session &s, const TurnTriple &turn)
{
    s.player->enqueue({turn, {}, {}});
    return settle();
}

GuiApp::GuiApp()
{
    // The earlier settings are read before anything is changed; the destructor needs them to put
    // things back.
    m_previousDir = QDir::currentPath();
    m_previousTemp = qgetenv("TEMP");
    QDir(m_work.path()).mkpath(QStringLiteral("tmp"));
    qputenv("TEMP", QDir(m_work.path()).filePath(QStringLiteral("tmp")).toLocal8Bit());
    QDir::setCurrent(m_work.path());
    // Options of the run live in the test's own folder, never the user's.
    setPreferenceFolder(QDir(m_work.path()).filePath(QStringLiteral("config")));
    m_previousHandler = setMessageHandler([this](const Message &m) { m_messages.push_back(m); });
    setInternalErrorsThrow(true);
}

GuiApp::~GuiApp()
{
    if (startedLast == this)
        startedLast = nullptr;
    // The application goes first, while the handler and the test's folders are still in place for
    // whatever it does on closing.
    m_app.reset();
    setMessageHandler(m_previousHandler);
    setInternalErrorsThrow(false);
    QDir::setCurrent(m_previousDir);
    setPreferenceFolder({});
    // A null value means TEMP was not set at all, which differs from set but empty.
    if (m_previousTemp.isNull())
        qunsetenv("TEMP");
    else
        qputenv("TEMP", m_previousTemp);
}

QString GuiApp::tempDir() const
{
    return QDir(m_work.path()).filePath(QStringLiteral("tmp"));
}

void GuiApp::writeWorkFile(const QString &name, const QByteArray &data)
{
    QFile f(QDir(m_work.path()).filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

void GuiApp::start()
{
    m_app = std::make_unique<VarnexApp>();
    m_app->Main();
    startedLast = this;
    // A fixed seed makes shuffles repeatable from run to run.
    seedRandom(1);
    s().turns->setStepDelay(0);
}

void GuiApp::restart()
{
    // Destroys the old application before start() builds the next, so two never exist at once. The
    // work folder and the collected messages stay.
    m_app.reset();
    start();
}

void GuiApp::pressPic3D(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers)
{
    // Read before the press, which may itself start a turn. If one was already running, the
    // waiting is left to the caller.
    const bool atRest = s().player->isIdle();
    QTest::mousePress(&s().frmCube->picture(), button, modifiers, at);
    QTest::mouseRelease(&s().frmCube->picture(), button, modifiers, at);
    if (atRest && !settle())
        QTest::qFail("the turn of a press did not end", __FILE__, __LINE__);
}

bool GuiApp::settle(int ms)
{
    // Both are needed: with the player idle, a queued input can still start the next turn.
    return QTest::qWaitFor([this] { return s().player->isIdle() && s().input->size() == 0; }, ms);
}

bool GuiApp::waitForSearch(int ms)
{
    return QTest::qWaitFor([this] { return !s().doc.busy(); }, ms);
}

void GuiApp::typeOnPic3D(char key)
{
    QTest::keyClick(&s().frmCube->picture(), key);
}

} // namespace varnex::test
