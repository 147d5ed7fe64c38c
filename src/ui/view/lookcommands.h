#pragma once
// The look commands of the Environment menu: Colours (the scheme, and the
// dialog of the custom colours) and Face letters. They set the preferences;
// the pictures follow the preferences' signals (ViewControl, FrmVarnex).

#include <QObject>
#include <QPointer>

namespace varnex {

struct Session;
class FrmCustomColours;

class LookCommands : public QObject {
    Q_OBJECT
public:
    explicit LookCommands(Session &session, QObject *parent = nullptr);
    ~LookCommands() override;

    // The custom colours' dialog while it is open.
    FrmCustomColours *customDialog() const;

public slots:
    void mnuColourItem_Click(int index);
    void mnuFaceLettersItem_Click(int index);

private:
    void openCustomDialog();

    Session &s;
    QPointer<FrmCustomColours> m_dialog;
};

} // namespace varnex
