// The snapshot of Restore: an accepted one is installed, drawn, and handed
// to the start of Solve, Move and Exchange with tight bounds, as the program
// would after a Restore; then saved and read back unchanged.
#include "files/snapshot.h"
#include "fuzzcommon.h"
#include "solver/search.h"
#include "solver/solvertables.h"
#include "view/orientation.h"
#include "view/renderer.h"

#include <QImage>
#include <memory>

using namespace varnex;

// Input that the snapshot reader refuses ends the run at once. Otherwise the snapshot fills one
// model, view and set of marks, which the later steps share, so the install has to come first.
// Move and Exchange run only when the first two marks are in use, both on the same target table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    const SnapshotRead read = readSnapshot(fuzz::bytes(data, size));
    if (!read.snapshot)
        return 0;
    const Snapshot &snapshot = *read.snapshot;
    auto model = std::make_unique<CubeModel>();
    TurnHistory history;
    ViewState view;
    MarkState marks;
    fuzz::acceptedStep("install", [&] { installSnapshot(snapshot, *model, history, view, marks); });

    fuzz::acceptedStep("redraw", [&] {
        // Static, so the image is allocated once per process and drawn over by later runs.
        static QImage image(64, 64, QImage::Format_RGB32);
        ScreenTables screen;
        model->COORset();
        model->POLYset();
        globalset2(*model, view);
        drawStandard(image, *model, view, screen, QColor(224, 224, 224));
    });

    fuzz::acceptedStep("Solve", [&] {
        FaceletTable target{};
        // A refusal here means the reader let through a position it should not have; the internal
        // error is thrown and acceptedStep aborts on it.
        if (!buildSolveTarget(model->POLY0, target))
            internalError(QStringLiteral("mnuSolve"));
        SolutionPathTable path{};
        solve1(model->SolveFacelets, target, 1, path, FirstTurn::any());
    });
    if (marks.firstTwoInUse()) {
        fuzz::acceptedStep("Move", [&] {
            MarkTable target{};
            int count = 0;
            if (!buildMarkTarget(model->POLY0, marks, target, count))
                internalError(QStringLiteral("mnuMove"));
            SolutionPathTable path{};
            MEsolve1(MarkMode::Move, target, count, 1, path, FirstTurn::any());
            MEsolve1(MarkMode::Exchange, target, count, 1, path, FirstTurn::any());
        });
    }

    const SnapshotRead back = readSnapshot(writeSnapshot(snapshot));
    // Compares written bytes rather than structures: write, read and write again must give the
    // same file.
    if (!back.snapshot || writeSnapshot(*back.snapshot) != writeSnapshot(snapshot))
        std::abort();
    return 0;
}
