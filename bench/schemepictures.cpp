// Pictures of the colour schemes for the documentation, made by the
// program's own renderer and net drawing: one PNG per scheme (the 3D view
// at the start-up view beside the net, with the scheme's default face
// letters), and the colour-blind scheme's net as seen with each simulated
// dichromacy. It also prints the measured separations of every scheme.
//
//   schemepictures <output folder>

#include "common/colourmath.h"
#include "model/cubemodel.h"
#include "turn/netdraw.h"
#include "turn/turnengine.h"
#include "view/colourscheme.h"
#include "view/orientation.h"
#include "view/renderer.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace varnex;

namespace {

constexpr int Crop = 300;   // the part of the 3D picture around the cube
constexpr int Gap = 8;

// A few turns, so that the 3D view shows more than three colours.
void shuffle(CubeModel &model)
{
    const TurnTriple turns[] = {{1, 1, 1}, {2, 1, -1}, {3, 1, 1}, {1, 0, 1}};
    for (const TurnTriple &t : turns) {
        rotation2set(model, t.axis, t.layer, t.direction, 90);
        rotationset(model, t.axis, t.layer, t.direction, 90);
    }
}

QImage picture(const ColourScheme &scheme, FaceLetterMode letters)
{
    CubeModel model;
    shuffle(model);
    ViewState view;
    view.ViewCenter = 256.5;
    view.CubieUnit = std::floor(256.5 * 0.2 / 3 + 1);
    view.resetReferencePoints();
    model.COORset();
    model.POLYset();
    // Further round than the start-up view, so that three faces show well.
    viewTurn(model, view, 2, -32);
    viewTurn(model, view, 1, 24);
    QImage view3D(513, 513, QImage::Format_RGB32);
    ScreenTables screen;
    drawStandard(view3D, model, view, screen, QColor(224, 224, 224), true, {&scheme, letters});

    QImage net(NetPictureSize, NetPictureSize, QImage::Format_RGB32);
    drawNet(net, model.POLY0, scheme, letters);

    QImage out(Crop + Gap + NetPictureSize, Crop, QImage::Format_RGB32);
    out.fill(QColor(224, 224, 224));
    QPainter p(&out);
    p.drawImage(0, 0, view3D.copy((513 - Crop) / 2, (513 - Crop) / 2, Crop, Crop));
    p.drawImage(Crop + Gap, (Crop - NetPictureSize) / 2, net);
    return out;
}

QImage simulated(const QImage &image, Vision vision)
{
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = simulate(row[x], vision);
    }
    return out;
}

bool save(const QImage &image, const QString &file)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(file));
    return true;
}

void report(const QString &name, const FaceColours &colours)
{
    std::printf("%-12s", qPrintable(name));
    for (Face f : AllFaces)
        std::printf(" %c %s", faceLetter(f), qPrintable(QColor::fromRgb(colours[int(f)]).name()));
    std::printf("\n");
    for (Vision v : AllVisions) {
        double minDifference = 1e9, minLightness = 1e9;
        QString closest;
        for (int i = 0; i < 6; ++i)
            for (int j = i + 1; j < 6; ++j) {
                const Lab a = simulatedLab(colours[i], v), b = simulatedLab(colours[j], v);
                const double d = ciede2000(a, b);
                if (d < minDifference) {
                    minDifference = d;
                    closest = QStringLiteral("%1%2").arg(QChar(faceLetter(AllFaces[i]))).arg(QChar(faceLetter(AllFaces[j])));
                }
                minLightness = std::min(minLightness, std::abs(a.L - b.L));
            }
        std::printf("  %-13s min CIEDE2000 %5.1f (%s)  min |dL*| %5.1f\n", visionName(v), minDifference,
                    qPrintable(closest), minLightness);
    }
    double overlayMin = 1e9;
    QString overlayPair;
    double letterMin = 1e9;
    for (Face f : AllFaces) {
        for (Overlay o : AllOverlays) {
            const double d = ciede2000(colours[int(f)], overlayColour(o));
            if (d < overlayMin) {
                overlayMin = d;
                overlayPair = QStringLiteral("%1/%2").arg(QChar(faceLetter(f))).arg(QLatin1String(overlayName(o)));
            }
        }
        letterMin = std::min(letterMin, contrastRatio(colours[int(f)], letterColour(colours[int(f)])));
    }
    std::printf("  overlays: min CIEDE2000 %.1f (%s); letters: min WCAG contrast %.2f:1\n", overlayMin,
                qPrintable(overlayPair), letterMin);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    // An example of custom colours: softer shades a user might pick, clear
    // of the custom check's warnings.
    const FaceColours custom = {qRgb(0xF4, 0xF4, 0xF4), qRgb(0xE0, 0x50, 0x50), qRgb(0x4C, 0xB0, 0x5C),
                                qRgb(0xF0, 0xE0, 0x70), qRgb(0xB0, 0x80, 0xE0), qRgb(0x40, 0x80, 0xE0)};
    if (const std::optional<ColourClash> problem = customColourProblem(custom))
        std::printf("custom example: %s\n", qPrintable(describeClash(*problem)));
    bool ok = true;
    for (SchemeKind kind : AllSchemeKinds) {
        const ColourScheme scheme = ColourScheme::ofKind(kind, custom);
        const QString name = schemeKey(kind);
        report(name, scheme.faceColours());
        const QImage image = picture(scheme, defaultFaceLetters(kind));
        ok = save(image, folder + QStringLiteral("/scheme-%1.png").arg(name)) && ok;
        if (kind == SchemeKind::ColourBlind) {
            ok = save(picture(scheme, FaceLetterMode::All), folder + QStringLiteral("/scheme-colourblind-letters.png")) && ok;
            // The same picture as each dichromacy sees it, one below another.
            QImage all(image.width(), 3 * image.height() + 2 * Gap, QImage::Format_RGB32);
            all.fill(QColor(255, 255, 255));
            QPainter p(&all);
            int y = 0;
            for (Vision v : {Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
                p.drawImage(0, y, simulated(image, v));
                y += image.height() + Gap;
            }
            p.end();
            ok = save(all, folder + QStringLiteral("/scheme-colourblind-simulated.png")) && ok;
        }
    }
    return ok ? 0 : 1;
}
