#pragma once
// Module start: the main program's windows, command groups and start-up.

#include "model/settings.h"
#include "app/ui/session.h"

#include "common/messages.h"

#include <QCoreApplication>
#include <QStringList>
#include <memory>

class QMessageBox;
class QWidget;

namespace varnex {

class FrmCube;
class Preferences;

// Applies the settings file of the current folder to the options (start-up
// step 19). A missing file changes nothing; a short or damaged file applies
// what it holds before the damage and says what was wrong on standard error.
void loadSettingsFile(Preferences &prefs);
// Writes "varnex.ini" of the current folder from the options (Quit). False
// with *error.
bool saveSettingsFile(const Preferences &prefs, QString *error = nullptr);

// Keeps the top-left corners of the three windows in the option store
// (when the program ends) and puts the windows back there at start-up. A
// window without a stored place, or whose place lies on no screen now,
// opens where it always has. The main window and the net keep their sizes
// the same way ("windows/frmCubeSize", "windows/frmVarnexSize").
void rememberWindowPositions(const Session &session);
void restoreWindowPositions(Session &session);

// Shows messages of the core as modal message boxes, and asks its questions
// in boxes from makeQuestionBox().
void installMessageBoxes();
// The box of a question: question icon, Yes and No, No the default button
// and the answer of Escape.
std::unique_ptr<QMessageBox> makeQuestionBox(const Message &m, QWidget *parent = nullptr);

// The folder the main program works in. It stays in the current folder when
// that is already a working folder (isWorkFolder) or when it runs under the
// tests (VARNEX_TEST set); otherwise it seeds the per-user working folder
// from the installed data (only missing files are copied) and moves there.
// False with *error when the folder cannot be made or entered.
bool enterWorkFolder(QString *error);

// The answer to "--version" and "--help", or an unknown option: prints and
// ends the process. Needs only a QCoreApplication, so it works without a
// display. Returns when the command line asks for nothing of the kind.
void answerCommandLine(const QCoreApplication &app);
// True when argv holds an option that answerCommandLine() answers alone.
bool asksForCommandLineAnswer(int argc, char **argv);

class VarnexApp {
public:
    VarnexApp();
    ~VarnexApp();
    VarnexApp(const VarnexApp &) = delete;
    VarnexApp &operator=(const VarnexApp &) = delete;

    // The start-up sequence: builds the tables, the view, the windows and
    // the command groups, applies the settings and knowledge files, shows
    // the windows and focuses pic3D.
    void Main();

    Session &session() { return *m_session; }

    // Test hook: triggers the named menu items of the main window one after
    // another, each once the program is idle (no animation, no search).
    void runTestActions(const QStringList &names);

private:
    std::unique_ptr<Session> m_session;
};

} // namespace varnex
