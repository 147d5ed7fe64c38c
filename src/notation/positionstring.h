#pragma once
// Position strings: the 54-letter facelet string of cube programs, its
// checks, and the painted-facelet check built on them.
//
// The string lists the faces U R F D L B in this order, nine letters each,
// every face read row by row as on the usual net (U above F; L F R B in a
// row; D below F; each face seen from outside with U up, U with B at its
// top, D with F at its top). A letter is the face whose centre has the
// facelet's colour, so the centres always read U R F D L B. A cube whose
// centres have moved (after a rotation or a middle-layer turn) is read as
// if turned as a whole until its centres are home. Letters come from the
// colour each facelet has at home, never from a mark or a colour scheme.
//
// Index i of the string (0..53) is letter i + 1; faces of the program are
// face directions 1..6 (F R B L U D).

#include "model/cubemodel.h"
#include "solver/fullsolve.h"

#include <QString>
#include <array>
#include <vector>

namespace varnex {

// The colour of each place of the string, as the face direction (1..6) of
// the face whose centre has that colour; 0 = unknown (painting).
using FaceletColours = std::array<int8_t, FaceletCount>;

// Where letter i of the string sits: the cubie's grid position and the
// face direction the facelet points to.
struct FaceletPlace {
    int x = 0, y = 0, z = 0, dir = 0;
};
FaceletPlace faceletPlace(int index);
// The string index of the facelet at (x, y, z) facing `dir`; -1 when that
// face is inside the cube.
int faceletIndexAt(int dir, int x, int y, int z);
// "U1" .. "B9".
QString faceletName(int index);
// 'U' R F D L B of a face direction, '?' for 0.
QChar faceLetter(int dir);
// The face direction of a letter (U R F D L B, either case); 0 for none.
int faceOfLetter(QChar letter);

// The colours of the cube in the frame of its centres: the model as if
// turned as a whole until every centre is home.
FaceletColours faceletColoursOf(const PolygonTable &POLY0);
QString positionString(const FaceletColours &colours);
// The position string of the model (Copy position).
QString writePositionString(const PolygonTable &POLY0);

struct PositionProblem {
    enum class Kind {
        None,
        WrongLength,    // count = letters found
        NotAFace,       // at = letter number, letters = the character
        ColourCount,    // letters = the face letter, count = how often
        Centres,        // letters = the six centres as read
        NoSuchCorner,   // places = its facelets, letters = their colours
        NoSuchEdge,
        SameCubieTwice, // places, places2 = both places, letters = the cubie
        TwistedCorner,
        FlippedEdge,
        Parity,         // two pieces swapped
        NoMatch,        // painting: no position fits the known colours
        Unknown,        // painting: count = unknown facelets, matches below
    };
    Kind kind = Kind::None;
    int count = 0;
    int at = 0;
    int matches = -1;   // Unknown: positions that fit (-1: too many unknown to try)
    QString letters;
    QString places;
    QString places2;
};

// The message of a problem, in the language of the program's translation.
QString positionProblemText(const PositionProblem &problem);

// What Set says after filling in `unknown` facelets.
QString paintFilledText(int unknown);

struct PositionCheck {
    PositionProblem problem;        // kind None when `state` is the position
    FullCube state;                 // centres at home
    FaceletColours colours{};       // the colours checked (filled in when `filled`)
    std::vector<int> outline;       // string indices of cubies that do not exist or appear twice
    int unknown = 0;                // facelets that were unknown
    bool filled = false;            // the unknown facelets were filled in: exactly one position fits
    bool ok() const { return problem.kind == PositionProblem::Kind::None; }
};

// Paste position: the string (blanks and line breaks allowed) checked in
// this order: length, letters, nine of each, centres, every corner and edge
// a real one and each once, twist, flip, parity.
PositionCheck readPositionString(const QString &text);

// Painting: the same checks with unknown facelets (0). Unknown centres are
// taken as home. Cubies whose known colours fit no cubie, or the same cubie
// as another place, are refused and outlined. With no unknown facelet the
// result is as for a string; with up to PaintSearchMax unknown the
// positions that fit are counted, and exactly one is filled in; else the
// problem is Unknown with the count of unknown facelets.
constexpr int PaintSearchMax = 12;
PositionCheck checkFacelets(const FaceletColours &colours);

} // namespace varnex
