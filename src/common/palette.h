#pragma once
// The fixed 16-colour palette: every colour of the model, the 3D view and
// the net is a colour code 0..15 into this table.

#include <QColor>
#include <array>

namespace varnex {

constexpr std::array<QRgb, 16> Palette = {
    qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
};

// Colour code 0..15 to its RGB value; codes outside the table give black.
constexpr QRgb paletteColour(int code)
{
    return code >= 0 && code < int(Palette.size()) ? Palette[code] : Palette[0];
}

} // namespace varnex
