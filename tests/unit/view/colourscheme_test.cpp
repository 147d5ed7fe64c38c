/*
 * Pins down what a colour scheme answers for a face or a palette code, when colours count as too
 * close, and how choices are stored as text. Face is the hub: it leads to a letter, a direction
 * and a colour code, and those codes decide which palette entries a scheme may replace. The clash
 * checks take six face colours and return the pairs that come too close, so an empty result means
 * a pass, and describeClash words a clash for the failure output. The preference tests run from
 * stored text back to a scheme and its letter mode. The tests share no changing state, so their
 * order does not matter.
 */
#include "view/colourscheme.h"

#include "common/palette.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <cmath>

namespace varnex {
namespace {

// Built at namespace scope, before any test runs, so the three factories must not rely on objects
// in other source files that are still waiting for their own initialisation.
const std::array<ColourScheme, 3> FixedSchemes = {ColourScheme::program(), ColourScheme::standard(),
                                                  ColourScheme::colourBlind()};

// The enum value is the index into FaceColours, so brace lists must follow its order: R takes the
// second entry and L the fifth.
int at(Face f) { return int(f); }

// Both lookups are checked forwards and back, so they must be exact inverses over the six faces: R
// gives code 12, and 12 gives R.
TEST(ColourScheme, FacesMapToTheirCodesDirectionsAndLetters)
{
    struct Case {
        Face face;
        char letter;
        int direction;
        int code;
    };
    const Case cases[] = {
        {Face::U, 'U', 5, 15}, {Face::R, 'R', 2, 12}, {Face::F, 'F', 1, 10},
        {Face::D, 'D', 6, 14}, {Face::L, 'L', 4, 13}, {Face::B, 'B', 3, 9},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(faceLetter(c.face), c.letter);
        EXPECT_EQ(faceDirection(c.face), c.direction) << c.letter;
        EXPECT_EQ(faceColourCode(c.face), c.code) << c.letter;
        EXPECT_EQ(faceOfColourCode(c.code), c.face) << c.letter;
        EXPECT_EQ(faceOfDirection(c.direction), c.face) << c.letter;
    }
    // Code 11 lies between face codes 10 and 12 yet belongs to no face, so a plain range test from
    // 9 to 15 would be wrong.
    for (int code : {0, 1, 4, 8, 11, 16, -1})
        EXPECT_FALSE(faceOfColourCode(code)) << code;
    // Directions run from 1 to 6. The values just outside give an empty result, not a nearby face.
    EXPECT_FALSE(faceOfDirection(0));
    EXPECT_FALSE(faceOfDirection(7));
}

TEST(ColourScheme, ProgramSchemeIsTheFixedPalette)
{
    const ColourScheme s;
    EXPECT_EQ(s, ColourScheme::program());
    EXPECT_EQ(s.kind(), SchemeKind::Program);
    EXPECT_TRUE(s.isProgramPalette());
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(s.colour(c), paletteColour(c)) << c;
    // Codes outside 0 to 15 fall back to entry 0 at both ends, so a caller gets a defined colour
    // for a bad code.
    EXPECT_EQ(s.colour(16), paletteColour(0));
    EXPECT_EQ(s.colour(-1), paletteColour(0));
    // A custom scheme of the program's colours draws as the program's.
    EXPECT_TRUE(ColourScheme::custom(programFaceColours()).isProgramPalette());
    // The palette test compares colours, not kinds: the custom scheme above passes with kind
    // Custom, and this one fails because its colours differ.
    EXPECT_FALSE(ColourScheme::standard().isProgramPalette());
}

TEST(ColourScheme, OnlyTheSixFaceColoursChange)
{
    // All eighteen channel values differ, so a swapped face or a swapped channel cannot go
    // unnoticed.
    const FaceColours custom = {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9),
                                qRgb(10, 11, 12), qRgb(13, 14, 15), qRgb(16, 17, 18)};
    for (const ColourScheme &s : {ColourScheme::standard(), ColourScheme::colourBlind(), ColourScheme::custom(custom)}) {
        // Six of the sixteen codes follow the scheme. The other ten, 0 to 8 and 11, must stay at
        // the palette's values under every scheme.
        for (int c = 0; c < 16; ++c) {
            if (const std::optional<Face> f = faceOfColourCode(c))
                EXPECT_EQ(s.colour(c), s.faceColours()[at(*f)]) << schemeKey(s.kind()).toStdString() << " " << c;
            else
                EXPECT_EQ(s.colour(c), paletteColour(c)) << schemeKey(s.kind()).toStdString() << " " << c;
        }
    }
    EXPECT_EQ(ColourScheme::custom(custom).faceColours(), custom);
    // Code 12 belongs to R, whose entry is the second one in the list.
    EXPECT_EQ(ColourScheme::custom(custom).colour(12), qRgb(4, 5, 6));
}

TEST(ColourScheme, StandardSchemeHasTheStandardColoursOnTheirOwnFaces)
{
    const FaceColours c = standardFaceColours();
    // hsvHue gives -1 for a colour without hue, such as white, which is why U is checked by its
    // exact value next.
    const auto hue = [](QRgb rgb) { return QColor::fromRgb(rgb).hsvHue(); };
    EXPECT_EQ(c[at(Face::U)], qRgb(255, 255, 255));
    // Red, orange, yellow, green, blue by hue, on the faces the program
    // gives them (orange replaces the program's magenta).
    EXPECT_TRUE(hue(c[at(Face::R)]) >= 340 || hue(c[at(Face::R)]) <= 10);
    // The hue windows do not overlap, so passing them all also proves that the five coloured faces
    // differ. Only red's window wraps through 0.
    EXPECT_GE(hue(c[at(Face::L)]), 12);
    EXPECT_LE(hue(c[at(Face::L)]), 40);
    EXPECT_GE(hue(c[at(Face::D)]), 45);
    EXPECT_LE(hue(c[at(Face::D)]), 65);
    EXPECT_GE(hue(c[at(Face::F)]), 100);
    EXPECT_LE(hue(c[at(Face::F)]), 160);
    EXPECT_GE(hue(c[at(Face::B)]), 200);
    EXPECT_LE(hue(c[at(Face::B)]), 240);
    // The program's palette already has these hues on these faces.
    const FaceColours p = programFaceColours();
    // Hue is a circle, so a red above 180 is brought down by a full turn before comparing: 350
    // against 0 becomes -10, well within 30. L is left out because its colour is the one that
    // differs.
    for (Face f : {Face::U, Face::R, Face::F, Face::D, Face::B})
        EXPECT_LT(std::abs(hue(c[at(f)]) - hue(p[at(f)]) + (f == Face::R && hue(c[at(f)]) > 180 ? -360 : 0)), 30)
            << faceLetter(f);
}

TEST(ColourScheme, FixedSchemesKeepTheirFacesApartInNormalVision)
{
    constexpr std::array<Vision, 1> normal = {Vision::Normal};
    for (const ColourScheme &s : FixedSchemes) {
        const auto clashes = faceClashes(s.faceColours(), normal, FaceMinDifference);
        // Calling front() on an empty list would be undefined, but the streamed text is only
        // evaluated when the expectation fails, and then the list has an entry.
        EXPECT_TRUE(clashes.empty()) << schemeKey(s.kind()).toStdString() << ": "
                                     << describeClash(clashes.front()).toStdString();
    }
}

TEST(ColourScheme, ColourBlindSchemeStaysApartInEverySimulatedVision)
{
    // This scheme must satisfy a minimum lightness gap as well as the colour difference, and in
    // each vision of AllVisions.
    const auto clashes = faceClashes(colourBlindFaceColours(), AllVisions, ColourBlindMinDifference,
                                     ColourBlindMinLightness);
    for (const ColourClash &c : clashes)
        ADD_FAILURE() << describeClash(c).toStdString();
    // The check itself finds what the program's palette loses: green and
    // yellow for protanopes.
    const auto program = faceClashes(programFaceColours(), AllVisions, ColourBlindMinDifference,
                                     ColourBlindMinLightness);
    // An assertion rather than an expectation, because the lines below read the first entry and
    // must not run on an empty list.
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.front().vision, Vision::Protanopia);
    EXPECT_EQ(program.front().face, Face::F);
    EXPECT_EQ(program.front().otherFace, Face::D);
    EXPECT_LT(program.front().difference, 5);
}

