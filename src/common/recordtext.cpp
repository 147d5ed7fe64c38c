/*
 * Turns values into comma-separated record text and back. The writer appends to one byte buffer
 * and puts a comma before each value but the first of a record. The reader moves a single position
 * forward through its data: nextValue cuts out the bytes of one value and its separator, and the
 * typed read functions convert them. CheckedRecordReader wraps that reader, adds range checks and
 * keeps the first problem, so a caller can ask for many values in a row and test for failure once
 * at the end.
 */
#include "common/recordtext.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace varnex {

// The comma is written ahead of a value, not after it, so a record never ends in one: 1 and 2 give
// "1,2". Every value function must call this before it appends.
void RecordWriter::separate()
{
    if (m_recordOpen)
        m_bytes.append(',');
    m_recordOpen = true;
}

RecordWriter &RecordWriter::integer(long long value)
{
    separate();
    m_bytes.append(QByteArray::number(value));
    return *this;
}

RecordWriter &RecordWriter::boolean(bool value)
{
    separate();
    m_bytes.append(value ? "#TRUE#" : "#FALSE#");
    return *this;
}

RecordWriter &RecordWriter::string(const QString &value)
{
    separate();
    m_bytes.append('"').append(value.toUtf8()).append('"');
    return *this;
}

RecordWriter &RecordWriter::real(double value)
{
    separate();
    m_bytes.append(formatReal(value));
    return *this;
}

RecordWriter &RecordWriter::raw(const QString &text)
{
    separate();
    m_bytes.append(text.toUtf8());
    return *this;
}

RecordWriter &RecordWriter::endRecord()
{
    m_bytes.append("\r\n");
    // Without this reset the first value of the next record would start with a comma.
    m_recordOpen = false;
    return *this;
}

