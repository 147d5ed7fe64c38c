#pragma once
// Options kept across runs that are not among the eleven values of
// "varnex.ini" (that file's layout is shared with other programs and stays
// as it is). They live in the standard configuration folder through
// QSettings, are written as soon as they change, and every one of them
// defaults to the behaviour of a program that has none.

#include "model/preferencestore.h"
#include "model/settings.h"
#include "turn/keybindings.h"
#include "view/colourscheme.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace varnex {


// The Speed menu's choices, in its order.
enum class TurnSpeed { Slow, Normal, Fast, Instant };
// The Metric menu's choices, in its order.
enum class SolverMetric { Turns, QuarterTurns, FaceTurns };
// The windows whose places are kept.
enum class PlacedWindow { Cube, Varnex, Solution };

// The keys of a window's place in the store: its top-left corner at the
// end of the last run ("windows/frmCube", a QPoint; a window without one
// opens where it always has) and its client size ("windows/frmCubeSize", a
// QSize; a window without one opens at its first size). Only the main
// window and the net can be resized: the size key of the solution window is
// empty.
QString windowPlaceKey(PlacedWindow window);
QString windowSizeKey(PlacedWindow window);

// Every option of the running program in one place, typed: the options of
// the store above (read when the object is made, written as soon as one is
// set) and the eleven options of "varnex.ini" (kept here while the program
// runs; the file is read at start-up and written at Quit by its owner, not
// by this object). Menus show what this object holds and set it through
// the setters; everything that needs an option asks here, never a menu's
// check mark. Each setter announces a change by its signal.
class Preferences : public QObject {
    Q_OBJECT
public:
    explicit Preferences(QObject *parent = nullptr);

    // Environment > ShortestAnswer (default off).
    bool shortestAnswer() const { return m_shortestAnswer; }
    void setShortestAnswer(bool on) { keep(pref::ShortestAnswer, on, m_shortestAnswer, on, &Preferences::shortestAnswerChanged); }
    // Environment > Speed (default Normal; an unknown stored value is Normal).
    TurnSpeed turnSpeed() const { return m_turnSpeed; }
    void setTurnSpeed(TurnSpeed speed);
    // Environment > Metric (default Turns; an unknown stored value is Turns).
    SolverMetric solverMetric() const { return m_solverMetric; }
    void setSolverMetric(SolverMetric metric);
    // Environment > Smoothing (default on).
    bool smoothEdges() const { return m_smoothEdges; }
    void setSmoothEdges(bool on) { keep(pref::SmoothEdges, on, m_smoothEdges, on, &Preferences::smoothEdgesChanged); }
    // Environment > "Outer turns only" (default off).
    bool outerTurnsOnly() const { return m_outerTurnsOnly; }
    void setOuterTurnsOnly(bool on) { keep(pref::NotationOuterOnly, on, m_outerTurnsOnly, on, &Preferences::outerTurnsOnlyChanged); }
    // Environment > Language: "" (follow the desktop), "ja" or "en"; any
    // other stored text is kept as read and shown as "follow the desktop".
    QString language() const { return m_language; }
    void setLanguage(const QString &choice) { keep(pref::Language, choice, m_language, choice, &Preferences::languageChanged); }
    // The index of the Language menu's item that shows language().
    int languageIndex() const;
    static QString languageChoice(int index);
    // The top-left corner of a window at the end of the last run, if any.
    std::optional<QPoint> windowPlace(PlacedWindow window) const;
    void setWindowPlace(PlacedWindow window, QPoint place);
    // The client size of a resizable window (the main window and the net)
    // at the end of the last run, if any.
    std::optional<QSize> windowSize(PlacedWindow window) const;
    void setWindowSize(PlacedWindow window, QSize size);

