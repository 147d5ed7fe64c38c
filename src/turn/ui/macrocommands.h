#pragma once
// The six macro turns of the Cube menu, made of synthetic picks at the
// reference points of the reference face.

#include "view/viewstate.h"

#include <QObject>

namespace varnex {

struct Session;

class MacroCommands : public QObject {
    Q_OBJECT
public:
    explicit MacroCommands(Session &session, QObject *parent = nullptr);

public slots:
    void mnuRotateR_Click();
    void mnuRotateL_Click();
    void mnuLayer2R_Click();
    void mnuLayer2L_Click();
    void mnuRight3Left3_Click();
    void mnuRight6Left6_Click();

private:
    // Whether the reference face looks at the viewer (reference axis 3).
    bool referenceFaceFacing() const;
    // The common frame: false (nothing done) during a turn or with the
    // reference face turned away; otherwise the busy items are disabled.
    // The outermost frame also refuses, with a message, a macro whose
    // `turns` the history has no room for, and clears a Cancel given before.
    bool beginFrame(int turns);
    void endFrame();
    // Cancel was given during the running macro: its remaining presses and
    // view turns do nothing, so it stops after the turn being made.
    bool stopped() const;
    // A left press of pic3D at a reference point (pixels from the centre, y up).
    void press(const Point3 &p);
    // Points 1..8 of RefPointsB set 1 (RotateRight) or 2 (RotateLeft).
    void pressSetB(int set);
    // Turns the view by a quarter about the cube's axis 2 and the reference
    // points back, so the face brought to the front is the reference face.
    // `place` names the command in the internal error of a failed redraw.
    void viewTurn(double angle, const char *place);

    Session &s;
    int m_depth = 0;   // frames open: the macros call each other
};

} // namespace varnex
