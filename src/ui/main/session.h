#pragma once
// Everything the main program's handlers share: the model tables, the view
// and interaction state, the windows and the command groups.
//
// Each command group owns the handlers of its menu items and controls and
// connects them itself; the groups reach each other through this object.

#include "ui/main/puzzledocument.h"
#include "model/appstate.h"
#include "model/cubemodel.h"
#include "model/marks.h"
#include "model/settings.h"
#include "history/turnhistory.h"
#include "solver/knowledge.h"
#include "view/viewstate.h"

#include <QColor>
#include <QString>

namespace varnex {

class FrmCube;
class FrmVarnex;
class FrmSolution;
class ViewControl;
class TurnController;
class HistoryCommands;
class ShuffleCommand;
class MacroCommands;
class SolverCommands;
class WorkerRun;
class FileCommands;
class InputQueue;
class TurnPlayer;
class NotationCommands;
class LookCommands;
class KeyboardTurns;
class Preferences;

struct Session {
    // The document: the history, the busy state and the busy set. Its
    // signals keep the windows up to date.
    PuzzleDocument doc;
    // The document's history, to read (write it through doc).
    const TurnHistory &history = doc.history();

    // state of play
    CubeModel model;
    MarkState marks;
    KnowledgeBase knowledge;
    // The knowledge file was damaged and its bytes could not be kept aside:
    // it is never written over in this session.
    bool keepKnowledgeFile = false;
    // The knowledge file exists but could not be read: Quit writes the
    // knowledge base to this file beside it instead (empty: the file of
    // its own name, or none when keepKnowledgeFile is set).
    QString knowledgeBesideFile;
    // What a new copy of the program would start with: the knowledge count
    // and the eleven check marks as loaded at start-up.
    int knowledgeCountAtStart = 0;
    SettingsValues settingsAtStart{};

    // what the view shows
    ViewState view;
    ScreenTables screen;

    // interaction state
    AppState state;

    // the options of the Environment menu and the kept window places
    Preferences *prefs = nullptr;

    // windows
    FrmCube *frmCube = nullptr;
    FrmVarnex *frmVarnex = nullptr;
    FrmSolution *frmSolution = nullptr;

    // command groups
    ViewControl *viewControl = nullptr;         // ui/view: drag, keys, redraws
    TurnController *turns = nullptr;            // ui/turn: animation, picks, marks
    HistoryCommands *historyCommands = nullptr; // ui/history: Backward, Return
    ShuffleCommand *shuffle = nullptr;          // ui/history: Shuffle, ShuffleLevel
    MacroCommands *macros = nullptr;            // ui/turn: the six macro turns
    SolverCommands *solver = nullptr;           // ui/solver: Solve, Move, Exchange, Solution
    WorkerRun *workers = nullptr;               // ui/solver: worker launch and answer poll
    FileCommands *files = nullptr;              // ui/files: File and Help menus
    InputQueue *input = nullptr;                // input kept while a turn animates
    TurnPlayer *player = nullptr;               // ui/turn: plays every animated turn
    NotationCommands *notation = nullptr;       // ui/notation: notation, position strings, painting
    LookCommands *look = nullptr;               // ui/view: Colours, Face letters
    KeyboardTurns *keyboardTurns = nullptr;     // ui/turn: Keyboard turns, Keys...

    // True from the start of a turn's animation until the turn is applied
    // and drawn; the turns of a program follow each other without a gap.
    bool turning() const;
    // What one subsystem's commands need of another's windows. They ask the
    // session rather than reach into each other's windows.
    // The net: all 54 cells from the model; its clicks on or off; the
    // colour a cell shows (cell 0..8 of face 1..6).
    void redrawNet();
    void setNetEnabled(bool enabled);
    QColor netCellColour(int dir, int cell) const;
    // The 3D picture: the standard redraw; the drawing of the current view
    // (the renderer's status) and the axis lines; key "*"'s mark clearing.
    void standardRedraw();
    int drawCurrentView();
    void axisdraw();
    void clearMarks();
    // The solution list.
    void clearSolutionList();
    void addSolutionLine(const QString &line);
};

} // namespace varnex
