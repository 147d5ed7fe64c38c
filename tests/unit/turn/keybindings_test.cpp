/*
 * Checks the table that ties turn elements to keys: lookup in both directions, rebinding, and the
 * text form kept in the preferences. A key belongs to at most one element, and both rebind and
 * fromString refuse input that would break this. A default-constructed table holds the default
 * keys, so the tests change a copy and compare it with the defaults or with its state before.
 */
#include "turn/keybindings.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

const QString R = QStringLiteral("R");
const QString Rp = QStringLiteral("R'");

TEST(KeyBindings, DefaultTableIsTheDocumentedOne)
{
    const std::pair<char, const char *> table[] = {
        {'i', "R"}, {'k', "R'"}, {'d', "L"}, {'e', "L'"}, {'j', "U"}, {'f', "U'"}, {'s', "D"}, {'l', "D'"},
        {'h', "F"}, {'g', "F'"}, {'w', "B"}, {'o', "B'"}, {'t', "x"}, {'b', "x'"}, {'a', "y"}, {';', "y'"},
        {'p', "z"}, {'q', "z'"}, {'5', "M"}, {'6', "M'"}, {'2', "E"}, {'3', "E'"}, {'1', "S"}, {'0', "S'"},
    };
    const KeyBindings b;
    for (const auto &[key, element] : table) {
        const QString e = QString::fromLatin1(element);
        // toUpper leaves digits and the semicolon as they are, so one rule gives the expected code
        // for the whole table.
        const int upper = QChar(key).toUpper().unicode();
        // Qt::Key codes of letters are the capitals; a lower-case code is
        // the same key.
        EXPECT_EQ(b.elementForKey(upper), e) << key;
        EXPECT_EQ(b.elementForKey(key), e) << key;
        EXPECT_EQ(b.keyForElement(e), upper) << element;
    }
    // The loop above would not notice an element missing from the table; equal sizes rule that
    // out.
    EXPECT_EQ(KeyBindings::elements().size(), std::size(table));
    for (int key : {int(Qt::Key_C), int(Qt::Key_4), int(Qt::Key_Plus), int(Qt::Key_F9), 0})
        EXPECT_FALSE(b.elementForKey(key)) << key;
    // A key held with a modifier is still that key.
    EXPECT_EQ(b.elementForKey(int(Qt::ShiftModifier) | Qt::Key_I), R);
    // An unknown element gives 0, the same answer as a known element without a key.
    EXPECT_EQ(b.keyForElement(QStringLiteral("R2")), 0);
}

// elementForKey drops modifiers from the code, while elementForKeyPress judges them: Shift alone
// is let through, but Control still blocks the turn when Shift is held as well.
TEST(KeyBindings, KeyPressesWithModifiersOrFromTheKeypadDoNotTurn)
{
    const KeyBindings b;
    EXPECT_EQ(b.elementForKeyPress(Qt::Key_I, Qt::NoModifier), R);
    EXPECT_EQ(b.elementForKeyPress(Qt::Key_I, Qt::ShiftModifier), R);
    EXPECT_EQ(b.elementForKeyPress(Qt::Key_5, Qt::NoModifier), QStringLiteral("M"));
    // The keypad 5 has the same key code as the 5 of the number row; only the modifier tells them
    // apart.
    EXPECT_FALSE(b.elementForKeyPress(Qt::Key_5, Qt::KeypadModifier));
    EXPECT_FALSE(b.elementForKeyPress(Qt::Key_I, Qt::ControlModifier));
    EXPECT_FALSE(b.elementForKeyPress(Qt::Key_I, Qt::AltModifier));
    EXPECT_FALSE(b.elementForKeyPress(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier));
}

