#include "erroroutput.h"

#include "handles.h"
#include "text.h"
#include "toolkit/application.h"

#include <windows.h>

// Written with the system's calls, not through std::cerr: the C++ streams would bring their
// locale machinery along, which is most of a megabyte in a statically linked program.

namespace {

bool IsValid(HANDLE handle)
{
    return handle && handle != INVALID_HANDLE_VALUE;
}

// A file, a pipe or a console: a handle the program was really given, not one it merely
// inherited the number of.
bool IsUsable(HANDLE handle)
{
    return IsValid(handle) && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The console of the process that started the program, borrowed for one line. A program that
// stayed attached would be one of the console's clients: ended with it by Ctrl+C or its closing,
// and stopped in WriteConsoleW while the user selects text in it, its window frozen meanwhile.
class BorrowedConsole {
public:
    BorrowedConsole()
        : input_(GetStdHandle(STD_INPUT_HANDLE)),
          output_(GetStdHandle(STD_OUTPUT_HANDLE)),
          error_(GetStdHandle(STD_ERROR_HANDLE)),
          attached_(AttachConsole(ATTACH_PARENT_PROCESS) != 0)
    {
        if (!attached_)
            return;
        // Read access too: GetConsoleMode, which tells a console from a file, needs it.
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        if (IsValid(console))
            console_.reset(console);
    }
    // Attaching may have pointed the standard handles at the console, whose handles go with it.
    ~BorrowedConsole()
    {
        if (!attached_)
            return;
        console_.reset();
        FreeConsole();
        SetStdHandle(STD_INPUT_HANDLE, input_);
        SetStdHandle(STD_OUTPUT_HANDLE, output_);
        SetStdHandle(STD_ERROR_HANDLE, error_);
    }
    BorrowedConsole(const BorrowedConsole &) = delete;
    BorrowedConsole &operator=(const BorrowedConsole &) = delete;

    HANDLE Output() const { return console_.get(); }

private:
    HANDLE input_;
    HANDLE output_;
    HANDLE error_;
    bool attached_;
    KernelHandle console_;
};

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console takes UTF-16 whatever its code page; a file or pipe gets UTF-8. True when it went out.
bool Write(HANDLE output, const std::string &line)
{
    DWORD written = 0;
    if (IsConsole(output)) {
        const std::wstring text = Widen(line + "\r\n");
        return WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
    }
    const std::string text = line + "\r\n";
    return WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

// A program of the GUI subsystem has an error output only when it was given one (redirected);
// started from a console, it borrows that console's for the line. True when the line went out.
bool WriteToErrorOutput(const std::string &line)
{
    if (HANDLE given = GetStdHandle(STD_ERROR_HANDLE); IsUsable(given))
        return Write(given, line);
    const BorrowedConsole console;
    return console.Output() && Write(console.Output(), line);
}

void ShowInMessageBox(const std::string &line)
{
    MessageBoxW(nullptr, Widen(line).c_str(), L"Houses", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

StartupFailureDisplay display = ShowInMessageBox;

} // namespace

// The standard error handle is looked up at each line, so a program (or a test) that points it
// elsewhere with SetStdHandle gets the line there.
void WriteErrorLine(const std::string &line)
{
    OutputDebugStringW(Widen(line + "\n").c_str());
    WriteToErrorOutput(line);
}

void ReportStartupFailure(const std::string &line)
{
    OutputDebugStringW(Widen(line + "\n").c_str());
    if (!WriteToErrorOutput(line))
        display(line);
}

StartupFailureDisplay SetStartupFailureDisplay(StartupFailureDisplay replacement)
{
    const StartupFailureDisplay previous = display;
    display = replacement ? replacement : ShowInMessageBox;
    return previous;
}
