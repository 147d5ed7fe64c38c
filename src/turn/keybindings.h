#pragma once
// The keys of keyboard turns: which key makes which turn of the notation.
//
// A binding maps a key (a Qt::Key code, so that a letter is the same key
// with and without Shift or Caps Lock) to the text of one notation element
// ("R", "R'", "M", "x", ...). Each of the 24 elements has at most one key
// and no key has two elements. Turning the text into a layer turn is the
// notation table's job.

#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>

namespace varnex {

namespace pref {
// The key table of keyboard turns (KeyBindings::toString); missing or
// unreadable = the default table.
inline const QString KeyBindings = QStringLiteral("input/keyBindings");
} // namespace pref

class KeyBindings {
public:
    // The turns that can be bound, in the order of the default table.
    static constexpr int ElementCount = 24;
    static const std::array<QString, ElementCount> &elements();
    static bool isElement(const QString &element);

    // The default table: i R, k R', d L, e L', j U, f U', s D, l D', h F,
    // g F', w B, o B', t x, b x', a y, ; y', p z, q z', 5 M, 6 M', 2 E,
    // 3 E', 1 S, 0 S'.
    KeyBindings();
    static KeyBindings defaults() { return KeyBindings(); }

    // The element a key turns; nullopt for a key without one. Letter keys
    // are matched without regard to case (Qt::Key codes of letters are the
    // capitals').
    std::optional<QString> elementForKey(int key) const;
    // The element a key press turns, as the window receives it: nullopt
    // with Ctrl, Alt or Meta held (shortcuts stay as they are) and for the
    // keypad's keys (they keep their view turns); Shift and Caps Lock make
    // no difference to a letter. (Shift with a digit or a sign is usually
    // another key, Qt::Key_Percent for Shift+5 on a US layout, and turns
    // only when that key is bound.)
    std::optional<QString> elementForKeyPress(int key, Qt::KeyboardModifiers modifiers) const;
    // The key of an element; 0 for none (or an unknown element).
    int keyForElement(const QString &element) const;

    // Binds `key` to `element`, replacing the element's old key. Refused
    // (false, nothing changed) for an unknown element, key 0 or a modifier,
    // and for a key bound to another element; `holder` then names that
    // element. Binding an element to its own key succeeds.
    bool rebind(const QString &element, int key, QString *holder = nullptr);
    // The element keeps no key.
    void unbind(const QString &element);
    void reset() { *this = KeyBindings(); }

    // The table as one line for the preferences: "R=I R'=K ..." in element
    // order, keys in QKeySequence's portable text (an element without a key
    // is left out), and back. fromString refuses (nullopt) an unknown
    // element, a key that cannot be read, and a key or element named twice.
    QString toString() const;
    static std::optional<KeyBindings> fromString(const QString &text);
    // From a preference value: its text, or the default table when the
    // value is missing or cannot be read.
    static KeyBindings fromPreference(const QVariant &value);

    friend bool operator==(const KeyBindings &, const KeyBindings &) = default;

private:
    static int normalisedKey(int key);

    // Key of each element (0 = none), indexed like elements().
    std::array<int, ElementCount> m_keys{};
};

} // namespace varnex
