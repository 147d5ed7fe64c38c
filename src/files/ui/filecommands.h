#pragma once
// The File and Help menus: Save, Restore, Inport, Export, Oh my god, Quit,
// Readme and Version.

#include <QObject>

namespace varnex {

struct Session;
class FrmInport;

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(Session &session, QObject *parent = nullptr);

    // Quit's first two steps: "varnex.ini", then "$cube_knowledge.$$$" in
    // the working folder. False after a message when a file failed.
    bool writeQuitFiles();

public slots:
    void mnuSave_Click();
    void mnuRestore_Click();
    void mnuInport_Click();
    void mnuExport_Click();
    void mnuOh_my_god_Click();
    void mnuQuit_Click();
    void mnuReadme_Click();
    void mnuVersion_Click();

private:
    Session &s;
    FrmInport *m_frmInport = nullptr;
};

} // namespace varnex
