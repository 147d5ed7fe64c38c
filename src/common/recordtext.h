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

} // namespace varnex
