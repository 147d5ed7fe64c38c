// The layout of frmVarnex: the picture, the 54 cells and the turn markers.
#include "ui/turn/frmvarnex.h"

#include "ui/main/session.h"
#include "options/preferences.h"
#include "model/cubemodel.h"
#include "common/palette.h"
#include "turn/netlayout.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace varnex {

namespace {
// Indexed directly by face direction 1..6, so entry 0 is only a filler. The cell number is
// appended after an underscore: the centre cell of direction 3 is named shaFace31_4.
constexpr const char *ArrayNames[7] = {"", "shaFace1", "shaFace2", "shaFace31", "shaFace4", "shaFace5", "shaFace6"};
} // namespace

// Every child sits on pic2D and is placed in its 265 x 265 logical coordinates, so resizeEvent
// only has to scale and move the picture. The turn markers are created hidden.
FrmVarnex::FrmVarnex(Session &session, QWidget *parent) : QWidget(parent), s(session)
{
    setObjectName(QStringLiteral("frmVarnex"));
    setWindowTitle(QStringLiteral("Varnex"));
    // 281 x 281 at first and at least; larger, the net grows square.
    makeSizableWindow(this, 281, 281);
    move(32, 316);

    pic2D = new PictureBox(this, 265, 265, QColor(0xE0, 0xE0, 0xE0));
    // The net's clicks are held off with the busy set.
    connect(&s.doc, &PuzzleDocument::busySetChanged, pic2D, [this](bool held) { pic2D->setEnabled(!held); });
    pic2D->setObjectName(QStringLiteral("pic2D"));
    pic2D->move(8, 8);
    pic2D->setFocusPolicy(Qt::NoFocus);

    for (int d = 1; d <= 6; ++d) {
        for (int n = 0; n < 9; ++n) {
            const int column = n / 3;
            const int row = n % 3;
            const int code = homeColourOfDirection(d);
            // The colour code stays the same in every scheme; only the fill depends on the
            // preferences, with the standard palette used when the session has none.
            auto *cell = new NetCell(pic2D, code, s.prefs ? s.prefs->colourScheme().colour(code) : paletteColour(code));
            cell->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(ArrayNames[d])).arg(n));
            const NetOrigin origin = netOrigin(d);
            // The origin belongs to cell 0, and rows count upwards. Cell 5 is column 1, row 2, so
            // it lies 16 right of and 32 above the origin. Cells are 17 wide at a pitch of 16, so
            // neighbours overlap by one unit and share a border.
            pic2D->placeOverlay(cell, QRect(origin.left + 16 * column, origin.top - 16 * row, 17, 17));
            shaFace[d][n] = cell;
        }
    }

    for (int i = 0; i < 2; ++i) {
        linX[i] = new LineControl(pic2D, Qt::black, 1);
        linX[i]->setObjectName(QStringLiteral("linX%1").arg(i));
        const double x = i == 0 ? 88 : 232;
        linX[i]->setLine(x, 40, x, 216);
        linX[i]->hide();
    }
    linY = new LineControl(pic2D, Qt::black, 1);
    linY->setObjectName(QStringLiteral("linY"));
    linY->setLine(16, 144, 248, 144);
    linY->hide();
    linZ = new ShapeControl(pic2D, ShapeControl::Kind::Rectangle, Qt::black, false);
    linZ->setObjectName(QStringLiteral("linZ"));
    pic2D->placeOverlay(linZ, QRect(32, 56, 145, 145));
    linZ->hide();

    // The arrows of each axis, named lblX0, lblX1, ... in order.
    const auto arrows = [this](QLabel **labels, const char *name,
                               std::initializer_list<std::pair<QString, QRect>> captionsAndPlaces) {
        // The target array must have at least as many entries as the list, since nothing checks
        // the index.
        int i = 0;
        for (const auto &[caption, place] : captionsAndPlaces) {
            labels[i] = makeLabel(pic2D, caption, place, Qt::black);
            labels[i]->setObjectName(QLatin1String(name) + QString::number(i));
            labels[i]->hide();
            ++i;
        }
    };
    const QString up = QStringLiteral("↑");
    const QString down = QStringLiteral("↓");
    // A label 9 wide at left 84 is centred on the line at x = 88, and one at 228 on the line at
    // 232.
    arrows(lblX.data(), "lblX",
           {{up, {84, 32, 9, 17}}, {down, {84, 216, 9, 17}}, {down, {228, 216, 9, 17}}, {up, {228, 32, 9, 17}}});
    arrows(lblY.data(), "lblY", {{QStringLiteral("←"), {8, 139, 17, 9}}, {QStringLiteral("→"), {240, 139, 17, 9}}});
    arrows(lblZ.data(), "lblZ",
           {{up, {28, 64, 9, 17}}, {up, {172, 64, 9, 17}}, {down, {172, 184, 9, 17}}, {down, {28, 184, 9, 17}}});

    connectHandlers();
}

void FrmVarnex::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resize events can arrive before the constructor has created the picture.
    if (!pic2D)
        return;
    // The largest square the window holds, centred, never under 265 x 265.
    const int side = std::max(pic2D->logicalWidth(), std::min(width(), height()) - 16);
    // The scale is taken from the logical width, so repeated resizes do not accumulate. A 561 x
    // 400 window gives side 384, scale 384/265, and position (88, 8).
    pic2D->setViewScale(double(side) / pic2D->logicalWidth());
    pic2D->move((width() - side) / 2, (height() - side) / 2);
}

} // namespace varnex
