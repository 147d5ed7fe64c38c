#include "ui/main/settingsfile.h"

#include "common/paths.h"
#include "options/preferences.h"
#include "model/settings.h"
#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "ui/solver/frmsolution.h"
#include "ui/turn/frmvarnex.h"

#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cstdio>

namespace varnex {

void loadSettingsFile(Preferences &prefs)
{
    if (!QFile::exists(QLatin1String(SettingsFileName)))
        return;
    const auto data = readWholeFile(QLatin1String(SettingsFileName));
    if (!data) {
        std::fprintf(stderr, "varnex: cannot read %s; the menu keeps its initial check marks\n", SettingsFileName);
        return;
    }
    const SettingsRead read = readSettings(*data);
    // Each value is applied right after it is read; what is missing or
    // damaged keeps the menu's initial state.
    for (int r = 1; r <= SettingsRecordCount; ++r)
        if (read.values[r])
            prefs.setSetting(SettingsRecord(r), *read.values[r]);
    if (!read.problem.isEmpty())
        std::fprintf(stderr, "varnex: %s; the rest keeps its initial state\n", read.problem.toLocal8Bit().constData());
}

bool saveSettingsFile(const Preferences &prefs, QString *error)
{
    return writeFileAtomically(QLatin1String(SettingsFileName), writeSettings(prefs.settings()), error);
}

namespace {

struct Placed {
    PlacedWindow which;
    QWidget *window;
};

std::array<Placed, 3> placedWindows(const Session &s)
{
    return {{{PlacedWindow::Cube, s.frmCube},
             {PlacedWindow::Varnex, s.frmVarnex},
             {PlacedWindow::Solution, s.frmSolution}}};
}

// What a window has above its client area: the main window's menu bar.
QSize windowChrome(const Session &s, const QWidget *window)
{
    return window == s.frmCube ? QSize(0, s.frmCube->menuBar()->sizeHint().height()) : QSize(0, 0);
}

} // namespace

void rememberWindowPositions(const Session &s)
{
    for (const Placed &w : placedWindows(s)) {
        if (!w.window)
            continue;
        s.prefs->setWindowPlace(w.which, w.window->pos());
        // The size it has when not maximised (the solution list keeps none).
        if (w.which != PlacedWindow::Solution) {
            const QRect normal = w.window->normalGeometry();
            const QSize size = w.window->isMaximized() && normal.isValid() ? normal.size() : w.window->size();
            s.prefs->setWindowSize(w.which, size - windowChrome(s, w.window));
        }
    }
}

void restoreWindowPositions(Session &s)
{
    for (const Placed &w : placedWindows(s)) {
        if (!w.window)
            continue;
        // A stored client size, no larger than the largest screen's room
        // (never under the window's least size, which resize() keeps).
        if (const std::optional<QSize> size = s.prefs->windowSize(w.which)) {
            QSize room(0, 0);
            for (const QScreen *screen : QGuiApplication::screens())
                room = room.expandedTo(screen->availableGeometry().size());
            const QSize wanted = *size + windowChrome(s, w.window);
            w.window->resize(room.isEmpty() ? wanted : wanted.boundedTo(room));
        }
        const std::optional<QPoint> stored = s.prefs->windowPlace(w.which);
        if (!stored)
            continue;
        const QPoint at = *stored;
        // The title bar must be reachable: a corner band of the window on
        // some screen as it is now (a screen may have gone since).
        const QRect grip(at, QSize(std::min(w.window->width(), 64), 24));
        for (const QScreen *screen : QGuiApplication::screens())
            if (screen->availableGeometry().contains(grip)) {
                w.window->move(at);
                break;
            }
    }
}

} // namespace varnex