// Marks, the pick outline, the inner grey and the lines against every face
// colour of every scheme: CIEDE2000 in normal vision, at least
// OverlayMinDifference (15). WCAG contrast cannot be the measure here: the
// program's own grey and red have the same luminance (1.01 : 1) and are
// still told apart at a glance by hue.
TEST(ColourScheme, OverlaysStayVisibleOnEveryFaceColour)
{
    for (const ColourScheme &s : FixedSchemes) {
        // A clean scheme yields no clashes and the body never runs. Otherwise each clash is
        // reported, so one run shows them all.
        for (const ColourClash &c : overlayClashes(s.faceColours()))
            ADD_FAILURE() << schemeKey(s.kind()).toStdString() << ": " << describeClash(c).toStdString();
    }
    // The overlay colours are the fixed palette's.
    EXPECT_EQ(overlayColour(Overlay::FirstMark), paletteColour(1));
    EXPECT_EQ(overlayColour(Overlay::SecondMark), paletteColour(11));
    EXPECT_EQ(overlayColour(Overlay::OtherMark), paletteColour(4));
    EXPECT_EQ(overlayColour(Overlay::InnerGrey), paletteColour(8));
    // The outline and the lines are compared with literal values, so a change to the palette alone
    // does not move what is expected here.
    EXPECT_EQ(overlayColour(Overlay::PickOutline), qRgb(255, 128, 0));
    EXPECT_EQ(overlayColour(Overlay::Lines), qRgb(0, 0, 0));
}