TEST(KeyBindings, RebindingRefusesAKeyBoundTwice)
{
    KeyBindings b;
    QString holder;
    // K is R'.
    EXPECT_FALSE(b.rebind(R, Qt::Key_K, &holder));
    EXPECT_EQ(holder, Rp);
    EXPECT_EQ(b, KeyBindings::defaults());
    // Its own key again is no change.
    EXPECT_TRUE(b.rebind(R, Qt::Key_I));
    EXPECT_EQ(b, KeyBindings::defaults());
    // A free key moves the binding and frees the old key.
    EXPECT_TRUE(b.rebind(R, Qt::Key_U));
    EXPECT_EQ(b.elementForKey(Qt::Key_U), R);
    EXPECT_FALSE(b.elementForKey(Qt::Key_I));
    EXPECT_TRUE(b.rebind(Rp, 'i'));
    EXPECT_EQ(b.keyForElement(Rp), int(Qt::Key_I));
    EXPECT_FALSE(b.elementForKey(Qt::Key_K));

    // Nonsense is refused without a change.
    const KeyBindings before = b;
    EXPECT_FALSE(b.rebind(QStringLiteral("R2"), Qt::Key_C));
    EXPECT_FALSE(b.rebind(R, 0));
    // Shift and Caps Lock are refused as keys of their own.
    EXPECT_FALSE(b.rebind(R, Qt::Key_Shift));
    EXPECT_FALSE(b.rebind(R, Qt::Key_CapsLock));
    EXPECT_EQ(b, before);

    b.unbind(R);
    EXPECT_EQ(b.keyForElement(R), 0);
    EXPECT_FALSE(b.elementForKey(Qt::Key_U));
    b.reset();
    EXPECT_EQ(b, KeyBindings::defaults());
}

TEST(KeyBindings, TextRoundTripsForThePreferences)
{
    const KeyBindings defaults;
    EXPECT_TRUE(defaults.toString().startsWith(QStringLiteral("R=I R'=K L=D L'=E ")));
    EXPECT_TRUE(defaults.toString().contains(QStringLiteral(" y'=; ")));
    EXPECT_EQ(KeyBindings::fromString(defaults.toString()), defaults);

    // Keys that look like the text's own separators, and an unbound element.
    KeyBindings b;
    ASSERT_TRUE(b.rebind(QStringLiteral("M"), Qt::Key_Equal));
    ASSERT_TRUE(b.rebind(QStringLiteral("E"), Qt::Key_Space));
    ASSERT_TRUE(b.rebind(QStringLiteral("S"), Qt::Key_Comma));
    ASSERT_TRUE(b.rebind(QStringLiteral("x"), Qt::Key_Odiaeresis));
    b.unbind(QStringLiteral("z'"));
    const QString text = b.toString();
    // The first equals sign ends the element's name and the second is the key, so a reader must
    // not split at the last one.
    EXPECT_TRUE(text.contains(QStringLiteral("M==")));
    // An unbound element is left out altogether; an element with nothing after its equals sign,
    // like "R=" below, is refused.
    EXPECT_FALSE(text.contains(QStringLiteral("z'=")));
    EXPECT_EQ(KeyBindings::fromString(text), b) << text.toStdString();
    EXPECT_EQ(KeyBindings::fromPreference(QVariant(text)), b);

    // An empty text binds nothing.
    const std::optional<KeyBindings> none = KeyBindings::fromString(QString());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->keyForElement(R), 0);
}

TEST(KeyBindings, UnreadableTextIsRefused)
{
    // One bad entry refuses the whole text. In turn: a key used twice, an element given twice, an
    // unknown element, no element, no equals sign, no key, a key with a modifier, two keys for one
    // element, and another unknown element.
    for (const char *bad : {"R=I R'=I", "R=I R=K", "R2=I", "=I", "R", "R=", "R=Ctrl+I", "R=I,K", "Q=I"})
        EXPECT_FALSE(KeyBindings::fromString(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(KeyBindings::fromPreference(QVariant(QStringLiteral("R=I R'=I"))), KeyBindings::defaults());
    // A missing preference must be told apart from an empty text: converted to a string,
    // QVariant() is empty too, and fromString would accept that as a table with nothing bound.
    EXPECT_EQ(KeyBindings::fromPreference(QVariant()), KeyBindings::defaults());
}

} // namespace
} // namespace varnex
