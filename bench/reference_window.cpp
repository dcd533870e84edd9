// The reference for start-up: the program's window written straight in Qt Widgets, with nothing
// of the program's toolkit: its two buttons, two fields, two labels in the labels' font and the
// drawing area, at their stored places, the area painting a 600 × 600 image. Started, and its
// first frame seen, as bench_live startup does (paintwatch_qt.cpp), out after that frame.

#include "clock.h"
#include "paintwatch.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

// The drawing area: one image of its size, painted where asked.
class ImageArea : public QWidget {
public:
    explicit ImageArea(QWidget *parent) : QWidget(parent), image_(600, 600, QImage::Format_RGB32)
    {
        image_.fill(Qt::white);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

QLabel *NewLabel(const char *text, const QFont &font, const QRect &place, QWidget *window)
{
    auto *label = new QLabel(QString::fromUtf8(text), window);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Form1");
    window.move(222, 56);
    window.resize(949, 651);

    (new ImageArea(&window))->setGeometry(40, 24, 600, 600);
    (new QPushButton("Dom na plochu", &window))->setGeometry(653, 24, 200, 90);
    auto *edit1 = new QLineEdit(&window);
    edit1->setGeometry(653, 196, 70, 23);
    auto *edit2 = new QLineEdit(&window);
    edit2->setGeometry(653, 233, 70, 23);
    QFont labelFont("Arial");
    labelFont.setPixelSize(16);
    labelFont.setBold(true);
    NewLabel("Počet domov", labelFont, QRect(728, 200, 101, 19), &window)->setBuddy(edit1);
    NewLabel("Počet okien v dome (max 3)", labelFont, QRect(728, 234, 209, 19), &window)->setBuddy(edit2);
    (new QPushButton("Zabielenie", &window))->setGeometry(653, 488, 200, 90);

    WatchFirstFrame([&window] {
        ReportMoment("painted_at_ns", RealtimeNs());
        window.close();
    });
    window.show();
    QApplication::exec();
    Report("peak_rss_kib", CurrentUsage().peakKiB);
    return 0;
}
