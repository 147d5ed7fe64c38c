/*
 * Builds the main window of a 3D cube program, a scalable picture with axis lines, labels and
 * history buttons under a full menu, and keeps it in step with Preferences and the puzzle
 * document. An option click runs a handler that writes the new value to Preferences; the change
 * signal that comes back then sets the check mark. The step count and the enabled commands follow
 * the document's signals in the same way. Items and handlers are paired by object name, so those
 * names are part of the contract. The controls and the menu must exist before the constructor
 * first shows any state, and the option handlers end by handing the keyboard back to the picture.
 */
#include "ui/main/frmcube.h"

#include "common/messages.h"
#include "ui/main/puzzledocument.h"
#include "options/preferences.h"
#include "history/turnhistory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace varnex {

// The order of the steps matters: the height passed to makeSizableWindow needs the filled menu
// bar, showHistory() needs the labels from buildControls(), and commandItems() would hold null
// pointers before buildMenu() has run.
FrmCube::FrmCube(Preferences &prefs, PuzzleDocument &doc, QWidget *parent)
    : QMainWindow(parent), m_prefs(prefs), m_doc(doc)
{
    setObjectName(QStringLiteral("frmCube"));
    setWindowTitle(QStringLiteral("3D Cube"));
    setFont(windowFont());
    buildControls();
    buildMenu();
    // The client area is 529 x 551 at first and at least; the menu bar sits
    // above it. Larger, the picture grows square and the buttons stretch.
    makeSizableWindow(this, 529, 551 + menuBar()->sizeHint().height());
    connect(&m_doc, &PuzzleDocument::historyChanged, this, &FrmCube::showHistory);
    // The signal reports later changes only, so the count already in the document is shown once by
    // hand.
    showHistory();
    // The items of the commands show whether the document lets them run.
    const auto items = commandItems();
    // Disabling mnuSolve here also disables FullSolve and OptimalSolve, because buildMenu() has
    // already tied them to its enabledChanged signal.
    for (size_t c = 0; c < items.size(); ++c)
        items[c]->setEnabled(m_doc.commandEnabled(Command(c)));
    // The lambda looks the item up by the number of the Command, so it depends on the same order
    // as the loop above.
    connect(&m_doc, &PuzzleDocument::commandEnabledChanged, this,
            [this](Command c, bool enabled) { commandItems()[size_t(c)]->setEnabled(enabled); });
}

// The position in the list is the link between a Command and its item. One entry too many does not
// compile, but a missing entry leaves a null pointer at the end, which the constructor would then
// dereference, and two swapped entries silently enable the wrong items.
std::array<QAction *, size_t(Command::Count)> FrmCube::commandItems() const
{
    // In the order of Command.
    return {mnuRestore,    mnuSave,    mnuInport,  mnuExport,  mnuShuffle,     mnuBackward,    mnuReturn,
            mnuForward,    mnuSolution, mnuSolve,  mnuMove,    mnuExchange,    mnuInitialyze,  mnuRotateR,
            mnuRotateL,    mnuLayer2R, mnuLayer2L, mnuRight3Left3, mnuRight6Left6, mnuCopyAnswer, mnuPastePosition};
}

// Finds items at every menu depth although it searches direct children only: addItem() makes the
// window, not the menu, the parent of each action. An action created with another parent would not
// be found.
QAction *FrmCube::findItem(QStringView name) const
{
    auto *action = findChild<QAction *>(name.toString(), Qt::FindDirectChildrenOnly);
    if (!action)
        qFatal("FrmCube: no menu item %s", qPrintable(name.toString()));
    return action;
}

// Returns a const pointer so that other code can connect to the item but not check or disable it,
// which would bypass Preferences and the document.
const QAction *FrmCube::item(QStringView name) const
{
    return findItem(name);
}

// Walks the receiver's meta-object and pairs slots with items by name: "mnuAxis_Click()" matches,
// the captured part is "mnuAxis", and findItem() supplies the action. The pattern requires empty
// parentheses, so mnuLanguage_Click(int) is passed over here and connected by connectSubmenu()
// instead.
void FrmCube::connectMenuSlots(QObject *receiver) const
{
    static const QRegularExpression handler(QStringLiteral("^(mnu\\w+)_Click\\(\\)$"));
    const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    const QMetaObject *meta = receiver->metaObject();
    // Starting at methodOffset() leaves out inherited methods, so handlers declared in a base
    // class of the receiver are not connected.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod slot = meta->method(i);
        const QRegularExpressionMatch name = handler.match(QString::fromLatin1(slot.methodSignature()));
        // The method must be declared as a slot; a signal or an invokable method with a fitting
        // name is ignored. The slot takes no argument, so the checked state sent by `triggered` is
        // dropped.
        if (slot.methodType() == QMetaMethod::Slot && name.hasMatch())
            connect(findItem(name.captured(1)), triggered, receiver, slot);
    }
}

