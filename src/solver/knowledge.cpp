#include "solver/knowledge.h"

#include "common/palette.h"
#include "common/recordtext.h"

#include <algorithm>

namespace varnex {

int16_t knowledgeCellValue(QRgb fill)
{
    const QRgb rgb = fill & RGB_MASK;
    if (rgb == (paletteColour(1) & RGB_MASK))
        return 1;
    if (rgb == (paletteColour(11) & RGB_MASK))
        return 2;
    if (rgb == (paletteColour(4) & RGB_MASK))
        return 3;
    return 0;
}

int KnowledgeBase::find(const KnowledgeKey &key) const
{
    for (int e = 1; e <= KnowledgeCount; ++e)
        if (KnowledgeKeys[e] == key)
            return e;
    return 0;
}

int KnowledgeBase::lookup(const KnowledgeKey &key, std::span<TurnTriple> path) const
{
    const int e = find(key);
    if (e == 0)
        return 0;
    const int n = KnowledgeLength[e];
    // A caller's table too small for the stored answer gets no answer rather
    // than a write past its end.
    if (int(path.size()) <= n)
        return 0;
    for (int k = 1; k <= n; ++k)
        path[k] = KnowledgeMoves[e][k];
    return n;
}

bool KnowledgeBase::store(const KnowledgeKey &key, std::span<const TurnTriple> turns)
{
    const int n = int(turns.size());
    if (n < 1 || n > MarkDepthMax || KnowledgeCount >= Capacity || find(key) != 0)
        return false;
    const int e = KnowledgeCount + 1;
    KnowledgeKeys[e] = key;
    KnowledgeLength[e] = int16_t(n);
    KnowledgeMoves[e] = {};
    for (int k = 1; k <= n; ++k)
        KnowledgeMoves[e][k] = turns[k - 1];
    KnowledgeCount = int16_t(e);
    return true;
}

QByteArray KnowledgeBase::save() const
{
    RecordWriter w;
    w.integer(KnowledgeCount).endRecord();
    for (int e = 1; e <= KnowledgeCount; ++e) {
        for (int16_t v : KnowledgeKeys[e])
            w.integer(v);
        w.endRecord();
        w.integer(KnowledgeLength[e]).endRecord();
        for (int k = 1; k <= KnowledgeLength[e]; ++k) {
            const TurnTriple &t = KnowledgeMoves[e][k];
            w.integer(t.axis).integer(t.layer).integer(t.direction).endRecord();
        }
    }
    return w.bytes();
}

namespace {

// The next value as an integer within [lo, hi], or nullopt.
std::optional<int16_t> readIn(RecordReader &r, int lo, int hi)
{
    if (r.atEnd())
        return std::nullopt;
    const auto v = r.readInteger();
    if (!v || *v < lo || *v > hi)
        return std::nullopt;
    return int16_t(*v);
}

} // namespace

KnowledgeBase::LoadResult KnowledgeBase::load(const QByteArray &data)
{
    KnowledgeCount = 0;
    LoadResult result;
    RecordReader r(data);

    if (r.atEnd()) {
        result.problem = QStringLiteral("the file is empty");
        return result;
    }
    const auto count = r.readInteger();
    if (!count || *count < 0) {
        result.problem = QStringLiteral("the entry count is not a number of entries");
        return result;
    }
    int wanted = int(std::min<long long>(*count, Capacity));

    auto fail = [&](int e, const QString &what) {
        result.problem = QStringLiteral("entry %1: %2").arg(e).arg(what);
    };

    for (int e = 1; e <= wanted; ++e) {
        KnowledgeKey key{};
        const auto mode = readIn(r, 1, 2);
        if (!mode) {
            fail(e, r.atEnd() ? QStringLiteral("the file ends early") : QStringLiteral("the mode is not 1 or 2"));
            break;
        }
        key[0] = *mode;
        bool keyOk = true;
        for (int p = 1; p <= FaceletCount && keyOk; ++p) {
            const auto v = readIn(r, 0, 3);
            if (!v) {
                fail(e, r.atEnd() ? QStringLiteral("the file ends early")
                                  : QStringLiteral("key value %1 is not 0..3").arg(p));
                keyOk = false;
            } else {
                key[p] = *v;
            }
        }
        if (!keyOk)
            break;
        const auto n = readIn(r, 1, MarkDepthMax);
        if (!n) {
            fail(e, r.atEnd() ? QStringLiteral("the file ends early")
                              : QStringLiteral("the length is not 1..%1").arg(MarkDepthMax));
            break;
        }
        std::array<TurnTriple, MarkDepthMax> turns{};
        bool turnsOk = true;
        for (int k = 0; k < *n && turnsOk; ++k) {
            const auto axis = readIn(r, 1, 3);
            const auto layer = axis ? readIn(r, -1, 1) : std::nullopt;
            const auto dir = layer ? readIn(r, -1, 1) : std::nullopt;
            if (!dir || *dir == 0) {
                fail(e, r.atEnd() ? QStringLiteral("the file ends early")
                                  : QStringLiteral("turn %1 is not a turn").arg(k + 1));
                turnsOk = false;
            } else {
                turns[k] = TurnTriple{*axis, *layer, *dir};
            }
        }
        if (!turnsOk)
            break;
        // A repeated key could never be found; it is kept as written so that
        // a save gives back the same file.
        const int at = KnowledgeCount + 1;
        KnowledgeKeys[at] = key;
        KnowledgeLength[at] = *n;
        KnowledgeMoves[at] = {};
        for (int k = 1; k <= *n; ++k)
            KnowledgeMoves[at][k] = turns[k - 1];
        KnowledgeCount = int16_t(at);
    }

    if (result.problem.isEmpty() && *count > Capacity)
        result.problem = QStringLiteral("the file holds %1 entries, more than the %2 the base keeps")
                             .arg(*count)
                             .arg(Capacity);
    result.loaded = KnowledgeCount;
    return result;
}

} // namespace varnex
