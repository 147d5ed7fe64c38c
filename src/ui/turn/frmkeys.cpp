/*
 * Shows a dialog in which the user gives turns new keys, working on its own KeyBindings copy that
 * the caller reads back through bindings(). The constructor makes one button per element, and
 * clicking it records that element in m_waiting. From then on eventFilter diverts the button's key
 * presses to takeKey, which changes the table, drops the wait or refuses the key. m_waiting is the
 * only state of this exchange: empty means that keys act normally. After each change showKeys
 * writes the captions anew from the table and m_waiting.
 */
#include "ui/turn/frmkeys.h"

#include "ui/main/controls.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnex {

namespace {

// Key code 0 stands for a turn without a key; other codes are written the way the platform names
// its keys.
QString keyText(int key)
{
    return key == 0 ? QCoreApplication::translate("FrmKeys", "(none)")
                    : QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

QString FrmKeys::buttonName(const QString &element)
{
    QString name = element;
    name.replace(QLatin1Char('\''), QLatin1String("_prime"));
    return QStringLiteral("cmdKey_") + name;
}

FrmKeys::FrmKeys(const KeyBindings &bindings, QWidget *parent) : QDialog(parent), m_bindings(bindings)
{
    setObjectName(QStringLiteral("frmKeys"));
    setWindowTitle(QCoreApplication::translate("FrmKeys", "Keys"));
    auto *layout = new QVBoxLayout(this);
    auto *help = new QLabel(QCoreApplication::translate(
                                "FrmKeys", "Click a turn, then press its key. Esc: keep the key. Backspace: no key."),
                            this);
    help->setWordWrap(true);
    layout->addWidget(help);

    // Three columns of eight, as in the read-me's table.
    auto *grid = new QGridLayout;
    const auto &elements = KeyBindings::elements();
    for (int i = 0; i < KeyBindings::ElementCount; ++i) {
        const QString &element = elements[size_t(i)];
        // Each group of eight takes two grid columns, label then button: i = 9 gives row 1, with
        // the label in column 2 and the button in column 3.
        const int column = 2 * (i / 8);
        const int row = i % 8;
        grid->addWidget(new QLabel(element, this), row, column);
        auto *button = new QPushButton(this);
        button->setObjectName(buttonName(element));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would click
        // the focused one.
        button->setAutoDefault(false);
        button->setMinimumWidth(72);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, element] { startWaiting(element); });
        m_buttons.insert(element, button);
        grid->addWidget(button, row, column + 1);
    }
    layout->addLayout(grid);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    layout->addWidget(lblMessage);

    const DialogButtons buttons = makeDialogButtons(this, QCoreApplication::translate("FrmKeys", "Reset"));
    cmdOK = buttons.ok;
    cmdReset = buttons.reset;
    for (QPushButton *button : {buttons.ok, buttons.cancel, buttons.reset})
        button->setAutoDefault(false);
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        m_bindings.reset();
        // Resetting also ends a wait under way, so the next key press is not taken for a turn.
        m_waiting.clear();
        lblMessage->clear();
        showKeys();
    });
    layout->addWidget(buttons.box);
    showKeys();
}

void FrmKeys::startWaiting(const QString &element)
{
    m_waiting = element;
    lblMessage->setText(QCoreApplication::translate("FrmKeys", "Press the key of %1.").arg(element));
    showKeys();
    // The filter sits on the turn buttons, so one of them needs the focus for the key press to
    // pass through it.
    if (QPushButton *button = keyButton(element))
        button->setFocus();
}

bool FrmKeys::eventFilter(QObject *watched, QEvent *event)
{
    // While a turn waits for its key, every key goes to it (Esc and Enter
    // must not close the dialog, Space must not press a button).
    if (!m_waiting.isEmpty() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        takeKey(key->key(), key->modifiers());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only Esc, Backspace and an accepted key end the wait. After a refusal m_waiting stays set, and
// the user can press another key at once.
void FrmKeys::takeKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_CapsLock || key == Qt::Key_AltGr)
        return;   // a modifier alone: still waiting
    const QString element = m_waiting;
    if (key == Qt::Key_Escape) {
        m_waiting.clear();
        lblMessage->clear();
    } else if (key == Qt::Key_Backspace) {
        m_bindings.unbind(element);
        m_waiting.clear();
        // Shift is missing from this mask: Shift+R goes on to rebind as plain R.
        lblMessage->clear();
    } else if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier)) {
        // Shortcuts and the keypad keep what they do.
        QApplication::beep();
        lblMessage->setText(QCoreApplication::translate("FrmKeys", "Keys with Ctrl, Alt or on the keypad cannot turn."));
    } else {
        // rebind names the turn that already has the key in holder; if it fails with holder still
        // empty, the message says that the key itself cannot turn.
        QString holder;
        if (m_bindings.rebind(element, key, &holder)) {
            m_waiting.clear();
            lblMessage->clear();
        } else {
            QApplication::beep();
            lblMessage->setText(holder.isEmpty()
                                    ? QCoreApplication::translate("FrmKeys", "%1 cannot turn.").arg(keyText(key))
                                    : QCoreApplication::translate("FrmKeys", "%1 already turns %2.")
                                          .arg(keyText(key), holder));
        }
    }
    showKeys();
}

void FrmKeys::showKeys()
{
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setText(it.key() == m_waiting ? QStringLiteral("…")
                                                  : keyText(m_bindings.keyForElement(it.key())));
}

} // namespace varnex
