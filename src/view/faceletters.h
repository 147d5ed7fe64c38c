#pragma once
// Face letters: the letter of a facelet's home colour (U R F D L B) drawn
// over it, so that the faces can be told apart without their colours. A
// letter belongs to its colour, so it travels with the facelet (and with
// the centre for the centre letters).
//
// The letters are stroked shapes, not text of a font: they look the same on
// every system and need no font database.

#include "model/cubemodel.h"
#include "view/colourscheme.h"

#include <QPointF>
#include <optional>
#include <span>

class QPainter;

namespace varnex {

// The face of POLY/POLY0 row `row` (1..162) with home direction `homeDir`
// when that polygon is a facelet (its home colour's face); nullopt for an
// inner face.
std::optional<Face> faceletFace(int row, int homeDir);
// True when the cubie at grid (x, y, z) is a centre (one coordinate not 0).
constexpr bool isCentrePosition(int x, int y, int z)
{
    return (x != 0) + (y != 0) + (z != 0) == 1;
}
// Whether a facelet gets its letter in a mode.
constexpr bool showsLetter(FaceLetterMode mode, bool centre)
{
    return mode == FaceLetterMode::All || (mode == FaceLetterMode::Centres && centre);
}

// Height in pixels of the letter over a facelet whose projected corners
// are given: it grows with the facelet's size on the screen, and is limited
// by the facelet's narrowest width so that a facelet seen edge-on does not
// carry a letter wider than itself. 0 when it would be too small to read.
double faceLetterHeight(std::span<const QPointF> corners);
// The letter's centre over those corners (their mean).
QPointF faceLetterCentre(std::span<const QPointF> corners);

// Draws `face`'s letter upright, centred at `centre`, `height` pixels tall,
// antialiased, in black or white, whichever stands out against `fill`.
void drawFaceLetter(QPainter &painter, QPointF centre, double height, Face face, QRgb fill);

} // namespace varnex
