/*
 * Builds the windows, dialog buttons and fonts, and implements a picture box with lines, shapes
 * and labels laid over it. Drawing code paints into the box's image in logical pixels, and
 * painting the box only copies that image. A change of view scale replaces the image, places the
 * overlays again from their logical positions and then signals the owner to redraw. Mouse input
 * takes the opposite path, from widget pixels back to logical ones, and leaves as signals with
 * numeric button and modifier codes. Lines and shapes hold no scale of their own: they ask their
 * parent box for it when placed or painted.
 */
#include "ui/main/controls.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace varnex {

QFont windowFont(double pointSize, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                   QStringLiteral("IPAGothic"), QStringLiteral("Sans Serif")});
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont fixedFont(double pointSize, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                   QStringLiteral("Monospace")});
    // If none of the named families is installed, this hint still steers Qt's font matching
    // towards a fixed-pitch face.
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

void makeFixedWindow(QWidget *window, int clientWidth, int clientHeight)
{
    // CustomizeWindowHint switches off the default title bar hints, so only the ones listed here
    // apply. Qt hides a visible window when its flags change, so call this before showing it.
    window->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                           | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(clientWidth, clientHeight);
    window->setFont(windowFont());
}

void moveOnScreen(QWidget *window, QPoint at)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The lower bound is applied last, so a window larger than the screen keeps its left and
        // top edges visible. With an area from 0 to 1919 and a window 800 wide, x = 1500 becomes
        // 1119 and x = -50 becomes 0.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() - window->width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - window->height())));
    }
    window->move(at);
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

