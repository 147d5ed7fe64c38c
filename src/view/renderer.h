#pragma once
// WF_Draw2: the perspective renderer of the 3D view.
//
// It projects the view-space vertices (COOR) with a central perspective,
// orders the polygons back to front, drops those facing away, fills the
// others and draws their edges, the outline of the whole puzzle thick and
// grey. It leaves the projected vertices (ScreenCOOR) and the polygons in
// drawing order (ScreenPOLY) behind for the mouse picking.

#include "common/messages.h"
#include "model/cubemodel.h"
#include "view/colourscheme.h"
#include "view/viewstate.h"

#include <QColor>
#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

class QPainter;

namespace varnex {

// Status of WF_Draw2.
enum : int16_t {
    DrawOk = 0,             // drawn
    DrawRefused = 1,        // not drawn: invalid arguments or failed depth ordering
    DrawEyeMoved = 9,       // drawn after the eye distance had to be increased
};

// The mode flags and placement of WF_Draw2 (its parameters 2 to 9 and 14 to
// 16). The defaults are the standard settings except the centre and scale,
// which come from the view (standardDrawSettings).
struct DrawSettings {
    int16_t clearFirst = 1;     // 1 = fill the picture with `back` before drawing
    int16_t outlineMode = 0;    // non-zero = edges of every polygon (away ones in colour 9), no fill
    int16_t fillCodes = 1;      // 1 = fill with poly_shade in the polygon's colour code
    int16_t fillRgb = 0;        // 1 (with fillCodes != 1) = fill with poly_shade2 in an RGB value
    int16_t reserved = 0;       // no effect
    int16_t depthOrder = 1;     // 1 = draw back to front (sort9N), else in polygon order
    double cx = 0, cy = 0;      // centre of the picture, pixels
    double scale = 1;           // pixels per model unit
    double fx = 0, fy = 0;      // offset of the drawing, pixels (fy upwards)
    QColor back = QColor(224, 224, 224);   // the picture's back colour, for clearing
    // RGB value of each polygon for poly_shade2, by POLY row (1..count). The
    // polygon table holds colour codes only; without this table poly_shade2
    // gets the palette colour of the code.
    std::span<const QRgb> rgb;
    // Edges and ridges antialiased (blended into what lies under them);
    // fills stay aliased in their exact colours either way.
    bool smoothEdges = false;
    // Screen colours of the colour codes filled (fillCodes); nullptr = the
    // fixed palette. Edges and ridges keep the fixed palette in any scheme.
    const ColourScheme *scheme = nullptr;
    // Face letters over the facelets facing the viewer (filled modes only).
    FaceLetterMode letters = FaceLetterMode::Off;
};

// How the standard redraw colours the faces: the scheme (nullptr = the
// fixed palette) and the face letters.
struct FaceStyle {
    const ColourScheme *scheme = nullptr;
    FaceLetterMode letters = FaceLetterMode::Off;
};

// The standard settings of every redraw of pic3D: centre ViewCenter in both
// directions, scale CubieUnit.
DrawSettings standardDrawSettings(const ViewState &view, QColor back, bool smoothEdges = false,
                                  const FaceStyle &style = {});
// The eye distance of the standard redraw: 20 x ViewCenter.
inline double standardEyeDistance(const ViewState &view) { return 20 * view.ViewCenter; }

// Draws polygons POLY[1..polygonCount] over vertices COOR[1..vertexCount]
// into `target` and returns the status (DrawOk, DrawRefused, DrawEyeMoved).
// The settings and ScreenCOOR are in the picture's logical pixels; an image
// with a device pixel ratio above 1 gets that many device pixels for each.
// eyeDistance: the eye sits on the view z axis, that many pixels in front
// of the picture plane (0 = parallel projection); it grows by 100 while a
// vertex lies at or behind it. Argument errors, and a failed self-check of
// the depth sort, return DrawRefused without drawing and put the message for
// the caller to show (critical, title "error") into `error` when given.
int16_t WF_Draw2(QImage &target, const DrawSettings &settings, int32_t polygonCount,
                 std::span<const PolygonRow> POLY, int32_t vertexCount, std::span<const Vertex> COOR,
                 double &eyeDistance, std::span<ScreenPolygon> ScreenPOLY, std::span<Vertex> ScreenCOOR,
                 std::optional<Message> *error = nullptr);

// WF_Draw2 with the standard settings on the model's current COOR and POLY
// (the last step of every standard redraw). Returns the status; `error` as
// for WF_Draw2.
int16_t drawStandard(QImage &target, const CubeModel &model, const ViewState &view, ScreenTables &screen,
                     QColor back, bool smoothEdges = false, const FaceStyle &style = {},
                     std::optional<Message> *error = nullptr);

// One triangle: x and y of corners 1..3 in view pixels (y up).
struct Triangle {
    std::array<double, 3> x{};
    std::array<double, 3> y{};
};
// Fills a triangle whose view pixel (X, Y) lies at picture (qx + X, qy - Y),
// in a palette colour code (poly_shade) or an RGB value (poly_shade2).
// Aliased, so the colours stay exact.
void poly_shade(QPainter &target, const Triangle &t, double qx, double qy, int colourCode);
void poly_shade2(QPainter &target, const Triangle &t, double qx, double qy, QRgb rgb);

} // namespace varnex
