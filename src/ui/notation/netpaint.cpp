/*
 * Lets the user paint the net's cells in the face colours or as unknown, then sets the cube to the
 * painted position. enter() copies the model's colours to m_colours; PaintOverlay turns mouse
 * positions into paintAt() calls and draws from that same array, so painting alone does not change
 * the cube. cmdSet_Click() has the painting checked and either keeps the cells to outline in
 * m_outline or hands the resulting state to s.notation. m_active must be changed before showMode()
 * is called, since the visible parts, the window height and the leave keys are all set from it.
 */
#include "ui/notation/netpaint.h"

#include "ui/main/controls.h"
#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "options/preferences.h"
#include "ui/notation/notationcommands.h"
#include "turn/netlayout.h"
#include "ui/turn/frmvarnex.h"
#include "view/colourscheme.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

namespace varnex {

namespace {

// The net window's client without paint mode, and the panel's height.
constexpr int NetSide = 281;
// Two rows of controls, 24 high, start at 4 and 34; the second ends at 58, which leaves 6 below
// it.
constexpr int PanelHeight = 64;

// The palette's faces in the order of their letters U R F D L B.
constexpr std::array<int, 6> PaletteDirections = {5, 2, 1, 6, 4, 3};

const QColor UnknownColour(160, 160, 160);

} // namespace

// Over pic2D: the painted colours, the outlines of a refusal, and the mouse.
class PaintOverlay : public QWidget {
public:
    PaintOverlay(NetPaint &paint, QWidget *parent) : QWidget(parent), m_paint(paint)
    {
        setObjectName(QStringLiteral("picPaint"));
        // Covers all of pic2D, so while it is visible the mouse reaches the painting and not the
        // net below, and both share one coordinate origin.
        setGeometry(0, 0, parent->width(), parent->height());
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
        QFont font = windowFont(8);
        p.setFont(font);
        for (int i = 0; i < FaceletCount; ++i) {
            const QRect r = NetPaint::cellRect(i);
            // 0 is an unknown cell, 1 to 6 a face direction that indexes m_faceColours.
            const int dir = m_paint.m_colours[size_t(i)];
            const QColor fill = dir == 0 ? UnknownColour : QColor::fromRgb(m_paint.m_faceColours[size_t(dir)]);
            p.setPen(Qt::black);
            p.setBrush(fill);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            if (dir == 0) {
                p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
            } else if (i % 9 == 4) {
                // The centres are fixed: they carry their face's letter.
                p.setPen(QColor::fromRgb(letterColour(fill.rgb())));
                p.drawText(r, Qt::AlignCenter, QString(faceLetter(dir)));
            }
        }
        // The outlines need a second pass. Inset by one, the 3-pixel pen covers pixels 0 to 2 and
        // 14 to 16 of the 17-pixel cell, and a neighbour drawn later would paint over the border
        // line they share.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor::fromRgb(overlayColour(Overlay::PickOutline)), 3));
        for (int i : m_paint.m_outline)
            p.drawRect(NetPaint::cellRect(i).adjusted(1, 1, -2, -2));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_paint.paintAt(int(event->position().x()), int(event->position().y()));
    }

    // For a move event button() is NoButton, so the held buttons are tested instead.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Dragging paints every cell passed over.
        if (event->buttons() & Qt::LeftButton)
            m_paint.paintAt(int(event->position().x()), int(event->position().y()));
    }

private:
    NetPaint &m_paint;
};

