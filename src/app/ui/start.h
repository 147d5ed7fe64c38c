#pragma once
// Module start: the main program's windows, command groups and start-up.

#include "model/settings.h"
#include "app/ui/session.h"

#include <memory>

namespace varnex {

class FrmCube;

// Applies the settings file of the current folder to the menu (start-up
// step 19). A missing file changes nothing; a short or damaged file applies
// what it holds before the damage and says what was wrong on standard error.
void loadSettingsFile(FrmCube &frmCube);
// The eleven check marks as they stand.
SettingsValues settingsFromMenu(const FrmCube &frmCube);
// Writes "varnex.ini" of the current folder (Quit). False with *error.
bool saveSettingsFile(const FrmCube &frmCube, QString *error = nullptr);

// Shows messages of the core as modal message boxes.
void installMessageBoxes();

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

private:
    std::unique_ptr<Session> m_session;
};

} // namespace varnex
