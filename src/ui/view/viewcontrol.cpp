#include "ui/view/viewcontrol.h"

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "options/preferences.h"
#include "view/orientation.h"
#include "view/renderer.h"

#include <QCursor>
#include <cmath>

namespace varnex {

ViewControl::ViewControl(Session &session, QObject *parent) : QObject(parent), s(session)
{
    connect(&s.frmCube->picture(), &PictureBox::mouseMove, this, &ViewControl::pic3D_MouseMove);
    connect(&s.frmCube->picture(), &PictureBox::keyPress, this, &ViewControl::frmCube_KeyPress);
    connect(&s.frmCube->picture(), &PictureBox::wheel, this, &ViewControl::pic3D_Wheel);
    s.frmCube->connectMenuSlots(this);   // mnuSmoothing_Click
    // Another scheme or other letters: both pictures at once, so that they
    // always agree. A turn being animated picks them up at its next step.
    connect(s.prefs, &Preferences::colourSchemeChanged, this, &ViewControl::redrawLook);
    connect(s.prefs, &Preferences::faceLettersChanged, this, &ViewControl::redrawLook);
    // A larger window: the picture again at its new scale (an animated
    // turn redraws at its next step).
    connect(&s.frmCube->picture(), &PictureBox::viewScaleChanged, this, [this] {
        if (!s.turning())
            redrawBlock();
    });
}

bool ViewControl::smoothEdges() const
{
    return s.prefs->smoothEdges();
}

void ViewControl::redrawLook()
{
    if (!s.turning())
        redrawBlock();
    s.redrawNet();
}

void ViewControl::mnuSmoothing_Click()
{
    // An option command: it acts also while a turn or a search runs; the
    // next redraw of an animation picks it up.
    s.prefs->setSmoothEdges(!smoothEdges());
    if (!s.turning())
        redrawBlock();
    s.frmCube->focusPic3D();
}

void ViewControl::zoomOut()
{
    // The bound is tested before the step, so the scale may end below it.
    if (s.view.CubieUnit > s.view.UnitFloor) {
        s.view.CubieUnit -= 3;
        redrawBlock();
    }
}

void ViewControl::zoomIn()
{
    if (s.view.CubieUnit < s.view.UnitCeiling) {
        s.view.CubieUnit += 3;
        redrawBlock();
    }
}

void ViewControl::pic3D_Wheel(int notches)
{
    // As the keys: refused only while a turn is animated.
    if (s.turning())
        return;
    for (int i = 0; i < std::abs(notches); ++i) {
        if (notches > 0)
            zoomIn();
        else
            zoomOut();
    }
}

int ViewControl::drawCurrentView()
{
    PictureBox *pic = &s.frmCube->picture();
    std::optional<Message> error;
    const FaceStyle style{&s.prefs->colourScheme(), s.prefs->faceLetters()};
    const int status =
        drawStandard(pic->image(), s.model, s.view, s.screen, pic->backColour(), smoothEdges(), style, &error);
    if (error)
        showMessage(error->icon, error->title, error->text);
    pic->refresh();
    return status;
}

void ViewControl::standardRedraw()
{
    s.model.COORset();
    s.model.POLYset();
    globalset2(s.model, s.view);
    if (drawCurrentView() == DrawRefused)
        internalError(QStringLiteral("sort_9N"));
}

void ViewControl::redrawBlock()
{
    if (drawCurrentView() == DrawRefused)
        internalError(QStringLiteral("sort_9N"));
    axisdraw();
}

void ViewControl::axisdraw()
{
    const double c = s.view.ViewCenter;
    for (int i = 1; i <= 3; ++i) {
        // A parallel projection of the model axis; screen y grows downwards.
        const double x2 = c + s.view.ViewAxes[1][i] * 0.9 * c;
        const double y2 = c - s.view.ViewAxes[2][i] * 0.9 * c;
        s.frmCube->placeAxis(i - 1, QPointF(c, c), QPointF(x2, y2));
    }
}

void ViewControl::referencePointReset()
{
    s.view.resetReferencePoints();
}

void ViewControl::clearMarks()
{
    for (int p = 1; p <= PolygonCount; ++p)
        s.model.POLY0[p].colour = s.model.POLY0[p].homeColour;
    standardRedraw();
    s.redrawNet();
    s.marks.freeAll();
    s.doc.setCommandsEnabled({Command::Move, Command::Exchange}, false);
}

void ViewControl::initialView()
{
    PictureBox *pic = &s.frmCube->picture();
    s.state.pick = PickState::Drag;
    pic->setCursor(Qt::CrossCursor);
    pic3D_MouseMove(0, 0, -40, 0);
    pic3D_MouseMove(0, 0, -40, 15);
    s.state.pick = PickState::Idle;
    pic->setCursor(Qt::ArrowCursor);
}

void ViewControl::pic3D_MouseMove(int /*button*/, int /*shift*/, double x, double y)
{
    if (s.doc.busy() || s.turning() || s.state.pick != PickState::Drag)
        return;

    // A quarter of the picture turns the view by 45 degrees.
    const PictureBox *pic = &s.frmCube->picture();
    const double w = pic->width();
    const double h = pic->height();
    s.state.DragY1 = std::atan((x - s.state.DragX0) / (w / 4));
    s.state.DragX1 = std::atan((y - s.state.DragY0) / (h / 4));
    const double ax = s.state.DragX1 / Pi * 180;
    const double ay = s.state.DragY1 / Pi * 180;
    globalset(s.model, s.view, 1, ax);
    globalset(s.model, s.view, 2, ay);
    axisset(s.view, 1, ax);
    axisset(s.view, 2, ay);
    RAXRNVset(s.view, 1, ax);
    RAXRNVset(s.view, 2, ay);
    redrawBlock();

    s.state.DragX0 = x;
    s.state.DragY0 = y;
    s.state.KeyMode = QStringLiteral("M");
}

void ViewControl::frmCube_KeyPress(int keyCode)
{
    const QString key = QString(QChar(keyCode));
    AppState &st = s.state;
    ViewState &v = s.view;
    const bool free = st.KeyMode == QLatin1String("M");
    const bool idle = !s.doc.busy();

    // Quarter turn of the puzzle about its own axis, for the aligned view.
    const auto quarter = [&](int axis, double angle) {
        localset(s.model, v, axis, angle);
        redrawBlock();
        referencePointReset();
        st.KeyMode = key;
    };
    // The two tilts that make an aligned view oblique.
    const auto tilt = [&](double aboutY) {
        globalset(s.model, v, 1, 10);
        globalset(s.model, v, 2, aboutY);
        axisset(v, 1, 10);
        axisset(v, 2, aboutY);
        RAXRNVset(v, 1, 10);
        RAXRNVset(v, 2, aboutY);
        redrawBlock();
        st.KeyMode = QStringLiteral("M");
    };

    if (s.turning()) {
        // Only the step mode switch works while a turn is animated.
        if (key == QLatin1String("f") || key == QLatin1String("F"))
            st.StepMode = st.StepMode == 0 ? 1 : 0;
        return;
    }

    if (key == QLatin1String("1")) {
        if (!free && idle)
            tilt(-10);
    } else if (key == QLatin1String("2")) {
        if (!free)
            quarter(1, 90);
    } else if (key == QLatin1String("3")) {
        if (!free && idle)
            tilt(10);
    } else if (key == QLatin1String("4")) {
        if (!free)
            quarter(2, -90);
    } else if (key == QLatin1String("5")) {
        v.resetOrientation();
        s.model.COORset();
        s.model.POLYset();
        redrawBlock();
        referencePointReset();
        st.KeyMode = key;
    } else if (key == QLatin1String("6")) {
        if (!free)
            quarter(2, 90);
    } else if (key == QLatin1String("7")) {
        if (!free)
            quarter(3, 90);
    } else if (key == QLatin1String("8")) {
        if (!free)
            quarter(1, -90);
    } else if (key == QLatin1String("9")) {
        if (!free)
            quarter(3, -90);
    } else if (key == QLatin1String("s")) {
        zoomOut();
    } else if (key == QLatin1String("S")) {
        zoomIn();
    } else if (key == QLatin1String("z") || key == QLatin1String("Z")) {
        if (idle) {
            viewTurn(s.model, v, 3, key == QLatin1String("z") ? 1 : -1);
            redrawBlock();
            st.KeyMode = QStringLiteral("M");
        }
    } else if (key == QLatin1String("*")) {
        if (idle)
            clearMarks();
    } else if (key == QLatin1String("f") || key == QLatin1String("F")) {
        st.StepMode = st.StepMode == 0 ? 1 : 0;
    }
    s.frmCube->focusPic3D();
}

} // namespace varnex
