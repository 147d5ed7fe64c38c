/*
 * Maps the sixteen palette colour codes to screen colours, with six entries replaced by the chosen
 * scheme's face colours, and judges whether those six can be told apart. Preference texts are
 * parsed into a scheme kind and a set of face colours, from which a ColourScheme builds its
 * complete table once; lookups afterwards just read that table. The tables here share the order of
 * the Face enum, while direction and colour code serve as the links to the model. The clash
 * functions work on bare face colours, so a set can be checked before a scheme is made from it.
 */
#include "view/colourscheme.h"

#include "common/palette.h"
#include "model/cubemodel.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace varnex {

namespace {

// Both tables are indexed by Face, so their entries must follow the enum's order U R F D L B.
// Directions holds the model's direction numbers: R is 2, which is +x, and B is 3, which is -z.
constexpr std::array<char, 6> Letters = {'U', 'R', 'F', 'D', 'L', 'B'};
constexpr std::array<int, 6> Directions = {5, 2, 1, 6, 4, 3};

// Also the position in every FaceColours array, so reordering the enum would shift the colour
// tables and the stored custom colours too.
int index(Face face) { return int(face); }

// Cube-like shades. The red and the orange keep clear of the mark maroon
// and of the pick outline's orange (255, 128, 0), which is why the orange
// leans towards red.
constexpr FaceColours StandardColours = {
    qRgb(0xFF, 0xFF, 0xFF),   // U white
    qRgb(0xC4, 0x1E, 0x3A),   // R red
    qRgb(0x00, 0x9B, 0x48),   // F green
    qRgb(0xFF, 0xD5, 0x00),   // D yellow
    qRgb(0xFF, 0x42, 0x00),   // L orange
    qRgb(0x00, 0x46, 0xAD),   // B blue
};

// Safe for the three dichromacies (see docs/colour-schemes.md): a ladder
// of lightness, about 13 to 18 L* a step, so that the faces differ even with
// no hue at all, and hues that alternate on the blue-yellow axis that
// protanopes and deuteranopes keep and on the red-cyan axis that tritanopes
// keep. They are the nearest colours to the hues of Okabe and Ito's palette
// (vermilion, bluish green, yellow, reddish purple, blue) that keep every
// pair 20 apart in CIEDE2000 and 10 apart in L* in each simulated vision,
// and 15 away from the marks and the pick outline.
constexpr FaceColours ColourBlindColours = {
    qRgb(0xFF, 0xFF, 0xFF),   // U white, L* 100
    qRgb(0xA9, 0x4B, 0x3A),   // R brick red, L* 44
    qRgb(0x62, 0xBB, 0x95),   // F sea green, L* 70
    qRgb(0xEC, 0xD4, 0x2B),   // D yellow, L* 85
    qRgb(0xA5, 0x79, 0xAB),   // L mauve, L* 57
    qRgb(0x00, 0x41, 0x65),   // B dark petrol blue, L* 26
};

} // namespace

char faceLetter(Face face) { return Letters[index(face)]; }
int faceDirection(Face face) { return Directions[index(face)]; }
// Goes through the direction instead of keeping a third table, so the model alone decides the home
// colours: F has direction 1 and from there code 10.
int faceColourCode(Face face) { return homeColourOfDirection(faceDirection(face)); }

// Inverts faceColourCode by trying the six faces, so the two directions of the mapping cannot
// disagree. A mark or inner code such as 1 or 8 matches no face.
std::optional<Face> faceOfColourCode(int code)
{
    for (Face f : AllFaces)
        if (faceColourCode(f) == code)
            return f;
    return std::nullopt;
}

std::optional<Face> faceOfDirection(int dir)
{
    for (Face f : AllFaces)
        if (faceDirection(f) == dir)
            return f;
    return std::nullopt;
}

QString schemeKey(SchemeKind kind)
{
    switch (kind) {
    case SchemeKind::Program: return QStringLiteral("program");
    case SchemeKind::Standard: return QStringLiteral("standard");
    case SchemeKind::ColourBlind: return QStringLiteral("colourblind");
    case SchemeKind::Custom: return QStringLiteral("custom");
    }
    return QString();
}

// Compares against schemeKey's own texts, so a new kind needs its text there and an entry in
// AllSchemeKinds to be readable. The match is exact, including case.
std::optional<SchemeKind> schemeKindFromKey(const QString &key)
{
    for (SchemeKind k : AllSchemeKinds)
        if (schemeKey(k) == key)
            return k;
    return std::nullopt;
}

FaceColours programFaceColours()
{
    FaceColours c{};
    for (Face f : AllFaces)
        c[index(f)] = paletteColour(faceColourCode(f));
    return c;
}

FaceColours standardFaceColours() { return StandardColours; }
FaceColours colourBlindFaceColours() { return ColourBlindColours; }

ColourScheme::ColourScheme() : ColourScheme(SchemeKind::Program, programFaceColours()) {}

