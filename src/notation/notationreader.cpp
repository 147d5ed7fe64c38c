/*
 * Turns notation text into quarter-turn triples in two passes. Parser first decodes the text to
 * code points with line and column, then sequence, group and element descend recursively over the
 * shared cursor m_pos and build a tree of Nodes with their expanded lengths. Only when the whole
 * text has parsed does expand walk the tree and append turns, so an error leaves the turn list
 * empty. A parse method that returns false has already stored its error through fail, and its
 * callers just pass the false on.
 */
#include "notation/notationreader.h"

#include "notation/notationtable.h"

#include <QCoreApplication>
#include <iterator>
#include <string_view>

namespace varnex {

namespace {

struct Char {
    char32_t c;
    int line;
    int column;
};

// A parsed element or group, with its length in program turns.
struct Node {
    const NotationElement *element = nullptr;  // nullptr for a group
    int amount = 0;                             // element: +-1, +-2
    std::vector<Node> children;                 // group
    int repeat = 1;
    bool inverse = false;
    int64_t length = 0;
};

bool isPrime(char32_t c)
{
    return c == U'\'' || c == U'\u2019' || c == U'\u2018' || c == U'\u2032';
}

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool oneOf(std::string_view letters, char32_t c)
{
    // The range test has to come before the narrowing to char: U+0155 would otherwise be cut to
    // 0x55 and pass for the letter U.
    return c < 128 && letters.find(char(c)) != std::string_view::npos;
}

bool isSeparator(char32_t c)
{
    return c == U',' || c == U'\uFF0C' || c == U'\u3001' || QChar::isSpace(c);
}

class Parser {
public:
    explicit Parser(const QString &text)
    {
        int line = 1, column = 1;
        const QList<uint> codes = text.toUcs4();
        for (qsizetype i = 0; i < codes.size(); ++i) {
            const char32_t c = codes[i];
            m_text.push_back({c, line, column});
            // CR LF counts as one line break: a CR followed by LF only advances the column, and
            // the LF then starts the new line.
            if (c == U'\n' || (c == U'\r' && !(i + 1 < codes.size() && codes[i + 1] == U'\n'))) {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
    }

    // The sequence up to the end of the text (depth 0) or up to a ")".
    bool sequence(int depth, std::vector<Node> &out, int64_t &length)
    {
        length = 0;
        while (true) {
            skipSeparators();
            if (m_pos >= m_text.size())
                return true;
            const char32_t c = m_text[m_pos].c;
            if (c == U')') {
                // Inside a group the ")" is left unread for group() to consume; at depth 0 there
                // is no group to take it.
                if (depth == 0)
                    return fail(NotationError::Kind::UnopenedGroup, m_pos, m_pos + 1);
                return true;
            }
            const size_t start = m_pos;
            Node node;
            if (c == U'(') {
                if (!group(depth, node))
                    return false;
            } else if (!element(node)) {
                return false;
            }
            length += node.length;
            // Checked after each node, so an inner length is at most 100000 when a group
            // multiplies it by up to 99, and the product stays far below the int64_t limit.
            if (length > NotationTurnMax)
                return fail(NotationError::Kind::TooLong, start, m_pos);
            out.push_back(std::move(node));
        }
    }

    const std::optional<NotationError> &error() const { return m_error; }

private:
    void skipSeparators()
    {
        while (m_pos < m_text.size()) {
            const char32_t c = m_text[m_pos].c;
            if (isSeparator(c)) {
                ++m_pos;
            } else if (c == U'/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1].c == U'/') {
                while (m_pos < m_text.size() && m_text[m_pos].c != U'\n' && m_text[m_pos].c != U'\r')
                    ++m_pos;
            } else {
                break;
            }
        }
    }

    // Digits and a prime in either order after an element or a group.
    struct Suffix {
        QString digits;
        bool prime = false;
    };
    Suffix suffix()
    {
        Suffix s;
        auto digits = [&] {
            while (m_pos < m_text.size() && isDigit(m_text[m_pos].c))
                s.digits += QChar(char16_t(m_text[m_pos++].c));
        };
        // Digits are tried again only when none came before the prime, so 2' and '2 are both one
        // suffix, while in 2'3 the 3 is left over and becomes a stray suffix.
        digits();
        if (m_pos < m_text.size() && isPrime(m_text[m_pos].c)) {
            s.prime = true;
            ++m_pos;
            if (s.digits.isEmpty())
                digits();
        }
        return s;
    }

    // The repeat count or amount of a suffix; 0 for none or one too long.
    static int number(const QString &digits)
    {
        if (digits.isEmpty())
            return 1;
        // Four or more digits give 0, which both callers reject as out of range, so toInt converts
        // three digits at most.
        if (digits.size() > 3)
            return 0;
        return digits.toInt();
    }

    bool group(int depth, Node &node)
    {
        const size_t open = m_pos;
        if (depth + 1 > NotationNestingMax)
            return fail(NotationError::Kind::TooDeep, open, open + 1);
        ++m_pos;
        int64_t inner = 0;
        if (!sequence(depth + 1, node.children, inner))
            return false;
        // sequence() also succeeds at the end of the text, so the closing parenthesis has to be
        // checked for here; the error points back at the "(".
        if (m_pos >= m_text.size())
            return fail(NotationError::Kind::UnclosedGroup, open, open + 1);
        ++m_pos;    // ")"
        const size_t countStart = m_pos;
        const Suffix s = suffix();
        const int repeat = number(s.digits);
        if (repeat < 1 || repeat > NotationRepeatMax)
            return fail(NotationError::Kind::BadRepeat, countStart, m_pos);
        node.repeat = repeat;
        node.inverse = s.prime;
        // An empty group has length 0 and is accepted whatever its valid repeat count.
        node.length = inner * repeat;
        return true;
    }

    bool element(Node &node)
    {
        const size_t start = m_pos;
        const char32_t c = m_text[m_pos].c;
        QString name;
        if (oneOf("UDFBRL", c)) {
            name = QChar(char16_t(c));
            ++m_pos;
            if (m_pos < m_text.size() && m_text[m_pos].c == U'w') {
                name += u'w';
                ++m_pos;
            }
        } else if (oneOf("udfbrl", c)) {
            name = QChar(char16_t(c)).toUpper() + u'w';
            ++m_pos;
        } else if (oneOf("MESxyzXYZ", c)) {
            name = QChar(char16_t(c));
            if (c >= U'X' && c <= U'Z')
                name = name.toLower();
            ++m_pos;
        } else if (isDigit(c) || isPrime(c)) {
            // The suffix is read only to move m_pos past it, so that the error token holds all of
            // it.
            suffix();
            return fail(NotationError::Kind::StraySuffix, start, m_pos);
        } else {
            while (m_pos < m_text.size() && !isSeparator(m_text[m_pos].c) && m_text[m_pos].c != U'('
                   && m_text[m_pos].c != U')')
                ++m_pos;
            return fail(NotationError::Kind::UnknownToken, start, m_pos);
        }
        const Suffix s = suffix();
        int amount = number(s.digits);
        if (amount < 1 || amount > 3)
            return fail(NotationError::Kind::BadAmount, start, m_pos);
        // Three clockwise quarters are one counter-clockwise quarter: R3 becomes -1 with length 1,
        // and R3' becomes +1.
        if (amount == 3)
            amount = -1;
        // The branches above build only names that the notation table holds, which is why the
        // pointer is used without a null test.
        node.element = notationElement(name);
        node.amount = s.prime ? -amount : amount;
        node.length = int64_t(amount < 0 ? -amount : amount) * node.element->layerCount;
        return true;
    }

    bool fail(NotationError::Kind kind, size_t from, size_t to)
    {
        NotationError e;
        e.kind = kind;
        for (size_t i = from; i < to && i < m_text.size(); ++i)
            e.token += QString::fromUcs4(&m_text[i].c, 1);
        // from must index an existing character. A bad repeat meets this at the end of the text
        // too, because a missing count reads as 1 and only a suffix with digits can fail.
        e.line = m_text[from].line;
        e.column = m_text[from].column;
        m_error = e;
        return false;
    }

    std::vector<Char> m_text;
    size_t m_pos = 0;
    std::optional<NotationError> m_error;
};

void expand(const Node &node, bool inverse, std::vector<TurnTriple> &out)
{
    if (node.element) {
        appendNotationTurns(*node.element, inverse ? -node.amount : node.amount, out);
        return;
    }
    // Two inversions cancel, hence the comparison. An inverted sequence runs backwards with each
    // part inverted: (R U)2' gives U' R' U' R'.
    const bool inv = inverse != node.inverse;
    for (int r = 0; r < node.repeat; ++r) {
        if (inv)
            for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
                expand(*it, true, out);
        else
            for (const Node &child : node.children)
                expand(child, false, out);
    }
}

} // namespace

// The message of each kind of error, in the order of NotationError::Kind.
constexpr const char *ErrorTexts[] = {
    QT_TRANSLATE_NOOP("Notation", "%1行%2列の「%3」は回転記号ではありません。"),
    QT_TRANSLATE_NOOP("Notation", "%1行%2列の「%3」: 回数は 2, 3, ' (2', 3') のどれかです。"),
    QT_TRANSLATE_NOOP("Notation", "%1行%2列の「%3」の前に回転記号がありません。"),
    QT_TRANSLATE_NOOP("Notation", "%1行%2列の「%3」に対応する「(」がありません。"),
    QT_TRANSLATE_NOOP("Notation", "%1行%2列の「%3」が閉じられていません。"),
    QT_TRANSLATE_NOOP("Notation", "%1行%2列の「%3」: 括弧の入れ子は8段までです。"),
    QT_TRANSLATE_NOOP("Notation", "%1行%2列の「%3」: 繰り返し回数は1から99までです。"),
    QT_TRANSLATE_NOOP("Notation", "%1行%2列の「%3」で手順が100000ﾀｰﾝを超えます。"),
};
// notationErrorText indexes the table by kind, so a new kind placed after TooLong must move this
// bound as well as add a text.
static_assert(std::size(ErrorTexts) == size_t(NotationError::Kind::TooLong) + 1);

QString notationErrorText(const NotationError &error)
{
    // The token goes in last because arg() replaces the lowest marker left in the string; a typed
    // "%2" would otherwise be taken for a marker.
    return QCoreApplication::translate("Notation", ErrorTexts[size_t(error.kind)])
        .arg(error.line)
        .arg(error.column)
        .arg(error.token);
}

NotationRead readNotation(const QString &text)
{
    NotationRead result;
    Parser parser(text);
    std::vector<Node> nodes;
    int64_t length = 0;
    if (!parser.sequence(0, nodes, length)) {
        result.error = parser.error();
        return result;
    }
    // length equals the number of triples expand will append and has passed the NotationTurnMax
    // check, so one allocation of bounded size is enough.
    result.turns.reserve(size_t(length));
    for (const Node &node : nodes)
        expand(node, false, result.turns);
    return result;
}

} // namespace varnex
