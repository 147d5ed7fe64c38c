#pragma once
// frmVarnex, "Varnex": the unfolded net of the 54 facelets. A click on a
// strip turns that layer; the right button changes the click direction.

#include "ui/main/controls.h"
#include "ui/turn/turnplayer.h"
#include "view/colourscheme.h"

#include <QLabel>
#include <QPoint>
#include <QWidget>
#include <array>
#include <deque>
#include <optional>

namespace varnex {

struct Session;

// One cell of the net: its fill in the colour scheme, the colour code it
// shows (what InitialyzeFace compares, whatever the scheme) and, when the
// face letters are on, the letter of the facelet's home colour.
class NetCell : public ShapeControl {
    Q_OBJECT
public:
    NetCell(QWidget *parent, int colourCode, QRgb fill);
    void setLook(int colourCode, QRgb fill, std::optional<Face> letter);
    int colourCode() const { return m_code; }
    std::optional<Face> letter() const { return m_letter; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_code;
    std::optional<Face> m_letter;
};

class FrmVarnex : public QWidget {
    Q_OBJECT
public:
    explicit FrmVarnex(Session &session, QWidget *parent = nullptr);

    // Colours the cell of polygon i (1..162), if it has one.
    void varnexdraw(int polygon);
    // varnexdraw for polygons 1..162.
    void redrawAll();

    // The pointer of pic2D for NetMode 1..4 ("mouse_d.ico" ... "mouse_l.ico"
    // from the working folder, built-in arrows when a file is missing).
    void applyModePointer();
    // Where the pointer shown now came from: the file name in the working
    // folder, the resource path of the built-in arrow, or empty when neither
    // loaded (the plain arrow is shown then).
    QString modePointerSource() const { return m_pointerSource; }
    // The colour a cell shows (cell 0..8 of face direction 1..6).
    QColor cellColour(int dir, int cell) const;
    // The colour code a cell shows (-1 outside the net).
    int cellColourCode(int dir, int cell) const;

    PictureBox *pic2D = nullptr;    // 265 x 265 at (8, 8); grows with the window
    // Cells by face direction 1..6 (shaFace1, shaFace2, shaFace31, shaFace4,
    // shaFace5, shaFace6), cell n = 3 * column + row; cell 4 is the centre.
    std::array<std::array<NetCell *, 9>, 7> shaFace{};

    // Turn markers, shown only by the turn animation (stepTurnMarkers,
    // hideTurnMarkers).
    std::array<LineControl *, 2> linX{};
    LineControl *linY = nullptr;
    ShapeControl *linZ = nullptr;
    std::array<QLabel *, 4> lblX{};
    std::array<QLabel *, 2> lblY{};
    std::array<QLabel *, 4> lblZ{};

public slots:
    void pic2D_MouseDown(int button, int shift, double x, double y);
    void mnuInitialyze_Click();
    // After each 10-degree step of an animated turn: the marker of the
    // turning layer blinks (TurnPlayer::markersStepped).
    void stepTurnMarkers(const TurnTriple &turn);
    // At the end of a turn every marker is hidden (TurnPlayer::markersHidden).
    void hideTurnMarkers();

protected:
    // The net grows with the window, square.
    void resizeEvent(QResizeEvent *event) override;

private:
    // Connects pic2D and mnuInitialyze and sets the pointer stored with the
    // form (called at the end of the constructor).
    void connectHandlers();
    // Sets the pointer of pic2D from an icon file name ("mouse_d.ico"...):
    // the working folder's file, else (or when told so) the built-in one.
    void setPointerIcon(const QString &fileName, bool fromWorkingFolder = true);
    // The face alignment's steps: a right press after setting NetMode, then
    // left presses at the three given points.
    void wholeCubeTurn(int modeBefore, const std::array<QPoint, 3> &presses);
    // The face alignment's program: its next turn, none when it is done.
    std::optional<TurnPlayer::Turn> nextAlignmentTurn();
    // The right press: the next click direction and its pointer.
    void nextNetMode();

    Session &s;
    int m_alignTurns = 0;                // whole-cube turns of the alignment so far
    std::deque<QPoint> m_alignPresses;   // left presses of the one under way
    QString m_pointerSource;
};

} // namespace varnex
