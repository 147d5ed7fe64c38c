/*
 * Reads and writes single options through a QSettings object opened for each call, in the standard
 * place or in the folder set by setPreferenceFolder.
 */
#include "model/preferencestore.h"

#include <QSettings>

namespace varnex {

namespace {

QString g_folder; // empty: the standard configuration folder

std::unique_ptr<QSettings> openPreferenceStoreImpl()
{
    if (g_folder.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("varnex"), QStringLiteral("varnex"));
    return std::make_unique<QSettings>(g_folder + QStringLiteral("/varnex.conf"), QSettings::IniFormat);
}

} // namespace

QVariant readPreference(const QString &key, const QVariant &fallback)
{
    return openPreferenceStoreImpl()->value(key, fallback);
}

void writePreference(const QString &key, const QVariant &value)
{
    auto store = openPreferenceStoreImpl();
    store->setValue(key, value);
    // Brings the file up to date before returning, so the next store opened sees the value.
    store->sync();
}

void setPreferenceFolder(const QString &folder)
{
    g_folder = folder;
}

// The caller owns the result. It stays bound to the folder in force now, even if
// setPreferenceFolder is called later.
std::unique_ptr<QSettings> openPreferenceStore()
{
    return openPreferenceStoreImpl();
}

} // namespace varnex
