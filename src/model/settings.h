#pragma once
// The settings file "varnex.ini": the eleven check marks of the Environment
// menu, one boolean record each, in this order.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace varnex {

enum SettingsRecord {
    SettingAxis = 1,
    SettingVarnex,
    SettingSolutionData,
    SettingLevelLight,
    SettingLevelMiddle,
    SettingLevelHeavy,
    SettingPolygonFrame,
    SettingClear,
    SettingNormalVector,
    SettingMultiTask,
    SettingX2,
    SettingsRecordCount = SettingX2
};

inline constexpr char SettingsFileName[] = "varnex.ini";

// Indexed by SettingsRecord (1..11); index 0 unused.
using SettingsValues = std::array<bool, SettingsRecordCount + 1>;

// The states of the menu when no file exists.
SettingsValues defaultSettings();

QByteArray writeSettings(const SettingsValues &values);

// Reads up to eleven booleans in order. A value that is missing or not a
// boolean is left empty and described in `problem`; reading stops there.
struct SettingsRead {
    std::array<std::optional<bool>, SettingsRecordCount + 1> values{};
    QString problem;    // empty when all eleven were read
};
SettingsRead readSettings(const QByteArray &data);

} // namespace varnex
