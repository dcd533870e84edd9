#include "toolkit/application.h"

#include "text.h"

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

// A program of the GUI subsystem has an error output only when it was given one (redirected);
// started from a console, it borrows that console's, once.
HANDLE ErrorOutput()
{
    if (HANDLE given = GetStdHandle(STD_ERROR_HANDLE); IsUsable(given))
        return given;
    static bool attached = false;
    if (attached || !AttachConsole(ATTACH_PARENT_PROCESS))
        return nullptr;
    attached = true;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (!IsValid(console))
        return nullptr;
    SetStdHandle(STD_ERROR_HANDLE, console);
    return console;
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console takes UTF-16 whatever its code page; a file or pipe gets UTF-8.
void Write(HANDLE output, const std::string &line)
{
    DWORD written = 0;
    if (IsConsole(output)) {
        const std::wstring text = Widen(line + "\r\n");
        WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
        const std::string text = line + "\r\n";
        WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
}

} // namespace

// The standard error handle is looked up at each line, so a program (or a test) that points it
// elsewhere with SetStdHandle gets the line there.
void WriteErrorLine(const std::string &line)
{
    OutputDebugStringW(Widen(line + "\n").c_str());
    if (HANDLE output = ErrorOutput())
        Write(output, line);
}
