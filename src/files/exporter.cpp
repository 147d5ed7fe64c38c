#include "files/exporter.h"

#include "common/recordtext.h"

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

QByteArray fillExportTemplate(const QByteArray &templateText, std::span<const TurnTriple> rows)
{
    QByteArray out;
    RecordReader in(templateText);
    while (!in.atEnd()) {
        const auto value = in.readString();
        if (!value)
            break;
        if (value->startsWith(QLatin1String("$ "))) {
            for (const TurnTriple &t : rows)
                out.append(exportTurnLine(t).toUtf8()).append("\r\n");
        } else {
            out.append(value->toUtf8()).append("\r\n");
        }
    }
    return out;
}

} // namespace varnex
