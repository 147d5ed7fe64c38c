#pragma once
// Record text: the one format of every data file the programs read and write
// (settings, knowledge base, snapshot, export template, protocol files).
//
// A file is a sequence of records, one per line, each ended by CR LF. Values
// inside a record are separated by a single comma. Integers are plain decimal,
// booleans "#TRUE#" / "#FALSE#", strings in double quotes, doubles in decimal
// with '.' (integral values without a point) and enough digits to read back
// exactly. A reader takes values one at a time, whatever the line division.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace varnex {

class RecordWriter {
public:
    RecordWriter &integer(long long value);
    RecordWriter &boolean(bool value);
    RecordWriter &string(const QString &value);
    RecordWriter &real(double value);
    // Writes a value as it is, unquoted (export lines, for example).
    RecordWriter &raw(const QString &text);
    // Ends the current record with CR LF.
    RecordWriter &endRecord();

    const QByteArray &bytes() const { return m_bytes; }

private:
    void separate();

    QByteArray m_bytes;
    bool m_recordOpen = false;
};

// Formats a double so that reading it back gives the same value.
QByteArray formatReal(double value);

class RecordReader {
public:
    explicit RecordReader(QByteArray data);

    // True when only blanks and line ends remain.
    bool atEnd() const;

    // A quoted value loses its quotes; any other text runs to the next comma
    // or line end.
    std::optional<QString> readString();
    // A whole decimal number; nullopt when the next value is not one (the
    // value is consumed either way).
    std::optional<long long> readInteger();
    // A 16-bit integer: also accepts "#TRUE#" (-1) and "#FALSE#" (0), as a
    // boolean read into an integer does. Nullopt when out of range.
    std::optional<int16_t> readInt16();
    std::optional<double> readReal();
    // "#TRUE#" gives -1, "#FALSE#" gives 0; anything else nullopt.
    std::optional<int16_t> readBoolean();

private:
    enum class Kind { Number, Text };
    std::optional<QByteArray> nextValue(Kind kind);
    void skipBlanks();
    void skipSeparator();

    QByteArray m_data;
    qsizetype m_pos = 0;
};

// What was wrong with a value a CheckedRecordReader was asked for.
enum class ValueProblem {
    EndOfData,    // only blanks and line ends remain
    NotInteger,   // also: an integer that does not fit its type
    OutOfRange,
    NotReal,      // also: infinite or not a number
    NotBoolean,
    Missing,      // no string at all
};

// Words a problem for the user; `what` names the value, `value`, `low` and
// `high` are set for OutOfRange only.
using ValueProblemText = QString (*)(ValueProblem problem, const QString &what, long long value, long long low,
                                     long long high);

// Reads values in file order, each checked, and remembers the first problem
// met; after it every read gives nullopt. Each file format words its own
// problems. With `checkEnd` a value asked for at the end of the data is an
// EndOfData problem; without it the read itself fails (NotInteger, Missing).
class CheckedRecordReader {
public:
    CheckedRecordReader(const QByteArray &data, ValueProblemText text, bool checkEnd);

    // A whole decimal number within low..high.
    std::optional<long long> integer(const QString &what, long long low, long long high);
    // A 16-bit integer (or "#TRUE#" -1, "#FALSE#" 0) within low..high.
    std::optional<int16_t> int16(const QString &what, int low, int high);
    // A finite number.
    std::optional<double> real(const QString &what);
    std::optional<bool> boolean(const QString &what);
    std::optional<QString> string(const QString &what);

    // Notes a problem of the caller's own, unless one was met before.
    void fail(const QString &problem);
    bool failed() const { return !m_problem.isEmpty(); }
    bool ok() const { return m_problem.isEmpty(); }
    const QString &problem() const { return m_problem; }
    bool atEnd() const { return m_reader.atEnd(); }

private:
    // False (with the problem noted) when no value may be read.
    bool canRead(const QString &what);
    // The value `read` gives, or nullopt with `problem` noted.
    template <typename T, typename Read>
    std::optional<T> checked(const QString &what, ValueProblem problem, Read read);
    // v when it lies within low..high (or is nullopt); else the OutOfRange problem.
    template <typename T>
    std::optional<T> within(const std::optional<T> &v, const QString &what, long long low, long long high);
    void fail(ValueProblem problem, const QString &what, long long value = 0, long long low = 0,
              long long high = 0);

    RecordReader m_reader;
    ValueProblemText m_text;
    bool m_checkEnd;
    QString m_problem;
};

} // namespace varnex
