#include "solver/knowledge.h"

#include "common/palette.h"
#include "common/recordtext.h"

#include <algorithm>
#include <optional>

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

QString knowledgeProblem(ValueProblem problem, const QString &what, long long, long long low, long long high)
{
    if (problem == ValueProblem::EndOfData)
        return QStringLiteral("the file ends early, at %1").arg(what);
    return QStringLiteral("%1 is not a number from %2 to %3").arg(what).arg(low).arg(high);
}

// The next value when it is an integer within [lo, hi]; otherwise nullopt,
// with the problem noted (`what` names the value).
std::optional<int16_t> take(CheckedRecordReader &r, int lo, int hi, const QString &what)
{
    const auto v = r.integer(what, lo, hi);
    if (!v)
        return std::nullopt;
    return int16_t(*v);
}

} // namespace

KnowledgeBase::LoadResult KnowledgeBase::load(const QByteArray &data)
{
    KnowledgeCount = 0;
    LoadResult result;
    CheckedRecordReader r(data, knowledgeProblem, true);

    if (r.atEnd()) {
        result.problem = QStringLiteral("the file is empty");
        return result;
    }
    // A count above the capacity still loads the entries the tables hold.
    const auto count = take(r, 0, 32767, QStringLiteral("the entry count"));
    const int wanted = count ? std::min<int>(*count, Capacity) : 0;

    for (int e = 1; e <= wanted; ++e) {
        const QString entry = QStringLiteral("entry %1: ").arg(e);
        KnowledgeKey key{};
        key[0] = take(r, 1, 2, entry + QStringLiteral("the mode")).value_or(0);
        for (int p = 1; p <= FaceletCount; ++p)
            key[p] = take(r, 0, 3, entry + QStringLiteral("key value %1").arg(p)).value_or(0);
        const int n = take(r, 1, MarkDepthMax, entry + QStringLiteral("the length")).value_or(0);
        std::array<TurnTriple, MarkDepthMax + 1> turns{};
        for (int k = 1; k <= n; ++k) {
            const QString turn = entry + QStringLiteral("turn %1").arg(k);
            turns[k].axis = take(r, 1, 3, turn + QStringLiteral(" axis")).value_or(0);
            turns[k].layer = take(r, -1, 1, turn + QStringLiteral(" layer")).value_or(0);
            turns[k].direction = take(r, -1, 1, turn + QStringLiteral(" direction")).value_or(0);
            if (r.problem().isEmpty() && turns[k].direction == 0)
                result.problem = turn + QStringLiteral(" direction is 0");
        }
        if (!r.problem().isEmpty() || !result.problem.isEmpty())
            break;
        // A repeated key can never be found; it is kept as written so that
        // a save gives back the same file.
        KnowledgeKeys[e] = key;
        KnowledgeLength[e] = int16_t(n);
        KnowledgeMoves[e] = turns;
        KnowledgeCount = int16_t(e);
    }

    if (result.problem.isEmpty())
        result.problem = r.problem();
    // More entries than the count says (or anything else after the last
    // one): they would be dropped unseen at the next save.
    if (result.problem.isEmpty() && count && *count <= Capacity && !r.atEnd())
        result.problem = QStringLiteral("there is more data after entry %1, the last one the entry count gives")
                             .arg(*count);
    if (result.problem.isEmpty() && count && *count > Capacity)
        result.problem = QStringLiteral("the file holds %1 entries, more than the %2 the base keeps")
                             .arg(*count)
                             .arg(Capacity);
    result.loaded = KnowledgeCount;
    return result;
}

} // namespace varnex
