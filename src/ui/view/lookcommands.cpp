/*
 * Passes the choices of two submenus on to the preferences, whose change signals make ViewControl
 * redraw. The custom scheme takes a detour through a modeless dialog and is set only in that
 * dialog's callback.
 */
#include "ui/view/lookcommands.h"

#include "ui/main/controls.h"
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
    // The dialog's parent is frmCube, yet its callbacks capture this object, so it must not
    // outlive it. The QPointer is null if the dialog has already gone.
    delete m_dialog;
}

void LookCommands::mnuColourItem_Click(int index)
{
    // An option command: it acts also while a turn or a search runs.
    const SchemeKind kind = AllSchemeKinds[size_t(index)];
    // The index is a position in AllSchemeKinds, so the menu must keep that order.
    if (kind == SchemeKind::Custom) {
        openCustomDialog();
        return;
    }
    s.prefs->setColourSchemeKind(kind);
    s.frmCube->focusPic3D();
}

void LookCommands::mnuFaceLettersItem_Click(int index)
{
    // The index is cast directly, so the menu order must match the enum's values.
    s.prefs->setFaceLetters(FaceLetterMode(index));
    s.frmCube->focusPic3D();
}

void LookCommands::openCustomDialog()
{
    // Not waited for: the program keeps running while it is open.
    openModeless(
        m_dialog, this, [this] { return new FrmCustomColours(s.prefs->customColours(), s.frmCube); },
        [this](const FrmCustomColours &dialog) {
            // Stored before the switch, so that whatever reacts to the new scheme finds these
            // colours.
            s.prefs->setCustomColours(dialog.colours());
            s.prefs->setColourSchemeKind(SchemeKind::Custom);
        },
        [this] { s.frmCube->focusPic3D(); });
}

} // namespace varnex
