#pragma once
// The puzzle model: 27 cubies, their 216 corner vertices, 162 faces
// (polygons) and 54 coloured faces (facelets).
//
// Coordinates: right-handed, x to the right, y up, z towards the viewer in
// the home view. The unit is half a cubie edge, so a cubie spans two units
// and at home every vertex coordinate is -3, -1, 1 or 3:
//
//        y
//        |   cubie (i, j, k) occupies 2i-1..2i+1 x 2j-1..2j+1 x 2k-1..2k+1
//        +--- x
//       /     grid positions i, j, k are -1, 0, +1
//      z
//
// Numbering: cubie n = 9(x+1) + 3(y+1) + (z+1), 0..26 (13 is the hidden
// centre); vertex row 8n + local vertex (1..216); polygon row 6n + face
// direction (1..162); a polygon names its corners by vertex reference =
// vertex row - 1; facelet number 1..54 = rank of an outer polygon in polygon
// order. Face directions 1..6 are +z, +x, -z, -x, +y, -y (F R B L U D).
//
// Every table keeps row 0 unused, so rows are the numbers above.

#include <array>
#include <cstdint>

namespace varnex {

constexpr int VertexCount = 27 * 8;     // 216
constexpr int PolygonCount = 27 * 6;    // 162
constexpr int FaceletCount = 54;
constexpr int SolveDepthMax = 7;
constexpr int SolveFaceletCount = 54;
constexpr int MarkDepthMax = 11;
constexpr int InnerColour = 8;          // grey of the faces inside the puzzle

// One layer turn: axis 1 = x, 2 = y, 3 = z; layer -1, 0, +1; direction +1 =
// +90 degrees about the positive axis (right-handed), -1 = -90 degrees.
struct TurnTriple {
    int16_t axis = 0;
    int16_t layer = 0;
    int16_t direction = 0;
    friend bool operator==(const TurnTriple &, const TurnTriple &) = default;
};

// The turn that undoes t.
inline TurnTriple undoTurn(const TurnTriple &t) { return TurnTriple{t.axis, t.layer, int16_t(-t.direction)}; }

// A row of the vertex tables COOR0, COOR and ScreenCOOR (attributes 0..3).
struct Vertex {
    double ridge = 0;   // 0: 1 when the vertex lies on an edge of the whole puzzle at home
    double x = 0;       // 1
    double y = 0;       // 2
    double z = 0;       // 3

    double &coord(int axis) { return axis == 1 ? x : axis == 2 ? y : z; }
    double coord(int axis) const { return axis == 1 ? x : axis == 2 ? y : z; }
};

// A row of the polygon tables POLY0 and POLY (attributes 1..12).
struct PolygonRow {
    int16_t corners = 0;            // 1: always 4
    std::array<int16_t, 4> ref{};   // 2..5: vertex references of the corners (vertex row - 1)
    int16_t homeDir = 0;            // 6: face direction at home
    int16_t colour = 0;             // 7: colour code shown (home colour or a mark colour)
    int16_t x = 0;                  // 8: grid position of the cubie, changed by turns
    int16_t y = 0;                  // 9
    int16_t z = 0;                  // 10
    int16_t dir = 0;                // 11: current face direction, changed by turns
    int16_t homeColour = 0;         // 12 of POLY0: home colour code (8 for inner faces)
    int16_t number = 0;             // 12 of POLY: the polygon's own number

