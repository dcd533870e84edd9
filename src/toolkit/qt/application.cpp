#include "toolkit/application.h"

#include "toolkit/qt/iconpixels.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

#include <iostream>

namespace {

// The program takes no command line: Qt is given the program's name alone.
int argumentCount = 1;
char programName[] = "houses";
char *arguments[] = {programName, nullptr};

// A plain pointer: it must still be readable when the application object goes at exit.
QApplication *qtApplication = nullptr;

// Every size of the program's icon, over the pixels the executable carries: nothing to decode.
// Kept as they are, not premultiplied: the window system takes a window's icon in that form.
QIcon ProgramIcon()
{
    QIcon icon;
    for (const IconImage &image : IconImages()) {
        const QImage pixels(reinterpret_cast<const uchar *>(image.pixels), image.size, image.size,
                            QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(pixels, Qt::NoFormatConversion));
    }
    return icon;
}

// Qt's own texts (a field's context menu, above all) in the program's language, Slovak, whatever
// the system's locale: Qt's translations as the system has them installed. Without them, English.
void UseSlovakQtTexts()
{
    auto *translator = new QTranslator(qtApplication);
    if (translator->load(QStringLiteral("qtbase_sk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void TApplication::Initialize()
{
    if (!QApplication::instance()) {
        // The layout is in device-independent pixels: Qt scales it to the screen. A screen at
        // 150 % stays at 150 %, not rounded to 100 % or 200 %, whatever the platform prefers.
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
        qtApplication = new QApplication(argumentCount, arguments);
        // Docks and task switchers match the window to the desktop entry by these names: the
        // entry's id as the window's class on X (its StartupWMClass) and as its app id on Wayland.
        QCoreApplication::setApplicationName(QStringLiteral(HOUSES_APP_ID));
        QGuiApplication::setDesktopFileName(QStringLiteral(HOUSES_APP_ID));
        UseSlovakQtTexts();
    }
    QApplication::setWindowIcon(ProgramIcon());
}

bool TApplication::RunEventLoop()
{
    QApplication::exec();
    return true;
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