// Searches recursively, unlike findItem(), because a submenu is a child of its parent menu and not
// of the window. The result is a snapshot in menu order: connectSubmenu() uses the positions as
// indexes, so a separator or a new item in the middle shifts the numbers its handler receives.
QList<const QAction *> FrmCube::submenuItems(QStringView name) const
{
    const auto *menu = findChild<QMenu *>(name.toString());
    if (!menu)
        qFatal("FrmCube: no submenu %s", qPrintable(name.toString()));
    QList<const QAction *> items;
    for (const QAction *a : menu->actions())
        items << a;
    return items;
}

// Looks among the direct children of `client` only, so a button moved into a nested widget would
// end in the fatal error.
const QPushButton *FrmCube::button(QStringView name) const
{
    auto *b = client->findChild<QPushButton *>(name.toString(), Qt::FindDirectChildrenOnly);
    if (!b)
        qFatal("FrmCube: no button %s", qPrintable(name.toString()));
    return b;
}

// Adds the same action to the other window instead of a copy, so one enabled state, one check mark
// and one set of connections serve both windows.
void FrmCube::shareItem(QStringView name, QWidget *window)
{
    window->addAction(findItem(name));
}

// Paint is not a Preferences option, so showPreferences() leaves it alone. addItem() undoes the
// toggle of a click, which means the mark stays as it was until this is called.
void FrmCube::showPaintMode(bool on)
{
    mnuPaint->setChecked(on);
}

// The line keeps the fractional coordinates while the label goes to the nearest whole pixel: an
// end at (100.6, 20.4) puts the label at (101, 20). `axis` is not checked and must be 0 to 2.
void FrmCube::placeAxis(int axis, QPointF from, QPointF to)
{
    linAxis[size_t(axis)]->setLine(from.x(), from.y(), to.x(), to.y());
    pic3D->moveOverlay(lblAxis[size_t(axis)], QPoint(int(std::lround(to.x())), int(std::lround(to.y()))));
}

// Stacking works between siblings, so the overlay must be a child of the picture like lblStep. It
// lands above the axis lines and labels because buildControls() creates those before lblStep.
void FrmCube::stackUnderLabels(QWidget *overlay)
{
    overlay->stackUnder(lblStep);
}

// Reads both values afresh from the document, so it can be called at any time after
// buildControls() and needs no earlier state.
void FrmCube::showHistory()
{
    const TurnHistory &h = m_doc.history();
    lblStep->setText(QString::number(h.userTurns()));
    lblHistoryFull->setVisible(h.isFull());
}

// Creation order is stacking order for the children of the picture: lines lie lowest, then axis
// labels, then the step labels. stackUnderLabels() relies on this.
void FrmCube::buildControls()
{
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // This minimum matches the picture's logical size: 529 - 16 and 551 - 38 both give 513, so
    // layoutClient() has room for the picture at scale 1.
    client->setMinimumSize(529, 551);
    setCentralWidget(client);

    pic3D = new PictureBox(client, 513, 513, QColor(224, 224, 224));
    pic3D->setObjectName(QStringLiteral("pic3D"));
    pic3D->move(8, 8);

    // "←" and "→" share the left half of the row, "|←" has the right half.
    cmdBackward = makeButton(client, "cmdBackward", QStringLiteral("←"), QRect(8, 521, 129, 17));
    cmdBackward->setToolTip(QStringLiteral("backward"));
    // Without focus the buttons cannot take the keyboard from the picture when they are clicked.
    cmdBackward->setFocusPolicy(Qt::NoFocus);

    cmdForward = makeButton(client, "cmdForward", QStringLiteral("→"), QRect(136, 521, 129, 17));
    cmdForward->setToolTip(QStringLiteral("forward"));
    cmdForward->setFocusPolicy(Qt::NoFocus);

    cmdReturn = makeButton(client, "cmdReturn", QStringLiteral("|←"), QRect(264, 521, 257, 17));
    cmdReturn->setToolTip(QStringLiteral("return"));
    cmdReturn->setFocusPolicy(Qt::NoFocus);
    // Installed once the picture and all three buttons exist, because a resize of the client makes
    // layoutClient() place them.
    client->installEventFilter(this);

    for (int i = 0; i < 3; ++i) {
        linAxis[i] = new LineControl(pic3D, Qt::black, 1);
        linAxis[i]->setObjectName(QStringLiteral("linAxis%1").arg(i));
    }
    const char *axisCaptions[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        // The position (0, 0) is temporary; placeAxis() moves the label to the end of its line.
        lblAxis[i] = makeLabel(pic3D, QString::fromLatin1(axisCaptions[i]), QRect(0, 0, 12, 13), Qt::black,
                               palette().color(QPalette::Window), true, 8.25);
        lblAxis[i]->setObjectName(QStringLiteral("lblAxis%1").arg(i));
    }
    // The axis lines follow Smoothing, as the picture does.
    const auto smoothAxis = [this](bool smooth) {
        for (LineControl *line : linAxis)
            line->setSmooth(smooth);
    };
    // Applied once for the stored value, since the signal connected next reports only changes.
    smoothAxis(m_prefs.smoothEdges());
    connect(&m_prefs, &Preferences::smoothEdgesChanged, this, smoothAxis);

    lblStep = makeLabel(pic3D, QStringLiteral("0"), QRect(472, 8, 25, 13), QColor(128, 128, 128));
    lblStep->setObjectName(QStringLiteral("lblStep"));

    // Told where the user looks for the count: a full history refuses turns.
    lblHistoryFull = makeLabel(pic3D, QCoreApplication::translate("FrmCube", "history full (%1)").arg(TurnHistory::Capacity),
                               QRect(337, 24, 160, 13), QColor(192, 0, 0));
    lblHistoryFull->setObjectName(QStringLiteral("lblHistoryFull"));
    // The right edge is 337 + 160 = 497, the same as that of lblStep at 472 + 25, so the
    // right-aligned text ends at the edge of the step label's box.
    lblHistoryFull->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblHistoryFull->hide();
}

