#pragma once
// frmCube, "3D Cube": the main window with the 3D picture, the axis over
// it, the step label, the three history buttons and the whole menu.
//
// The window lays out its controls and handles the option commands of the
// Environment menu; its controls are its own. The command groups use it
// through a narrow door:
//  - connectMenuSlots(this) connects a command group's handlers, each
//    named after its item (mnuSolve_Click handles mnuSolve), so that
//    grepping an item's name finds its command; item(u"mnuSolve") gives an
//    item for any other connection to its `triggered`.
//    Items come read-only: whether a command may run now is the document's
//    (Command, PuzzleDocument::setCommandEnabled), which the window shows;
//    the check marks show Preferences.
//  - picture() is the 3D view, shared by the view (drawing, keys, drag),
//    the turns (picks) and the overlays other areas own (the waiting
//    indicator, the pick outlines, the step-mode pause note).
// Tests and scripts find every control by its object name.
//
// A new command: one addItem() line in buildMenu() (and, when its enabled
// state is program state, a Command and its row in commandItems()); its
// command group declares the slot mnuNew_Click().

#include "ui/main/controls.h"
#include "ui/main/puzzledocument.h"
#include "model/settings.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStringView>
#include <array>

namespace varnex {

class Preferences;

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

    // The 3D picture.
    PictureBox &picture() { return *pic3D; }

    // The menu item of object name `name` (u"mnuSolve"), to connect its
    // `triggered`. An unknown name is a fatal error.
    const QAction *item(QStringView name) const;
    // The items of the submenu `name` (u"mnuShuffleLevel"), in menu order.
    QList<const QAction *> submenuItems(QStringView name) const;
    // Connects every slot mnuX_Click() of `receiver` (a command group) to
    // the `triggered` of item mnuX: a handler is named after its item, as
    // Qt's connectSlotsByName does for on_<name>_<signal>. A handler
    // without its item is a fatal error.
    void connectMenuSlots(QObject *receiver) const;
    // Connects the items of submenu `name` to `handler(index)`, index in
    // menu order.
    template <class Receiver>
    void connectSubmenu(QStringView name, Receiver *receiver, void (Receiver::*handler)(int)) const
    {
        const QList<const QAction *> items = submenuItems(name);
        for (int i = 0; i < items.size(); ++i)
            connect(items[i], &QAction::triggered, receiver, [receiver, handler, i] { (receiver->*handler)(i); });
    }
    // The push button `name` (u"cmdBackward", u"cmdForward", u"cmdReturn"),
    // to connect its `clicked`.
    const QPushButton *button(QStringView name) const;
    // Makes the shortcut of item `name` work in `window` (the net, the
    // solution list) as well.
    void shareItem(QStringView name, QWidget *window);
    // Paint's check mark: whether the net is in paint mode (a mode of the
    // notation commands, not an option).
    void showPaintMode(bool on);
    // Axis line `axis` (0..2: "x", "y", "z") from `from` to `to` on the
    // picture, its label at `to`.
    void placeAxis(int axis, QPointF from, QPointF to);
    // Stacks an overlay drawn on the cube (the pick outlines) over the axis
    // and under the step labels and every overlay made later.
    void stackUnderLabels(QWidget *overlay);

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
    // history has no room.
    void showHistory();
    QAction *settingItem(SettingsRecord record) const;
    // An option command: the check mark `record` turned over, `window` (if
    // any) shown or hidden with it, the keys back to the picture.
    void toggleSetting(SettingsRecord record, QWidget *window = nullptr);
    // A visible top-level window of ours other than the main window, the
    // net and the solution list.
    bool ownToolWindowOpen() const;
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                     bool checkable = false, bool checked = false);

    // --- controls
    QWidget *client = nullptr;
    PictureBox *pic3D = nullptr;            // 513 x 513 at (8, 8), back RGB(224, 224, 224); grows with the window
    QPushButton *cmdBackward = nullptr;     // "←"
    QPushButton *cmdReturn = nullptr;       // "|←"
    QPushButton *cmdForward = nullptr;      // "→", beside "←"
    QLabel *lblStep = nullptr;              // user turns above the floor
    QLabel *lblHistoryFull = nullptr;       // "history full (500)" under lblStep, hidden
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

    // The item showing each Command.
    std::array<QAction *, size_t(Command::Count)> commandItems() const;
    // The item of object name `name`; fatal when there is none.
    QAction *findItem(QStringView name) const;

    Preferences &m_prefs;
    PuzzleDocument &m_doc;
    QWidget *m_frmVarnex = nullptr;
    QWidget *m_frmSolution = nullptr;
};

} // namespace varnex
