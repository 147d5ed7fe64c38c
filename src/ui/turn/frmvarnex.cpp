// The net window's behaviour: colouring the cells, clicks on the net, and
// InitialyzeFace, which turns the whole cube by net clicks.
#include "ui/turn/frmvarnex.h"

#include "ui/main/frmcube.h"
#include "ui/main/inputqueue.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "common/palette.h"
#include "options/preferences.h"
#include "turn/netdraw.h"
#include "turn/netlayout.h"
#include "ui/turn/turncontroller.h"
#include "ui/turn/turnplayer.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QPainter>
#include <QPixmap>

// The built-in pointer icons live in the program's resources, linked from a
// static library, so they have to be pulled in by name.
static void initVarnexResources()
{
    Q_INIT_RESOURCE(varnex);
}

namespace varnex {

namespace {

// Pointer icon of each net mode, 1 down, 2 up, 3 right, 4 left.
const char *modeIconFile(int mode)
{
    static const char *const files[5] = {nullptr, "mouse_d.ico", "mouse_u.ico", "mouse_r.ico", "mouse_l.ico"};
    return mode >= 1 && mode <= 4 ? files[mode] : nullptr;
}

// The colours the face alignment looks for, as colour codes: the screen
// colours differ from scheme to scheme.
const int Green = faceColourCode(Face::F);
const int White = faceColourCode(Face::U);

// Whole-cube turns of the face alignment: the presses of a turn about z
// (mode 1, the three columns of the -x face), about y (mode 3, the three
// rows of the middle band) and about x (mode 1, the columns of the +z face).
constexpr std::array<QPoint, 3> TurnAboutZ = {QPoint(32, 0), QPoint(48, 0), QPoint(64, 0)};
constexpr std::array<QPoint, 3> TurnAboutY = {QPoint(0, 112), QPoint(0, 128), QPoint(0, 144)};
constexpr std::array<QPoint, 3> TurnAboutX = {QPoint(88, 0), QPoint(104, 0), QPoint(120, 0)};

// More whole-cube turns than any orientation needs (one about x, three
// about y, three about z): the alignment stops there whatever it sees.
constexpr int AlignmentTurnsMax = 8;

// The markers blink: each step shows a hidden marker and hides a shown one.
// "Shown" is the marker's own flag, not isVisible(), which is false for every
// marker while the net window itself is hidden.
bool shown(const QWidget *w)
{
    return !w->isHidden();
}

} // namespace

void FrmVarnex::connectHandlers()
{
    initVarnexResources();
    connect(pic2D, &PictureBox::mouseDown, this, &FrmVarnex::pic2D_MouseDown);
    if (s.frmCube)
        connect(s.frmCube->item(u"mnuInitialyze"), &QAction::triggered, this, &FrmVarnex::mnuInitialyze_Click);
    // The pointer stored with the form: mode 1's built-in arrow.
    setPointerIcon(QLatin1String(modeIconFile(1)), false);
}

NetCell::NetCell(QWidget *parent, int colourCode, QRgb fill)
    : ShapeControl(parent, Kind::Rectangle, Qt::black, true, QColor::fromRgb(fill)), m_code(colourCode)
{
}

void NetCell::setLook(int colourCode, QRgb fill, std::optional<Face> letter)
{
    m_code = colourCode;
    if (letter != m_letter) {
        m_letter = letter;
        update();
    }
    setFillColour(QColor::fromRgb(fill));
}

void NetCell::paintEvent(QPaintEvent *event)
{
    ShapeControl::paintEvent(event);
    if (!m_letter)
        return;
    QPainter painter(this);
    drawNetCellLetter(painter, QRectF(rect()), *m_letter, fillColour().rgb());
}

int FrmVarnex::cellColourCode(int dir, int cell) const
{
    if (dir < 1 || dir > 6 || cell < 0 || cell > 8)
        return -1;
    return shaFace[dir][cell]->colourCode();
}

QColor FrmVarnex::cellColour(int dir, int cell) const
{
    if (dir < 1 || dir > 6 || cell < 0 || cell > 8)
        return QColor();
    return shaFace[dir][cell]->fillColour();
}

void FrmVarnex::varnexdraw(int polygon)
{
    if (polygon < 1 || polygon > PolygonCount)
        internalError(QStringLiteral("varnex_draw"));
    const PolygonRow &p = s.model.POLY0[polygon];
    if (!onGrid(p.x, p.y, p.z))
        internalError(QStringLiteral("varnex_draw"));
    const std::optional<int> cell = netCell(p.dir, p.x, p.y, p.z);
    if (!cell)
        return;   // a grey inner face
    const NetCellLook look = netCellLook(p, polygon, s.prefs->colourScheme(), s.prefs->faceLetters());
    shaFace[p.dir][*cell]->setLook(p.colour, look.fill, look.letter);
}

void FrmVarnex::redrawAll()
{
    for (int i = 1; i <= PolygonCount; ++i)
        varnexdraw(i);
}

void FrmVarnex::setPointerIcon(const QString &fileName, bool fromWorkingFolder)
{
    // The working folder's file first, so a user can draw their own.
    QPixmap pixmap;
    QString source;
    if (fromWorkingFolder && QFile::exists(fileName) && pixmap.load(fileName)) {
        source = fileName;
    } else {
        const QString builtIn = QStringLiteral(":/varnex/") + fileName;
        if (pixmap.load(builtIn))
            source = builtIn;
    }
    m_pointerSource = source;
    if (source.isEmpty())
        pic2D->setCursor(Qt::ArrowCursor);
    else
        pic2D->setCursor(QCursor(pixmap));
}

void FrmVarnex::applyModePointer()
{
    const char *file = modeIconFile(s.state.NetMode);
    if (file) {
        setPointerIcon(QLatin1String(file));
    } else {
        m_pointerSource.clear();
        pic2D->setCursor(Qt::ArrowCursor);
    }
}

void FrmVarnex::nextNetMode()
{
    s.state.NetMode = int16_t(s.state.NetMode + 1);
    if (s.state.NetMode > 4)
        s.state.NetMode = 1;
    applyModePointer();
}

void FrmVarnex::pic2D_MouseDown(int button, int shift, double x, double y)
{
    if (s.input && s.input->keep({InputQueue::Source::Net, button, shift, x, y})) {
        // Made while a turn animates: carried out once it has ended.
    } else if (!s.turning()) {
        if (button == 1) {
            if (s.state.NetMode < 1 || s.state.NetMode > 4)
                internalError(QStringLiteral("pic2D"));
            if (const std::optional<TurnTriple> turn = netStripTurn(s.state.NetMode, x, y))
                s.turns->makeUserTurn(*turn);
        } else if (button == 2) {
            nextNetMode();
        }
    }
    s.frmCube->focusPic3D();
}

void FrmVarnex::wholeCubeTurn(int modeBefore, const std::array<QPoint, 3> &presses)
{
    // The right press, made by the program itself.
    s.state.NetMode = int16_t(modeBefore);
    nextNetMode();
    s.frmCube->focusPic3D();
    for (const QPoint &p : presses)
        m_alignPresses.push_back(p);
}

std::optional<TurnPlayer::Turn> FrmVarnex::nextAlignmentTurn()
{
    const auto shows = [this](int dir, int code) { return cellColourCode(dir, 4) == code; };
    const auto aligned = [&shows] { return shows(1, Green) && shows(5, White); };
    for (;;) {
        // The left presses of the whole-cube turn under way, one turn each.
        while (!m_alignPresses.empty()) {
            const QPoint p = m_alignPresses.front();
            m_alignPresses.pop_front();
            if (s.state.NetMode < 1 || s.state.NetMode > 4)
                internalError(QStringLiteral("pic2D"));
            const std::optional<TurnTriple> turn = netStripTurn(s.state.NetMode, p.x(), p.y());
            if (turn && s.turns->recordUserTurn(*turn))
                return s.turns->userTurn(*turn);
        }
        if (m_alignTurns >= AlignmentTurnsMax || aligned())
            return std::nullopt;
        ++m_alignTurns;
        // The colours are those on show: a mark can hide green or white, and
        // then no whole-cube turn can bring it where it belongs.
        if (shows(1, Green)) {
            if (!shows(2, White) && !shows(4, White) && !shows(6, White))
                return std::nullopt;
            wholeCubeTurn(0, TurnAboutZ);
        } else if (shows(2, Green) || shows(3, Green) || shows(4, Green)) {
            wholeCubeTurn(2, TurnAboutY);
        } else if (shows(5, Green) || shows(6, Green)) {
            wholeCubeTurn(0, TurnAboutX);
        } else {
            return std::nullopt;
        }
    }
}

void FrmVarnex::mnuInitialyze_Click()
{
    if (s.turning()) {
        s.frmCube->focusPic3D();
        return;
    }
    s.doc.holdBusySet();
    m_alignTurns = 0;
    m_alignPresses.clear();
    s.player->enqueueProgram([this] { return nextAlignmentTurn(); },
                             [this] {
                                 s.doc.releaseBusySet();
                                 const auto shows = [this](int dir, int code) {
                                     return cellColourCode(dir, 4) == code;
                                 };
                                 if (!(shows(1, Green) && shows(5, White)))
                                     QApplication::beep();
                                 s.frmCube->focusPic3D();
                             },
                             TurnPlayer::Cancel::Ignored);
    s.frmCube->focusPic3D();
}

void FrmVarnex::stepTurnMarkers(const TurnTriple &turn)
{
    const int L = turn.layer;
    const bool plus = turn.direction == 1;
    switch (turn.axis) {
    case 1: {
        const double x0 = 16 * L + 104;
        const double x1 = 216 - 16 * L;
        linX[0]->setLine(x0, linX[0]->y1(), x0, linX[0]->y2());
        linX[1]->setLine(x1, linX[1]->y1(), x1, linX[1]->y2());
        const int a = plus ? 1 : 0;
        pic2D->moveOverlay(lblX[a], QPoint(16 * L + 100, pic2D->overlayRect(lblX[a]).y()));
        pic2D->moveOverlay(lblX[a + 2], QPoint(212 - 16 * L, pic2D->overlayRect(lblX[a + 2]).y()));
        const bool labels = !shown(lblX[a]);
        lblX[a]->setVisible(labels);
        lblX[a + 2]->setVisible(labels);
        const bool lines = !shown(linX[0]);
        linX[0]->setVisible(lines);
        linX[1]->setVisible(lines);
        break;
    }
    case 2: {
        const double y = 128 - 16 * L;
        linY->setLine(linY->x1(), y, linY->x2(), y);
        QLabel *label = lblY[plus ? 1 : 0];
        pic2D->moveOverlay(label, QPoint(pic2D->overlayRect(label).x(), 123 - 16 * L));
        label->setVisible(!shown(label));
        linY->setVisible(!shown(linY));
        break;
    }
    case 3: {
        const int side = 113 - 32 * L;
        pic2D->placeOverlay(linZ, QRect(16 * L + 48, 16 * L + 72, side, side));
        QLabel *first = plus ? lblZ[1] : lblZ[0];
        QLabel *second = plus ? lblZ[3] : lblZ[2];
        pic2D->moveOverlay(first, QPoint(plus ? 156 - 16 * L : 16 * L + 44, 16 * L + 80));
        pic2D->moveOverlay(second, QPoint(plus ? 16 * L + 44 : 156 - 16 * L, 168 - 16 * L));
        const bool labels = !shown(first);
        first->setVisible(labels);
        second->setVisible(labels);
        linZ->setVisible(!shown(linZ));
        break;
    }
    default:
        break;   // the player plays no other axis
    }
}

void FrmVarnex::hideTurnMarkers()
{
    for (QWidget *w : {static_cast<QWidget *>(linX[0]), static_cast<QWidget *>(linX[1]),
                       static_cast<QWidget *>(linY), static_cast<QWidget *>(linZ)})
        w->hide();
    for (QLabel *l : lblX)
        l->hide();
    for (QLabel *l : lblY)
        l->hide();
    for (QLabel *l : lblZ)
        l->hide();
}

} // namespace varnex
