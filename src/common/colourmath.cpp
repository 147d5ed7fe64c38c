/*
 * Converts 8-bit sRGB colours to linear light and on to CIELAB, and measures from there how far
 * apart two colours look. The QRgb overload of the colour difference goes through srgbToLab(),
 * while luminance and contrast stop at linear light. Simulated vision is applied between the two
 * steps, on linear values, because the matrices hold only there. Nothing here keeps state, so each
 * result depends on the arguments alone.
 */
#include "common/colourmath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnex {

namespace {

// D65 white of sRGB, Y = 1.
constexpr double WhiteX = 0.95047;
constexpr double WhiteY = 1.0;
constexpr double WhiteZ = 1.08883;

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB.
constexpr Matrix ProtanopiaMatrix = {{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
// In all three matrices each row sums to 1 within rounding, so greys and white come out
// practically unchanged.
constexpr Matrix DeuteranopiaMatrix = {{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr Matrix TritanopiaMatrix = {{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};

// Cube root above (6/29)^3, about 0.0089, and a straight line below it, which avoids the infinite
// slope of the root at 0. Both pieces give 6/29 where they meet. For t = 1 the result is 1, so
// white gets L* = 116 - 16 = 100; for t = 0 it is 4/29, so black gets L* = 0.
double labCurve(double t)
{
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

double srgbToLinear(double encoded)
{
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double linearToSrgb(double linear)
{
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

LinearRgb toLinear(QRgb rgb)
{
    return {srgbToLinear(qRed(rgb) / 255.0), srgbToLinear(qGreen(rgb) / 255.0), srgbToLinear(qBlue(rgb) / 255.0)};
}

Lab linearToLab(const LinearRgb &c)
{
    // IEC 61966-2-1 matrix, linear sRGB to XYZ.
    const double x = 0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2];
    const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double z = 0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2];
    const double fx = labCurve(x / WhiteX);
    const double fy = labCurve(y / WhiteY);
    const double fz = labCurve(z / WhiteZ);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Lab srgbToLab(QRgb rgb) { return linearToLab(toLinear(rgb)); }

double ciede2000(const Lab &x, const Lab &y)
{
    const double c1 = std::hypot(x.a, x.b);
    const double c2 = std::hypot(y.a, y.b);
    const double cMean = (c1 + c2) / 2;
    const double c7 = std::pow(cMean, 7);
    // Stretches a* for colours near grey: g is 0.5 at zero chroma and falls towards 0 for strong
    // colours, so a* grows by half at most.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a;
    const double a2 = (1 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b);
    const double cp2 = std::hypot(a2, y.b);
    // Hue angle in 0..360, as atan2 alone gives -180..180. A grey has no hue and counts as 0,
    // which the mean hue below relies on.
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double hp1 = hue(x.b, a1);
    const double hp2 = hue(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = cp2 - cp1;
    // The hue difference takes the short way round the circle and stays 0 when either colour is
    // grey. Hues 350 and 10 give -340, which becomes 20.
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));

    const double lMean = (x.L + y.L) / 2;
    const double cpMean = (cp1 + cp2) / 2;
    // With a grey the plain sum is kept: its hue is 0, so the sum is the other colour's hue.
    // Otherwise the mean lies on the shorter arc: 350 and 10 differ by 340 and add up to 360,
    // giving 0 and not 180.
    double hMean = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180)
            hMean = (hp1 + hp2) / 2;
        else if (hp1 + hp2 < 360)
            hMean = (hp1 + hp2 + 360) / 2;
        else
            hMean = (hp1 + hp2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean))
        + 0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    // Couples the chroma and hue differences for strong blues: dTheta peaks at 30 for a mean hue
    // of 275 and fades quickly on both sides.
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double ciede2000(QRgb x, QRgb y) { return ciede2000(srgbToLab(x), srgbToLab(y)); }

double relativeLuminance(QRgb rgb)
{
    const LinearRgb c = toLinear(rgb);
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

double contrastRatio(QRgb x, QRgb y)
{
    const double lx = relativeLuminance(x);
    const double ly = relativeLuminance(y);
    // The lighter colour goes on top, so the argument order does not matter. Black against white
    // gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(lx, ly) + 0.05) / (std::min(lx, ly) + 0.05);
}

const char *visionName(Vision vision)
{
    switch (vision) {
    case Vision::Normal: return "normal";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    return "";
}

LinearRgb simulateLinear(const LinearRgb &rgb, Vision vision)
{
    const Matrix *m = nullptr;
    switch (vision) {
    case Vision::Normal: return rgb;
    case Vision::Protanopia: m = &ProtanopiaMatrix; break;
    case Vision::Deuteranopia: m = &DeuteranopiaMatrix; break;
    case Vision::Tritanopia: m = &TritanopiaMatrix; break;
    }
    LinearRgb out{};
    // Each output channel is one matrix row times the input. Pure blue under protanopia gives
    // -0.204868 for red, which is clipped to 0.
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp((*m)[i][0] * rgb[0] + (*m)[i][1] * rgb[1] + (*m)[i][2] * rgb[2], 0.0, 1.0);
    return out;
}

Lab simulatedLab(QRgb rgb, Vision vision) { return linearToLab(simulateLinear(toLinear(rgb), vision)); }

QRgb simulate(QRgb rgb, Vision vision)
{
    const LinearRgb c = simulateLinear(toLinear(rgb), vision);
    const auto channel = [](double v) { return int(std::lround(255 * linearToSrgb(v))); };
    return qRgb(channel(c[0]), channel(c[1]), channel(c[2]));
}

} // namespace varnex
