// The references for start-up: a minimal Qt Widgets program, one empty window of the same size,
// out after its first painted frame; with --label, the same window holding one line of text,
// which costs the font database that any window with text loads.

#include "clock.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (painted_)
            return;
        painted_ = true;
        QTimer::singleShot(0, [] {
            ReportMoment("painted_at_ns", RealtimeNs());
            QApplication::quit();
        });
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    Window window;
    window.resize(949, 651);
    if (argc > 1 && QByteArray(argv[1]) == "--label")
        (new QLabel("Počet domov", &window))->move(728, 200);
    window.show();
    QApplication::exec();
    Report("peak_rss_kib", CurrentUsage().peakKiB);
    return 0;
}
