#include "toolkit/application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <future>
#include <iostream>
#include <vector>

namespace {

// The program takes no command line: Qt is given the program's name alone.
int argumentCount = 1;
char programName[] = "houses";
char *arguments[] = {programName, nullptr};

// A plain pointer: it must still be readable when the application object goes at exit.
QApplication *qtApplication = nullptr;

// Every size of the program's icon that the executable carries, read from its PNG files. Images,
// not pixmaps: they may be read on a thread of their own.
std::vector<QImage> ReadIconImages()
{
    std::vector<QImage> images;
    for (const QFileInfo &file : QDir(":/icons").entryInfoList(QDir::Files)) {
        QImage image;
        if (QImageReader(file.filePath()).read(&image))
            images.push_back(std::move(image));
    }
    return images;
}

// Kept as read, not premultiplied: the window system takes a window's icon in that form.
QIcon IconOf(const std::vector<QImage> &images)
{
    QIcon icon;
    for (const QImage &image : images)
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    return icon;
}

} // namespace

void TApplication::Initialize()
{
    if (QApplication::instance()) {
        QApplication::setWindowIcon(IconOf(ReadIconImages()));
        return;
    }
    // The layout is in device-independent pixels: Qt scales it to the screen. A screen at
    // 150 % stays at 150 %, not rounded to 100 % or 200 %, whatever the platform prefers.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    qtApplication = new QApplication(argumentCount, arguments);
    // Reading the icon's six sizes is most of the program's own start-up: another thread reads
    // them while this one loads the font database, which the first control with text would
    // load next anyway.
    std::future<std::vector<QImage>> iconImages = std::async(std::launch::async, ReadIconImages);
    static_cast<void>(QFontDatabase::families());
    QApplication::setWindowIcon(IconOf(iconImages.get()));
}

void TApplication::RunEventLoop()
{
    QApplication::exec();
}

void TApplication::StopWindowSystem()
{
    delete qtApplication;
    qtApplication = nullptr;
}

void TApplication::HandleMessage()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void WriteErrorLine(const std::string &line)
{
    std::cerr << line << std::endl;
}