TEST(ColourScheme, LettersContrastWithEveryFaceColour)
{
    // WCAG's 4.5 : 1 for normal text; black or white always reaches 4.58.
    for (const ColourScheme &s : FixedSchemes)
        for (Face f : AllFaces)
            EXPECT_GE(contrastRatio(letterColour(s.faceColour(f)), s.faceColour(f)), 4.5)
                << schemeKey(s.kind()).toStdString() << " " << faceLetter(f);
    // Steps of 5 reach both ends, since 51 * 5 is 255. They also pass 115 and 120, either side of
    // the grey where black and white contrast equally and the margin over 4.5 is smallest.
    for (int g = 0; g < 256; g += 5)
        EXPECT_GE(contrastRatio(letterColour(qRgb(g, g, g)), qRgb(g, g, g)), 4.5) << g;
    // Yellow and blue both have a channel at 255, so the choice has to follow luminance and not
    // the strongest channel.
    EXPECT_EQ(letterColour(qRgb(255, 255, 0)), qRgb(0, 0, 0));
    EXPECT_EQ(letterColour(qRgb(0, 0, 255)), qRgb(255, 255, 255));
}

TEST(ColourScheme, CustomCheckNamesTheColoursThatComeTooClose)
{
    EXPECT_FALSE(customColourProblem(programFaceColours()));
    EXPECT_FALSE(customColourProblem(standardFaceColours()));

    FaceColours c = programFaceColours();
    c[at(Face::L)] = qRgb(250, 10, 10);   // next to R's red
    std::optional<ColourClash> problem = customColourProblem(c);
    ASSERT_TRUE(problem);
    // The pair is named in the enum's order, R before L, although L is the colour that was
    // changed.
    EXPECT_EQ(problem->face, Face::R);
    EXPECT_EQ(problem->otherFace, Face::L);
    EXPECT_LT(problem->difference, FaceMinDifference);
    // Only the first ten characters are compared, enough to fix the two letters while the rest of
    // the wording stays free.
    EXPECT_EQ(describeClash(*problem).left(10), QStringLiteral("R and L ar"));

    // The closest of several pairs comes first.
    c[at(Face::B)] = c[at(Face::U)];
    // L is still close to R here, so two pairs clash. The identical U and B, at difference 0, must
    // win.
    problem = customColourProblem(c);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->face, Face::U);
    EXPECT_EQ(problem->otherFace, Face::B);
    EXPECT_EQ(problem->difference, 0);

    // Faces apart, but one hides the first mark.
    c = programFaceColours();
    c[at(Face::B)] = qRgb(0, 0, 140);
    problem = customColourProblem(c);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->face, Face::B);
    // An empty otherFace says that the clash is with an overlay, and the overlay field then tells
    // which one.
    EXPECT_FALSE(problem->otherFace);
    EXPECT_EQ(problem->overlay, Overlay::FirstMark);
}

TEST(ColourScheme, PreferenceTextsReadBack)
{
    for (SchemeKind k : AllSchemeKinds)
        EXPECT_EQ(schemeKindFromKey(schemeKey(k)), k);
    // Stored preferences hold this exact spelling, so changing a key would make saved choices
    // unreadable. Matching is case sensitive, as the next line shows.
    EXPECT_EQ(schemeKey(SchemeKind::ColourBlind), QStringLiteral("colourblind"));
    EXPECT_FALSE(schemeKindFromKey(QStringLiteral("Standard")));
    EXPECT_FALSE(schemeKindFromKey(QString()));

    for (FaceLetterMode m : {FaceLetterMode::Off, FaceLetterMode::Centres, FaceLetterMode::All})
        EXPECT_EQ(faceLetterModeFromKey(faceLetterKey(m)), m);
    EXPECT_EQ(faceLetterKey(FaceLetterMode::Off), QStringLiteral("false"));
    // A bool kept by QSettings reads back as "false" too.
    EXPECT_EQ(faceLetterModeFromKey(QVariant(false).toString()), FaceLetterMode::Off);
    // "true" names no mode, since it could not tell Centres from All, and is refused like unknown
    // text.
    EXPECT_FALSE(faceLetterModeFromKey(QStringLiteral("true")));
    EXPECT_EQ(defaultFaceLetters(SchemeKind::ColourBlind), FaceLetterMode::Centres);
    EXPECT_EQ(defaultFaceLetters(SchemeKind::Program), FaceLetterMode::Off);
    EXPECT_EQ(defaultFaceLetters(SchemeKind::Standard), FaceLetterMode::Off);

    EXPECT_EQ(ColourScheme::ofKind(SchemeKind::Standard), ColourScheme::standard());
    // The colours passed along matter for Custom, and the kind stays Custom even when they equal
    // the standard ones.
    EXPECT_EQ(ColourScheme::ofKind(SchemeKind::Custom, standardFaceColours()).faceColours(), standardFaceColours());
    EXPECT_EQ(ColourScheme::ofKind(SchemeKind::Custom, standardFaceColours()).kind(), SchemeKind::Custom);
}

