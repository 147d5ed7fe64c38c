#pragma once
// The File and Help menus: Save, Restore, Inport, Export, Oh my god, Quit,
// Readme and Version.

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace varnex {

struct Session;
class FrmInport;
class FrmReadme;

// How the program ends, opens the read-me and starts a copy of itself.
// Tests replace them so that nothing leaves the test process.
struct ProgramHooks {
    // Ends the program at once with the given status. The default does not
    // return: Quit may come from inside a search's or an animation's yield
    // loop, which an event-loop quit would not unwind.
    std::function<void(int)> endProgram;
    // Opens a file with the desktop's viewer. `failed` is called, at once or
    // once the opener has given up, when no viewer could show it.
    std::function<void(const QUrl &, std::function<void()> failed)> openUrl;
    // Starts a program without waiting; false when it could not start.
    std::function<bool(const QString &program, const QStringList &arguments, const QString &folder)> startDetached;
};
// The hooks in use (the defaults until a test replaces them).
ProgramHooks &programHooks();
// Puts the defaults back.
void resetProgramHooks();

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(Session &session, QObject *parent = nullptr);
    ~FileCommands() override;

    // Quit's first two steps: "varnex.ini", then "$cube_knowledge.$$$" in
    // the working folder. False after a message when a file failed.
    bool writeQuitFiles();

    // Save's procedure: writes "$cube.csv" into the temporary folder. False
    // after a message when it could not.
    bool writeSaveFile();
    // Export's procedure: fills "$vcube.$$$" of the working folder into
    // "$vcube.txt" of the temporary folder. False after a message.
    bool writeExportFile();

    // The import dialog, once Inport has shown it (null before).
    FrmInport *frmInport() const { return m_frmInport; }
    // The program's own read-me window, once it was needed (null before).
    FrmReadme *frmReadme() const { return m_frmReadme; }

    // The text of the version box.
    static QString versionText();

    // True when a restart would lose something: the puzzle away from home,
    // a history (or turns to redo), marks, a search, playback, shuffle or
    // worker run, knowledge learned or options changed since the start.
    bool playWouldBeLost() const;
    // The question Oh my god asks first then, in both languages.
    static QString ohMyGodQuestion();

public slots:
    void mnuSave_Click();
    void mnuRestore_Click();
    void mnuInport_Click();
    void mnuExport_Click();
    void mnuOh_my_god_Click();
    void mnuQuit_Click();
    void mnuReadme_Click();
    void mnuVersion_Click();

protected:
    // Closing the main window by its frame ends the whole program, without
    // writing the settings or the knowledge base.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Ends the program through the hook, keeping the windows' places first.
    void endProgram();
    // Shows the read-me in the program's own window (no desktop viewer).
    void showReadmeHere(const QString &path);

    Session &s;
    FrmInport *m_frmInport = nullptr;
    FrmReadme *m_frmReadme = nullptr;
};

} // namespace varnex
