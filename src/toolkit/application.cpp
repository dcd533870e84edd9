#include "application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include <cstdlib>
#include <iostream>

namespace {

// The program takes no command line: Qt is given the program's name alone.
int argumentCount = 1;
char programName[] = "houses";
char *arguments[] = {programName, nullptr};

TApplication theApplication;

// Every size of the program's icon that the executable carries.
QIcon ApplicationIcon()
{
    QIcon icon;
    for (const QFileInfo &file : QDir(":/icons").entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    return icon;
}

} // namespace

TApplication *Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}

// Forms that are still there go before Qt does.
TApplication::~TApplication()
{
    DestroyComponents();
    qtApplication_.reset();
}

void TApplication::Initialize()
{
    if (!QApplication::instance()) {
        // The layout is in pixels and is used as stored, whatever the screen's resolution.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qtApplication_ = std::make_unique<QApplication>(argumentCount, arguments);
    }
    QApplication::setWindowIcon(ApplicationIcon());
}

void TApplication::Run()
{
    if (mainForm_) {
        mainForm_->Show();
        QApplication::exec();
    }
    // Forms go while Qt still runs.
    mainForm_ = nullptr;
    DestroyComponents();
    qtApplication_.reset();
}

void TApplication::Fail(const std::string &message)
{
    std::cerr << programName << ": " << message << std::endl;
    DestroyComponents();
    qtApplication_.reset();
    std::exit(EXIT_FAILURE);
}