// The window owns the action, which lets findItem() reach it by name. For checkable items the undo
// is connected at creation, and Qt calls slots in the order of connection, so it runs before any
// command. Example: Axis is checked, a click makes Qt uncheck it, the undo checks it again, and
// then mnuAxis_Click() decides. setChecked() does not emit `triggered`, so the undo cannot call
// itself.
QAction *FrmCube::addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                          bool checkable, bool checked)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setCheckable(checkable);
    action->setChecked(checked);
    menu->addAction(action);
    // A QAction toggles its own check mark before `triggered`; every check
    // mark here shows an option or a mode, so its command decides: undo
    // Qt's toggle first.
    if (checkable)
        connect(action, &QAction::triggered, action, [action](bool on) { action->setChecked(!on); });
    return action;
}

// Creates all items first, then connects the handlers by name, then shows the stored options and
// follows their changes. An item added after connectMenuSlots() would be missing when its handler
// is looked up, which is fatal.
void FrmCube::buildMenu()
{
    QMenuBar *bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuCube = bar->addMenu(QStringLiteral("Cube"));
    mnuCube->setObjectName(QStringLiteral("mnuCube"));
    mnuEnvironment = bar->addMenu(QStringLiteral("Environment"));
    mnuEnvironment->setObjectName(QStringLiteral("mnuEnvironment"));
    mnuHelp = bar->addMenu(QStringLiteral("Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));

    mnuRestore = addItem(mnuFile, "mnuRestore", QStringLiteral("Restore"), QKeySequence(QStringLiteral("Ctrl+J")));
    mnuSave = addItem(mnuFile, "mnuSave", QStringLiteral("Save"), QKeySequence(QStringLiteral("Ctrl+K")));
    mnuInport = addItem(mnuFile, "mnuInport", QStringLiteral("Inport"), QKeySequence(QStringLiteral("Ctrl+I")));
    mnuExport = addItem(mnuFile, "mnuExport", QStringLiteral("Export"), QKeySequence(QStringLiteral("Ctrl+E")));
    mnuCopyPosition = addItem(mnuFile, "mnuCopyPosition", QStringLiteral("Copy position"), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    mnuPastePosition = addItem(mnuFile, "mnuPastePosition", QStringLiteral("Paste position"), QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    mnuOh_my_god = addItem(mnuFile, "mnuOh_my_god", QStringLiteral("Oh my god"), QKeySequence(QStringLiteral("Ctrl+O")));
    mnuQuit = addItem(mnuFile, "mnuQuit", QStringLiteral("Quit"), QKeySequence(QStringLiteral("Ctrl+Q")));

    mnuShuffle = addItem(mnuCube, "mnuShuffle", QStringLiteral("Shuffle"), QKeySequence(QStringLiteral("Ctrl+F")));
    mnuBackward = addItem(mnuCube, "mnuBackward", QStringLiteral("Backward"), QKeySequence(QStringLiteral("Ctrl+B")));
    mnuReturn = addItem(mnuCube, "mnuReturn", QStringLiteral("Return"), QKeySequence(QStringLiteral("Ctrl+R")));
    mnuForward = addItem(mnuCube, "mnuForward", QStringLiteral("Forward"), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    mnuSolution = addItem(mnuCube, "mnuSolution", QStringLiteral("Solution"), QKeySequence(QStringLiteral("Ctrl+S")));
    mnuSolve = addItem(mnuCube, "mnuSolve", QStringLiteral("Solve"), QKeySequence(QStringLiteral("Ctrl+T")));
    mnuFullSolve = addItem(mnuCube, "mnuFullSolve", QStringLiteral("FullSolve"), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    // Full Solve may run exactly when Solve may: it follows every change of Solve.
    connect(mnuSolve, &QAction::enabledChanged, mnuFullSolve, &QAction::setEnabled);
    mnuOptimalSolve = addItem(mnuCube, "mnuOptimalSolve", QStringLiteral("OptimalSolve"), QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    connect(mnuSolve, &QAction::enabledChanged, mnuOptimalSolve, &QAction::setEnabled);
    mnuMove = addItem(mnuCube, "mnuMove", QStringLiteral("Move"), QKeySequence(QStringLiteral("Ctrl+U")));
    mnuExchange = addItem(mnuCube, "mnuExchange", QStringLiteral("Exchange"), QKeySequence(QStringLiteral("Ctrl+W")));
    mnuCancel = addItem(mnuCube, "mnuCancel", QStringLiteral("Cancel"), QKeySequence(QStringLiteral("Ctrl+X")));
    // Escape cancels as well (the menu shows the first key only).
    mnuCancel->setShortcuts({QKeySequence(QStringLiteral("Ctrl+X")), QKeySequence(Qt::Key_Escape)});
    mnuInitialyze = addItem(mnuCube, "mnuInitialyze", QStringLiteral("InitialyzeFace"), QKeySequence(Qt::Key_F1));
    mnuRotateR = addItem(mnuCube, "mnuRotateR", QStringLiteral("RotateRight"), QKeySequence(Qt::Key_F3));
    mnuRotateL = addItem(mnuCube, "mnuRotateL", QStringLiteral("RotateLeft"), QKeySequence(Qt::Key_F4));
    mnuLayer2R = addItem(mnuCube, "mnuLayer2R", QStringLiteral("Layer2Right"), QKeySequence(Qt::Key_F5));
    mnuLayer2L = addItem(mnuCube, "mnuLayer2L", QStringLiteral("Layer2Left"), QKeySequence(Qt::Key_F6));
    mnuRight3Left3 = addItem(mnuCube, "mnuRight3Left3", QStringLiteral("Right3Left3"), QKeySequence(Qt::Key_F7));
    mnuRight6Left6 = addItem(mnuCube, "mnuRight6Left6", QStringLiteral("Right6Left6"), QKeySequence(Qt::Key_F8));
    mnuCube->addSeparator();
    mnuNotation = addItem(mnuCube, "mnuNotation", QStringLiteral("Notation…"), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    mnuCopyAnswer = addItem(mnuCube, "mnuCopyAnswer", QStringLiteral("Copy answer"), QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    mnuCopyHistory = addItem(mnuCube, "mnuCopyHistory", QStringLiteral("Copy history"), QKeySequence());
    mnuCopyScramble = addItem(mnuCube, "mnuCopyScramble", QStringLiteral("Copy scramble"), QKeySequence());
    mnuPaint = addItem(mnuCube, "mnuPaint", QStringLiteral("Paint"), QKeySequence(QStringLiteral("Ctrl+Shift+P")), true);

    // The check marks passed here and below are only starting values; showPreferences() replaces
    // them with the stored options before this method returns.
    mnuAxis = addItem(mnuEnvironment, "mnuAxis", QStringLiteral("Axis"), QKeySequence(QStringLiteral("Ctrl+A")), true, true);
    mnuVarnex = addItem(mnuEnvironment, "mnuVarnex", QStringLiteral("Varnex"), QKeySequence(QStringLiteral("Ctrl+C")), true, true);
    mnuSolutionData = addItem(mnuEnvironment, "mnuSolutionData", QStringLiteral("SolutionData"), QKeySequence(QStringLiteral("Ctrl+D")), true, true);
    mnuShuffleLevel = mnuEnvironment->addMenu(QStringLiteral("ShuffleLevel"));
    mnuShuffleLevel->setObjectName(QStringLiteral("mnuShuffleLevel"));
    mnuLevel[0] = addItem(mnuShuffleLevel, "mnuLevel0", QStringLiteral("Light"), QKeySequence(QStringLiteral("Ctrl+L")), true, true);
    mnuLevel[1] = addItem(mnuShuffleLevel, "mnuLevel1", QStringLiteral("Middle"), QKeySequence(QStringLiteral("Ctrl+M")), true, false);
    mnuLevel[2] = addItem(mnuShuffleLevel, "mnuLevel2", QStringLiteral("Heavy"), QKeySequence(QStringLiteral("Ctrl+N")), true, false);
    mnuPolygonFrame = addItem(mnuEnvironment, "mnuPolygonFrame", QStringLiteral("PolygonFrame"), QKeySequence(QStringLiteral("Ctrl+P")), true, true);
    mnuClear = addItem(mnuEnvironment, "mnuClear", QStringLiteral("ClearMark"), QKeySequence(QStringLiteral("Ctrl+G")), true, true);
    mnuNormalVector = addItem(mnuEnvironment, "mnuNormalVector", QStringLiteral("NormalVector"), QKeySequence(QStringLiteral("Ctrl+Y")), true, false);
    mnuMultiTask = addItem(mnuEnvironment, "mnuMultiTask", QStringLiteral("MultiTask"), QKeySequence(QStringLiteral("Ctrl+Z")), true, true);
    mnuX2 = addItem(mnuEnvironment, "mnuX2", QStringLiteral("MT(x2)"), QKeySequence(Qt::Key_F2), true, true);
    mnuShortest = addItem(mnuEnvironment, "mnuShortest", QStringLiteral("ShortestAnswer"), QKeySequence(), true);
    mnuSpeed = mnuEnvironment->addMenu(QStringLiteral("Speed"));
    mnuSpeed->setObjectName(QStringLiteral("mnuSpeed"));
    const char *speedCaptions[4] = {"Slow", "Normal", "Fast", "Instant"};
    // The loop index must equal the numeric value of the turn speed, as showPreferences() compares
    // the two. The temporary byte array lives until addItem() returns, and addItem() copies the
    // name into a QString, so no dangling pointer remains.
    for (int i = 0; i < 4; ++i)
        mnuSpeedLevel[i] = addItem(mnuSpeed, QStringLiteral("mnuSpeedLevel%1").arg(i).toLatin1().constData(),
                                   QString::fromLatin1(speedCaptions[i]), QKeySequence(), true);
    mnuMetric = mnuEnvironment->addMenu(QStringLiteral("Metric"));
    mnuMetric->setObjectName(QStringLiteral("mnuMetric"));
    const char *metricCaptions[3] = {"Turns", "Quarter turns", "Face turns"};
    // Here too the index stands for the numeric value, this time of the solver metric, so the
    // captions cannot be reordered alone.
    for (int i = 0; i < 3; ++i)
        mnuMetricItem[size_t(i)] = addItem(mnuMetric, QStringLiteral("mnuMetric%1").arg(i).toLatin1().constData(),
                                           QString::fromLatin1(metricCaptions[i]), QKeySequence(), true);
    mnuClearTables = addItem(mnuEnvironment, "mnuClearTables", QStringLiteral("Clear solver tables"), QKeySequence());
    mnuSmoothing = addItem(mnuEnvironment, "mnuSmoothing", QStringLiteral("Smoothing"), QKeySequence(), true);
    mnuOuterOnly = addItem(mnuEnvironment, "mnuOuterOnly", QStringLiteral("Outer turns only"), QKeySequence(), true);

    mnuLanguage = mnuEnvironment->addMenu(QStringLiteral("Language"));
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    // These captions do not go through translate(), so they read the same whichever language is
    // loaded. They need fromUtf8() because one of them is not Latin-1.
    const char *languageCaptions[3] = {"Desktop", "日本語", "English"};
    for (int i = 0; i < 3; ++i) {
        QAction *a = addItem(mnuLanguage, QStringLiteral("mnuLanguage%1").arg(i).toLatin1().constData(),
                             QString::fromUtf8(languageCaptions[i]), QKeySequence(), true);
        mnuLanguageItem[size_t(i)] = a;
    }
    // Must follow the loop: connectSubmenu() connects the items present at that moment, and their
    // positions 0 to 2 become the handler's index.
    connectSubmenu(u"mnuLanguage", this, &FrmCube::mnuLanguage_Click);

    // Colours, face letters and keyboard turns: their commands live with
    // the view (ui/view/lookcommands) and the turns (ui/turn/keyboardturns).
    mnuColours = mnuEnvironment->addMenu(QCoreApplication::translate("FrmCube", "Colours"));
    mnuColours->setObjectName(QStringLiteral("mnuColours"));
    // QT_TRANSLATE_NOOP only marks the texts for the translation tools; the lookup happens in the
    // loop, through translate() with the same context "FrmCube".
    const char *colourCaptions[4] = {QT_TRANSLATE_NOOP("FrmCube", "Program"), QT_TRANSLATE_NOOP("FrmCube", "Standard"),
                                     QT_TRANSLATE_NOOP("FrmCube", "Colour-blind safe"),
                                     QT_TRANSLATE_NOOP("FrmCube", "Custom…")};
    const char *colourNames[4] = {"mnuColourProgram", "mnuColourStandard", "mnuColourBlind", "mnuColourCustom"};
    for (int i = 0; i < 4; ++i) {
        QAction *a = addItem(mnuColours, colourNames[i], QCoreApplication::translate("FrmCube", colourCaptions[i]),
                             QKeySequence(), true);
        mnuColourItem[size_t(i)] = a;
    }
    mnuFaceLetters = mnuEnvironment->addMenu(QCoreApplication::translate("FrmCube", "Face letters"));
    mnuFaceLetters->setObjectName(QStringLiteral("mnuFaceLetters"));
    const char *letterCaptions[3] = {QT_TRANSLATE_NOOP("FrmCube", "None"), QT_TRANSLATE_NOOP("FrmCube", "Centres"),
                                     QT_TRANSLATE_NOOP("FrmCube", "Every facelet")};
    const char *letterNames[3] = {"mnuFaceLettersOff", "mnuFaceLettersCentres", "mnuFaceLettersAll"};
    for (int i = 0; i < 3; ++i) {
        QAction *a = addItem(mnuFaceLetters, letterNames[i], QCoreApplication::translate("FrmCube", letterCaptions[i]),
                             QKeySequence(), true);
        mnuFaceLettersItem[size_t(i)] = a;
    }
    mnuKeyboardTurns = addItem(mnuEnvironment, "mnuKeyboardTurns", QCoreApplication::translate("FrmCube", "Keyboard turns"),
                               QKeySequence(Qt::Key_F9), true);
    mnuKeys = addItem(mnuEnvironment, "mnuKeys", QCoreApplication::translate("FrmCube", "Keys…"), QKeySequence());

    mnuReadme = addItem(mnuHelp, "mnuReadme", QStringLiteral("Readme"), QKeySequence(QStringLiteral("Ctrl+H")));
    mnuVersion = addItem(mnuHelp, "mnuVersion", QStringLiteral("Version"), QKeySequence(QStringLiteral("Ctrl+V")));

    // The option commands: mnuAxis_Click ... mnuOuterOnly_Click.
    connectMenuSlots(this);

    // Done before the connections below, so the menu is right from the start and the signals only
    // have to carry changes.
    showPreferences();
    connect(&m_prefs, &Preferences::settingChanged, this,
            [this](SettingsRecord record, bool on) {
                settingItem(record)->setChecked(on);
                // Axis needs more than a check mark, as its lines and labels belong to this
                // window. setAxisVisible() writes the same value back to Preferences, so
                // setSetting() must stay silent for an unchanged value or the two would call each
                // other without end.
                if (record == SettingAxis)
                    setAxisVisible(on);
            });
    connect(&m_prefs, &Preferences::shortestAnswerChanged, mnuShortest, &QAction::setChecked);
    connect(&m_prefs, &Preferences::smoothEdgesChanged, mnuSmoothing, &QAction::setChecked);
    connect(&m_prefs, &Preferences::outerTurnsOnlyChanged, mnuOuterOnly, &QAction::setChecked);
    // Choices with several items go through the full refresh, because the mark must leave the old
    // item as well as appear on the new one. Plain on/off options above connect straight to their
    // item.
    connect(&m_prefs, &Preferences::turnSpeedChanged, this, &FrmCube::showPreferences);
    connect(&m_prefs, &Preferences::languageChanged, this, &FrmCube::showPreferences);
    connect(&m_prefs, &Preferences::solverMetricChanged, this, &FrmCube::showPreferences);
    connect(&m_prefs, &Preferences::colourSchemeChanged, this, &FrmCube::showPreferences);
    connect(&m_prefs, &Preferences::faceLettersChanged, this, &FrmCube::showPreferences);
    connect(&m_prefs, &Preferences::keyboardTurnsChanged, mnuKeyboardTurns, &QAction::setChecked);
}

// X2 leaves the switch and is answered by the last return, which also gives every path a result. A
// new record without its own case would therefore act on mnuX2.
QAction *FrmCube::settingItem(SettingsRecord record) const
{
    switch (record) {
    case SettingAxis: return mnuAxis;
    case SettingVarnex: return mnuVarnex;
    case SettingSolutionData: return mnuSolutionData;
    case SettingLevelLight: return mnuLevel[0];
    case SettingLevelMiddle: return mnuLevel[1];
    case SettingLevelHeavy: return mnuLevel[2];
    case SettingPolygonFrame: return mnuPolygonFrame;
    case SettingClear: return mnuClear;
    case SettingNormalVector: return mnuNormalVector;
    case SettingMultiTask: return mnuMultiTask;
    case SettingX2: break;
    }
    return mnuX2;
}

// Copies every stored option to its mark. This is safe to repeat, since setChecked() does not emit
// `triggered` and so runs no command.
void FrmCube::showPreferences()
{
    // Records are numbered from 1, and the count itself is the last valid record.
    for (int r = 1; r <= SettingsRecordCount; ++r)
        settingItem(SettingsRecord(r))->setChecked(m_prefs.setting(SettingsRecord(r)));
    mnuShortest->setChecked(m_prefs.shortestAnswer());
    mnuSmoothing->setChecked(m_prefs.smoothEdges());
    mnuOuterOnly->setChecked(m_prefs.outerTurnsOnly());
    // Exactly the item whose index equals the stored value gets the mark: a speed with value 2
    // checks "Fast" and unchecks the other three.
    for (int i = 0; i < 4; ++i)
        mnuSpeedLevel[size_t(i)]->setChecked(i == int(m_prefs.turnSpeed()));
    for (int i = 0; i < 3; ++i)
        mnuLanguageItem[size_t(i)]->setChecked(i == m_prefs.languageIndex());
    for (int i = 0; i < 3; ++i)
        mnuMetricItem[size_t(i)]->setChecked(i == int(m_prefs.solverMetric()));
    // The limit is the size of AllSchemeKinds, so that list must not grow beyond the four entries
    // of mnuColourItem.
    for (size_t i = 0; i < AllSchemeKinds.size(); ++i)
        mnuColourItem[i]->setChecked(AllSchemeKinds[i] == m_prefs.colourSchemeKind());
    for (int i = 0; i < 3; ++i)
        mnuFaceLettersItem[size_t(i)]->setChecked(i == int(m_prefs.faceLetters()));
    mnuKeyboardTurns->setChecked(m_prefs.keyboardTurns());
}

// Keeps plain pointers and takes no ownership, so the windows must stay alive while the menu can
// be used. Null is accepted: the matching command then changes only its option.
void FrmCube::setPeerWindows(QWidget *frmVarnex, QWidget *frmSolution)
{
    m_frmVarnex = frmVarnex;
    m_frmSolution = frmSolution;
    for (QWidget *w : {frmVarnex, frmSolution}) {
        if (!w)
            continue;
        w->installEventFilter(this);
        // Shown by their menu items, they must not take the keyboard from
        // the main window: a window manager gives the focus to a window it
        // maps, after the main window has asked for it back.
        w->setAttribute(Qt::WA_ShowWithoutActivating);
    }
}

void FrmCube::layoutClient()
{
    // The picture: the largest square the client holds above the buttons,
    // centred, never under its logical 513 x 513. The buttons: one row
    // under it across the client, "←" and "→" a quarter each.
    const int w = client->width(), h = client->height();
    // The 38 is 8 above the picture, 17 for the buttons and 13 below them. For a client of 1040 x
    // 700 the side is min(1024, 662) = 662, the scale 662 / 513, about 1.29, the left edge (1040 -
    // 662) / 2 = 189, and the buttons start at y = 670.
    const int side = std::max(pic3D->logicalWidth(), std::min(w - 16, h - 38));
    pic3D->setViewScale(double(side) / pic3D->logicalWidth());
    pic3D->move((w - side) / 2, 8);
    const int row = w - 16;
    const int quarter = row / 4;
    const int y = 8 + side;
    // The extra pixel makes neighbouring buttons overlap by one. "|←" takes what the integer
    // division leaves: a row of 513 has quarters of 128, so it starts at 264 and is 513 - 256 =
    // 257 wide, which ends the row exactly at the margin.
    cmdBackward->setGeometry(8, y, quarter + 1, 17);
    cmdForward->setGeometry(8 + quarter, y, quarter + 1, 17);
    cmdReturn->setGeometry(8 + 2 * quarter, y, row - 2 * quarter, 17);
}

// Serves the client and both peer windows. It only observes: each event goes on to the base class,
// so a close still hides the window and a resize still reaches the client.
bool FrmCube::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client && event->type() == QEvent::Resize && cmdReturn)
        layoutClient();
    // Closing the net or the solution window by its frame hides it, as its
    // menu item would, and the check mark follows.
    if (event->type() == QEvent::Close && (watched == m_frmVarnex || watched == m_frmSolution)) {
        // Sets the option to false instead of calling toggleSetting(), because the close already
        // hides the window. The check mark follows through settingChanged.
        m_prefs.setSetting(watched == m_frmVarnex ? SettingVarnex : SettingSolutionData, false);
        focusPic3D();
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmCube::focusPic3D()
{
    pic3D->setFocus(Qt::OtherFocusReason);
    // The focus widget alone does not take the keys while another of our
    // windows (the net, the solution list, a dialog, a message box just
    // closed) is the active one: the main window must become the active
    // window too. Only while the user works with this program, though: a
    // timer tick must not pull the keyboard away from another program.
    if (!isVisible() || isMinimized() || QApplication::activeModalWidget())
        return;
    // Activation is requested only when this program is already the active one and another of its
    // windows has the keyboard. The return above also leaves an open modal dialog undisturbed.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive && QApplication::activeWindow() != this) {
        // (A display without windows to stack, as in the widget tests, has
        // nothing to raise.) Raised over a window of ours the user is
        // working in (Inport, the read-me), the main window would hide it.
        if (QGuiApplication::platformName() != QLatin1String("offscreen") && !ownToolWindowOpen())
            raise();
        activateWindow();
    }
}

// Used by focusPic3D() to decide whether raising the main window would cover something the user
// has open.
bool FrmCube::ownToolWindowOpen() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        if (w == this || w == m_frmVarnex || w == m_frmSolution || !w->isVisible())
            continue;
        // Compared for equality, not by bits: popups and tooltips also contain the Qt::Window bit,
        // so a bit test would count an open menu as a tool window.
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)
            return true;
    }
    return false;
}

// Replaces just the window type and keeps the other flags. Changing flags hides a visible widget,
// so call this before showing the window or show it again afterwards.
void FrmCube::keepAbove(QWidget *window)
{
    // The window manager keeps a window transient for the main window above
    // it, even when the main window is activated to take the keys back. (A
    // plain window is never marked transient on X11: it becomes a dialog.)
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    // Both winId() calls are made for their side effect: they create the native windows, without
    // which windowHandle() may still be null and there is nothing to link.
    window->winId();
    winId();
    if (window->windowHandle())
        window->windowHandle()->setTransientParent(windowHandle());
}

// Changes the controls first and the option last, so when settingChanged calls back into this
// method the labels and lines already have the right state. It is also the step that brings the
// option onto the picture, since showPreferences() touches only the check mark.
void FrmCube::setAxisVisible(bool visible)
{
    for (int i = 0; i < 3; ++i) {
        lblAxis[i]->setVisible(visible);
        linAxis[i]->setVisible(visible);
    }
    m_prefs.setSetting(SettingAxis, visible);
}

// Storing the choice makes languageChanged refresh the submenu, which moves the mark to the item
// of the new language.
void FrmCube::mnuLanguage_Click(int index)
{
    // Stored at once; the texts change at the next start.
    m_prefs.setLanguage(Preferences::languageChoice(index));
    // In both languages: the texts loaded now may be in a language the
    // user has just moved away from.
    showMessage(MessageIcon::Information, QStringLiteral("information"),
                QString::fromUtf8("言語は次回の起動から切り替わります。\r\nThe language changes at the next start."));
    focusPic3D();
}

// isHidden() tells the label's own state; isVisible() would also be false while the main window is
// not shown, and the command would then turn the axis on instead of over.
void FrmCube::mnuAxis_Click()
{
    // Decided by the first label's visibility, not by the check mark.
    setAxisVisible(lblAxis[0]->isHidden());
    focusPic3D();
}

// Derives the new state from Preferences, since addItem() has put the item's mark back by now.
// With a stored true, the option becomes false and the window is hidden; setVisible(false) sends
// no close event, so eventFilter() does not write the option a second time.
void FrmCube::toggleSetting(SettingsRecord record, QWidget *window)
{
    const bool on = !m_prefs.setting(record);
    m_prefs.setSetting(record, on);
    if (window)
        window->setVisible(on);
    // Comes last because a window just shown may have become the active one.
    focusPic3D();
}

void FrmCube::mnuVarnex_Click()
{
    toggleSetting(SettingVarnex, m_frmVarnex);
}

void FrmCube::mnuSolutionData_Click()
{
    toggleSetting(SettingSolutionData, m_frmSolution);
}

// This handler and the four below it pass no window, so just the option and its mark change.
// Renaming a handler without its item stops the program at start, in connectMenuSlots().
void FrmCube::mnuPolygonFrame_Click()
{
    toggleSetting(SettingPolygonFrame);
}

void FrmCube::mnuClear_Click()
{
    toggleSetting(SettingClear);
}

void FrmCube::mnuNormalVector_Click()
{
    toggleSetting(SettingNormalVector);
}

void FrmCube::mnuMultiTask_Click()
{
    toggleSetting(SettingMultiTask);
}

void FrmCube::mnuX2_Click()
{
    toggleSetting(SettingX2);
}

// Negates the stored value, not the item's mark; the mark turns over when shortestAnswerChanged
// comes back.
void FrmCube::mnuShortest_Click()
{
    // Kept at once, outside "varnex.ini"; a search already running keeps
    // the mode it started with.
    m_prefs.setShortestAnswer(!m_prefs.shortestAnswer());
    focusPic3D();
}

// Works like mnuShortest_Click(): outerTurnsOnlyChanged sets the mark, so a change made elsewhere
// in Preferences shows in the menu as well.
void FrmCube::mnuOuterOnly_Click()
{
    // Kept at once; it changes only what the Copy items write.
    m_prefs.setOuterTurnsOnly(!m_prefs.outerTurnsOnly());
    focusPic3D();
}

} // namespace varnex
