// The cost of drawing one house and one sweep column on the canvas, against filling the same
// area with one solid rectangle, and a house and the fill also without the canvas's repaint
// requests: the cases of bench_drawing.cpp, timed by a plain loop for the Windows and web builds,
// which have no Google Benchmark (on the web the loop runs in the page's main, in headless Chromium).
//   bench_drawing [REPETITIONS]
// Prints "BM_<case>_median <ns>" per case: the median over the repetitions (5 unless told) of
// the wall time per operation (the loop keeps one core busy, so wall time is processor time).

#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "unit1.h"
#include "withoutrepaints.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int repetitions = 5;
constexpr auto repetitionTime = std::chrono::milliseconds(500);

TCanvas *Canvas()
{
    return Form1->Image1->Canvas();
}

// One repetition: as many operations as fit in its time, GDI's batch flushed before the clock stops
// (the web canvas has taken its pixels by the time putImageData returns).
double NsPerOperation(const std::function<void()> &operation)
{
    long count = 0;
    const auto start = Clock::now();
    auto now = start;
    while (now - start < repetitionTime) {
        for (int i = 0; i < 100; ++i)
            operation();
        count += 100;
#ifdef _WIN32
        GdiFlush();
#endif
        now = Clock::now();
    }
    return std::chrono::duration<double, std::nano>(now - start).count() / double(count);
}

void Measure(const char *name, const std::function<void()> &prepare, const std::function<void()> &operation)
{
    prepare();
    operation(); // the bitmap, pens and brushes exist before the clock starts
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i)
        times.push_back(NsPerOperation(operation));
    std::sort(times.begin(), times.end());
    std::printf("BM_%s_median %.1f\n", name, times[times.size() / 2]);
    std::fflush(stdout);
}

void NothingToPrepare() {}

void HouseBrush()
{
    Canvas()->Brush.Color = 0x336699;
}

// A two-pixel pen, as after any house, at the sweep's first column.
void SweepAfterAHouse()
{
    Form1->Dom1(0, 50);
    XZ = 0;
}

void WhiteBrush()
{
    Canvas()->Brush.Color = clWhite;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1)
        repetitions = std::max(1, std::atoi(argv[1]));
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1); // not shown: drawing only

    Measure("Dom1", NothingToPrepare, [] { Form1->Dom1(200, 200); });
    Measure("Dom3", NothingToPrepare, [] { Form1->Dom3(200, 200); });
    // The area a house covers: walls, roof and the reach of their outline.
    Measure("FillHouseArea", HouseBrush, [] { Canvas()->FillRect(Rect(198, 148, 328, 328)); });
    {
        const WithoutRepaints quiet(*Canvas());
        Measure("Dom3Drawing", NothingToPrepare, [] { Form1->Dom3(200, 200); });
        Measure("FillHouseAreaDrawing", HouseBrush, [] { Canvas()->FillRect(Rect(198, 148, 328, 328)); });
    }
    Measure("SweepColumn", SweepAfterAHouse, [] {
        Form1->Timer2Timer(nullptr);
        if (XZ == 600)
            XZ = 0;
    });
    int x = 0;
    Measure("FillColumn", WhiteBrush, [&x] {
        Canvas()->FillRect(Rect(x, 0, x + 2, 600));
        x = (x + 1) % 600;
    });
    return 0;
}