QByteArray formatReal(double value)
{
    if (value == 0.0)
        return QByteArrayLiteral("0");   // also for -0.0
    if (!std::isfinite(value))
        return std::isnan(value) ? QByteArrayLiteral("NaN") : (value > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity"));
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so the conversion cannot run out of room.
    char buffer[64];
    // Shortest text that reads back to exactly this double; integral values
    // come out without a decimal point.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

RecordReader::RecordReader(QByteArray data) : m_data(std::move(data)) {}

// Looks ahead without moving m_pos, so asking never changes what is read next. A comma counts as
// data here, since it can still delimit an empty value.
bool RecordReader::atEnd() const
{
    for (qsizetype i = m_pos; i < m_data.size(); ++i) {
        const char c = m_data[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

void RecordReader::skipBlanks()
{
    while (m_pos < m_data.size() && (m_data[m_pos] == ' ' || m_data[m_pos] == '\t'))
        ++m_pos;
}

// Takes one separator at most, with CR LF counting as one. In "a,,b" the second comma is therefore
// still there for the next read, which gives an empty value.
void RecordReader::skipSeparator()
{
    skipBlanks();
    if (m_pos >= m_data.size())
        return;
    if (m_data[m_pos] == ',') {
        ++m_pos;
    } else if (m_data[m_pos] == '\r') {
        ++m_pos;
        if (m_pos < m_data.size() && m_data[m_pos] == '\n')
            ++m_pos;
    } else if (m_data[m_pos] == '\n') {
        ++m_pos;
    }
}

// Gives nullopt only when the data has run out; an empty value comes back as an empty array, which
// the callers tell apart. The position always ends up behind the value and its separator, so a
// value that later fails to convert is not read twice.
std::optional<QByteArray> RecordReader::nextValue(Kind kind)
{
    // Blanks and line ends before a value are skipped: values are read in
    // order whatever their division into lines.
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            ++m_pos;
        else
            break;
    }
    if (m_pos >= m_data.size())
        return std::nullopt;

    QByteArray value;
    if (m_data[m_pos] == '"') {
        const qsizetype close = m_data.indexOf('"', m_pos + 1);
        // With no closing quote the value runs to the end of the data.
        const qsizetype end = close < 0 ? m_data.size() : close;
        value = m_data.mid(m_pos + 1, end - m_pos - 1);
        m_pos = close < 0 ? m_data.size() : close + 1;
        // Anything between the closing quote and the separator is dropped.
        while (m_pos < m_data.size() && m_data[m_pos] != ',' && m_data[m_pos] != '\r' && m_data[m_pos] != '\n')
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < m_data.size()) {
            const char c = m_data[m_pos];
            if (c == ',' || c == '\r' || c == '\n')
                break;
            // A blank ends a number but belongs to a text: from "12 ab" a number read gets "12"
            // and a text read gets "12 ab".
            if (kind == Kind::Number && (c == ' ' || c == '\t'))
                break;
            ++m_pos;
        }
        value = m_data.mid(start, m_pos - start);
        if (kind == Kind::Number) {
            // The value ends at the blank; the rest up to the separator is dropped.
            while (m_pos < m_data.size() && m_data[m_pos] != ',' && m_data[m_pos] != '\r' && m_data[m_pos] != '\n')
                ++m_pos;
        }
    }
    skipSeparator();
    return value;
}

std::optional<QString> RecordReader::readString()
{
    const auto v = nextValue(Kind::Text);
    if (!v)
        return std::nullopt;
    return QString::fromUtf8(*v);
}

namespace {

// The whole text as a number of type T, or nullopt.
template <typename T>
std::optional<T> parseNumber(const std::optional<QByteArray> &text)
{
    // The test for empty text also protects the look at *first below.
    if (!text || text->isEmpty())
        return std::nullopt;
    T out{};
    const char *first = text->constData();
    const char *last = first + text->size();
    // std::from_chars refuses a leading plus sign, so it is stepped over here. A lone "+" leaves
    // an empty range, which from_chars reports as an error.
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, last, out);
    // Stopping early counts as failure: "12.5" read as an integer stops at the point and gives
    // nullopt instead of 12.
    if (result.ec != std::errc() || result.ptr != last)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<long long> RecordReader::readInteger()
{
    return parseNumber<long long>(nextValue(Kind::Number));
}

std::optional<int16_t> RecordReader::readInt16()
{
    const auto v = nextValue(Kind::Number);
    if (!v || v->isEmpty())
        return std::nullopt;
    if (*v == "#TRUE#")
        return int16_t(-1);
    if (*v == "#FALSE#")
        return int16_t(0);
    const auto out = parseNumber<long long>(v);
    // The number is parsed wide and compared before it is narrowed; a plain cast would turn 40000
    // into -25536.
    if (!out || *out < std::numeric_limits<int16_t>::min() || *out > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(*out);
}

std::optional<double> RecordReader::readReal()
{
    return parseNumber<double>(nextValue(Kind::Number));
}

std::optional<int16_t> RecordReader::readBoolean()
{
    const auto v = nextValue(Kind::Text);
    if (!v)
        return std::nullopt;
    // An unquoted text value keeps the blanks behind it, so "#TRUE# " matches only after trimming.
    const QByteArray t = v->trimmed();
    if (t == "#TRUE#")
        return int16_t(-1);
    if (t == "#FALSE#")
        return int16_t(0);
    return std::nullopt;
}

CheckedRecordReader::CheckedRecordReader(const QByteArray &data, ValueProblemText text, bool checkEnd)
    : m_reader(data), m_text(text), m_checkEnd(checkEnd)
{
}

// Later problems are mostly consequences of the first, so the first one stays. An empty text would
// not register as a failure, because failed() tests for emptiness.
void CheckedRecordReader::fail(const QString &problem)
{
    if (m_problem.isEmpty())
        m_problem = problem;
}

void CheckedRecordReader::fail(ValueProblem problem, const QString &what, long long value, long long low,
                               long long high)
{
    fail(m_text(problem, what, value, low, high));
}

bool CheckedRecordReader::canRead(const QString &what)
{
    if (failed())
        return false;
    if (m_checkEnd && m_reader.atEnd()) {
        fail(ValueProblem::EndOfData, what);
        return false;
    }
    return true;
}

// Calls the read function only while no problem is noted, so after a failure the position stays
// where it was and the data is not touched again.
template <typename T, typename Read>
std::optional<T> CheckedRecordReader::checked(const QString &what, ValueProblem problem, Read read)
{
    if (!canRead(what))
        return std::nullopt;
    std::optional<T> v = read();
    if (!v)
        fail(problem, what);
    return v;
}

template <typename T>
std::optional<T> CheckedRecordReader::within(const std::optional<T> &v, const QString &what, long long low,
                                             long long high)
{
    // A nullopt passes straight through: its problem was already noted by checked, and there is no
    // value to compare.
    if (v && (*v < low || *v > high)) {
        fail(ValueProblem::OutOfRange, what, *v, low, high);
        return std::nullopt;
    }
    return v;
}

std::optional<long long> CheckedRecordReader::integer(const QString &what, long long low, long long high)
{
    return within(checked<long long>(what, ValueProblem::NotInteger, [this] { return m_reader.readInteger(); }),
                  what, low, high);
}

std::optional<int16_t> CheckedRecordReader::int16(const QString &what, int low, int high)
{
    return within(checked<int16_t>(what, ValueProblem::NotInteger, [this] { return m_reader.readInt16(); }), what,
                  low, high);
}

std::optional<double> CheckedRecordReader::real(const QString &what)
{
    return checked<double>(what, ValueProblem::NotReal, [this]() -> std::optional<double> {
        const auto v = m_reader.readReal();
        // std::from_chars accepts "Infinity" and "NaN", which formatReal can write, so they are
        // turned away here and reported as NotReal.
        return v && std::isfinite(*v) ? v : std::nullopt;
    });
}

std::optional<bool> CheckedRecordReader::boolean(const QString &what)
{
    const auto v = checked<int16_t>(what, ValueProblem::NotBoolean, [this] { return m_reader.readBoolean(); });
    // Maps the reader's -1 and 0 to true and false, keeping nullopt for a failed read.
    return v ? std::optional<bool>(*v != 0) : std::nullopt;
}

std::optional<QString> CheckedRecordReader::string(const QString &what)
{
    return checked<QString>(what, ValueProblem::Missing, [this] { return m_reader.readString(); });
}

} // namespace varnex
