/*
 * Keeps the user's options in memory, backed by a QSettings store. The constructor reads the
 * stored options once; after that the getters answer from the members. The setters for stored
 * options write to the store first, then update the member and signal if the value differs. Values
 * with a fixed set of choices are stored as words, matched by position with their enum or menu.
 */
#include "model/preferences.h"

#include "model/language.h"

#include <QSettings>
#include <memory>

namespace varnex {

namespace {

QString g_folder; // empty: the standard configuration folder

// Opened afresh for each use, so a changed folder takes effect at the next access. A Preferences
// object already built keeps the values it has read.
std::unique_ptr<QSettings> openStore()
{
    if (g_folder.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("varnex"), QStringLiteral("varnex"));
    return std::make_unique<QSettings>(g_folder + QStringLiteral("/varnex.conf"), QSettings::IniFormat);
}

} // namespace

QVariant readPreference(const QString &key, const QVariant &fallback)
{
    return openStore()->value(key, fallback);
}

void writePreference(const QString &key, const QVariant &value)
{
    auto store = openStore();
    store->setValue(key, value);
    // Writes the value out now instead of waiting for the store to be destroyed.
    store->sync();
}

void setPreferenceFolder(const QString &folder)
{
    g_folder = folder;
}

namespace {

// The Speed menu's values in the store, in the menu's order.
const char *const SpeedNames[4] = {"slow", "normal", "fast", "instant"};
// The Metric menu's values in the store, in the menu's order.
const char *const MetricNames[3] = {"own", "quarter", "face"};
// The stored value of each Language item, in the menu's order.
const char *const LanguageChoices[3] = {LanguageFollowDesktop, LanguageJapanese, LanguageEnglish};

const QString &placeKey(PlacedWindow window)
{
    switch (window) {
    case PlacedWindow::Cube: return pref::PosCube;
    case PlacedWindow::Varnex: return pref::PosVarnex;
    // Leaves the switch for the return below, which also gives the function a result on every
    // path.
    case PlacedWindow::Solution: break;
    }
    return pref::PosSolution;
}

} // namespace

Preferences::Preferences(QObject *parent) : QObject(parent), m_settings(defaultSettings())
{
    auto store = openStore();
    m_shortestAnswer = store->value(pref::ShortestAnswer, false).toBool();
    const QString speed = store->value(pref::TurnSpeed).toString();
    // The index becomes the enum value, so SpeedNames must stay in the order of TurnSpeed: "fast"
    // gives TurnSpeed(2). A missing or unknown word matches nothing and leaves the member's
    // initial value.
    for (int i = 0; i < 4; ++i)
        if (speed == QLatin1String(SpeedNames[i]))
            m_turnSpeed = TurnSpeed(i);
    m_smoothEdges = store->value(pref::SmoothEdges, true).toBool();
    const QString metric = store->value(pref::SolverMetric).toString();
    for (int i = 0; i < 3; ++i)
        if (metric == QLatin1String(MetricNames[i]))
            m_solverMetric = SolverMetric(i);
    m_outerTurnsOnly = store->value(pref::NotationOuterOnly, false).toBool();
    m_language = store->value(pref::Language).toString();
    for (PlacedWindow w : {PlacedWindow::Cube, PlacedWindow::Varnex, PlacedWindow::Solution}) {
        const QVariant stored = store->value(placeKey(w));
        // A missing key yields an invalid QVariant, which cannot convert, so that window stays
        // without a place.
        if (stored.canConvert<QPoint>())
            m_places[size_t(w)] = stored.toPoint();
    }
}

void Preferences::setShortestAnswer(bool on)
{
    // Written even when the value is unchanged, so choosing the default explicitly still puts it
    // in the store.
    writePreference(pref::ShortestAnswer, on);
    if (on == m_shortestAnswer)
        return;
    // Updated before the signal, so that a slot asking this object already gets the new value.
    m_shortestAnswer = on;
    emit shortestAnswerChanged(on);
}

void Preferences::setTurnSpeed(TurnSpeed speed)
{
    writePreference(pref::TurnSpeed, QString::fromLatin1(SpeedNames[int(speed)]));
    if (speed == m_turnSpeed)
        return;
    m_turnSpeed = speed;
    emit turnSpeedChanged(speed);
}

void Preferences::setSolverMetric(SolverMetric metric)
{
    writePreference(pref::SolverMetric, QString::fromLatin1(MetricNames[int(metric)]));
    if (metric == m_solverMetric)
        return;
    m_solverMetric = metric;
    emit solverMetricChanged(metric);
}

void Preferences::setSmoothEdges(bool on)
{
    writePreference(pref::SmoothEdges, on);
    if (on == m_smoothEdges)
        return;
    m_smoothEdges = on;
    emit smoothEdgesChanged(on);
}

void Preferences::setOuterTurnsOnly(bool on)
{
    writePreference(pref::NotationOuterOnly, on);
    if (on == m_outerTurnsOnly)
        return;
    m_outerTurnsOnly = on;
    emit outerTurnsOnlyChanged(on);
}

void Preferences::setLanguage(const QString &choice)
{
    writePreference(pref::Language, choice);
    if (choice == m_language)
        return;
    // Only the choice is kept and announced; the installed translation is not touched here.
    m_language = choice;
    emit languageChanged(choice);
}

int Preferences::languageIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (m_language == QLatin1String(LanguageChoices[i]))
            return i;
    // A stored value that matches no item is shown as the first one, following the desktop.
    return 0;
}

// The inverse of languageIndex; index must be 0 to 2, as it goes straight into the array.
QString Preferences::languageChoice(int index)
{
    return QLatin1String(LanguageChoices[index]);
}

std::optional<QPoint> Preferences::windowPlace(PlacedWindow window) const
{
    return m_places[size_t(window)];
}

void Preferences::setWindowPlace(PlacedWindow window, QPoint place)
{
    writePreference(placeKey(window), place);
    // An empty optional equals no point, so the first place given to a window is always signalled,
    // even (0, 0).
    if (m_places[size_t(window)] == place)
        return;
    m_places[size_t(window)] = place;
    emit windowPlaceChanged(window, place);
}

// Unlike the setters above, this changes only the value in memory and writes nothing to the store.
void Preferences::setSetting(SettingsRecord record, bool on)
{
    if (m_settings[size_t(record)] == on)
        return;
    m_settings[size_t(record)] = on;
    emit settingChanged(record, on);
}

} // namespace varnex
