// Speed of the 3D view's redraw: the standard redraw at the start-up view,
// and one step of a view drag (turn in place, then draw), each with smooth
// edges off (smooth:0) and on (smooth:1, the program's default).
#include "model/cubemodel.h"
#include "view/orientation.h"
#include "view/renderer.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace varnex;

namespace {

const QColor Back(224, 224, 224);

struct Scene {
    CubeModel model;
    ViewState view;
    ScreenTables screen;
    QImage image{513, 513, QImage::Format_RGB32};

    Scene()
    {
        view.ViewCenter = 256.5;
        view.CubieUnit = std::floor(256.5 * 0.2 / 3 + 1);
        view.resetReferencePoints();
        model.COORset();
        // The start-up oblique view: the two synthetic drag steps.
        const double quarter = 513.0 / 4;
        viewTurn(model, view, 2, std::atan(-40 / quarter) / Pi * 180);
        viewTurn(model, view, 1, std::atan(15 / quarter) / Pi * 180);
    }
};

void BM_StandardRedraw(benchmark::State &state)
{
    Scene s;
    const bool smooth = state.range(0) != 0;
    for (auto _ : state) {
        s.model.COORset();
        s.model.POLYset();
        globalset2(s.model, s.view);
        const int16_t status = drawStandard(s.image, s.model, s.view, s.screen, Back, smooth);
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(BM_StandardRedraw)->ArgName("smooth")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DragStep(benchmark::State &state)
{
    Scene s;
    const bool smooth = state.range(0) != 0;
    s.model.COORset();
    s.model.POLYset();
    globalset2(s.model, s.view);
    int step = 0;
    for (auto _ : state) {
        // A small pointer movement: a turn about both screen axes, as a
        // mouse move in drag mode makes it, then the redraw on COOR as it is.
        const double a = (step++ % 2 == 0) ? 2.0 : -1.5;
        globalset(s.model, s.view, 1, a);
        globalset(s.model, s.view, 2, a);
        axisset(s.view, 1, a);
        axisset(s.view, 2, a);
        RAXRNVset(s.view, 1, a);
        RAXRNVset(s.view, 2, a);
        const int16_t status = drawStandard(s.image, s.model, s.view, s.screen, Back, smooth);
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(BM_DragStep)->ArgName("smooth")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The standard redraw in the standard scheme, with face letters off (0) or
// on every facelet (2), into a picture of device pixel ratio 1 or 2 (the
// picture of a window twice the size, or of a high-density screen); smooth
// edges on.
void BM_SchemeRedraw(benchmark::State &state)
{
    Scene s;
    const ColourScheme scheme = ColourScheme::standard();
    const FaceStyle style{&scheme, FaceLetterMode(state.range(0))};
    const int ratio = int(state.range(1));
    s.image = QImage(513 * ratio, 513 * ratio, QImage::Format_RGB32);
    s.image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        s.model.COORset();
        s.model.POLYset();
        globalset2(s.model, s.view);
        const int16_t status = drawStandard(s.image, s.model, s.view, s.screen, Back, true, style);
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(BM_SchemeRedraw)->ArgNames({"letters", "ratio"})->ArgsProduct({{0, 2}, {1, 2}})
    ->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
