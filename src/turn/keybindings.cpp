/*
 * Keeps one key code per notation element in an array parallel to the default table, so an
 * element's index there serves lookups both by key and by name. Keys are reduced to one plain code
 * before they are compared or stored. Text from the preferences is parsed into a fresh table
 * through the same rebind that single changes use, so both obey the same rules.
 */
#include "turn/keybindings.h"

#include <QKeySequence>
#include <QStringList>
#include <algorithm>

namespace varnex {

namespace {

// The position in this table is the index into m_keys and the order in which toString writes, so
// the names and m_keys must stay in step with it.
const std::array<std::pair<const char *, int>, KeyBindings::ElementCount> DefaultTable = {{
    {"R", Qt::Key_I},  {"R'", Qt::Key_K}, {"L", Qt::Key_D},  {"L'", Qt::Key_E},
    {"U", Qt::Key_J},  {"U'", Qt::Key_F}, {"D", Qt::Key_S},  {"D'", Qt::Key_L},
    {"F", Qt::Key_H},  {"F'", Qt::Key_G}, {"B", Qt::Key_W},  {"B'", Qt::Key_O},
    {"x", Qt::Key_T},  {"x'", Qt::Key_B}, {"y", Qt::Key_A},  {"y'", Qt::Key_Semicolon},
    {"z", Qt::Key_P},  {"z'", Qt::Key_Q}, {"M", Qt::Key_5},  {"M'", Qt::Key_6},
    {"E", Qt::Key_2},  {"E'", Qt::Key_3}, {"S", Qt::Key_1},  {"S'", Qt::Key_0},
}};

// Qt reports a press of Shift or Caps Lock as a key of its own; rebind uses this to keep such keys
// from becoming turn keys.
bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

int indexOf(const QString &element)
{
    const auto &all = KeyBindings::elements();
    const auto it = std::find(all.begin(), all.end(), element);
    return it == all.end() ? -1 : int(it - all.begin());
}

} // namespace

const std::array<QString, KeyBindings::ElementCount> &KeyBindings::elements()
{
    // Built once on the first call, so the returned reference stays valid for the rest of the run.
    static const std::array<QString, ElementCount> names = [] {
        std::array<QString, ElementCount> n;
        for (int i = 0; i < ElementCount; ++i)
            n[i] = QString::fromLatin1(DefaultTable[i].first);
        return n;
    }();
    return names;
}

bool KeyBindings::isElement(const QString &element) { return indexOf(element) >= 0; }

KeyBindings::KeyBindings()
{
    for (int i = 0; i < ElementCount; ++i)
        m_keys[i] = DefaultTable[i].second;
}

int KeyBindings::normalisedKey(int key)
{
    // Only the key itself: a modifier held with it does not make it
    // another key.
    key &= ~int(Qt::KeyboardModifierMask);
    // Qt's letter codes equal the ASCII capitals: 'r' (114) becomes 82, which is Qt::Key_R.
    if (key >= 'a' && key <= 'z')
        key -= 'a' - 'A';
    return key;
}

std::optional<QString> KeyBindings::elementForKey(int key) const
{
    key = normalisedKey(key);
    // 0 marks an unbound element in m_keys, so without this test key 0 would match the first
    // element that has no key.
    if (key == 0)
        return std::nullopt;
    for (int i = 0; i < ElementCount; ++i)
        if (m_keys[i] == key)
            return elements()[i];
    return std::nullopt;
}

std::optional<QString> KeyBindings::elementForKeyPress(int key, Qt::KeyboardModifiers modifiers) const
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier))
        return std::nullopt;
    return elementForKey(key);
}

int KeyBindings::keyForElement(const QString &element) const
{
    const int i = indexOf(element);
    return i < 0 ? 0 : m_keys[i];
}

bool KeyBindings::rebind(const QString &element, int key, QString *holder)
{
    const int i = indexOf(element);
    key = normalisedKey(key);
    if (i < 0 || key == 0 || isModifier(key))
        return false;
    // This keeps each key with at most one element. An element's own key passes and is simply
    // stored again; holder is written only on a conflict.
    if (const std::optional<QString> other = elementForKey(key); other && *other != element) {
        if (holder)
            *holder = *other;
        return false;
    }
    m_keys[i] = key;
    return true;
}

void KeyBindings::unbind(const QString &element)
{
    if (const int i = indexOf(element); i >= 0)
        m_keys[i] = 0;
}

QString KeyBindings::toString() const
{
    QStringList parts;
    for (int i = 0; i < ElementCount; ++i)
        if (m_keys[i] != 0)
            parts << elements()[i] + QLatin1Char('=') + QKeySequence(m_keys[i]).toString(QKeySequence::PortableText);
    return parts.join(QLatin1Char(' '));
}

std::optional<KeyBindings> KeyBindings::fromString(const QString &text)
{
    KeyBindings b;
    // Starts from no keys rather than the defaults; otherwise "R=K" would be refused because K
    // belongs to R' by default. Elements the text leaves out stay unbound.
    b.m_keys.fill(0);
    std::array<bool, ElementCount> named{};
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The element never holds '=', so the first one ends it; the key
        // may be '=' itself.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // Covers both a part without '=' (-1) and one with nothing before it (0).
        if (eq <= 0)
            return std::nullopt;
        const int i = indexOf(part.left(eq));
        // rebind would quietly replace the key of an element named twice, so the repeat has to be
        // caught here.
        if (i < 0 || named[i])
            return std::nullopt;
        named[i] = true;
        const QKeySequence sequence = QKeySequence::fromString(part.mid(eq + 1), QKeySequence::PortableText);
        // Exactly one key press is accepted: a sequence can hold several, or none.
        if (sequence.count() != 1)
            return std::nullopt;
        const int key = sequence[0].key();
        // A key with a modifier ("Ctrl+R") is a shortcut, not a turn key.
        if (sequence[0].keyboardModifiers() != Qt::NoModifier)
            return std::nullopt;
        // Refuses a key that an earlier part already took, as well as lone modifiers.
        if (!b.rebind(b.elements()[i], key))
            return std::nullopt;
    }
    return b;
}

KeyBindings KeyBindings::fromPreference(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return KeyBindings();
    // One bad part discards the whole text, so stored and default keys are never mixed.
    return fromString(value.toString()).value_or(KeyBindings());
}

} // namespace varnex
