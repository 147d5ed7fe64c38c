// The options of colours, face letters, keyboard turns and window sizes in
// the preferences object: defaults, what a stored value means, signals.
#include "options/preferences.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnex {
namespace {

// Each test works on a store of its own in a temporary folder: raw values are written to the
// settings file or set through one Preferences object, and a newly built Preferences then shows
// how they are read. The folder must be set before any Preferences is made, which SetUp does.
// Values are checked one by one, because an unreadable one falls back alone and leaves its
// neighbours as stored.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test goes on without a folder of its
        // own.
        ASSERT_TRUE(m_dir.isValid());
        setPreferenceFolder(m_dir.path());
    }
    // The folder is state outside the fixture, so it is reset before m_dir is destroyed and its
    // directory removed.
    void TearDown() override { setPreferenceFolder({}); }

    // Writes raw values into the store, as an older or a damaged run may have.
    void store(const QString &key, const QVariant &value)
    {
        // The settings object is local: its destructor writes the value out before a test builds
        // its Preferences.
        QSettings settings(m_dir.path() + QStringLiteral("/varnex.conf"), QSettings::IniFormat);
        settings.setValue(key, value);
    }

    QTemporaryDir m_dir;
};

TEST_F(PreferencesTest, DefaultsLeaveEverythingAsItWas)
{
    const Preferences prefs;
    EXPECT_EQ(prefs.colourSchemeKind(), SchemeKind::Program);
    EXPECT_TRUE(prefs.colourScheme().isProgramPalette());
    EXPECT_EQ(prefs.faceLetters(), FaceLetterMode::Off);
    EXPECT_FALSE(prefs.keyboardTurns());
    EXPECT_EQ(prefs.keyBindings(), KeyBindings());
    // Custom colours start as the program's own, so choosing the custom scheme before editing any
    // colour has a full set to show.
    EXPECT_EQ(prefs.customColours(), programFaceColours());
    EXPECT_FALSE(prefs.windowSize(PlacedWindow::Cube));
    EXPECT_FALSE(prefs.windowSize(PlacedWindow::Varnex));
}

TEST_F(PreferencesTest, StoredValuesAndWhatUnreadableOnesMean)
{
    struct Case {
        const char *scheme;
        const char *letters;          // nullptr: none stored
        SchemeKind kind;
        FaceLetterMode mode;
    };
    // Letters that were never stored follow the scheme: Centres for colourblind, Off for the
    // others here. A stored "false" is a choice and wins, while "bold" cannot be read and counts
    // as none stored. An unknown scheme such as "purple" becomes Program, yet its "all" is still
    // honoured.
    const Case cases[] = {
        {"standard", nullptr, SchemeKind::Standard, FaceLetterMode::Off},
        {"colourblind", nullptr, SchemeKind::ColourBlind, FaceLetterMode::Centres},
        {"colourblind", "false", SchemeKind::ColourBlind, FaceLetterMode::Off},
        {"colourblind", "bold", SchemeKind::ColourBlind, FaceLetterMode::Centres},
        {"purple", "all", SchemeKind::Program, FaceLetterMode::All},
        {"custom", "centres", SchemeKind::Custom, FaceLetterMode::Centres},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scheme);
        // Emptied for each row, or a row without letters could read those left by an earlier one.
        QSettings(m_dir.path() + QStringLiteral("/varnex.conf"), QSettings::IniFormat).clear();
        store(pref::ColourScheme, QString::fromLatin1(c.scheme));
        if (c.letters)
            store(pref::FaceLetters, QString::fromLatin1(c.letters));
        const Preferences prefs;
        EXPECT_EQ(prefs.colourSchemeKind(), c.kind);
        EXPECT_EQ(prefs.faceLetters(), c.mode);
    }

    // Unreadable custom colours, key table and sizes fall back to the defaults.
    store(pref::ColourScheme, QStringLiteral("custom"));
    store(pref::CustomColours, QStringLiteral("#ffffff,red"));
    // One key for two turns makes the whole table unusable, so the default bindings come back
    // rather than half of these.
    store(pref::KeyBindings, QStringLiteral("R=I R'=I"));
    store(pref::KeyboardTurns, true);
    store(windowSizeKey(PlacedWindow::Cube), QStringLiteral("wide"));
    store(windowSizeKey(PlacedWindow::Varnex), QSize(560, 560));
    const Preferences prefs;
    // The kind stays custom; only its colours fall back.
    EXPECT_EQ(prefs.colourScheme(), ColourScheme::custom(programFaceColours()));
    EXPECT_EQ(prefs.keyBindings(), KeyBindings());
    EXPECT_TRUE(prefs.keyboardTurns());
    EXPECT_FALSE(prefs.windowSize(PlacedWindow::Cube));
    EXPECT_EQ(prefs.windowSize(PlacedWindow::Varnex), QSize(560, 560));
}

