/*
 * Loads the stored options into typed members once, at construction, and from then on answers
 * every getter from those members. Most setters write to the store first, then compare with the
 * held value, and update the member and emit a signal only on a difference. The values of
 * SettingsRecord are the exception: they change in memory only. Menu choices are stored as words,
 * and the tables below turn them into enum values by position, so the order of a table and its
 * enum must agree.
 */
#include "options/preferences.h"

#include "model/language.h"

#include <QSettings>
#include <memory>

namespace varnex {


namespace {

// The Speed menu's values in the store, in the menu's order.
const char *const SpeedNames[4] = {"slow", "normal", "fast", "instant"};
// The Metric menu's values in the store, in the menu's order.
const char *const MetricNames[3] = {"own", "quarter", "face"};
// The stored value of each Language item, in the menu's order.
const char *const LanguageChoices[3] = {LanguageFollowDesktop, LanguageJapanese, LanguageEnglish};

// The windows' object names, in PlacedWindow's order.
const char *const WindowNames[3] = {"frmCube", "frmVarnex", "frmSolution"};

} // namespace

QString windowPlaceKey(PlacedWindow window)
{
    return QStringLiteral("windows/") + QLatin1String(WindowNames[size_t(window)]);
}

// The empty key for the solution window is what makes both the constructor and setWindowSize skip
// its size.
QString windowSizeKey(PlacedWindow window)
{
    return window == PlacedWindow::Solution ? QString() : windowPlaceKey(window) + QStringLiteral("Size");
}

Preferences::Preferences(QObject *parent) : QObject(parent), m_settings(defaultSettings())
{
    auto store = openPreferenceStore();
    m_shortestAnswer = store->value(pref::ShortestAnswer, false).toBool();
    const QString speed = store->value(pref::TurnSpeed).toString();
    // A missing or unknown word matches no entry and leaves the member's initial value, Normal;
    // "fast" is found at index 2, which is TurnSpeed::Fast.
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
        const QVariant stored = store->value(windowPlaceKey(w));
        // A missing key gives an invalid QVariant, which cannot convert, so the place stays unset
        // instead of becoming the point (0, 0).
        if (stored.canConvert<QPoint>())
            m_places[size_t(w)] = stored.toPoint();
        if (const QString key = windowSizeKey(w); !key.isEmpty()) {
            const QSize size = store->value(key).toSize();
            // Both tests count: a missing size reads as -1 x -1, which is not valid, while 0 x 300
            // is valid but empty.
            if (size.isValid() && !size.isEmpty())
                m_sizes[size_t(w)] = size;
        }
    }
    m_customColours = parseFaceColours(store->value(pref::CustomColours).toString()).value_or(programFaceColours());
    m_scheme = schemeFromPreferences(store->value(pref::ColourScheme), store->value(pref::CustomColours));
    // Kept raw, because an invalid value means that no mode was chosen and the scheme decides.
    m_faceLetters = store->value(pref::FaceLetters);
    m_keyboardTurns = store->value(pref::KeyboardTurns, false).toBool();
    m_keyBindings = KeyBindings::fromPreference(store->value(pref::KeyBindings));
}

std::optional<QSize> Preferences::windowSize(PlacedWindow window) const
{
    return m_sizes[size_t(window)];
}

void Preferences::setWindowSize(PlacedWindow window, QSize size)
{
    const QString key = windowSizeKey(window);
    if (key.isEmpty())
        return;
    writePreference(key, size);
    if (m_sizes[size_t(window)] == size)
        return;
    m_sizes[size_t(window)] = size;
    emit windowSizeChanged(window, size);
}

void Preferences::setColourSchemeKind(SchemeKind kind)
{
    writePreference(pref::ColourScheme, schemeKey(kind));
    const ColourScheme scheme = ColourScheme::ofKind(kind, m_customColours);
    if (scheme == m_scheme)
        return;
    // Must be read before m_scheme is replaced, since the mode can depend on the scheme's kind.
    const FaceLetterMode lettersBefore = faceLetters();
    m_scheme = scheme;
    emit colourSchemeChanged();
    if (faceLetters() != lettersBefore)
        emit faceLettersChanged(faceLetters());
}

void Preferences::setCustomColours(const FaceColours &colours)
{
    writePreference(pref::CustomColours, formatFaceColours(colours));
    m_customColours = colours;
    // The colours are already kept at this point, so a later switch to the custom scheme finds
    // them even when nothing shown changes now.
    if (m_scheme.kind() != SchemeKind::Custom || m_scheme == ColourScheme::custom(colours))
        return;
    m_scheme = ColourScheme::custom(colours);
    emit colourSchemeChanged();
}

FaceLetterMode Preferences::faceLetters() const
{
    return faceLettersFromPreference(m_faceLetters, m_scheme.kind());
}

// Choosing the mode that is already the scheme's default emits nothing, yet it is stored, so later
// scheme changes no longer alter the letters.
void Preferences::setFaceLetters(FaceLetterMode mode)
{
    writePreference(pref::FaceLetters, faceLetterKey(mode));
    const FaceLetterMode before = faceLetters();
    m_faceLetters = faceLetterKey(mode);
    if (mode != before)
        emit faceLettersChanged(mode);
}

void Preferences::setTurnSpeed(TurnSpeed speed)
{
    keep(pref::TurnSpeed, QString::fromLatin1(SpeedNames[int(speed)]), m_turnSpeed, speed, &Preferences::turnSpeedChanged);
}

void Preferences::setSolverMetric(SolverMetric metric)
{
    keep(pref::SolverMetric, QString::fromLatin1(MetricNames[int(metric)]), m_solverMetric, metric,
         &Preferences::solverMetricChanged);
}

// Text that matches no choice gives 0, the item that follows the desktop.
int Preferences::languageIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (m_language == QLatin1String(LanguageChoices[i]))
            return i;
    return 0;
}

// The index must be 0 to 2; it is not checked.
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
    writePreference(windowPlaceKey(window), place);
    if (m_places[size_t(window)] == place)
        return;
    m_places[size_t(window)] = place;
    emit windowPlaceChanged(window, place);
}

// Writes nothing to the store, unlike the other setters.
void Preferences::setSetting(SettingsRecord record, bool on)
{
    if (m_settings[size_t(record)] == on)
        return;
    m_settings[size_t(record)] = on;
    emit settingChanged(record, on);
}

} // namespace varnex
