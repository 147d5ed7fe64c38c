#pragma once
// The store of the options kept across runs that are not among the eleven
// values of "varnex.ini": the standard configuration folder through
// QSettings. The typed options of the running program are Preferences
// (options/preferences.h), which reads and writes them here.

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace varnex {

// Keys, one per option, grouped by the window or subsystem that owns it.
namespace pref {
// Environment menu, ShortestAnswer: Solve, Move and Exchange give a shortest
// answer (bool, default false).
inline const QString ShortestAnswer = QStringLiteral("solver/shortestAnswer");
// How Full Solve counts an answer's length (Environment > Metric): "own"
// (the program's turns, the default), "quarter" or "face" (outer faces only).
inline const QString SolverMetric = QStringLiteral("solver/metric");
// The language of the texts: "" follows the desktop, "ja" or "en" forces it
// (Environment > Language; read at start-up).
inline const QString Language = QStringLiteral("environment/language");
// Turn animation speed: "slow", "normal" (the default), "fast", "instant".
inline const QString TurnSpeed = QStringLiteral("turn/speed");
// Edges and ridges of the 3D view drawn smoothly (default true).
inline const QString SmoothEdges = QStringLiteral("view/smoothEdges");
// Environment > "Outer turns only": notation copied out writes faces only,
// each middle-layer turn as two outer turns (bool, default false).
inline const QString NotationOuterOnly = QStringLiteral("notation/outerOnly");
// Environment > Keyboard turns (bool, default false). The colour scheme,
// the face letters, the key table and the window places have their keys
// beside their types (view/colourscheme.h, turn/keybindings.h,
// options/preferences.h).
inline const QString KeyboardTurns = QStringLiteral("input/keyboardTurns");
} // namespace pref

QVariant readPreference(const QString &key, const QVariant &fallback = {});
void writePreference(const QString &key, const QVariant &value);

// Tests point the store at a folder of their own so that they never read or
// write the user's options; an empty path returns to the standard folder.
void setPreferenceFolder(const QString &folder);

// The store itself, for reading many keys at once.
std::unique_ptr<QSettings> openPreferenceStore();

} // namespace varnex
