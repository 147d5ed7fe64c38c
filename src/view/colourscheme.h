#pragma once
// Colour schemes: which screen colour the 3D view and the net show for each
// colour code. The model, the files and the searches only ever hold colour
// codes (the 16-colour palette of common/palette.h); a scheme changes the
// six face colours on the screen and nothing else, so marks (codes 1, 11,
// 4), the inner grey (8), the edges, the pick outline and the axis lines
// look the same in every scheme.
//
//   program      the fixed palette, the default
//   standard     cube-like shades: white U, red R, green F, yellow D,
//                orange L, blue B
//   colourblind  six colours that stay apart for the three dichromacies
//   custom       six colours of the user's choice

#include "common/colourmath.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace varnex {

namespace pref {
// Colour scheme of the 3D view and the net: "program" (default),
// "standard", "colourblind" or "custom".
inline const QString ColourScheme = QStringLiteral("view/colourScheme");
// The six colours of the custom scheme, U R F D L B, as "#rrggbb" joined by
// commas (formatFaceColours); missing or unreadable = the program's colours.
inline const QString CustomColours = QStringLiteral("view/customColours");
// Face letters: "false", "centres" or "all"; missing = the scheme's default
// (defaultFaceLetters).
inline const QString FaceLetters = QStringLiteral("view/faceLetters");
} // namespace pref

// The six faces in the order of their letters U R F D L B.
enum class Face { U, R, F, D, L, B };
inline constexpr std::array<Face, 6> AllFaces = {Face::U, Face::R, Face::F, Face::D, Face::L, Face::B};

// The face's letter ('U', 'R', ...).
char faceLetter(Face face);
// Face direction of the model (1..6 = +z +x -z -x +y -y) and the colour
// code of the face's home colour (15, 12, 10, 14, 13, 9 for U R F D L B).
int faceDirection(Face face);
int faceColourCode(Face face);
// The face whose home colour has this code; nullopt for any other code.
std::optional<Face> faceOfColourCode(int code);
// The face of a face direction 1..6; nullopt otherwise.
std::optional<Face> faceOfDirection(int dir);

// Six screen colours indexed by Face (U R F D L B).
using FaceColours = std::array<QRgb, 6>;

enum class SchemeKind { Program, Standard, ColourBlind, Custom };
inline constexpr std::array<SchemeKind, 4> AllSchemeKinds = {SchemeKind::Program, SchemeKind::Standard,
                                                             SchemeKind::ColourBlind, SchemeKind::Custom};

// Preference text of a scheme ("program", "standard", "colourblind",
// "custom") and back; nullopt for an unknown text.
QString schemeKey(SchemeKind kind);
std::optional<SchemeKind> schemeKindFromKey(const QString &key);

// The fixed face colours of the first three schemes.
FaceColours programFaceColours();
FaceColours standardFaceColours();
FaceColours colourBlindFaceColours();

class ColourScheme {
public:
    // The program's own palette.
    ColourScheme();

    static ColourScheme program();
    static ColourScheme standard();
    static ColourScheme colourBlind();
    static ColourScheme custom(const FaceColours &colours);
    // The scheme of a kind; `custom` is used for SchemeKind::Custom only.
    static ColourScheme ofKind(SchemeKind kind, const FaceColours &custom = programFaceColours());

    SchemeKind kind() const { return m_kind; }
    // Screen colour of colour code 0..15; codes outside give black, as the
    // palette does.
    QRgb colour(int code) const;
    QRgb faceColour(Face face) const { return m_table[faceColourCode(face)]; }
    FaceColours faceColours() const;
    // True when every code shows the fixed palette's colour.
    bool isProgramPalette() const;

    friend bool operator==(const ColourScheme &, const ColourScheme &) = default;

private:
    ColourScheme(SchemeKind kind, const FaceColours &faces);

    SchemeKind m_kind = SchemeKind::Program;
    std::array<QRgb, 16> m_table{};
};

