#pragma once
// Options kept across runs that are not among the eleven values of
// "varnex.ini" (that file's layout is shared with other programs and stays
// as it is). They live in the standard configuration folder through
// QSettings, are written as soon as they change, and every one of them
// defaults to the behaviour of a program that has none.

#include <QString>
#include <QVariant>

namespace varnex {

// Keys, one per option, grouped by the window or subsystem that owns it.
namespace pref {
// Environment menu, ShortestAnswer: Solve, Move and Exchange give a shortest
// answer (bool, default false).
inline const QString ShortestAnswer = QStringLiteral("solver/shortestAnswer");
// The language of the texts: "" follows the desktop, "ja" or "en" forces it
// (Environment > Language; read at start-up).
inline const QString Language = QStringLiteral("environment/language");
// Turn animation speed: "slow", "normal" (the default), "fast", "instant".
inline const QString TurnSpeed = QStringLiteral("turn/speed");
// Edges and ridges of the 3D view drawn smoothly (default true).
inline const QString SmoothEdges = QStringLiteral("view/smoothEdges");
// Top-left corners of the windows at the end of the last run (QPoint); a
// window without one opens where it always has.
inline const QString PosCube = QStringLiteral("windows/frmCube");
inline const QString PosVarnex = QStringLiteral("windows/frmVarnex");
inline const QString PosSolution = QStringLiteral("windows/frmSolution");
} // namespace pref

QVariant readPreference(const QString &key, const QVariant &fallback = {});
void writePreference(const QString &key, const QVariant &value);

// Tests point the store at a folder of their own so that they never read or
// write the user's options; an empty path returns to the standard folder.
void setPreferenceFolder(const QString &folder);

} // namespace varnex