// The session's frmVarnex, frmCube and prefs must be set before this runs: they are used at once
// as parents and signal sources.
NetPaint::NetPaint(Session &session, QObject *parent) : QObject(parent), s(session)
{
    FrmVarnex *net = s.frmVarnex;
    picPaint = new PaintOverlay(*this, net->pic2D);
    picPaint->hide();

    fraPaint = new QWidget(net);
    fraPaint->setObjectName(QStringLiteral("fraPaint"));
    fraPaint->setGeometry(0, NetSide, NetSide, PanelHeight);
    fraPaint->hide();

    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int k = 0; k < 7; ++k) {
        auto *b = new QToolButton(fraPaint);
        const int dir = k < 6 ? PaletteDirections[size_t(k)] : 0;
        b->setObjectName(k < 6 ? QStringLiteral("cmdPaint%1").arg(faceLetter(dir)) : QStringLiteral("cmdPaintUnknown"));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        if (k < 6) {
            b->setGeometry(8 + 26 * k, 4, 24, 24);
            b->setText(QString(faceLetter(dir)));
        } else {
            // Starts at 8 + 26 * 6 = 164 and ends at 273, in line with the right edge of the Set
            // button below (190 + 83).
            b->setGeometry(8 + 26 * 6, 4, 109, 24);
            b->setText(QStringLiteral("unknown"));
        }
        // The button's id is the direction itself, 0 for unknown, so the idClicked handler can
        // store it as the brush without a lookup.
        group->addButton(b, dir);
        cmdColour[size_t(k)] = b;
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int dir) { m_brush = dir; });

    cmdClear = makeButton(fraPaint, "cmdPaintClear", QStringLiteral("Clear"), QRect(8, 34, 83, 24));
    cmdFromCube = makeButton(fraPaint, "cmdPaintFromCube", QStringLiteral("From cube"), QRect(99, 34, 83, 24));
    cmdSet = makeButton(fraPaint, "cmdPaintSet", QStringLiteral("Set"), QRect(190, 34, 83, 24));
    for (QPushButton *b : {cmdClear, cmdFromCube, cmdSet}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(cmdClear, &QPushButton::clicked, this, &NetPaint::cmdClear_Click);
    connect(cmdFromCube, &QPushButton::clicked, this, &NetPaint::cmdFromCube_Click);
    connect(cmdSet, &QPushButton::clicked, this, &NetPaint::cmdSet_Click);

    FrmCube *f = s.frmCube;
    f->connectMenuSlots(this);   // mnuPaint_Click
    // The keys of paint mode also while the net window has the keyboard:
    // Ctrl+Shift+P toggles, Escape and Cancel's Ctrl+X leave.
    f->shareItem(u"mnuPaint", net);
    m_leaveKeys = new QShortcut(net);
    m_leaveKeys->setKeys({QKeySequence(Qt::Key_Escape), QKeySequence(QStringLiteral("Ctrl+X"))});
    m_leaveKeys->setContext(Qt::WindowShortcut);
    // Enabled by showMode() during painting only; otherwise the net window would take Escape and
    // Ctrl+X at other times too.
    m_leaveKeys->setEnabled(false);
    connect(m_leaveKeys, &QShortcut::activated, this, &NetPaint::leave);
    // Runs on every Cancel, painting or not; leave() returns at once when paint mode is off.
    connect(f->item(u"mnuCancel"), &QAction::triggered, this, &NetPaint::leave);
    // Hiding the net (its menu item, its close box) ends paint mode.
    connect(s.prefs, &Preferences::settingChanged, this, [this](SettingsRecord record, bool on) {
        if (record == SettingVarnex && !on)
            leave();
    });
}

NetPaint::~NetPaint()
{
    // The overlay and the panel belong to the net window, which may outlive
    // this object; they must not paint from a NetPaint that is gone.
    delete picPaint;
    delete fraPaint;
    delete m_leaveKeys;
}

QRect NetPaint::cellRect(int index)
{
    const FaceletPlace place = faceletPlace(index);
    const std::optional<int> cell = netCell(place.dir, place.x, place.y, place.z);
    if (!cell)
        return {};
    const NetOrigin origin = netOrigin(place.dir);
    // The cell number divided by 3 gives the column to the right, the remainder the row upwards,
    // 16 pixels apart: cell 5 lies at left + 16, top - 32. The size of 17 makes neighbours overlap
    // by their border line.
    return QRect(origin.left + 16 * (*cell / 3), origin.top - 16 * (*cell % 3), 17, 17);
}

// Returns the facelet index, or -1 when the point is in no cell. Within a face, offset 16 of one
// cell is offset 0 of the next and counts for that one, so no pixel belongs to two cells.
int NetPaint::cellAt(int x, int y)
{
    for (int i = 0; i < FaceletCount; ++i) {
        // Neighbouring cells share their border line: the inner 16 pixels.
        const QRect r = cellRect(i).adjusted(0, 0, -1, -1);
        if (r.contains(x, y))
            return i;
    }
    return -1;
}

void NetPaint::showPalette()
{
    const ColourScheme scheme = schemeFromPreferences(readPreference(pref::ColourScheme),
                                                      readPreference(pref::CustomColours));
    // Entry 0 is left alone: the overlay draws unknown cells in UnknownColour. The others serve
    // both the palette buttons and the overlay, so they must be filled before the overlay is
    // shown.
    for (int dir = 1; dir <= 6; ++dir)
        m_faceColours[size_t(dir)] = scheme.faceColour(*faceOfDirection(dir));
    for (int k = 0; k < 6; ++k) {
        const QRgb fill = m_faceColours[size_t(PaletteDirections[size_t(k)])];
        cmdColour[size_t(k)]->setStyleSheet(
            QStringLiteral("QToolButton { background-color: %1; color: %2; border: 1px solid black; }"
                           "QToolButton:checked { border: 3px solid %3; }")
                .arg(QColor::fromRgb(fill).name(), QColor::fromRgb(letterColour(fill)).name(),
                     QColor::fromRgb(overlayColour(Overlay::PickOutline)).name()));
    }
}

