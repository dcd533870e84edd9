// The plain twin of the program's run and sweep on Linux: the drawing area written straight in Qt
// Widgets, its two handlers written straight with QPainter on a QImage, on QTimers of 250 and
// 1 ms, each tick asking for one repaint of what it drew. Measured as bench_live measures the
// program (the same names, the same usage counts), for bench/twins.sh to set side by side.
//   plain_twin run [HOUSES]   a run of that many houses (20) of 3 windows: processor time
//   plain_twin sweep          a sweep after one house: wall time to the last column painted

#include "clock.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

class DrawingArea : public QWidget {
public:
    explicit DrawingArea(QWidget *parent) : QWidget(parent), image_(600, 600, QImage::Format_RGB32)
    {
        image_.fill(Qt::white);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(40, 24, 600, 600);
    }

    QImage &Image() { return image_; }
    double lastPaintMs = 0;
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
        lastPaintMs = WallMs();
        if (painted)
            painted();
    }

private:
    QImage image_;
};

// The event loop for that long, in a loop of its own: once QApplication's quit had ended an
// exec, the window was painted no more.
void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Pane(QPainter &painter, int x, int y)
{
    painter.setBrush(QColor(0, 255, 255));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(x, y, 25, 25);
    painter.drawLine(x, y + 13, x + 25, y + 13);
    painter.drawLine(x + 12, y, x + 12, y + 25);
}

// The program's house of three windows; the rectangle it may have changed.
QRect House(QImage &image, int x, int y)
{
    QPainter painter(&image);
    painter.setBrush(QColor::fromRgb(QRandomGenerator::global()->bounded(0x1000000)));
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(x, y, 125, 125);
    const QPoint roof[] = {{x, y}, {x + 50, y - 50}, {x + 75, y - 50}, {x + 125, y}};
    painter.drawPolygon(roof, 4);
    painter.setBrush(QColor(128, 0, 0));
    painter.setPen(QPen(QColor(128, 0, 0), 2));
    painter.drawRect(x + 75, y + 75, 25, 50);
    Pane(painter, x + 25, y + 25);
    Pane(painter, x + 75, y + 25);
    Pane(painter, x + 25, y + 75);
    return QRect(x - 2, y - 52, 130, 180);
}

int Run(DrawingArea &area, int houses)
{
    QEventLoop loop;
    int drawn = 0;
    QTimer timer;
    timer.setInterval(250);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *random = QRandomGenerator::global();
        area.update(House(area.Image(), random->bounded(475), random->bounded(425) + 50));
        if (++drawn >= houses) {
            timer.stop();
            loop.quit();
        }
    });
    const Usage before = CurrentUsage();
    const double click = WallMs();
    area.Image().fill(Qt::white);
    area.update();
    timer.start();
    loop.exec();
    const Usage after = CurrentUsage();
    Report("run_ticks", drawn);
    Report("run_cpu_ms", after.cpuMs - before.cpuMs);
    Report("run_cpu_percent", 100 * (after.cpuMs - before.cpuMs) / (WallMs() - click));
    Report("run_context_switches", double(after.wakeups - before.wakeups));
    return 0;
}

int Sweep(DrawingArea &area)
{
    area.update(House(area.Image(), 200, 200));
    RunFor(200); // the house on the screen first
    QEventLoop loop;
    int column = 0;
    double lastTick = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QPainter painter(&area.Image());
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(column, 0, column, 600);
        area.update(QRect(column - 1, 0, 3, 602));
        if (++column == 600) {
            timer.stop();
            lastTick = WallMs();
        }
    });
    area.painted = [&] {
        if (lastTick > 0)
            loop.quit();
    };
    const Usage before = CurrentUsage();
    const double click = WallMs();
    timer.start();
    loop.exec();
    area.painted = nullptr;
    const Usage after = CurrentUsage();
    Report("sweep_ms", area.lastPaintMs - click);
    Report("sweep_cpu_ms", after.cpuMs - before.cpuMs);
    Report("sweep_cpu_percent", 100 * (after.cpuMs - before.cpuMs) / (WallMs() - click));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Form1");
    window.resize(949, 651);
    DrawingArea area(&window);
    window.show();
    RunFor(500); // mapped and painted, and settled
    const char *mode = argc > 1 ? argv[1] : "";
    if (!std::strcmp(mode, "run"))
        return Run(area, argc > 2 ? std::atoi(argv[2]) : 20);
    if (!std::strcmp(mode, "sweep"))
        return Sweep(area);
    std::fprintf(stderr, "usage: plain_twin run [HOUSES] | sweep\n");
    return 2;
}
