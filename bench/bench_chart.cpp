#include "grades/chart.h"
#include "grades/chartArt.h"

#include "common/fonts.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

// A player at 100 % on every difficulty: 300 stamps of mask and sprite, 600 copies.
static void BM_chartFullBars(benchmark::State &state)
{
    const QImage art = chartArt::chartArtwork();
    chart::PlayerRow row{12, 0, 340, 0, 300, 100, 120, 120, 0, 0, 0, 0};
    for (auto _ : state) {
        chart::ChartDrawing d = chart::drawChart(art, &row, Qt::white);
        benchmark::DoNotOptimize(d.image.constBits());
    }
}
BENCHMARK(BM_chartFullBars)->Unit(benchmark::kMicrosecond);

// The artwork is drawn once at start-up.
static void BM_artwork(benchmark::State &state)
{
    for (auto _ : state) {
        QImage art = chartArt::chartArtwork();
        benchmark::DoNotOptimize(art.constBits());
    }
}
BENCHMARK(BM_artwork)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // the chart's texts need a font database
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