DialogButtons makeDialogButtons(QDialog *dialog, const QString &resetCaption)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    DialogButtons buttons{box, box->button(QDialogButtonBox::Ok), box->button(QDialogButtonBox::Cancel), nullptr};
    buttons.ok->setObjectName(QStringLiteral("cmdOK"));
    buttons.cancel->setObjectName(QStringLiteral("cmdCancel"));
    // A button with ResetRole triggers neither accepted nor rejected, so pressing it leaves the
    // dialog open unless the dialog connects it to something else.
    buttons.reset = box->addButton(resetCaption, QDialogButtonBox::ResetRole);
    buttons.reset->setObjectName(QStringLiteral("cmdReset"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void makeSizableWindow(QWidget *window, int clientWidth, int clientHeight)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->setMinimumSize(clientWidth, clientHeight);
    window->resize(clientWidth, clientHeight);
    window->setFont(windowFont());
}

int buttonCode(Qt::MouseButton button)
{
    // Other buttons give 0, and so does NoButton, which is what Qt reports as the button of a move
    // event.
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    // The codes are separate bits, so combinations stay distinguishable: Shift with Alt gives 1 +
    // 4 = 5.
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

namespace {

// The device pixel ratio of the screens: the highest among them, so the
// picture is crisp wherever the window goes (a lower one scales it down).
double screenPixelRatio()
{
    double ratio = 1;
    for (const QScreen *screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    // The upper bound limits the image's memory, which grows with the square of the ratio. With no
    // screen at all the result is 1.
    return std::clamp(ratio, 1.0, 4.0);
}

QImage pictureImage(int width, int height, double scale)
{
    // Rounding up keeps a fractional size from cutting off the last row or column. A 500 x 300 box
    // at screen ratio 1.25 and scale 1.5 has ratio 1.875, so its image is 938 x 563. The pixels
    // start uninitialised, and the caller must fill them.
    const double ratio = screenPixelRatio() * scale;
    QImage image(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

PictureBox::PictureBox(QWidget *parent, int width, int height, QColor backColour)
    : QWidget(parent), m_image(pictureImage(width, height, 1)), m_back(backColour), m_logical(width, height)
{
    setFixedSize(width, height);
    // Without tracking, Qt would send move events only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    clear();
}

void PictureBox::setViewScale(double scale)
{
    // An unchanged scale returns before anything is touched, so the drawing survives and no signal
    // is sent.
    scale = std::max(scale, 1.0);
    if (scale == m_scale)
        return;
    // Must be set before the children are placed below, because placeScaled and overlayScale both
    // read it.
    m_scale = scale;
    setFixedSize(int(std::lround(m_logical.width() * scale)), int(std::lround(m_logical.height() * scale)));
    m_image = pictureImage(m_logical.width(), m_logical.height(), scale);
    m_image.fill(m_back);
    // (Looked up from the children, so that a control deleted meanwhile is
    // never touched.)
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (const auto it = m_overlays.constFind(child); it != m_overlays.cend())
            placeScaled(child, *it);
    // A line keeps its ends in logical pixels, so setting the same ends again just recomputes its
    // widget rectangle for the new scale.
    for (LineControl *line : findChildren<LineControl *>(Qt::FindDirectChildrenOnly))
        line->setLine(line->x1(), line->y1(), line->x2(), line->y2());
    update();
    // Sent last, so a handler that redraws finds the new image, size and overlay places already in
    // effect.
    emit viewScaleChanged(scale);
}

void PictureBox::placeOverlay(QWidget *child, QRect logical)
{
    // The font size is recorded only at a label's first placement and is the base for every later
    // scale. Later calls replace just the rectangle.
    auto it = m_overlays.find(child);
    if (it == m_overlays.end()) {
        const auto *label = qobject_cast<const QLabel *>(child);
        it = m_overlays.insert(child, Overlay{logical, label ? child->font().pointSizeF() : 0});
    }
    it->logical = logical;
    placeScaled(child, *it);
}

void PictureBox::moveOverlay(QWidget *child, QPoint logical)
{
    placeOverlay(child, QRect(logical, overlayRect(child).size()));
}

QRect PictureBox::overlayRect(const QWidget *child) const
{
    const auto it = m_overlays.constFind(child);
    // A child that was never placed answers with its current widget geometry; moving it with
    // moveOverlay then registers it.
    return it != m_overlays.cend() ? it->logical : child->geometry();
}

void PictureBox::placeScaled(QWidget *child, const Overlay &overlay)
{
    const QRect r = overlay.logical;
    if (m_scale == 1) {
        child->setGeometry(r);
    } else {
        // The edges are rounded, not the width, so overlays that touch logically still touch when
        // scaled. At scale 1.5, left 3 and width 5 give edges 5 and 12, and a neighbour starting
        // at 8 also starts at 12. Rounding the width of 7.5 to 8 would make them overlap.
        const int left = int(std::lround(r.left() * m_scale));
        const int top = int(std::lround(r.top() * m_scale));
        child->setGeometry(left, top, int(std::lround((r.left() + r.width()) * m_scale)) - left,
                           int(std::lround((r.top() + r.height()) * m_scale)) - top);
    }
    // The size is derived from the recorded one, so repeated scaling does not accumulate: 9 points
    // at scale 1.5 is 13.5, and back at scale 1 it is 9 again.
    if (overlay.pointSize > 0 && child->font().pointSizeF() != overlay.pointSize * m_scale) {
        QFont f = child->font();
        f.setPointSizeF(overlay.pointSize * m_scale);
        child->setFont(f);
    }
}

double overlayScale(const QWidget *control)
{
    const auto *box = control ? qobject_cast<const PictureBox *>(control->parentWidget()) : nullptr;
    return box ? box->viewScale() : 1.0;
}

void PictureBox::setBackColour(QColor colour)
{
    // Only the next fill uses the new colour; the picture stays as it is until clear() or a change
    // of scale.
    m_back = colour;
}

void PictureBox::clear()
{
    m_image.fill(m_back);
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_scale == 1)
        p.drawImage(0, 0, m_image);
    else
        p.drawImage(QRectF(0, 0, width(), height()), m_image);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = event->position() / m_scale;
    emit mouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), pos.x(), pos.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position() / m_scale;
    emit mouseMove(buttonCode(event->button()), shiftCode(event->modifiers()), pos.x(), pos.y());
}

void PictureBox::wheelEvent(QWheelEvent *event)
{
    // 120 eighths of a degree make a notch; smooth wheels send less at a time.
    m_wheelRest += event->angleDelta().y();
    // Division truncates towards zero, so both directions behave alike: three steps of 50 give one
    // notch with 30 left over, and three of -50 give -1 with -30 left. The event is accepted even
    // without a full notch, which keeps it from reaching the parent.
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    event->accept();
    if (notches != 0)
        emit wheel(notches);
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Keys without a printable character, such as arrows, Escape and Enter, go to the base class,
    // which lets them pass on to the parent.
    if (text.isEmpty() || !text.at(0).isPrint()) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit keyPress(text.at(0).unicode());
}

LineControl::LineControl(QWidget *parent, QColor colour, int width)
    : QWidget(parent), m_colour(colour), m_width(width)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    place();
}

void LineControl::setLine(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void LineControl::place()
{
    // The margin leaves room for the pen's thickness, its round caps and smoothing. A line of
    // width 1 from (10.5, 20) to (30, 20) gets x from 8 to 32 and y from 18 to 22, so 25 x 5
    // pixels.
    const int margin = m_width + 1;
    const int left = int(std::floor(std::min(m_x1, m_x2))) - margin;
    const int top = int(std::floor(std::min(m_y1, m_y2))) - margin;
    const int right = int(std::ceil(std::max(m_x1, m_x2))) + margin;
    const int bottom = int(std::ceil(std::max(m_y1, m_y2))) + margin;
    const double scale = overlayScale(this);
    if (scale == 1) {
        setGeometry(left, top, right - left + 1, bottom - top + 1);
    } else {
        // Rounded outwards so that scaling never clips the line: at scale 1.5 the same x range
        // runs from 12 up to 50.
        const int l = int(std::floor(left * scale)), t = int(std::floor(top * scale));
        setGeometry(l, t, int(std::ceil((right + 1) * scale)) - l, int(std::ceil((bottom + 1) * scale)) - t);
    }
    // Needed even when the rectangle stays the same, for example when a diagonal flips to the
    // other two corners.
    update();
}

void LineControl::setSmooth(bool smooth)
{
    m_smooth = smooth;
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_smooth);
    p.setPen(QPen(m_colour, m_width, Qt::SolidLine, Qt::RoundCap));
    // The ends are in the parent's coordinates, so the widget's position is subtracted when
    // drawing. That position is in scaled pixels and must be divided by the scale first.
    QPointF origin = pos();
    if (const double scale = overlayScale(this); scale != 1) {
        p.scale(scale, scale);
        origin /= scale;
    }
    p.drawLine(QPointF(m_x1, m_y1) - origin, QPointF(m_x2, m_y2) - origin);
}

ShapeControl::ShapeControl(QWidget *parent, Kind kind, QColor border, bool filled, QColor fill)
    : QWidget(parent), m_kind(kind), m_border(border), m_filled(filled), m_fill(fill)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ShapeControl::setFillColour(QColor colour)
{
    m_fill = colour;
    update();
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(m_border, 1));
    p.setBrush(m_filled ? QBrush(m_fill) : Qt::NoBrush);
    const double scale = overlayScale(this);
    if (scale != 1) {
        // Drawn in logical pixels, as the picture under it.
        p.scale(scale, scale);
        // One logical pixel less, so the right and bottom border stays inside the widget: 30
        // pixels at scale 1.5 are 20 logical ones, drawn as 19.
        const QRectF r(0, 0, width() / scale - 1, height() / scale - 1);
        if (m_kind == Kind::Circle) {
            p.setRenderHint(QPainter::Antialiasing);
            p.drawEllipse(r);
        } else {
            p.drawRect(r);
        }
        return;
    }
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (m_kind == Kind::Circle) {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(r);
    } else {
        p.drawRect(r);
    }
}

QLabel *makeLabel(QWidget *parent, const QString &caption, QRect geometry, QColor text, QColor back, bool border,
                  double pointSize)
{
    auto *label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The font must be set before placeOverlay below, which records its size as the one for scale
    // 1.
    label->setFont(windowFont(pointSize, true));
    QString style = QStringLiteral("color: %1;").arg(text.name());
    style += back.isValid() ? QStringLiteral("background-color: %1;").arg(back.name())
                            : QStringLiteral("background: transparent;");
    if (border)
        style += QStringLiteral("border: 1px solid black;");
    style += QStringLiteral("padding: 0px; margin: 0px;");
    label->setStyleSheet(style);
    // Over a picture box the label keeps its logical place as the box grows.
    if (auto *box = qobject_cast<PictureBox *>(parent))
        box->placeOverlay(label, geometry);
    else
        label->setGeometry(geometry);
    return label;
}

} // namespace varnex
