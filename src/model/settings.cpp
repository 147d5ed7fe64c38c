/*
 * Supplies the default check marks and converts them to and from a run of boolean records. A
 * record carries no name, so its position alone says which setting it is, and writer and reader
 * must walk the same indices from 1 to SettingsRecordCount.
 */
#include "model/settings.h"

#include "common/recordtext.h"

namespace varnex {

SettingsValues defaultSettings()
{
    SettingsValues v{};
    v[SettingAxis] = true;
    v[SettingVarnex] = true;
    v[SettingSolutionData] = true;
    v[SettingLevelLight] = true;
    v[SettingLevelMiddle] = false;
    v[SettingLevelHeavy] = false;
    v[SettingPolygonFrame] = true;
    v[SettingClear] = true;
    v[SettingNormalVector] = false;
    v[SettingMultiTask] = true;
    v[SettingX2] = true;
    return v;
}

QByteArray writeSettings(const SettingsValues &values)
{
    RecordWriter w;
    for (int r = 1; r <= SettingsRecordCount; ++r)
        w.boolean(values[r]).endRecord();
    return w.bytes();
}

SettingsRead readSettings(const QByteArray &data)
{
    SettingsRead result;
    RecordReader reader(data);
    for (int r = 1; r <= SettingsRecordCount; ++r) {
        // With data for four records, values 1 to 4 stay set, the rest stay empty and the message
        // reports r - 1 = 4 values.
        if (reader.atEnd()) {
            result.problem = QStringLiteral("%1 holds %2 values instead of %3")
                                 .arg(QLatin1String(SettingsFileName)).arg(r - 1).arg(SettingsRecordCount);
            break;
        }
        const auto v = reader.readBoolean();
        if (!v) {
            result.problem = QStringLiteral("value %1 of %2 is not a boolean")
                                 .arg(r).arg(QLatin1String(SettingsFileName));
            break;
        }
        result.values[r] = *v != 0;
    }
    return result;
}

} // namespace varnex
