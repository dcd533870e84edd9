// Live measurements of the program in a real X server, the same on both builds (the Windows
// one under Wine): the program's own form and handlers, started as its entry does, watched
// from outside through the window system.
//   bench_live startup   time to the first painted frame, and peak memory
//   bench_live sweep     a full sweep: wall time, its ticks' pace, processor time, area repainted
//   bench_live run [N]   two runs of N houses (20): each tick's distance from its 250 ms slot
//   bench_live idle      10 s with the window open and nothing running

#include "clock.h"
#include "paintwatch.h"
#include "support/eventloop.h"
#include "toolkit/application.h"
#include "unit1.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the program's event loop until done() holds or the deadline passes. Nothing but the
// program's own events and one timer for the deadline wake it: no polling adds to what is measured.
void RunUntil(const std::function<bool()> &done, int deadlineMs)
{
    bool late = false;
    TTimer deadline(nullptr);
    deadline.SetInterval(deadlineMs);
    deadline.OnTimer = [&](TObject *) { late = true; };
    deadline.SetEnabled(true);
    while (!done() && !late)
        Application->HandleMessage();
}

// Ends the event loop as the user does: the main window closes.
void CloseMainWindow()
{
    Form1->Close();
}

// As the program starts: the same steps as its entry, then out after the first frame.
int Startup()
{
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    WatchFirstFrame([] {
        ReportMoment("painted_at_ns", RealtimeNs());
        CloseMainWindow();
    });
    Application->Run();
    Report("peak_rss_kib", CurrentUsage().peakKiB);
    return 0;
}

TForm1 *ShownForm()
{
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
    RunEventLoopFor(500); // mapped and painted, and settled
    return Form1;
}

TRect PlaceOf(const TControl &control)
{
    return Rect(control.Left(), control.Top(), control.Left() + control.Width(), control.Top() + control.Height());
}

int Sweep()
{
    TForm1 *form = ShownForm();
    form->Edit1->SetText("3");
    form->Edit2->SetText("3");
    form->Dom3(200, 200); // a sweep after a house draws two-pixel columns
    RunEventLoopFor(200); // the house is on the screen before the sweep starts

    long paintedPixels = 0, paints = 0;
    double lastPaint = 0;
    const bool watching = WatchPaintsOf(form->Caption(), PlaceOf(*form->Image1), [&](long pixels) {
        paintedPixels += pixels;
        ++paints;
        if (XZ == 600 && lastPaint == 0)
            lastPaint = WallMs();
    });
    if (!watching) {
        std::fprintf(stderr, "bench_live: the drawing area's window was not found\n");
        return 1;
    }

    std::vector<double> ticks;
    form->Timer2->OnTimer = [&](TObject *sender) {
        ticks.push_back(WallMs());
        form->Timer2Timer(sender);
    };

    const Usage before = CurrentUsage();
    const double click = WallMs();
    form->Button2->Click();
    RunUntil([&] { return lastPaint > 0; }, 30000);
    const Usage after = CurrentUsage();
    std::vector<double> intervals;
    for (std::size_t k = 1; k < ticks.size(); ++k)
        intervals.push_back(ticks[k] - ticks[k - 1]);
    std::sort(intervals.begin(), intervals.end());
    Report("sweep_ms", lastPaint - click);
    Report("sweep_last_tick_ms", ticks.empty() ? -1 : ticks.back() - click);
    Report("sweep_tick_interval_median_ms", intervals.empty() ? -1 : intervals[intervals.size() / 2]);
    Report("sweep_cpu_percent", 100 * (after.cpuMs - before.cpuMs) / (WallMs() - click));
    Report("sweep_cpu_ms", after.cpuMs - before.cpuMs);
    Report("sweep_paints", paints);
    Report("sweep_painted_px_per_paint", paints ? double(paintedPixels) / paints : 0);
    Report("sweep_painted_px_total", paintedPixels);
    return 0;
}

// One run from the click: each tick's distance from its 250 ms slot.
void MeasureRun(TForm1 *form, const std::string &prefix)
{
    std::vector<double> ticks;
    form->Timer1->OnTimer = [&](TObject *sender) {
        ticks.push_back(WallMs());
        form->Timer1Timer(sender);
    };
    const Usage before = CurrentUsage();
    const double click = WallMs();
    form->Button1->Click();
    RunUntil([&] { return !form->Timer1->Enabled(); }, 30000);
    const Usage after = CurrentUsage();

    std::vector<double> distances;
    for (std::size_t k = 0; k < ticks.size(); ++k)
        distances.push_back(std::fabs(ticks[k] - click - 250.0 * double(k + 1)));
    std::sort(distances.begin(), distances.end());
    const auto report = [&](const char *name, double value) { Report((prefix + name).c_str(), value); };
    report("ticks", double(ticks.size()));
    report("tick_median_ms", distances.empty() ? -1 : distances[distances.size() / 2]);
    report("tick_worst_ms", distances.empty() ? -1 : distances.back());
    report("last_house_s", ticks.empty() ? -1 : (ticks.back() - click) / 1000);
    report("cpu_percent", 100 * (after.cpuMs - before.cpuMs) / (WallMs() - click));
    report("cpu_ms", after.cpuMs - before.cpuMs);
    if (after.wakeups >= 0)
        report("context_switches", double(after.wakeups - before.wakeups));
}

// The first run after start creates the drawing area's bitmap in its click; the second finds it.
int Run(const char *houses)
{
    TForm1 *form = ShownForm();
    form->Edit1->SetText(houses);
    form->Edit2->SetText("3");
    MeasureRun(form, "run_first_");
    MeasureRun(form, "run_");
    return 0;
}

// The deadline's one timer of 10 s wakes the loop at the end; nothing else should.
int Idle()
{
    ShownForm();
    const Usage before = CurrentUsage();
    const double start = WallMs();
    RunUntil([] { return false; }, 10000);
    const Usage after = CurrentUsage();
    Report("idle_cpu_ms", after.cpuMs - before.cpuMs);
    if (after.wakeups >= 0)
        Report("idle_wakeups", double(after.wakeups - before.wakeups - 1)); // less the one that ends the wait
    Report("idle_s", (WallMs() - start) / 1000);
    return 0;
}

// Ends a measurement as the program ends: the event loop runs until the main window closes,
// then the forms go.
int Finish()
{
    TTimer close(nullptr);
    close.SetInterval(1);
    close.OnTimer = [&](TObject *) {
        close.SetEnabled(false);
        CloseMainWindow();
    };
    close.SetEnabled(true);
    Application->Run();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "";
    if (!std::strcmp(mode, "startup"))
        return Startup();
    if (!std::strcmp(mode, "sweep")) {
        const int result = Sweep();
        Finish();
        return result;
    }
    if (!std::strcmp(mode, "run"))
        return Run(argc > 2 ? argv[2] : "20"), Finish();
    if (!std::strcmp(mode, "idle"))
        return Idle(), Finish();
    std::fprintf(stderr, "usage: bench_live startup|sweep|run [HOUSES]|idle\n");
    return 2;
}
