#pragma once
// The whole main program started for a widget test: a fresh working folder
// and temporary folder, messages recorded instead of shown, internal errors
// thrown, a fixed random seed and animations without delay.

#include "ui/main/session.h"
#include "app/start.h"
#include "common/messages.h"

#include <QAction>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <vector>

namespace varnex {
class LineControl;
}

namespace varnex::test {

// True when every polygon of a and b has the same cubie position and face
// direction (colours aside).
bool samePlaces(const CubeModel &a, const CubeModel &b);

// The lines of the solution list, top first.
QStringList listLines(Session &s);

// The control of `s` named `name` (its object name: "mnuSolve", "lblStep",
// "tmrRotation"...), wherever it lives: the main window or the command
// group that owns it. A missing name or another type ends the test run.
QObject *findObject(Session &s, const QString &name);
template <class T>
T *find(Session &s, const QString &name)
{
    T *found = qobject_cast<T *>(findObject(s, name));
    if (!found)
        qFatal("%s is not of the type asked for", qPrintable(name));
    return found;
}
// A menu item of the main window.
QAction *item(Session &s, const QString &name);
// Menu items of the main window, in the order given.
QList<QAction *> items(Session &s, std::initializer_list<const char *> names);
// The eight outlines of the picked facelets, linRidge0..7.
QList<LineControl *> pickOutlines(Session &s);

// GuiApp::settle() of the program started last.
bool settle(int ms = 30000);
// Plays `turn` on the player of `s` (not as a user turn: the history is
// left alone) and waits until it has been played; false when it was not.
bool playTurn(Session &s, const TurnTriple &turn);
// Marks polygons as the second pick of a mark toggle does, and enables Move
// and Exchange when the first two marks are in use.
void mark(Session &s, std::initializer_list<int> polygons);

class GuiApp {
public:
    // Prepares the folders; `settings` (when not empty) is written as
    // "varnex.ini" into the working folder before start-up.
    GuiApp();
    ~GuiApp();

    // Writes a file into the working folder before start().
    void writeWorkFile(const QString &name, const QByteArray &data);
    // Runs Main() in the working folder.
    void start();
    // Ends the program started and runs Main() again in the same folders,
    // with the options the first run left in the store.
    void restart();

    Session &s() { return m_app->session(); }
    QString workDir() const { return m_work.path(); }
    QString tempDir() const;

    // Messages shown since start (or since clearMessages()).
    const std::vector<Message> &messages() const { return m_messages; }
    void clearMessages() { m_messages.clear(); }

    // A left or right press on pic3D at picture pixel (x, y), through the
    // widget's real mouse event. A press made while the player is idle is
    // followed until the turn it made (if any) has been played, as a user
    // watching the picture would.
    void pressPic3D(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A typed character on pic3D.
    void typeOnPic3D(char key);
    // Lets the event loop run until the turn player has played every queued
    // turn and no kept input waits; false after `ms`.
    bool settle(int ms = 30000);
    // Lets the event loop run until no search holds the busy state (the
    // answer of a search comes back through it); false after `ms`.
    bool waitForSearch(int ms = 60000);

private:
    QTemporaryDir m_work;
    QString m_previousDir;
    QByteArray m_previousTemp;
    std::unique_ptr<VarnexApp> m_app;
    std::vector<Message> m_messages;
    MessageHandler m_previousHandler;
};

} // namespace varnex::test
