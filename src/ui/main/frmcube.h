#pragma once
// frmCube, "3D Cube": the main window with the 3D picture, its overlay
// controls, the two history buttons, the timers and the whole menu.
//
// The window only lays out its controls and handles the option commands of
// the Environment menu. Every other menu item is connected to its handler by
// the command group that owns it (grep the item's name, e.g. mnuSolve, to
// find its handler).

#include "ui/main/controls.h"
#include "model/settings.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <array>

namespace varnex {

class Preferences;
class PuzzleDocument;

class FrmCube : public QMainWindow {
    Q_OBJECT
public:
    // The check marks of the Environment menu show `prefs` and follow its
    // changes; the option commands set it.
    // lblStep, lblHistoryFull, Forward and the busy set follow `doc`.
    FrmCube(Preferences &prefs, PuzzleDocument &doc, QWidget *parent = nullptr);

    // The windows shown and hidden by mnuVarnex and mnuSolutionData.
    void setPeerWindows(QWidget *frmVarnex, QWidget *frmSolution);

    // Gives the keyboard focus back to pic3D, as nearly every handler does.
    // It does not raise the main window over another window of ours that
    // is open (Inport, the read-me).
    void focusPic3D();

    // Makes `window` (a tool window of ours, e.g. Inport) transient for the
    // main window: stacked above it, never covered by it.
    void keepAbove(QWidget *window);

    // The items a search (and the macro turns, InitialyzeFace) disable
    // while the document holds the busy set: Restore, Save, Inport, Export,
    // Shuffle, Backward, Return, Solution, Solve, Move, Exchange,
    // InitialyzeFace and the six macro commands. Released, they come back
    // except Solution, Move and Exchange.
    QList<QAction *> busySet() const;

    // --- controls
    QWidget *client = nullptr;
    PictureBox *pic3D = nullptr;            // 513 x 513 at (8, 8), back RGB(224, 224, 224); grows with the window
    QPushButton *cmdBackward = nullptr;     // "←"
    QPushButton *cmdReturn = nullptr;       // "|←"
    QPushButton *cmdForward = nullptr;      // "→", beside "←"
    QTimer *tmrRotation = nullptr;          // 50 ms, the turn-in-progress flag
    QTimer *tmrSolution = nullptr;          // 5000 ms, the worker answer poll
    QTimer *tmrWaiting = nullptr;           // 50 ms, the waiting indicator
    QLabel *lblTimer = nullptr;             // elapsed seconds, hidden
    ShapeControl *shaTimer = nullptr;       // the bouncing circle, hidden
    std::array<LineControl *, 8> linRidge{};    // outlines of the picked facelets, hidden
    QLabel *lblStep = nullptr;              // user turns above the floor
    QLabel *lblHistoryFull = nullptr;       // "history full (500)" under lblStep, hidden
    // Shown only while a shuffle waits in step mode: why nothing moves and
    // how to go on or stop.
    QLabel *lblPaused = nullptr;
    std::array<QLabel *, 3> lblAxis{};      // "x", "y", "z"
    std::array<LineControl *, 3> linAxis{};

    // --- menu
    QMenu *mnuFile = nullptr;
    QMenu *mnuCube = nullptr;
    QMenu *mnuEnvironment = nullptr;
    QMenu *mnuShuffleLevel = nullptr;
    QMenu *mnuSpeed = nullptr;
    QMenu *mnuHelp = nullptr;

    QAction *mnuRestore = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuInport = nullptr;
    QAction *mnuExport = nullptr;
    QAction *mnuCopyPosition = nullptr;     // the 54-letter position string to the clipboard
    QAction *mnuPastePosition = nullptr;    // a position string from the clipboard installed
    QAction *mnuOh_my_god = nullptr;
    QAction *mnuQuit = nullptr;

