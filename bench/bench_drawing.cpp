// The cost of drawing one house and one sweep column on the canvas, against filling the same
// area with one solid rectangle; a house and the fill also without the canvas's repaint requests.
// The canvas's figures without repaint requests also beside their plain twin, the same figures
// drawn straight with QPainter (qpainter_twin.h).

#include "qpainter_twin.h"
#include "toolkit/canvas.h"
#include "unit1.h"
#include "withoutrepaints.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

TForm1 *form = nullptr;

TCanvas *Canvas()
{
    return form->Image1->Canvas();
}

void BM_Dom1(benchmark::State &state)
{
    for (auto _ : state)
        form->Dom1(200, 200);
}

void BM_Dom3(benchmark::State &state)
{
    for (auto _ : state)
        form->Dom3(200, 200);
}

// The area a house covers: walls, roof and the reach of their outline.
void BM_FillHouseArea(benchmark::State &state)
{
    Canvas()->Brush.Color = 0x336699;
    for (auto _ : state)
        Canvas()->FillRect(Rect(198, 148, 328, 328));
}

void BM_Dom3Drawing(benchmark::State &state)
{
    const WithoutRepaints quiet(*Canvas());
    for (auto _ : state)
        form->Dom3(200, 200);
}

void BM_FillHouseAreaDrawing(benchmark::State &state)
{
    const WithoutRepaints quiet(*Canvas());
    Canvas()->Brush.Color = 0x336699;
    for (auto _ : state)
        Canvas()->FillRect(Rect(198, 148, 328, 328));
}

void BM_Dom1Drawing(benchmark::State &state)
{
    const WithoutRepaints quiet(*Canvas());
    for (auto _ : state)
        form->Dom1(200, 200);
}

// A QImage of the canvas's size and format.
QImage Twin()
{
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void BM_Dom1QPainter(benchmark::State &state)
{
    QImage image = Twin();
    for (auto _ : state)
        QPainterHouse(image, 1, 200, 200);
}

void BM_Dom3QPainter(benchmark::State &state)
{
    QImage image = Twin();
    for (auto _ : state)
        QPainterHouse(image, 3, 200, 200);
}

void BM_SweepColumnDrawing(benchmark::State &state)
{
    const WithoutRepaints quiet(*Canvas());
    form->Dom1(0, 50);
    XZ = 0;
    for (auto _ : state) {
        form->Timer2Timer(nullptr);
        if (XZ == 600)
            XZ = 0;
    }
}

void BM_SweepColumnQPainter(benchmark::State &state)
{
    QImage image = Twin();
    int x = 0;
    for (auto _ : state) {
        QPainterSweepColumn(image, x, 2);
        x = (x + 1) % 600;
    }
}

void BM_SweepColumn(benchmark::State &state)
{
    form->Dom1(0, 50); // two-pixel pen, as after any house
    XZ = 0;
    for (auto _ : state) {
        form->Timer2Timer(nullptr);
        if (XZ == 600)
            XZ = 0;
    }
}

void BM_FillColumn(benchmark::State &state)
{
    Canvas()->Brush.Color = clWhite;
    int x = 0;
    for (auto _ : state) {
        Canvas()->FillRect(Rect(x, 0, x + 2, 600));
        x = (x + 1) % 600;
    }
}

BENCHMARK(BM_Dom1);
BENCHMARK(BM_Dom3);
BENCHMARK(BM_FillHouseArea);
BENCHMARK(BM_Dom3Drawing);
BENCHMARK(BM_FillHouseAreaDrawing);
BENCHMARK(BM_SweepColumn);
BENCHMARK(BM_FillColumn);
BENCHMARK(BM_Dom1Drawing);
BENCHMARK(BM_Dom1QPainter);
BENCHMARK(BM_Dom3QPainter);
BENCHMARK(BM_SweepColumnDrawing);
BENCHMARK(BM_SweepColumnQPainter);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RequireDerivedFormResource = true;
    auto owned = std::make_unique<TForm1>(nullptr);
    form = owned.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
