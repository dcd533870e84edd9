// Live measurements of the program in a real X server:
//   bench_live startup   time to the first painted frame and peak memory
//   bench_live sweep     a full sweep: wall time, processor time, area repainted
//   bench_live run       a 20-house run: each tick's distance from its 250 ms slot
//   bench_live idle      10 s with the window open and nothing running

#include "clock.h"
#include "support/eventloop.h"
#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "unit1.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Calls back at every paint event of the widgets it watches.
class PaintWatch : public QObject {
public:
    std::function<void(QWidget *, const QRect &)> onPaint;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && onPaint)
            onPaint(static_cast<QWidget *>(watched), static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
};

// As the program starts: the same steps as its entry, then out after the first frame.
int Startup()
{
    RequireDerivedFormResource = true;
    Application->Initialize();
    PaintWatch watch;
    bool painted = false;
    watch.onPaint = [&](QWidget *widget, const QRect &) {
        if (painted || !widget->isWindow())
            return;
        painted = true;
        // The frame is on the screen once this paint and its flush are done.
        QTimer::singleShot(0, [] {
            ReportMoment("painted_at_ns", RealtimeNs());
            QApplication::quit();
        });
    };
    qApp->installEventFilter(&watch);
    Application->CreateForm(Form1);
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
    RunEventLoopUntil([] { return false; }, 500); // mapped and painted, and settled
    return Form1;
}

int Sweep()
{
    TForm1 *form = ShownForm();
    form->Edit1->SetText("3");
    form->Edit2->SetText("3");
    form->Dom3(200, 200); // a sweep after a house draws two-pixel columns
    RunEventLoopUntil([] { return false; }, 200); // the house is on the screen before the sweep starts

    PaintWatch watch;
    long paintedPixels = 0, paints = 0;
    double lastPaint = 0;
    watch.onPaint = [&](QWidget *, const QRect &rect) {
        paintedPixels += long(rect.width()) * rect.height();
        ++paints;
        if (XZ == 600 && lastPaint == 0)
            lastPaint = WallMs();
    };
    form->Image1->Widget()->installEventFilter(&watch);

    const Usage before = CurrentUsage();
    const double click = WallMs();
    form->Button2->Click();
    RunEventLoopUntil([&] { return lastPaint > 0; }, 30000);
    const Usage after = CurrentUsage();
    const double wall = lastPaint - click;
    Report("sweep_ms", wall);
    Report("sweep_cpu_percent", 100 * (after.cpuMs - before.cpuMs) / (WallMs() - click));
    Report("sweep_paints", paints);
    Report("sweep_painted_px_per_paint", paints ? double(paintedPixels) / paints : 0);
    Report("sweep_painted_px_total", paintedPixels);
    return 0;
}

// One 20-house run from the click: each tick's distance from its 250 ms slot.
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
    RunEventLoopUntil([&] { return !form->Timer1->Enabled(); }, 30000);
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
}

// The first run after start creates the drawing area's bitmap in its click; the second finds it.
int Run()
{
    TForm1 *form = ShownForm();
    form->Edit1->SetText("20");
    form->Edit2->SetText("3");
    MeasureRun(form, "run_first_");
    MeasureRun(form, "run_");
    return 0;
}

int Idle()
{
    ShownForm();
    const Usage before = CurrentUsage();
    const double start = WallMs();
    QTimer::singleShot(10000, qApp, &QApplication::quit);
    QApplication::exec();
    const Usage after = CurrentUsage();
    Report("idle_cpu_ms", after.cpuMs - before.cpuMs);
    Report("idle_wakeups", double(after.wakeups - before.wakeups - 1)); // less the one that ends the wait
    Report("idle_s", (WallMs() - start) / 1000);
    return 0;
}

// Ends a measurement as the program ends: the event loop returns and the forms go.
int Finish()
{
    QTimer::singleShot(0, qApp, &QApplication::quit);
    Application->Run();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "";
    if (!std::strcmp(mode, "startup"))
        return Startup();
    if (!std::strcmp(mode, "sweep"))
        return Sweep(), Finish();
    if (!std::strcmp(mode, "run"))
        return Run(), Finish();
    if (!std::strcmp(mode, "idle"))
        return Idle(), Finish();
    std::fprintf(stderr, "usage: bench_live startup|sweep|run|idle\n");
    return 2;
}