ColourScheme::ColourScheme(SchemeKind kind, const FaceColours &faces) : m_kind(kind)
{
    // The whole palette goes in first and the faces overwrite their six codes after it; the other
    // way round the palette would wipe out the scheme. With the standard scheme, entry 12 becomes
    // R's red while entry 1, a mark, keeps its palette colour.
    for (int c = 0; c < 16; ++c)
        m_table[c] = paletteColour(c);
    // Rebuilding each colour with qRgb makes it opaque, so an alpha value in the caller's colours
    // cannot affect the comparison of two schemes.
    for (Face f : AllFaces)
        m_table[faceColourCode(f)] = qRgb(qRed(faces[index(f)]), qGreen(faces[index(f)]), qBlue(faces[index(f)]));
}

ColourScheme ColourScheme::program() { return ColourScheme(); }
ColourScheme ColourScheme::standard() { return ColourScheme(SchemeKind::Standard, StandardColours); }
ColourScheme ColourScheme::colourBlind() { return ColourScheme(SchemeKind::ColourBlind, ColourBlindColours); }
ColourScheme ColourScheme::custom(const FaceColours &colours) { return ColourScheme(SchemeKind::Custom, colours); }

ColourScheme ColourScheme::ofKind(SchemeKind kind, const FaceColours &custom)
{
    switch (kind) {
    case SchemeKind::Program: return program();
    case SchemeKind::Standard: return standard();
    case SchemeKind::ColourBlind: return colourBlind();
    // The qualified name is needed because the parameter custom hides the static function of the
    // same name.
    case SchemeKind::Custom: return ColourScheme::custom(custom);
    }
    return program();
}

// Entry 0 is no face's code, so a code outside the range gives the same colour under every scheme.
QRgb ColourScheme::colour(int code) const { return code >= 0 && code < 16 ? m_table[code] : m_table[0]; }

FaceColours ColourScheme::faceColours() const
{
    FaceColours c{};
    for (Face f : AllFaces)
        c[index(f)] = faceColour(f);
    return c;
}

// Looks at the colours and not at the kind: a custom scheme holding the palette's face colours
// passes as well, though it does not equal the program scheme, whose kind differs.
bool ColourScheme::isProgramPalette() const
{
    for (int c = 0; c < 16; ++c)
        if (m_table[c] != paletteColour(c))
            return false;
    return true;
}

ColourScheme schemeFromPreferences(const QVariant &scheme, const QVariant &customColours)
{
    const SchemeKind kind = schemeKindFromKey(scheme.toString()).value_or(SchemeKind::Program);
    // The custom colours are parsed whatever the kind, but ofKind uses them for Custom only, so
    // unreadable ones do not disturb another scheme.
    return ColourScheme::ofKind(kind, parseFaceColours(customColours.toString()).value_or(programFaceColours()));
}

FaceLetterMode faceLettersFromPreference(const QVariant &value, SchemeKind kind)
{
    if (!value.isValid())
        return defaultFaceLetters(kind);
    // A stored boolean false also works, since QVariant turns it into the text "false", the key of
    // Off. A boolean true matches no key and gives the scheme's default.
    return faceLetterModeFromKey(value.toString()).value_or(defaultFaceLetters(kind));
}

QString formatFaceColours(const FaceColours &colours)
{
    QStringList parts;
    for (QRgb c : colours)
        parts << QColor::fromRgb(c).name(QColor::HexRgb);
    return parts.join(QLatin1Char(','));
}

std::optional<FaceColours> parseFaceColours(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // split keeps empty parts, so a trailing comma makes seven entries and the text is refused.
    if (parts.size() != 6)
        return std::nullopt;
    FaceColours colours{};
    for (int i = 0; i < 6; ++i) {
        const QString entry = parts[i].trimmed();
        // Exactly "#rrggbb": QColor would also take names and other lengths.
        if (entry.size() != 7 || entry[0] != QLatin1Char('#'))
            return std::nullopt;
        bool ok = false;
        const uint value = entry.mid(1).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        // Takes the bytes from the top down: "#C41E3A" gives 0xC4, 0x1E and 0x3A, that is 196, 30
        // and 58. The masks cut off the higher bytes left by the shifts.
        colours[i] = qRgb(int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF);
    }
    return colours;
}

QString faceLetterKey(FaceLetterMode mode)
{
    switch (mode) {
    case FaceLetterMode::Off: return QStringLiteral("false");
    case FaceLetterMode::Centres: return QStringLiteral("centres");
    case FaceLetterMode::All: return QStringLiteral("all");
    }
    return QString();
}

std::optional<FaceLetterMode> faceLetterModeFromKey(const QString &key)
{
    for (FaceLetterMode m : {FaceLetterMode::Off, FaceLetterMode::Centres, FaceLetterMode::All})
        if (faceLetterKey(m) == key)
            return m;
    return std::nullopt;
}

FaceLetterMode defaultFaceLetters(SchemeKind kind)
{
    return kind == SchemeKind::ColourBlind ? FaceLetterMode::Centres : FaceLetterMode::Off;
}

