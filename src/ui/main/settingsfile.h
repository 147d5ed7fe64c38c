#pragma once
// "varnex.ini" and the kept window places: read at start-up, written at Quit.

#include <QString>

namespace varnex {

class Preferences;
struct Session;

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

} // namespace varnex
