/*
 * Holds the mapping from notation letters to layer turns and the lookups over it. Reading goes
 * from a name to a row and through appendNotationTurns to triples, while writing goes back from an
 * axis and layer to a row. Directions are stored for the clockwise quarter, so a negative amount
 * only flips the sign.
 */
#include "notation/notationtable.h"

#include "common/messages.h"

namespace varnex {

namespace {

// Clockwise seen from the +x, +y, +z side is -1; from the -x, -y, -z side +1.
constexpr NotationElement Elements[] = {
    {"U", NotationKind::Face, 2, -1, 1, {+1, 0, 0}},
    {"D", NotationKind::Face, 2, +1, 1, {-1, 0, 0}},
    {"F", NotationKind::Face, 3, -1, 1, {+1, 0, 0}},
    {"B", NotationKind::Face, 3, +1, 1, {-1, 0, 0}},
    {"R", NotationKind::Face, 1, -1, 1, {+1, 0, 0}},
    {"L", NotationKind::Face, 1, +1, 1, {-1, 0, 0}},
    {"Uw", NotationKind::Wide, 2, -1, 2, {+1, 0, 0}},
    {"Dw", NotationKind::Wide, 2, +1, 2, {-1, 0, 0}},
    {"Fw", NotationKind::Wide, 3, -1, 2, {+1, 0, 0}},
    {"Bw", NotationKind::Wide, 3, +1, 2, {-1, 0, 0}},
    {"Rw", NotationKind::Wide, 1, -1, 2, {+1, 0, 0}},
    {"Lw", NotationKind::Wide, 1, +1, 2, {-1, 0, 0}},
    {"M", NotationKind::Slice, 1, +1, 1, {0, 0, 0}},     // as L
    {"E", NotationKind::Slice, 2, +1, 1, {0, 0, 0}},     // as D
    {"S", NotationKind::Slice, 3, -1, 1, {0, 0, 0}},     // as F
    {"x", NotationKind::Rotation, 1, -1, 3, {-1, 0, +1}},    // as R
    {"y", NotationKind::Rotation, 2, -1, 3, {-1, 0, +1}},    // as U
    {"z", NotationKind::Rotation, 3, -1, 3, {-1, 0, +1}},    // as F
};

} // namespace

std::span<const NotationElement> notationElements()
{
    return Elements;
}

const NotationElement *notationElement(const QString &name)
{
    // The comparison is case-sensitive and knows no lower-case wide turns: "r" gives nullptr, so
    // the reader rewrites it to "Rw" first.
    for (const NotationElement &e : Elements)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

const NotationElement &faceElement(int axis, int layer)
{
    // A face row keeps its one layer in layers[0], so axis 1 with layer -1 finds L.
    for (const NotationElement &e : Elements)
        if (e.kind == NotationKind::Face && e.axis == axis && e.layers[0] == layer)
            return e;
    // Reached only for an axis outside 1..3 or a layer other than +1 and -1.
    internalError(QStringLiteral("notation_face"));
}

const NotationElement &sliceElement(int axis)
{
    for (const NotationElement &e : Elements)
        if (e.kind == NotationKind::Slice && e.axis == axis)
            return e;
    internalError(QStringLiteral("notation_slice"));
}

const NotationElement &rotationElement(int axis)
{
    for (const NotationElement &e : Elements)
        if (e.kind == NotationKind::Rotation && e.axis == axis)
            return e;
    internalError(QStringLiteral("notation_rotation"));
}

void appendNotationTurns(const NotationElement &element, int amount, std::vector<TurnTriple> &out)
{
    const int quarters = amount < 0 ? -amount : amount;
    const int16_t direction = int16_t(amount < 0 ? -element.direction : element.direction);
    // For x with amount -2 the direction is +1 and six triples are added, layers -1, 0, +1 twice
    // over.
    for (int q = 0; q < quarters; ++q)
        for (int i = 0; i < element.layerCount; ++i)
            out.push_back(TurnTriple{element.axis, element.layers[i], direction});
}

} // namespace varnex
