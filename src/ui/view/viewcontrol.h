#pragma once
// View control: the drag that turns the view, the view keys, and the
// redraws every other command uses.

#include <QObject>

namespace varnex {

struct Session;

class ViewControl : public QObject {
    Q_OBJECT
public:
    explicit ViewControl(Session &session, QObject *parent = nullptr);

    // COORset, POLYset, globalset2, then WF_Draw2 on pic3D with the standard
    // settings; status 1 is the internal error "sort_9N".
    void standardRedraw();
    // WF_Draw2 with the standard settings on the current COOR (already
    // turned); returns the renderer's status. Callers check it.
    int drawCurrentView();
    // drawCurrentView with the "sort_9N" check, then axisdraw.
    void redrawBlock();
    // Places the axis lines and labels from ViewAxes.
    void axisdraw();
    // RefPointsA, RefPointsB, RefAxes := start values with the current CubieUnit.
    void referencePointReset();
    // What key "*" does: every facelet gets its home colour, both views are
    // redrawn, all mark slots are freed, Move and Exchange are disabled.
    void clearMarks();
    // Start-up step 17: the oblique initial view by two synthetic moves.
    void initialView();

    // Edges and ridges of pic3D drawn smoothly (the Smoothing option).
    bool smoothEdges() const;

public slots:
    void pic3D_MouseMove(int button, int shift, double x, double y);
    void frmCube_KeyPress(int keyCode);
    // The mouse wheel zooms as the s and S keys do, one step a notch.
    void pic3D_Wheel(int notches);
    // Environment → Smoothing: turns the smooth edges on or off and redraws.
    void mnuSmoothing_Click();

private:
    // The s and S keys: one step smaller or larger within the zoom bounds.
    void zoomOut();
    void zoomIn();
    // The 3D picture and the net in the colours and letters chosen now.
    void redrawLook();

    Session &s;
};

} // namespace varnex