void NetPaint::showMode()
{
    FrmVarnex *net = s.frmVarnex;
    picPaint->setVisible(m_active);
    fraPaint->setVisible(m_active);
    // The panel sits below the net, so the window grows from 281 to 345 for painting and shrinks
    // back afterwards.
    net->setFixedSize(NetSide, NetSide + (m_active ? PanelHeight : 0));
    m_leaveKeys->setEnabled(m_active);
    s.frmCube->showPaintMode(m_active);
    picPaint->update();
}

void NetPaint::enter()
{
    if (m_active)
        return;
    m_active = true;
    // Painting happens on the net, so a hidden net is shown first, and its setting is turned on to
    // match.
    if (!s.prefs->netShown()) {
        s.prefs->setSetting(SettingVarnex, true);
        s.frmVarnex->show();
    }
    showPalette();
    m_outline.clear();
    // A new entry starts from the cube as it is now; a painting left without Set is not taken up
    // again.
    m_colours = faceletColoursOf(s.model.POLY0);
    // setChecked() sends no idClicked, so this just makes the button show the brush already held.
    // Once a colour has been picked, the exclusive group keeps that button checked.
    if (m_brush == 0 && !cmdColour[6]->isChecked())
        cmdColour[6]->setChecked(true);
    showMode();
}

void NetPaint::leave()
{
    if (!m_active)
        return;
    m_active = false;
    m_outline.clear();
    showMode();
}

void NetPaint::setSetEnabled(bool enabled)
{
    // Affects the button alone; cmdSet_Click() still asks idle() for itself.
    cmdSet->setEnabled(enabled);
}

void NetPaint::mnuPaint_Click()
{
    if (m_active)
        leave();
    else
        enter();
}

void NetPaint::paintAt(int x, int y)
{
    const int i = cellAt(x, y);
    // The negative index must be ruled out before it is used. Centres (4, 13, 22 and so on) cannot
    // be painted. A cell that already has the brush's colour is skipped, so a drag that stays
    // within one cell causes no further repaints and a click that changes nothing keeps a
    // refusal's outlines.
    if (i < 0 || i % 9 == 4 || m_colours[size_t(i)] == m_brush)
        return;
    m_colours[size_t(i)] = int8_t(m_brush);
    // A refusal's outlines are of the painting refused.
    m_outline.clear();
    picPaint->update();
}

void NetPaint::cmdClear_Click()
{
    // The six centres keep their colours, as they say which face is which; the other cells become
    // unknown.
    for (int i = 0; i < FaceletCount; ++i)
        if (i % 9 != 4)
            m_colours[size_t(i)] = 0;
    m_outline.clear();
    picPaint->update();
}

void NetPaint::cmdFromCube_Click()
{
    m_colours = faceletColoursOf(s.model.POLY0);
    m_outline.clear();
    picPaint->update();
}

void NetPaint::cmdSet_Click()
{
    // Asked before the check, so a painting is not judged, nor its outlines changed, while a new
    // position cannot be installed.
    if (!s.notation->idle()) {
        QApplication::beep();
        return;
    }
    const PositionCheck check = checkFacelets(m_colours);
    if (!check.ok()) {
        // The outlines stay until a cell is changed, the painting is cleared or reloaded, or paint
        // mode is left; another refusal replaces them.
        m_outline = check.outline;
        picPaint->update();
        const bool unknown = check.problem.kind == PositionProblem::Kind::Unknown;
        showMessage(unknown ? MessageIcon::Information : MessageIcon::Critical,
                    unknown ? QStringLiteral("information") : QStringLiteral("error"),
                    positionProblemText(check.problem));
        return;
    }
    const bool filled = check.filled;
    const int unknown = check.unknown;
    // When the state is not installed, the painting stays as it is and the keyboard is not moved
    // from here.
    if (!s.notation->installState(check.state))
        return;
    // Told only after the state is installed, so the message never speaks of a position that was
    // not set.
    if (filled)
        showMessage(MessageIcon::Information, QStringLiteral("information"), paintFilledText(unknown));
    s.frmCube->focusPic3D();
}

} // namespace varnex
