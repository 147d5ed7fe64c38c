/*
 * Lets the user pick a colour for each face and refuses OK while customColourProblem() reports a
 * clash. A picked colour or a Reset changes m_colours, then showColours() repaints the swatches
 * and the warning from it. The dialog works on its own copy of the colours, so the caller has to
 * read colours() once it is accepted.
 */
#include "ui/view/frmcustomcolours.h"

#include "ui/main/controls.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnex {

namespace {

QString overlayText(Overlay overlay)
{
    // There is no default label, so a compiler that checks enum switches can report an Overlay
    // without a text; Lines leaves the switch for the return below.
    switch (overlay) {
    case Overlay::FirstMark: return QCoreApplication::translate("FrmCustomColours", "the first mark");
    case Overlay::SecondMark: return QCoreApplication::translate("FrmCustomColours", "the second mark");
    case Overlay::OtherMark: return QCoreApplication::translate("FrmCustomColours", "the other marks");
    case Overlay::PickOutline: return QCoreApplication::translate("FrmCustomColours", "the pick outline");
    case Overlay::InnerGrey: return QCoreApplication::translate("FrmCustomColours", "the inner grey");
    case Overlay::Lines: break;
    }
    return QCoreApplication::translate("FrmCustomColours", "the lines");
}

QString swatchStyle(QRgb colour)
{
    // The letter's colour is derived from the background, so it has to be worked out again
    // whenever the swatch changes.
    return QStringLiteral("background-color: %1; color: %2; border: 1px solid black;")
        .arg(QColor::fromRgb(colour).name(), QColor::fromRgb(letterColour(colour)).name());
}

} // namespace

FrmCustomColours::FrmCustomColours(const FaceColours &colours, QWidget *parent)
    : QDialog(parent), m_colours(colours)
{
    setObjectName(QStringLiteral("frmCustomColours"));
    setWindowTitle(QCoreApplication::translate("FrmCustomColours", "Custom colours"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    for (Face face : AllFaces) {
        const int i = int(face);
        const QString letter = QString(QLatin1Char(faceLetter(face)));
        auto *button = new QPushButton(letter, this);
        button->setObjectName(QStringLiteral("cmdFace") + letter);
        button->setMinimumSize(48, 32);
        // Otherwise Enter on a focused face button would open its colour dialog.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, face] { chooseColour(face); });
        cmdFace[size_t(i)] = button;
        // Three buttons to a row: index 4 lands in row 1, column 1.
        grid->addWidget(button, i / 3, i % 3);
    }
    layout->addLayout(grid);
    lblWarning = new QLabel(this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    lblWarning->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout->addWidget(lblWarning);

    const DialogButtons buttons = makeDialogButtons(this, QCoreApplication::translate("FrmCustomColours", "Reset"));
    cmdOK = buttons.ok;
    cmdReset = buttons.reset;
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        m_colours = programFaceColours();
        showColours();
    });
    layout->addWidget(buttons.box);
    // Comes last because it dereferences all the face buttons and lblWarning.
    showColours();
}

QString FrmCustomColours::clashText(const ColourClash &clash)
{
    const QString face = QString(QLatin1Char(faceLetter(clash.face)));
    const QString other = clash.otherFace ? QString(QLatin1Char(faceLetter(*clash.otherFace)))
                                          : overlayText(clash.overlay.value_or(Overlay::Lines));
    // Without another face the clash is with an overlay, which has its own minimum.
    const double needed = clash.otherFace ? FaceMinDifference : OverlayMinDifference;
    // The first arg() fills %1 and %2 together; each later one takes the lowest number left, so
    // the difference must come before the minimum. A difference of 7.26 reads 7.3.
    return QCoreApplication::translate("FrmCustomColours",
                                       "%1 and %2 are too alike: %3 apart, at least %4 are needed (CIEDE2000).")
        .arg(face, other)
        .arg(clash.difference, 0, 'f', 1)
        .arg(needed, 0, 'f', 0);
}

QString FrmCustomColours::warning() const
{
    const std::optional<ColourClash> clash = customColourProblem(m_colours);
    return clash ? clashText(*clash) : QString();
}

void FrmCustomColours::setFaceColour(Face face, QColor colour)
{
    // An invalid colour leaves the face as it was.
    if (!colour.isValid())
        return;
    m_colours[size_t(face)] = colour.rgb();
    showColours();
}

void FrmCustomColours::chooseColour(Face face)
{
    // Not waited for: the answer comes back by its signal.
    auto *dialog = new QColorDialog(QColor::fromRgb(m_colours[size_t(face)]), this);
    dialog->setObjectName(QStringLiteral("dlgFaceColour"));
    dialog->setWindowTitle(QString(QLatin1Char(faceLetter(face))));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // colorSelected comes only when the colour dialog is accepted, so cancelling it changes
    // nothing.
    connect(dialog, &QColorDialog::colorSelected, this, [this, face](const QColor &colour) { setFaceColour(face, colour); });
    // Opens window-modal and returns at once; TurnPlayer::tick() holds an animated turn while a
    // modal widget is open.
    dialog->open();
}

void FrmCustomColours::showColours()
{
    for (Face face : AllFaces)
        cmdFace[size_t(face)]->setStyleSheet(swatchStyle(m_colours[size_t(face)]));
    lblWarning->setText(warning());
}

void FrmCustomColours::accept()
{
    // Returning before QDialog::accept() keeps the dialog open with the colours chosen so far.
    if (!warning().isEmpty()) {
        QApplication::beep();
        lblWarning->setText(warning());
        return;
    }
    QDialog::accept();
}

} // namespace varnex