// The custom colours as kept in the preferences: "#rrggbb" six times, in
// U R F D L B order, joined by commas. Parsing accepts blanks around the
// entries and any case; anything else (a wrong count, a bad colour) gives
// nullopt.
QString formatFaceColours(const FaceColours &colours);
std::optional<FaceColours> parseFaceColours(const QString &text);

// Face letters drawn on the 3D view and the net.
enum class FaceLetterMode { Off, Centres, All };
// Preference text ("false", "centres", "all") and back; nullopt for an
// unknown text.
QString faceLetterKey(FaceLetterMode mode);
std::optional<FaceLetterMode> faceLetterModeFromKey(const QString &key);
// Letters when the preferences name none: on the centres for the
// colour-blind scheme, off otherwise.
FaceLetterMode defaultFaceLetters(SchemeKind kind);
// The scheme named by the preference values of pref::ColourScheme and
// pref::CustomColours: an unknown or missing name gives the program's
// palette, unreadable custom colours the program's colours (still as the
// custom scheme).
ColourScheme schemeFromPreferences(const QVariant &scheme, const QVariant &customColours);
// The letters of the preference value of pref::FaceLetters under a scheme:
// missing or unknown gives the scheme's default.
FaceLetterMode faceLettersFromPreference(const QVariant &value, SchemeKind kind);

// Black or white, whichever has the higher WCAG contrast with `fill` (at
// least 4.58 : 1 against any colour).
QRgb letterColour(QRgb fill);

// The colours drawn over or beside the faces that no scheme changes.
enum class Overlay { FirstMark, SecondMark, OtherMark, PickOutline, InnerGrey, Lines };
inline constexpr std::array<Overlay, 6> AllOverlays = {Overlay::FirstMark, Overlay::SecondMark,
                                                       Overlay::OtherMark, Overlay::PickOutline,
                                                       Overlay::InnerGrey, Overlay::Lines};
QRgb overlayColour(Overlay overlay);
const char *overlayName(Overlay overlay);

// Thresholds of the checks, in CIEDE2000 and CIELAB L*.
// Every pair of face colours of a scheme other than the colour-blind one,
// in normal vision (the program's own closest pair, green and yellow, is
// 23.4 apart; the custom warning uses it).
inline constexpr double FaceMinDifference = 20;
// The colour-blind scheme: every pair in each of the four visions.
inline constexpr double ColourBlindMinDifference = 20;
inline constexpr double ColourBlindMinLightness = 10;
// Marks, outline, grey and lines against every face colour, in normal
// vision (the program palette's own closest pair, the first mark's navy
// against blue, is 16.5 apart).
inline constexpr double OverlayMinDifference = 15;

// Two colours that come too close: two faces, or a face and an overlay.
struct ColourClash {
    Face face = Face::U;
    std::optional<Face> otherFace;      // set for two faces
    std::optional<Overlay> overlay;     // set for a face and an overlay
    Vision vision = Vision::Normal;
    double difference = 0;              // CIEDE2000
    double lightness = 0;               // |delta L*|
};

// Pairs of face colours closer than `minDifference` (CIEDE2000) or, when
// minLightness > 0, closer than that in L*, in each of `visions`; the
// closest first.
std::vector<ColourClash> faceClashes(const FaceColours &colours, std::span<const Vision> visions,
                                     double minDifference, double minLightness = 0);
// Face colours closer than `minDifference` to an overlay in normal vision;
// the closest first.
std::vector<ColourClash> overlayClashes(const FaceColours &colours, double minDifference = OverlayMinDifference);
// The check of the custom colours: the closest pair of faces (then of a
// face and an overlay) that comes too close in normal vision, nullopt when
// the colours are fine.
std::optional<ColourClash> customColourProblem(const FaceColours &colours);
// A short English description of a clash, for logs and tests ("R and L are
// 12.3 apart").
QString describeClash(const ColourClash &clash);

} // namespace varnex
