#include "ui/view/lookcommands.h"

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "options/preferences.h"
#include "ui/view/frmcustomcolours.h"

namespace varnex {

LookCommands::LookCommands(Session &session, QObject *parent) : QObject(parent), s(session)
{
    FrmCube *f = s.frmCube;
    f->connectSubmenu(u"mnuColours", this, &LookCommands::mnuColourItem_Click);   // mnuColourProgram...
    f->connectSubmenu(u"mnuFaceLetters", this, &LookCommands::mnuFaceLettersItem_Click);   // mnuFaceLettersOff...
}

FrmCustomColours *LookCommands::customDialog() const
{
    return m_dialog.data();
}

LookCommands::~LookCommands()
{
    delete m_dialog;
}

void LookCommands::mnuColourItem_Click(int index)
{
    // An option command: it acts also while a turn or a search runs.
    const SchemeKind kind = AllSchemeKinds[size_t(index)];
    if (kind == SchemeKind::Custom) {
        openCustomDialog();
        return;
    }
    s.prefs->setColourSchemeKind(kind);
    s.frmCube->focusPic3D();
}

void LookCommands::mnuFaceLettersItem_Click(int index)
{
    s.prefs->setFaceLetters(FaceLetterMode(index));
    s.frmCube->focusPic3D();
}

void LookCommands::openCustomDialog()
{
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // Not waited for: the program keeps running while it is open.
    m_dialog = new FrmCustomColours(s.prefs->customColours(), s.frmCube);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QDialog::accepted, this, [this] {
        s.prefs->setCustomColours(m_dialog->colours());
        s.prefs->setColourSchemeKind(SchemeKind::Custom);
    });
    connect(m_dialog, &QDialog::finished, this, [this] { s.frmCube->focusPic3D(); });
    m_dialog->open();
}

} // namespace varnex
