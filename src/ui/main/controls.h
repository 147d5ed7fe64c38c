#pragma once
// Small widgets that stand in for the controls of the program's windows:
// a picture box that keeps its drawing, and lines, shapes and labels drawn
// over it that can be moved, shown and hidden without redrawing the picture.

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

class QDialogButtonBox;
class QPushButton;

namespace varnex {

// The windows' font: "ＭＳ Ｐゴシック" with the installed Japanese gothic
// fonts as fallbacks, so Japanese captions render.
QFont windowFont(double pointSize = 9, bool bold = true);
// The fixed-pitch "ＭＳ ゴシック" with its fallbacks.
QFont fixedFont(double pointSize = 9, bool bold = true);
// A fixed-size window without minimise and maximise boxes.
void makeFixedWindow(QWidget *window, int clientWidth, int clientHeight);
// A window that can be resized and maximised, no smaller than its client
// size at first.
void makeSizableWindow(QWidget *window, int clientWidth, int clientHeight);

// Moves a window to `at`, kept on the screen when that is smaller.
void moveOnScreen(QWidget *window, QPoint at);

// A control of a window: made on `parent`, named and placed.
template <typename Control>
Control *makeControl(QWidget *parent, const char *name, QRect geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}
// A push button made the same way, with its caption.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, QRect geometry);

// The row of OK, Cancel and a reset button of a dialog (cmdOK, cmdCancel,
// cmdReset, in the box's own order): OK accepts the dialog, Cancel rejects
// it; what the reset button does is the dialog's.
struct DialogButtons {
    QDialogButtonBox *box;
    QPushButton *ok;
    QPushButton *cancel;
    QPushButton *reset;
};
DialogButtons makeDialogButtons(QDialog *dialog, const QString &resetCaption);

// The one dialog of `slot`, not waited for: the one open already is raised;
// otherwise `make()` makes one, deleted when it closes. `accepted(dialog)`
// runs when it is accepted, `finished()` whenever it closes (both in the
// thread of `context`, and not after `context` is gone).
template <typename Dialog, typename Make, typename Accepted, typename Finished>
void openModeless(QPointer<Dialog> &slot, QObject *context, Make make, Accepted accepted, Finished finished)
{
    if (slot) {
        slot->raise();
        slot->activateWindow();
        return;
    }
    Dialog *dialog = make();
    slot = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, context, [dialog, accepted] { accepted(*dialog); });
    QObject::connect(dialog, &QDialog::finished, context, finished);
    dialog->open();
}

// Mouse button codes of the handlers: 1 left, 2 right, 4 middle.
int buttonCode(Qt::MouseButton button);
// Non-zero when Shift, Ctrl or Alt is held (1, 2, 4 added up).
int shiftCode(Qt::KeyboardModifiers modifiers);

// A picture box in pixel scale that keeps its drawing: everything is drawn
// into a persistent image and paintEvent only blits it. On a high-density
// screen the image has the screen's device pixel ratio: its size in device
// pixels is that many times the box's, while every coordinate drawn into it
// and every mouse position stays in the box's logical pixels.
//
// The box can be shown larger than its logical size (its view scale): the
// picture is then drawn as on a screen of that many times the pixel ratio,
// mouse positions are divided back to logical pixels, and the overlay
// controls placed with placeOverlay (lines, shapes and labels made for the
// box) keep their logical places and grow with it. At scale 1 nothing
// differs from a box of fixed size.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget *parent, int width, int height, QColor backColour);

    // The size every drawing and mouse position is in.
    int logicalWidth() const { return m_logical.width(); }
    int logicalHeight() const { return m_logical.height(); }
    double viewScale() const { return m_scale; }
    // Shows the box at `scale` times its logical size (scale >= 1): a new,
    // cleared image; the owner redraws on viewScaleChanged.
    void setViewScale(double scale);
    // Places an overlay control at a rectangle in logical pixels.
    void placeOverlay(QWidget *child, QRect logical);
    void moveOverlay(QWidget *child, QPoint logical);
    // Where an overlay control is, in logical pixels.
    QRect overlayRect(const QWidget *child) const;

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    QColor backColour() const { return m_back; }
    void setBackColour(QColor colour);
    // Fills the picture with its back colour.
    void clear();
    // Schedules a repaint after drawing into image().
    void refresh() { update(); }

signals:
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    // The typed character's code (KeyPress of the picture).
    void keyPress(int keyCode);
    // Whole wheel notches turned over the picture, positive away from the user.
    void wheel(int notches);
    void viewScaleChanged(double scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Overlay {
        QRect logical;
        double pointSize;   // the label's font size at scale 1, else 0
    };
    void placeScaled(QWidget *child, const Overlay &overlay);

    QImage m_image;
    int m_wheelRest = 0;    // eighths of a degree not yet a whole notch
    QColor m_back;
    QSize m_logical;
    double m_scale = 1;
    QHash<const QWidget *, Overlay> m_overlays;
};

// The view scale of the picture box a control is drawn over (1 elsewhere).
double overlayScale(const QWidget *control);

// A straight line over a picture, from (x1, y1) to (x2, y2) in the parent's
// pixels. It ignores the mouse.
class LineControl : public QWidget {
    Q_OBJECT
public:
    LineControl(QWidget *parent, QColor colour, int width = 1);
    void setLine(double x1, double y1, double x2, double y2);
    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }
    QColor colour() const { return m_colour; }
    // Antialiased drawing (off at first).
    void setSmooth(bool smooth);
    bool smooth() const { return m_smooth; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
    bool m_smooth = false;
    QColor m_colour;
    int m_width;
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
};

// A circle or rectangle shape, filled or outlined. It ignores the mouse.
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };
    ShapeControl(QWidget *parent, Kind kind, QColor border, bool filled, QColor fill = QColor());
    void setFillColour(QColor colour);
    QColor fillColour() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_border;
    bool m_filled;
    QColor m_fill;
};

// A label over a picture: caption centred, optional back colour and border.
// It ignores the mouse.
QLabel *makeLabel(QWidget *parent, const QString &caption, QRect geometry, QColor text,
                  QColor back = QColor(), bool border = false, double pointSize = 9);

} // namespace varnex