QRgb letterColour(QRgb fill)
{
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    // A tie goes to black. On the standard blue, white reaches about 8.5 : 1 and black about 2.5 :
    // 1, so the letter is white.
    return contrastRatio(fill, black) >= contrastRatio(fill, white) ? black : white;
}

// The palette codes used here are not home colours of faces, so reading the fixed palette gives
// what the scheme tables hold for them too.
QRgb overlayColour(Overlay overlay)
{
    switch (overlay) {
    case Overlay::FirstMark: return paletteColour(1);
    case Overlay::SecondMark: return paletteColour(11);
    case Overlay::OtherMark: return paletteColour(4);
    case Overlay::PickOutline: return qRgb(255, 128, 0);
    case Overlay::InnerGrey: return paletteColour(InnerColour);
    case Overlay::Lines: return paletteColour(0);
    }
    return paletteColour(0);
}

const char *overlayName(Overlay overlay)
{
    switch (overlay) {
    case Overlay::FirstMark: return "first mark";
    case Overlay::SecondMark: return "second mark";
    case Overlay::OtherMark: return "other marks";
    case Overlay::PickOutline: return "pick outline";
    case Overlay::InnerGrey: return "inner grey";
    case Overlay::Lines: return "edges and axis lines";
    }
    return "";
}

std::vector<ColourClash> faceClashes(const FaceColours &colours, std::span<const Vision> visions,
                                     double minDifference, double minLightness)
{
    std::vector<ColourClash> clashes;
    for (Vision v : visions) {
        std::array<Lab, 6> lab{};
        for (int i = 0; i < 6; ++i)
            lab[i] = simulatedLab(colours[i], v);
        // Starting j after i visits each of the 15 pairs once per vision, so a pair can be listed
        // several times, once for each vision in which it clashes.
        for (int i = 0; i < 6; ++i)
            for (int j = i + 1; j < 6; ++j) {
                const double d = ciede2000(lab[i], lab[j]);
                const double l = std::abs(lab[i].L - lab[j].L);
                // Either limit is enough: with limits 20 and 10, a pair 25 apart but only 4 apart
                // in L* is listed. A value exactly on a limit passes.
                if (d < minDifference || (minLightness > 0 && l < minLightness))
                    clashes.push_back({AllFaces[i], AllFaces[j], std::nullopt, v, d, l});
            }
    }
    // Sorted by colour difference alone, even for pairs listed because of their lightness. The
    // stable sort keeps equal differences in the order of visions and faces, so the result is
    // repeatable.
    std::stable_sort(clashes.begin(), clashes.end(),
                     [](const ColourClash &a, const ColourClash &b) { return a.difference < b.difference; });
    return clashes;
}

std::vector<ColourClash> overlayClashes(const FaceColours &colours, double minDifference)
{
    std::vector<ColourClash> clashes;
    for (Face f : AllFaces) {
        const Lab face = srgbToLab(colours[index(f)]);
        for (Overlay o : AllOverlays) {
            const Lab over = srgbToLab(overlayColour(o));
            const double d = ciede2000(face, over);
            if (d < minDifference)
                clashes.push_back({f, std::nullopt, o, Vision::Normal, d, std::abs(face.L - over.L)});
        }
    }
    std::stable_sort(clashes.begin(), clashes.end(),
                     [](const ColourClash &a, const ColourClash &b) { return a.difference < b.difference; });
    return clashes;
}

std::optional<ColourClash> customColourProblem(const FaceColours &colours)
{
    constexpr std::array<Vision, 1> normal = {Vision::Normal};
    const std::vector<ColourClash> faces = faceClashes(colours, normal, FaceMinDifference);
    // Faces take precedence: a pair of faces 18 apart is reported even if some overlay is only 3
    // away from a face. front() is the closest pair because the list comes sorted.
    if (!faces.empty())
        return faces.front();
    const std::vector<ColourClash> overlays = overlayClashes(colours);
    if (!overlays.empty())
        return overlays.front();
    return std::nullopt;
}

QString describeClash(const ColourClash &clash)
{
    const QString first = QString(QLatin1Char(faceLetter(clash.face)));
    // The second face wins if it is set; a clash with neither face nor overlay is described as one
    // with the lines, so no empty optional is read.
    const QString second = clash.otherFace ? QString(QLatin1Char(faceLetter(*clash.otherFace)))
                                           : QString::fromLatin1(overlayName(clash.overlay.value_or(Overlay::Lines)));
    QString text = QStringLiteral("%1 and %2 are %3 apart (L* %4)")
                       .arg(first, second, QString::number(clash.difference, 'f', 1),
                            QString::number(clash.lightness, 'f', 1));
    // Normal vision is left unnamed: "U and D are 9.5 apart (L* 4.0)" has no ending, while a
    // simulated vision adds its name.
    if (clash.vision != Vision::Normal)
        text += QStringLiteral(" in %1").arg(QString::fromLatin1(visionName(clash.vision)));
    return text;
}

} // namespace varnex