    // Environment > Colours: the scheme of the 3D view and the net (default
    // the program's palette). The custom colours are kept apart, so that
    // choosing another scheme and coming back finds them again.
    const ColourScheme &colourScheme() const { return m_scheme; }
    SchemeKind colourSchemeKind() const { return m_scheme.kind(); }
    void setColourSchemeKind(SchemeKind kind);
    // The custom scheme's colours (the program's when none are kept).
    FaceColours customColours() const { return m_customColours; }
    // Keeps them; the scheme shown changes when it is the custom one.
    void setCustomColours(const FaceColours &colours);
    // Environment > Face letters: the mode stored, or the scheme's default
    // (letters on the centres in the colour-blind scheme) when none is.
    FaceLetterMode faceLetters() const;
    void setFaceLetters(FaceLetterMode mode);
    // Environment > Keyboard turns (default off) and the key table of
    // Environment > Keys... (default KeyBindings()).
    bool keyboardTurns() const { return m_keyboardTurns; }
    void setKeyboardTurns(bool on) { keep(pref::KeyboardTurns, on, m_keyboardTurns, on, &Preferences::keyboardTurnsChanged); }
    const KeyBindings &keyBindings() const { return m_keyBindings; }
    void setKeyBindings(const KeyBindings &bindings)
    {
        keep(pref::KeyBindings, bindings.toString(), m_keyBindings, bindings, &Preferences::keyBindingsChanged);
    }

    // The eleven options of "varnex.ini" (defaults: defaultSettings()).
    bool setting(SettingsRecord record) const { return m_settings[size_t(record)]; }
    void setSetting(SettingsRecord record, bool on);
    const SettingsValues &settings() const { return m_settings; }
    bool axisShown() const { return setting(SettingAxis); }
    bool netShown() const { return setting(SettingVarnex); }
    bool solutionShown() const { return setting(SettingSolutionData); }
    // Light, Middle, Heavy (0..2): each has its own check mark.
    bool shuffleLevel(int level) const { return setting(SettingsRecord(SettingLevelLight + level)); }
    bool polygonFrame() const { return setting(SettingPolygonFrame); }
    bool clearMark() const { return setting(SettingClear); }
    bool normalVector() const { return setting(SettingNormalVector); }
    bool multiTask() const { return setting(SettingMultiTask); }
    bool x2() const { return setting(SettingX2); }

signals:
    void shortestAnswerChanged(bool on);
    void turnSpeedChanged(varnex::TurnSpeed speed);
    void smoothEdgesChanged(bool on);
    void solverMetricChanged(varnex::SolverMetric metric);
    void outerTurnsOnlyChanged(bool on);
    void languageChanged(const QString &choice);
    void windowPlaceChanged(varnex::PlacedWindow window, QPoint place);
    void settingChanged(varnex::SettingsRecord record, bool on);
    void windowSizeChanged(varnex::PlacedWindow window, QSize size);
    // The colours shown changed (another scheme, or the custom colours of
    // the custom scheme).
    void colourSchemeChanged();
    // The face letters shown changed (chosen, or by another scheme's default).
    void faceLettersChanged(varnex::FaceLetterMode mode);
    void keyboardTurnsChanged(bool on);
    void keyBindingsChanged();

private:
    // Writes `stored` under `key` at once, then takes `value` and emits
    // `changed` when it differs from what was held.
    template <typename T, typename... Args>
    void keep(const QString &key, const QVariant &stored, T &member, const T &value,
              void (Preferences::*changed)(Args...))
    {
        writePreference(key, stored);
        if (member == value)
            return;
        member = value;
        if constexpr (sizeof...(Args) == 0)
            emit (this->*changed)();
        else
            emit (this->*changed)(value);
    }

    bool m_shortestAnswer = false;
    TurnSpeed m_turnSpeed = TurnSpeed::Normal;
    bool m_smoothEdges = true;
    SolverMetric m_solverMetric = SolverMetric::Turns;
    bool m_outerTurnsOnly = false;
    QString m_language;
    std::array<std::optional<QPoint>, 3> m_places{};
    std::array<std::optional<QSize>, 3> m_sizes{};
    ColourScheme m_scheme;
    FaceColours m_customColours = programFaceColours();
    QVariant m_faceLetters;     // as stored: invalid = the scheme's default
    bool m_keyboardTurns = false;
    KeyBindings m_keyBindings;
    SettingsValues m_settings{};
};

} // namespace varnex
