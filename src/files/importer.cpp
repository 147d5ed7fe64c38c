/*
 * Turns typed face-letter moves into quarter turns and then into history rows. checkImportText
 * splits the text at blanks with IT_split_N, looks up each token's letter with faceTurn and
 * applies the inverse and double marks. importHistoryRows then reverses and inverts a checked
 * list, so that undoing the rows plays the moves.
 */
#include "files/importer.h"

namespace varnex {

int IT_split_N(int &n, const QString &text, const QString &separator, std::vector<QString> &tokens)
{
    // Entry 0 is unused, so the vector needs n + 1 entries.
    if (n <= 0 || text.isEmpty() || separator.isEmpty() || int(tokens.size()) - 1 < n)
        return 1;

    // The appended separator ends the last token like any other.
    const QString extended = text + separator;
    int index = 1;
    QString current;
    qsizetype pos = 0;
    while (pos < extended.size()) {
        if (!QStringView(extended).mid(pos).startsWith(separator)) {
            current.append(extended[pos]);
            ++pos;
            continue;
        }
        if (current.isEmpty()) {
            pos += separator.size();   // a separator with no token before it separates nothing
            continue;
        }
        tokens[index] = current;
        ++index;
        // Stops once n tokens are stored. With n = 2, "R  U F" puts R and U into entries 1 and 2,
        // index reaches 3, and n is returned as 2.
        if (index == n + 1)
            break;
        current.clear();
        pos += separator.size();
    }
    n = index - 1;
    return 0;
}

// Opposite faces share an axis but have layer and direction negated: F is {3, 1, -1} and B is {3,
// -1, 1}.
std::optional<TurnTriple> faceTurn(QChar letter)
{
    switch (letter.unicode()) {
    case u'F': return TurnTriple{3, 1, -1};
    case u'B': return TurnTriple{3, -1, 1};
    case u'R': return TurnTriple{1, 1, -1};
    case u'L': return TurnTriple{1, -1, 1};
    case u'U': return TurnTriple{2, 1, -1};
    case u'D': return TurnTriple{2, -1, 1};
    default: return std::nullopt;
    }
}

ImportCheck checkImportText(const QString &text)
{
    using Status = ImportCheck::Status;
    if (text.isEmpty())
        return {Status::Invalid, QStringLiteral("invalid data(null)"), {}};

    std::vector<QString> tokens(ImportTokenMax + 1);
    int n = ImportTokenMax;
    // A text of blanks alone is no failure: n comes back as 0, the loop is skipped and the result
    // is Ok without turns.
    if (IT_split_N(n, text, QStringLiteral(" "), tokens) != 0)
        return {Status::Internal, QStringLiteral("item_split_N"), {}};

    static const QString faces = QStringLiteral("FBRLUD");
    std::vector<TurnTriple> turns;
    for (int k = 1; k <= n; ++k) {
        const QString &token = tokens[k];
        // Reading token[0] needs a token that is not empty, which the splitter guarantees by
        // storing none.
        if (!faces.contains(token[0]))
            return {Status::Invalid, QStringLiteral("invalid face(F/B/R/L/U/D)"), {}};
        const qsizetype length = token.size();
        if (length < 1 || length > 3)
            return {Status::Invalid, QStringLiteral("invalid length(1/2/3)"), {}};
        if (length >= 2 && token[1] != u'\'' && token[length - 1] != u'2')
            return {Status::Invalid, QStringLiteral("invalid direction or double('/2)"), {}};

        const auto face = faceTurn(token[0]);
        if (!face)
            return {Status::Internal, QStringLiteral("cmdCheck"), {}};
        TurnTriple turn = *face;
        // A token of three characters is both inverse and double: "B'2" starts as {3, -1, 1},
        // becomes {3, -1, -1} and is added twice.
        const bool inverse = (length == 2 && token[1] == u'\'') || length == 3;
        const bool twice = (length == 2 && token[1] != u'\'') || length == 3;
        if (inverse)
            turn.direction = int16_t(-turn.direction);
        // The limit counts quarter turns, not tokens: after 299 turns "F" still fits, but "F2"
        // would make 301 and is refused.
        if (int(turns.size()) + (twice ? 2 : 1) > ImportTurnMax)
            return {Status::Invalid,
                    QStringLiteral("too many turns(at most %1)").arg(ImportTurnMax), {}};
        turns.push_back(turn);
        if (twice)
            turns.push_back(turn);
    }
    return {Status::Ok, {}, std::move(turns)};
}

std::vector<TurnTriple> importHistoryRows(const std::vector<TurnTriple> &turns)
{
    std::vector<TurnTriple> rows;
    rows.reserve(turns.size());
    // For "R U" the rows are {2, 1, 1}, the inverse of U, and then {1, 1, 1}, the inverse of R.
    for (auto it = turns.rbegin(); it != turns.rend(); ++it)
        rows.push_back(TurnTriple{it->axis, it->layer, int16_t(-it->direction)});
    return rows;
}

} // namespace varnex
