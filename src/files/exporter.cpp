#include "files/exporter.h"

namespace varnex {

QString exportTurnLine(const TurnTriple &t)
{
    if (t.axis < 1 || t.axis > 3 || t.layer < -1 || t.layer > 1 || (t.direction != 1 && t.direction != -1))
        return {};
    const int layerIndex = t.axis == 2 ? 1 - t.layer : t.layer + 1;
    const int axisCode = t.axis == 1 ? 2 : t.axis == 2 ? 0 : 1;
    const bool positive = t.direction == 1;
    const char *direction = (t.axis == 2 ? !positive : positive) ? "1" : "0";
    return QStringLiteral("%1, %2, %3").arg(layerIndex).arg(axisCode).arg(QLatin1String(direction));
}

std::vector<QByteArray> exportTemplateValues(const QByteArray &text)
{
    // Read as bytes, never decoded: a template in Shift-JIS or any other
    // ASCII-compatible encoding comes out exactly as it went in. No trail
    // byte of a double-byte character is a comma, a quote, a blank or a line
    // end, so the separators are found correctly in those encodings too.
    std::vector<QByteArray> values;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
    for (;;) {
        while (pos < n && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        if (pos >= n)
            break;
        if (text[pos] == '"') {
            const qsizetype close = text.indexOf('"', pos + 1);
            const qsizetype end = close < 0 ? n : close;
            values.push_back(text.mid(pos + 1, end - pos - 1));
            pos = close < 0 ? n : close + 1;
            while (pos < n && text[pos] != ',' && !isLineEnd(text[pos]))
                ++pos;
        } else {
            const qsizetype start = pos;
            while (pos < n && text[pos] != ',' && !isLineEnd(text[pos]))
                ++pos;
            values.push_back(text.mid(start, pos - start));
        }
        // One separator ends the value.
        if (pos < n) {
            if (text[pos] == '\r' && pos + 1 < n && text[pos + 1] == '\n')
                ++pos;
            ++pos;
        }
    }
    return values;
}

qsizetype exportSize(const QByteArray &templateText, std::span<const TurnTriple> rows, qsizetype limit)
{
    qsizetype turns = 0;
    for (const TurnTriple &t : rows)
        turns += exportTurnLine(t).toLatin1().size() + 2;
    qsizetype size = 0;
    for (const QByteArray &value : exportTemplateValues(templateText)) {
        size += value.startsWith("$ ") ? turns : value.size() + 2;
        if (size > limit)
            break;
    }
    return size;
}

QByteArray fillExportTemplate(const QByteArray &templateText, std::span<const TurnTriple> rows)
{
    QByteArray out;
    for (const QByteArray &value : exportTemplateValues(templateText)) {
        if (value.startsWith("$ ")) {
            for (const TurnTriple &t : rows)
                out.append(exportTurnLine(t).toLatin1()).append("\r\n");
        } else {
            out.append(value).append("\r\n");
        }
    }
    return out;
}

} // namespace varnex
