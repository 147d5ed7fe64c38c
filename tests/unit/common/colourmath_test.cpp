/*
 * Checks colour arithmetic against published figures, hand-worked values and relations that must
 * hold between results. Colour difference, Lab conversion, contrast and the simulation of colour
 * vision deficiencies are first tested each on its own. The last test then chains simulation, Lab
 * conversion and colour difference, so it can fail through any of them; the earlier tests help to
 * tell which one is at fault.
 */
#include "common/colourmath.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

// Two Lab colours and the difference expected between them, rounded to four decimals.
struct SharmaPair {
    Lab x, y;
    double difference;
};

// Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula:
// implementation notes, supplementary test data, and mathematical
// observations", table 1: all 34 pairs.
const SharmaPair SharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

// Several rows sit right beside jumps in the formula. In pairs 10 and 11 the last b value moves
// only from 0.0010 to 0.0011, yet the difference goes from 7.1792 to 7.2195, because the hue angle
// between the colours passes 180°. An implementation that wraps hues wrongly can match the
// ordinary rows and still fail there.
TEST(ColourMath, Ciede2000MatchesSharmasTestData)
{
    // Counts from 1, so a failure message names the row by its place in the table.
    int pair = 0;
    for (const SharmaPair &p : SharmaPairs) {
        ++pair;
        // The table gives four decimals; the formula is symmetric.
        EXPECT_NEAR(ciede2000(p.x, p.y), p.difference, 5e-5) << "pair " << pair;
        // The tolerance of 5e-5 is half a unit of the fourth decimal, the most that rounding in
        // the table can account for.
        EXPECT_NEAR(ciede2000(p.y, p.x), p.difference, 5e-5) << "pair " << pair << " swapped";
    }
    // Equal colours must give exactly zero, so no tolerance is allowed here.
    EXPECT_EQ(ciede2000(Lab{40, 10, -20}, Lab{40, 10, -20}), 0.0);
}

TEST(ColourMath, SrgbToLabMatchesReferenceValues)
{
    // CIELAB (D65) of the sRGB primaries, white and a mid grey.
    struct Case {
        QRgb rgb;
        Lab lab;
    };
    // White and grey must come out with a and b near 0, which ties the conversion to the D65 white
    // point; another white would tint them.
    const Case cases[] = {
        {qRgb(255, 255, 255), {100.0, 0.0, 0.0}},
        {qRgb(0, 0, 0), {0.0, 0.0, 0.0}},
        {qRgb(255, 0, 0), {53.2408, 80.0925, 67.2032}},
        {qRgb(0, 255, 0), {87.7347, -86.1827, 83.1793}},
        {qRgb(0, 0, 255), {32.2970, 79.1875, -107.8602}},
        {qRgb(128, 128, 128), {53.5850, 0.0, 0.0}},
    };
    for (const Case &c : cases) {
        const Lab lab = srgbToLab(c.rgb);
        // In hex the message shows the colour as alpha, red, green, blue: pure red prints as
        // ffff0000.
        EXPECT_NEAR(lab.L, c.lab.L, 0.01) << std::hex << c.rgb;
        EXPECT_NEAR(lab.a, c.lab.a, 0.01) << std::hex << c.rgb;
        EXPECT_NEAR(lab.b, c.lab.b, 0.01) << std::hex << c.rgb;
    }
}

TEST(ColourMath, ContrastRatioFollowsWcag)
{
    // Black has luminance 0 and white 1, so the ratio is (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(contrastRatio(qRgb(0, 0, 0), qRgb(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(qRgb(90, 40, 200), qRgb(90, 40, 200)), 1.0, 1e-12);
    // #767676 is the lightest grey with 4.5 : 1 on white, #777777 just misses.
    EXPECT_GT(contrastRatio(qRgb(0x76, 0x76, 0x76), qRgb(255, 255, 255)), 4.5);
    // Grey 0x77 has a luminance of about 0.184, and 1.05 / 0.234 is about 4.48.
    EXPECT_LT(contrastRatio(qRgb(0x77, 0x77, 0x77), qRgb(255, 255, 255)), 4.5);
    // White comes first here and second above, so the ratio must put the lighter colour on top
    // whatever the argument order.
    EXPECT_NEAR(contrastRatio(qRgb(255, 255, 255), qRgb(0x77, 0x77, 0x77)), 4.48, 0.005);
}

// The expected bytes depend on decoding to linear light first. Red 109 stands for about 0.153 of
// full linear light, whereas the same matrix applied to the encoded bytes would give about 39.
TEST(ColourMath, SimulationWorksOnLinearLightWithMachadosMatrices)
{
    // Worked by hand: the matrix's first column on linear red, clipped and
    // encoded again.
    EXPECT_EQ(simulate(qRgb(255, 0, 0), Vision::Protanopia), qRgb(109, 95, 0));
    // The third column on linear blue.
    EXPECT_EQ(simulate(qRgb(0, 0, 255), Vision::Tritanopia), qRgb(0, 107, 150));
    for (Vision v : AllVisions) {
        // Each row sums to 1: greys stay grey.
        for (int g : {0, 64, 128, 255}) {
            const QRgb s = simulate(qRgb(g, g, g), v);
            // One step of slack covers rounding back to 8 bits; a larger shift in a single channel
            // would mean a colour cast.
            EXPECT_NEAR(qRed(s), g, 1) << visionName(v);
            EXPECT_NEAR(qGreen(s), g, 1) << visionName(v);
            EXPECT_NEAR(qBlue(s), g, 1) << visionName(v);
        }
    }
    // Normal vision must hand the colour back unchanged, without even a rounding step.
    EXPECT_EQ(simulate(qRgb(12, 200, 77), Vision::Normal), qRgb(12, 200, 77));
}

TEST(ColourMath, RedGreenCollapsesForRedGreenDeficienciesOnly)
{
    const QRgb red = qRgb(220, 30, 30), green = qRgb(40, 150, 40);
    // The baseline goes through the same calls as the simulated cases, so the comparisons below
    // differ only in the kind of vision.
    const double normal = ciede2000(simulatedLab(red, Vision::Normal), simulatedLab(green, Vision::Normal));
    const auto seen = [&](Vision v) { return ciede2000(simulatedLab(red, v), simulatedLab(green, v)); };
    // The limits are shares of the baseline, not fixed numbers: the pair must lose over half its
    // difference for the two red-green deficiencies and keep over 70 % of it for tritanopia.
    EXPECT_LT(seen(Vision::Protanopia), normal / 2);
    EXPECT_LT(seen(Vision::Deuteranopia), normal / 2);
    EXPECT_GT(seen(Vision::Tritanopia), normal * 0.7);
    // Blue and yellow are the pair tritanopia confuses more than the others.
    const QRgb blue = qRgb(60, 90, 230), yellow = qRgb(230, 220, 40);
    // Here the kinds of vision are compared with each other, not with normal sight, so only their
    // ranking is tested.
    const auto seenBy = [&](Vision v) { return ciede2000(simulatedLab(blue, v), simulatedLab(yellow, v)); };
    EXPECT_LT(seenBy(Vision::Tritanopia), seenBy(Vision::Protanopia));
    EXPECT_LT(seenBy(Vision::Tritanopia), seenBy(Vision::Deuteranopia));
}

} // namespace
} // namespace varnex
