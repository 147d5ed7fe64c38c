#pragma once
// Paint mode of the net window: the user paints the facelets of the cube
// they hold (six face colours and "unknown"), and Set installs the painted
// position once it is one. The cube, the history and the files stay as
// they are until Set succeeds; leaving paint mode drops the painting.
//
// Everything of paint mode lies over the net or below it: an overlay over
// pic2D that shows the painted colours and takes the mouse, and a panel
// under the net with the palette and the buttons. With paint mode off both
// are hidden and the net window has its usual size.

#include "notation/positionstring.h"

#include <QColor>
#include <QObject>
#include <QRect>
#include <array>
#include <vector>

class QAbstractButton;
class QPushButton;
class QShortcut;
class QToolButton;
class QWidget;

namespace varnex {

struct Session;

class NetPaint : public QObject {
    Q_OBJECT
public:
    explicit NetPaint(Session &session, QObject *parent = nullptr);
    ~NetPaint() override;

    bool active() const { return m_active; }
    // Paint mode on (the net window shown if hidden, the painting taken
    // from the cube) or off (the painting dropped).
    void enter();
    void leave();
    void setSetEnabled(bool enabled);

    // The painting: string index 0..53 to face direction 1..6, 0 unknown.
    const FaceletColours &colours() const { return m_colours; }
    // The colour the next click paints (face direction, 0 unknown).
    int brush() const { return m_brush; }
    // Facelets outlined after a refusal (string indices).
    const std::vector<int> &outline() const { return m_outline; }
    // The cell of string index 0..53 in pic2D's pixels.
    static QRect cellRect(int index);
    // The string index of the cell under pic2D pixel (x, y); -1 for none.
    static int cellAt(int x, int y);

    // --- controls (children of the net window)
    QWidget *picPaint = nullptr;        // the overlay over pic2D
    QWidget *fraPaint = nullptr;        // the panel below the net
    // The palette in the order U R F D L B, then "unknown".
    std::array<QToolButton *, 7> cmdColour{};
    QPushButton *cmdClear = nullptr;    // "Clear"
    QPushButton *cmdFromCube = nullptr; // "From cube"
    QPushButton *cmdSet = nullptr;      // "Set"

public slots:
    void mnuPaint_Click();
    void cmdClear_Click();
    void cmdFromCube_Click();
    void cmdSet_Click();

private:
    friend class PaintOverlay;
    // Paints the facelet under (x, y) with the brush; centres stay.
    void paintAt(int x, int y);
    void showPalette();
    void showMode();

    Session &s;
    bool m_active = false;
    FaceletColours m_colours{};
    int m_brush = 0;
    std::vector<int> m_outline;
    std::array<QRgb, 7> m_faceColours{};    // by face direction, as the scheme shows them
    QShortcut *m_leaveKeys = nullptr;
};

} // namespace varnex