TEST_F(PreferencesTest, SettersSignalChangesAndAreReadBack)
{
    Preferences prefs;
    int schemeSignals = 0;
    std::vector<FaceLetterMode> letterSignals;
    // With no receiver object the lambdas run inside the emitting call, so the counts can be
    // checked right after each setter without an event loop.
    QObject::connect(&prefs, &Preferences::colourSchemeChanged, [&] { ++schemeSignals; });
    QObject::connect(&prefs, &Preferences::faceLettersChanged, [&](FaceLetterMode m) { letterSignals.push_back(m); });

    // The colour-blind scheme brings its letters while none are chosen.
    prefs.setColourSchemeKind(SchemeKind::ColourBlind);
    EXPECT_EQ(schemeSignals, 1);
    EXPECT_EQ(letterSignals, std::vector<FaceLetterMode>{FaceLetterMode::Centres});
    // Setting the value already held must not signal again.
    prefs.setColourSchemeKind(SchemeKind::ColourBlind);
    EXPECT_EQ(schemeSignals, 1);

    // Custom colours kept while another scheme is shown change nothing on
    // the screen until the custom scheme is chosen.
    const FaceColours colours = standardFaceColours();
    prefs.setCustomColours(colours);
    EXPECT_EQ(schemeSignals, 1);
    prefs.setColourSchemeKind(SchemeKind::Custom);
    EXPECT_EQ(schemeSignals, 2);
    EXPECT_EQ(prefs.colourScheme(), ColourScheme::custom(colours));
    // Still no letters chosen, so leaving the colour-blind scheme takes its Centres away again,
    // and that change is signalled too.
    EXPECT_EQ(letterSignals.back(), FaceLetterMode::Off);

    prefs.setFaceLetters(FaceLetterMode::All);
    KeyBindings keys;
    // A refused rebind could leave the default table, and the comparison after reading back would
    // then prove nothing.
    ASSERT_TRUE(keys.rebind(QStringLiteral("R"), Qt::Key_Y));
    prefs.setKeyBindings(keys);
    prefs.setKeyboardTurns(true);
    prefs.setWindowSize(PlacedWindow::Cube, QSize(1058, 1102));
    prefs.setWindowSize(PlacedWindow::Solution, QSize(10, 10));   // not resizable: not kept

    // Built while prefs is still alive, so the setters themselves must have stored the values, not
    // its destructor.
    const Preferences again;
    EXPECT_EQ(again.colourScheme(), ColourScheme::custom(colours));
    EXPECT_EQ(again.faceLetters(), FaceLetterMode::All);
    EXPECT_EQ(again.keyBindings(), keys);
    EXPECT_TRUE(again.keyboardTurns());
    EXPECT_EQ(again.windowSize(PlacedWindow::Cube), QSize(1058, 1102));
    EXPECT_FALSE(again.windowSize(PlacedWindow::Solution));
}

} // namespace
} // namespace varnex
