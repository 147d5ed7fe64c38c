// Environment > Colours and Face letters through the real windows: both
// pictures follow the scheme, the custom colours' dialog refuses colours
// too alike, and InitialyzeFace works in every scheme.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "common/palette.h"
#include "options/preferences.h"
#include "turn/netlayout.h"
#include "ui/turn/frmvarnex.h"
#include "ui/view/frmcustomcolours.h"
#include "ui/view/lookcommands.h"

#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

// Pixels of a colour in an image.
int pixelsOf(const QImage &image, QRgb colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += (rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// The net as it is on the screen.
QImage netOnScreen(Session &s)
{
    s.frmVarnex->show();
    return s.frmVarnex->pic2D->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Every cell of the net, read from the net's rendered image at a corner
// pixel inside its outline (clear of a letter), shows the scheme's colour
// of its polygon's colour code.
void verifyNetShows(Session &s, const ColourScheme &scheme)
{
    const QImage net = netOnScreen(s);
    const qreal ratio = net.devicePixelRatio();
    int cells = 0;
    for (int i = 1; i <= PolygonCount; ++i) {
        const PolygonRow &p = s.model.POLY0[i];
        const auto cell = netCell(p.dir, p.x, p.y, p.z);
        if (!cell)
            continue;
        ++cells;
        const QWidget *w = s.frmVarnex->shaFace[p.dir][*cell];
        const QPoint at = (w->geometry().topLeft() + QPoint(2, 2)) * ratio;
        QVERIFY2((net.pixel(at) & 0xFFFFFF) == (scheme.colour(p.colour) & 0xFFFFFF),
                 qPrintable(QStringLiteral("polygon %1").arg(i)));
    }
    QCOMPARE(cells, 54);
}

// The faces in sight in the 3D picture show the scheme's colours, and the
// faces whose colour the scheme changed show none of the program's.
void verify3DShows(Session &s, const ColourScheme &scheme)
{
    const QImage &image = s.frmCube->picture().image();
    int seen = 0;
    for (Face face : AllFaces) {
        const int n = pixelsOf(image, scheme.faceColour(face));
        // The oblique view of the start shows U (a thin band), R and F.
        const bool inSight = face == Face::U || face == Face::R || face == Face::F;
        QVERIFY2(inSight ? n > 100 : n == 0, qPrintable(QString(QLatin1Char(faceLetter(face)))));
        seen += n > 0;
        const QRgb own = programFaceColours()[size_t(face)];
        if (own != scheme.faceColour(face))
            QVERIFY2(pixelsOf(image, own) == 0, qPrintable(QString(QLatin1Char(faceLetter(face)))));
    }
    QCOMPARE(seen, 3);
}

} // namespace

class TstColours : public QObject {
    Q_OBJECT

private slots:
    void eachSchemeColoursBothWindowsAndIsKept()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        QCOMPARE(s.prefs->colourSchemeKind(), SchemeKind::Program);
        QVERIFY(test::item(s, "mnuColourProgram")->isChecked());
        const QImage before = f.picture().image().copy();
        verify3DShows(s, ColourScheme::program());
        verifyNetShows(s, ColourScheme::program());

        struct Case {
            QAction *item;
            ColourScheme scheme;
        };
        const Case cases[] = {{test::item(s, "mnuColourStandard"), ColourScheme::standard()},
                              {test::item(s, "mnuColourBlind"), ColourScheme::colourBlind()}};
        for (const Case &c : cases) {
            c.item->trigger();
            QCOMPARE(s.prefs->colourScheme(), c.scheme);
            QVERIFY(c.item->isChecked());
            QCOMPARE(readPreference(pref::ColourScheme).toString(), schemeKey(c.scheme.kind()));
            verify3DShows(s, c.scheme);
            verifyNetShows(s, c.scheme);
        }

        // Turned, marked, and in another scheme: both windows still agree
        // with the model.
        QTest::mouseClick(s.frmVarnex->pic2D, Qt::LeftButton, Qt::NoModifier, QPoint(120, 10));
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        verifyNetShows(s, ColourScheme::colourBlind());

        app.restart();
        Session &t = app.s();
        QCOMPARE(t.prefs->colourSchemeKind(), SchemeKind::ColourBlind);
        QVERIFY(test::item(t, "mnuColourBlind")->isChecked());
        verify3DShows(t, ColourScheme::colourBlind());
        verifyNetShows(t, ColourScheme::colourBlind());

        // Back to the program's palette: the picture of the start, pixel for pixel.
        test::item(t, "mnuColourProgram")->trigger();
        test::item(t, "mnuFaceLettersOff")->trigger();
        QCOMPARE(t.frmCube->picture().image(), before);
        verifyNetShows(t, ColourScheme::program());
    }

    void faceLettersFollowTheirMenuAndTheSchemeDefault()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        const QImage plain = f.picture().image().copy();
        const auto lettered = [&s] {
            int n = 0;
            for (int d = 1; d <= 6; ++d)
                for (int c = 0; c < 9; ++c)
                    n += s.frmVarnex->shaFace[d][c]->letter().has_value();
            return n;
        };
        QCOMPARE(s.prefs->faceLetters(), FaceLetterMode::Off);
        QCOMPARE(lettered(), 0);

        // The colour-blind scheme brings the centre letters unless told otherwise.
        test::item(s, "mnuColourBlind")->trigger();
        QCOMPARE(s.prefs->faceLetters(), FaceLetterMode::Centres);
        QVERIFY(test::item(s, "mnuFaceLettersCentres")->isChecked());
        QCOMPARE(lettered(), 6);
        QCOMPARE(s.frmVarnex->shaFace[1][4]->letter(), std::optional<Face>(Face::F));

        test::item(s, "mnuFaceLettersAll")->trigger();
        QCOMPARE(lettered(), 54);
        QCOMPARE(readPreference(pref::FaceLetters).toString(), QStringLiteral("all"));
        test::item(s, "mnuColourProgram")->trigger();
        QCOMPARE(s.prefs->faceLetters(), FaceLetterMode::All);   // chosen: kept across schemes
        QVERIFY(f.picture().image() != plain);                       // letters drawn on the 3D view

        test::item(s, "mnuFaceLettersOff")->trigger();
        QCOMPARE(lettered(), 0);
        QCOMPARE(f.picture().image(), plain);
    }

    void customColoursAreRefusedWhenTooAlike()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, "mnuColourCustom")->trigger();
        FrmCustomColours *dialog = s.look->customDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(s.prefs->colourSchemeKind(), SchemeKind::Program);   // nothing chosen yet

        // R as L: refused with the checker's words, the dialog stays open.
        FaceColours alike = programFaceColours();
        alike[size_t(Face::R)] = alike[size_t(Face::L)];
        // Through R's button and the colour dialog it opens.
        QTest::mouseClick(dialog->cmdFace[size_t(Face::R)], Qt::LeftButton);
        auto *picker = dialog->findChild<QColorDialog *>(QStringLiteral("dlgFaceColour"));
        QVERIFY(picker);
        QVERIFY(picker->isVisible());
        picker->setCurrentColor(QColor::fromRgb(alike[size_t(Face::R)]));
        picker->accept();
        QCOMPARE(dialog->colours(), alike);
        const std::optional<ColourClash> clash = customColourProblem(alike);
        QVERIFY(clash);
        QCOMPARE(dialog->lblWarning->text(), FrmCustomColours::clashText(*clash));
        QVERIFY(dialog->lblWarning->text().contains(QStringLiteral("R and L")));
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(s.prefs->colourSchemeKind(), SchemeKind::Program);

        // Near the first mark's navy: refused too.
        dialog->setFaceColour(Face::R, QColor::fromRgb(paletteColour(1)));
        QVERIFY(!dialog->lblWarning->text().isEmpty());
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QVERIFY(dialog->isVisible());

        // Reset, then colours apart: kept and shown.
        QTest::mouseClick(dialog->cmdReset, Qt::LeftButton);
        QCOMPARE(dialog->colours(), programFaceColours());
        QVERIFY(dialog->lblWarning->text().isEmpty());
        const FaceColours chosen = standardFaceColours();
        for (Face face : AllFaces)
            dialog->setFaceColour(face, QColor::fromRgb(chosen[size_t(face)]));
        QVERIFY(dialog->lblWarning->text().isEmpty());
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        QTRY_VERIFY(!s.look->customDialog());
        QCOMPARE(s.prefs->colourSchemeKind(), SchemeKind::Custom);
        QVERIFY(test::item(s, "mnuColourCustom")->isChecked());
        verify3DShows(s, ColourScheme::custom(chosen));
        verifyNetShows(s, ColourScheme::custom(chosen));

        app.restart();
        QCOMPARE(app.s().prefs->colourScheme(), ColourScheme::custom(chosen));
        QCOMPARE(readPreference(pref::CustomColours).toString(), formatFaceColours(chosen));
    }

    void initialyzeFaceWorksInEveryScheme()
    {
        // The alignment compares colour codes, not the colours on show.
        for (SchemeKind kind : {SchemeKind::Standard, SchemeKind::ColourBlind}) {
            GuiApp app;
            app.start();
            Session &s = app.s();
            s.prefs->setColourSchemeKind(kind);
            // Turn the whole cube about x once by the net (mode 1, the +z
            // face's columns): green goes up, white to the back.
            for (const QPoint p : {QPoint(88, 5), QPoint(104, 5), QPoint(120, 5)})
                QTest::mouseClick(s.frmVarnex->pic2D, Qt::LeftButton, Qt::NoModifier, p);
            QVERIFY(app.settle());
            QVERIFY(s.frmVarnex->cellColourCode(1, 4) != faceColourCode(Face::F));
            test::item(s, "mnuInitialyze")->trigger();
            QVERIFY(app.settle());
            QCOMPARE(s.frmVarnex->cellColourCode(1, 4), faceColourCode(Face::F));
            QCOMPARE(s.frmVarnex->cellColourCode(5, 4), faceColourCode(Face::U));
            QVERIFY(s.history.HistoryCount > 3);
            // What is shown is the scheme's green.
            QCOMPARE(s.frmVarnex->cellColour(1, 4).rgb(), s.prefs->colourScheme().faceColour(Face::F));
        }
    }
};

QTEST_MAIN(TstColours)
#include "tst_colours.moc"