TEST(ColourScheme, PreferenceValuesGiveTheSchemeAndItsLetters)
{
    const QString customText = QStringLiteral("#f4f4f4,#e05050,#4cb05c,#f0e070,#b080e0,#4080e0");
    EXPECT_EQ(schemeFromPreferences(QVariant(), QVariant()), ColourScheme::program());
    EXPECT_EQ(schemeFromPreferences(QStringLiteral("lilac"), QVariant()), ColourScheme::program());
    // Custom colours may remain stored while another scheme is chosen, and they must not affect
    // it.
    EXPECT_EQ(schemeFromPreferences(QStringLiteral("standard"), customText), ColourScheme::standard());
    EXPECT_EQ(schemeFromPreferences(QStringLiteral("colourblind"), QVariant()), ColourScheme::colourBlind());
    const ColourScheme custom = schemeFromPreferences(QStringLiteral("custom"), customText);
    EXPECT_EQ(custom.kind(), SchemeKind::Custom);
    EXPECT_EQ(custom.faceColour(Face::L), qRgb(0xB0, 0x80, 0xE0));
    // Colours that cannot be parsed keep the kind Custom but fall back to the program's colours,
    // so the user's choice of kind is not lost.
    const ColourScheme unreadable = schemeFromPreferences(QStringLiteral("custom"), QStringLiteral("#f4f4f4"));
    EXPECT_EQ(unreadable.kind(), SchemeKind::Custom);
    EXPECT_TRUE(unreadable.isProgramPalette());

    EXPECT_EQ(faceLettersFromPreference(QVariant(), SchemeKind::ColourBlind), FaceLetterMode::Centres);
    EXPECT_EQ(faceLettersFromPreference(QVariant(), SchemeKind::Standard), FaceLetterMode::Off);
    // A stored false is a choice and overrides the scheme's default of Centres. An unset value,
    // two lines up, takes that default.
    EXPECT_EQ(faceLettersFromPreference(QVariant(false), SchemeKind::ColourBlind), FaceLetterMode::Off);
    EXPECT_EQ(faceLettersFromPreference(QStringLiteral("all"), SchemeKind::Program), FaceLetterMode::All);
    EXPECT_EQ(faceLettersFromPreference(QStringLiteral("some"), SchemeKind::Program), FaceLetterMode::Off);
}

TEST(ColourScheme, CustomColoursRoundTripAndRefuseBadText)
{
    const FaceColours c = {qRgb(255, 255, 255), qRgb(0xC4, 0x1E, 0x3A), qRgb(0, 0x9B, 0x48),
                           qRgb(0xFF, 0xD5, 0), qRgb(0xFF, 0x42, 0), qRgb(0, 0x46, 0xAD)};
    const QString text = formatFaceColours(c);
    EXPECT_EQ(text, QStringLiteral("#ffffff,#c41e3a,#009b48,#ffd500,#ff4200,#0046ad"));
    EXPECT_EQ(parseFaceColours(text), c);
    // Reading accepts capitals and blanks around entries, while formatting writes lower case
    // without blanks.
    EXPECT_EQ(parseFaceColours(QStringLiteral(" #FFFFFF , #C41E3A,#009B48,#FFD500,#FF4200,#0046AD ")), c);
    // The entries cover a wrong count, a wrong length, a digit outside hexadecimal, a colour name,
    // a sign and a wrong separator. "#-046ad" has the right length, and a number parser that
    // accepts a minus would let it through.
    for (const char *bad : {"", "#ffffff", "#ffffff,#c41e3a,#009b48,#ffd500,#ff4200",
                            "#ffffff,#c41e3a,#009b48,#ffd500,#ff4200,#0046ad,#000000",
                            "#ffffff,#c41e3a,#009b48,#ffd500,#ff4200,#0046a",
                            "#ffffff,#c41e3a,#009b48,#ffd500,#ff4200,#0046ag",
                            "white,#c41e3a,#009b48,#ffd500,#ff4200,#0046ad",
                            "#ffffff,#c41e3a,#009b48,#ffd500,#ff4200,#-046ad",
                            "#ffffff;#c41e3a;#009b48;#ffd500;#ff4200;#0046ad"})
        EXPECT_FALSE(parseFaceColours(QString::fromLatin1(bad))) << bad;
}

} // namespace
} // namespace varnex
