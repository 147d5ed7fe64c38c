#pragma once
// The dialog of the custom colours (Environment > Colours > Custom…): one
// colour per face, a reset to the program's colours, and a warning as soon
// as two colours come too close. OK is refused while they do.

#include "view/colourscheme.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace varnex {

class FrmCustomColours : public QDialog {
    Q_OBJECT
public:
    explicit FrmCustomColours(const FaceColours &colours, QWidget *parent = nullptr);

    FaceColours colours() const { return m_colours; }
    // What a face's button does once the colour dialog has answered.
    void setFaceColour(Face face, QColor colour);
    // The warning shown now; empty when the colours are fine.
    QString warning() const;

    // The text of a clash for the user.
    static QString clashText(const ColourClash &clash);

    std::array<QPushButton *, 6> cmdFace{};   // cmdFaceU ... cmdFaceB
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdOK = nullptr;
    QLabel *lblWarning = nullptr;

public slots:
    // OK: kept only when no two colours are too alike.
    void accept() override;

private:
    void chooseColour(Face face);
    void showColours();

    FaceColours m_colours;
};

} // namespace varnex