    QAction *mnuShuffle = nullptr;
    QAction *mnuBackward = nullptr;
    QAction *mnuReturn = nullptr;
    QAction *mnuForward = nullptr;
    QAction *mnuSolution = nullptr;
    QAction *mnuSolve = nullptr;
    QAction *mnuFullSolve = nullptr;   // enabled whenever mnuSolve is
    QAction *mnuOptimalSolve = nullptr;   // "OptimalSolve", enabled whenever mnuSolve is
    QAction *mnuMove = nullptr;
    QAction *mnuExchange = nullptr;
    QAction *mnuCancel = nullptr;
    QAction *mnuInitialyze = nullptr;
    QAction *mnuRotateR = nullptr;
    QAction *mnuRotateL = nullptr;
    QAction *mnuLayer2R = nullptr;
    QAction *mnuLayer2L = nullptr;
    QAction *mnuRight3Left3 = nullptr;
    QAction *mnuRight6Left6 = nullptr;
    // Standard notation in and out, and painting the net (notation/ui).
    QAction *mnuNotation = nullptr;
    QAction *mnuCopyAnswer = nullptr;
    QAction *mnuCopyHistory = nullptr;
    QAction *mnuCopyScramble = nullptr;
    QAction *mnuPaint = nullptr;

    QAction *mnuAxis = nullptr;
    QAction *mnuVarnex = nullptr;
    QAction *mnuSolutionData = nullptr;
    std::array<QAction *, 3> mnuLevel{};    // "Light", "Middle", "Heavy"
    QAction *mnuPolygonFrame = nullptr;
    QAction *mnuClear = nullptr;
    QAction *mnuNormalVector = nullptr;
    QAction *mnuMultiTask = nullptr;
    QAction *mnuX2 = nullptr;
    QAction *mnuShortest = nullptr;         // "ShortestAnswer"
    // Environment > Language: follow the desktop, Japanese, English (from
    // the next start).
    QMenu *mnuLanguage = nullptr;
    std::array<QAction *, 3> mnuLanguageItem{};
    std::array<QAction *, 4> mnuSpeedLevel{};   // "Slow", "Normal", "Fast", "Instant"
    // Environment > Metric: how Full Solve counts ("Turns", "Quarter turns",
    // "Face turns"); the solver's commands act on them.
    QMenu *mnuMetric = nullptr;
    std::array<QAction *, 3> mnuMetricItem{};
    QAction *mnuClearTables = nullptr;          // "Clear solver tables"
    QAction *mnuSmoothing = nullptr;
    QAction *mnuOuterOnly = nullptr;        // "Outer turns only"
    // Environment > Colours: the program's palette, "Standard", "Colour-blind
    // safe", "Custom…" (mnuColourItem in the order of AllSchemeKinds); the
    // custom item opens the dialog of the custom colours.
    QMenu *mnuColours = nullptr;
    std::array<QAction *, 4> mnuColourItem{};
    // Environment > Face letters: off, on the centres, on every facelet.
    QMenu *mnuFaceLetters = nullptr;
    std::array<QAction *, 3> mnuFaceLettersItem{};
    // Environment > Keyboard turns (F9) and Keys... (the key table).
    QAction *mnuKeyboardTurns = nullptr;
    QAction *mnuKeys = nullptr;

    QAction *mnuReadme = nullptr;
    QAction *mnuVersion = nullptr;

public slots:
    // The option commands: they act also while a turn or a search runs.
    void mnuAxis_Click();
    void mnuVarnex_Click();
    void mnuSolutionData_Click();
    void mnuPolygonFrame_Click();
    void mnuClear_Click();
    void mnuNormalVector_Click();
    void mnuMultiTask_Click();
    void mnuX2_Click();
    void mnuShortest_Click();
    void mnuOuterOnly_Click();
    void mnuLanguage_Click(int index);

    // Shows or hides the axis labels and lines and sets the Axis option.
    void setAxisVisible(bool visible);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // Places the picture and the buttons for the client's size.
    void layoutClient();
    void buildMenu();
    // The check marks follow the options.
    void showPreferences();
    // lblStep := user turns above the floor, lblHistoryFull while the
    // history has no room, Forward while there are turns to redo and the
    // busy set is not held.
    void showHistory();
    void showBusySet(bool held);
    QAction *settingItem(SettingsRecord record) const;
    // A visible top-level window of ours other than the main window, the
    // net and the solution list.
    bool ownToolWindowOpen() const;
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                     bool checkable = false, bool checked = false, bool enabled = true);

    Preferences &m_prefs;
    PuzzleDocument &m_doc;
    QWidget *m_frmVarnex = nullptr;
    QWidget *m_frmSolution = nullptr;
};

} // namespace varnex
