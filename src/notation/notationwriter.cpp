#include "notation/notationwriter.h"

#include "notation/rotation.h"

#include "notation/notationtable.h"

#include "common/messages.h"

#include <QStringList>
#include <array>

namespace varnex {

namespace {

// The suffix of `quarters` clockwise quarter turns (1..3).
void appendElement(QStringList &out, const NotationElement &element, int plusQuarters)
{
    // plusQuarters counts +90 degree turns; the element's clockwise quarter
    // is element.direction of them.
    const int clockwise = ((plusQuarters * element.direction) % 4 + 4) % 4;
    if (clockwise == 0)
        return;
    QString text = QLatin1String(element.name);
    if (clockwise == 2)
        text += u'2';
    else if (clockwise == 3)
        text += u'\'';
    out << text;
}

void writeRun(QStringList &out, int axis, const std::array<int, 3> &amount)
{
    const int low = amount[0], middle = amount[1], high = amount[2];
    if (low == middle && middle == high) {
        appendElement(out, rotationElement(axis), low);
        return;
    }
    appendElement(out, faceElement(axis, +1), high);
    appendElement(out, faceElement(axis, -1), low);
    appendElement(out, sliceElement(axis), middle);
}

using namespace rotation;

void checkTurn(const TurnTriple &t)
{
    if (t.axis < 1 || t.axis > 3 || t.layer < -1 || t.layer > 1 || (t.direction != 1 && t.direction != -1))
        internalError(QStringLiteral("notation_write"));
}

} // namespace

std::vector<TurnTriple> outerTurnsOnly(std::span<const TurnTriple> turns)
{
    // The cube as turned = q applied to the cube the written turns make.
    Matrix q = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::vector<TurnTriple> out;
    out.reserve(turns.size() * 2);
    for (const TurnTriple &t : turns) {
        checkTurn(t);
        // The same turn in the frame of the written cube: row axis of q
        // names the axis there and its sign.
        const int a = t.axis - 1;
        int b = 0;
        while (q[a][b] == 0)
            ++b;
        const int sigma = q[a][b];
        const int layer = sigma * t.layer;
        const int direction = sigma * t.direction;
        if (layer != 0) {
            out.push_back(TurnTriple{int16_t(b + 1), int16_t(layer), int16_t(direction)});
            continue;
        }
        // A middle quarter = both outer layers the other way, then the whole
        // cube the middle layer's way; that last part is left out.
        out.push_back(TurnTriple{int16_t(b + 1), int16_t(+1), int16_t(-direction)});
        out.push_back(TurnTriple{int16_t(b + 1), int16_t(-1), int16_t(-direction)});
        q = multiply(q, axisTurn(b, direction));
    }
    return out;
}

QString writeNotation(std::span<const TurnTriple> turns, const NotationWriteOptions &options)
{
    std::vector<TurnTriple> outer;
    if (options.outerOnly) {
        outer = outerTurnsOnly(turns);
        turns = outer;
    }
    QStringList out;
    size_t i = 0;
    while (i < turns.size()) {
        const int axis = turns[i].axis;
        std::array<int, 3> amount{};
        for (; i < turns.size() && turns[i].axis == axis; ++i) {
            checkTurn(turns[i]);
            amount[turns[i].layer + 1] = (amount[turns[i].layer + 1] + turns[i].direction + 4) % 4;
        }
        writeRun(out, axis, amount);
    }
    return out.join(u' ');
}

} // namespace varnex
