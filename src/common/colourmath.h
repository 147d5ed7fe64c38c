#pragma once
// Colour science for the colour schemes: sRGB to CIELAB, the CIEDE2000
// colour difference, the WCAG contrast ratio and a simulation of colour
// vision deficiencies, so that a palette can be checked for colours that
// look alike to some users.
//
// sRGB values are 8-bit QRgb (alpha ignored); CIELAB uses the D65 white of
// sRGB (the 2-degree observer), L* 0..100.

#include <QColor>
#include <array>

namespace varnex {

struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

// Linear-light RGB, each channel 0..1.
using LinearRgb = std::array<double, 3>;

// The sRGB transfer function and its inverse, per channel (0..1).
double srgbToLinear(double encoded);
double linearToSrgb(double linear);
LinearRgb toLinear(QRgb rgb);

Lab linearToLab(const LinearRgb &rgb);
Lab srgbToLab(QRgb rgb);

// CIEDE2000 with kL = kC = kH = 1 (Sharma, Wu and Dalal's formulation).
double ciede2000(const Lab &x, const Lab &y);
double ciede2000(QRgb x, QRgb y);

// WCAG 2 relative luminance (0..1) and contrast ratio (1..21).
double relativeLuminance(QRgb rgb);
double contrastRatio(QRgb x, QRgb y);

// How a colour is seen: by a viewer with normal colour vision, or with
// one of the three dichromacies.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> AllVisions = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                     Vision::Tritanopia};
const char *visionName(Vision vision);

// The colour as seen with the given vision: Machado, Oliveira and
// Fernandes (2009) at severity 1.0, their matrix applied to linear-light
// RGB and the result clipped to the sRGB gamut. Normal vision returns the
// colour itself.
LinearRgb simulateLinear(const LinearRgb &rgb, Vision vision);
Lab simulatedLab(QRgb rgb, Vision vision);
// The same, rounded back to an 8-bit sRGB colour (for pictures).
QRgb simulate(QRgb rgb, Vision vision);

} // namespace varnex