    int16_t &pos(int axis) { return axis == 1 ? x : axis == 2 ? y : z; }
    int16_t pos(int axis) const { return axis == 1 ? x : axis == 2 ? y : z; }
    bool isFacelet() const { return homeColour != InnerColour; }
};

// A row of ScreenPOLY: the polygons in drawing order (attributes 1..13).
struct ScreenPolygon {
    int16_t corners = 0;            // 1
    std::array<int16_t, 4> ref{};   // 2..5: vertex references (ScreenCOOR row - 1)
    int16_t away = 0;               // 6: 1 when it faces away from the viewer
    int16_t colour = 0;             // 7
    int16_t x = 0;                  // 8
    int16_t y = 0;                  // 9
    int16_t z = 0;                  // 10
    int16_t dir = 0;                // 11
    int16_t number = 0;             // 12: POLY attribute 12
    int16_t row = 0;                // 13: the POLY/POLY0 row drawn at this position
};

// A facelet row of the searches: grid position of its cubie and its
// outward face direction (attributes 1..4).
struct Facelet {
    int16_t x = 0, y = 0, z = 0, dir = 0;
    int16_t &pos(int axis) { return axis == 1 ? x : axis == 2 ? y : z; }
    int16_t pos(int axis) const { return axis == 1 ? x : axis == 2 ? y : z; }
    friend bool operator==(const Facelet &, const Facelet &) = default;
};

using VertexTable = std::array<Vertex, VertexCount + 1>;
using PolygonTable = std::array<PolygonRow, PolygonCount + 1>;
using FaceletTable = std::array<Facelet, FaceletCount + 1>;

// What the renderer leaves behind for the mouse picking.
struct ScreenTables {
    VertexTable ScreenCOOR{};                                   // projected vertices
    std::array<ScreenPolygon, PolygonCount + 1> ScreenPOLY{};   // drawing position 1 = farthest back
};

// Outward direction of face direction d: +z, +x, -z, -x, +y, -y.
constexpr int faceAxis(int dir) { return dir == 1 || dir == 3 ? 3 : dir == 2 || dir == 4 ? 1 : 2; }
constexpr int faceSign(int dir) { return dir == 1 || dir == 2 || dir == 5 ? 1 : -1; }
// Home colour code of an outer face in direction d: 10, 12, 9, 13, 15, 14.
constexpr int16_t homeColourOfDirection(int dir)
{
    constexpr int16_t colours[7] = {0, 10, 12, 9, 13, 15, 14};
    return dir >= 1 && dir <= 6 ? colours[dir] : 0;
}
// True when a face in direction d of the cubie at (x, y, z) is on the surface.
constexpr bool isOuterFace(int dir, int x, int y, int z)
{
    const int p = faceAxis(dir) == 1 ? x : faceAxis(dir) == 2 ? y : z;
    return p == faceSign(dir);
}
constexpr int cubieIndex(int x, int y, int z) { return 9 * (x + 1) + 3 * (y + 1) + (z + 1); }

// The geometry and colours of the puzzle, with the home templates they are
// reset from. COOR0 and POLY0 are the puzzle's state; COOR and POLY are the
// per-redraw copies the renderer reads.
class CubeModel {
public:
    // Builds the templates and sets the model to home (start-up steps 13, 14).
    CubeModel();

    void COOR0set();    // COOR0 := home vertices
    void COORset();     // COOR := COOR0 (attributes 0..3)
    void POLY0set();    // POLY0 attributes 1..11 := home polygons (12 untouched)
    void POLYset();     // POLY := POLY0 attributes 1..11, attribute 12 := own number

    // Template of local vertex v (1..8) of the cubie at grid (x, y, z):
    // CubieVertexTemplate(attribute, v, z, y, x).
    const Vertex &cubieVertexTemplate(int v, int z, int y, int x) const;
    // Template face of direction d (1..6): CubieFaceTemplate(attribute, d, z, y, x).
    const PolygonRow &cubieFaceTemplate(int d, int z, int y, int x) const;

    // Polygon number of facelet f (1..54), in polygon order.
    int faceletPolygon(int f) const { return m_faceletPolygon[f]; }

    VertexTable COOR0{};
    VertexTable COOR{};
    PolygonTable POLY0{};
    PolygonTable POLY{};
    // Depth 1 of the facelet search table: the home state, facelets 1..54.
    FaceletTable SolveFacelets{};

private:
    void buildTemplates();

    // [cubie index][local vertex 1..8] and [cubie index][face direction 1..6]
    std::array<std::array<Vertex, 9>, 27> m_vertexTemplate{};
    std::array<std::array<PolygonRow, 7>, 27> m_faceTemplate{};
    std::array<int16_t, FaceletCount + 1> m_faceletPolygon{};
};

} // namespace varnex
