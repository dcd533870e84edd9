// The error line goes to the process's standard error handle, once, in UTF-8.

#include "toolkit/application.h"
#include "toolkit/backend.h"
#include "toolkit/win32/erroroutput.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Points the process's standard error handle at a temporary file while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture()
        : previous_(GetStdHandle(STD_ERROR_HANDLE)),
          file_(CreateFileW(Path().c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr))
    {
        SetStdHandle(STD_ERROR_HANDLE, file_);
    }
    ~StandardErrorCapture()
    {
        SetStdHandle(STD_ERROR_HANDLE, previous_);
        CloseHandle(file_);
    }
    StandardErrorCapture(const StandardErrorCapture &) = delete;
    StandardErrorCapture &operator=(const StandardErrorCapture &) = delete;

    std::string Text() const
    {
        std::string text(GetFileSize(file_, nullptr), '\0');
        OVERLAPPED fromStart{};
        DWORD read = 0;
        ReadFile(file_, text.data(), static_cast<DWORD>(text.size()), &read, &fromStart);
        text.resize(read);
        return text;
    }

private:
    static std::wstring Path()
    {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        return std::wstring(folder) + L"houses-stderr-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    }

    HANDLE previous_;
    HANDLE file_;
};

// The process without an error output while it lives, as a program started by double-click is.
class NoErrorOutput {
public:
    NoErrorOutput() : previous_(GetStdHandle(STD_ERROR_HANDLE)) { SetStdHandle(STD_ERROR_HANDLE, nullptr); }
    ~NoErrorOutput() { SetStdHandle(STD_ERROR_HANDLE, previous_); }
    NoErrorOutput(const NoErrorOutput &) = delete;
    NoErrorOutput &operator=(const NoErrorOutput &) = delete;

private:
    HANDLE previous_;
};

// What the start-up failure's display was given, instead of message boxes.
std::vector<std::string> displayed;

void RememberDisplayed(const std::string &line)
{
    displayed.push_back(line);
}

class DisplayCapture {
public:
    DisplayCapture() : previous_(SetStartupFailureDisplay(RememberDisplayed)) { displayed.clear(); }
    ~DisplayCapture() { SetStartupFailureDisplay(previous_); }
    DisplayCapture(const DisplayCapture &) = delete;
    DisplayCapture &operator=(const DisplayCapture &) = delete;

private:
    StartupFailureDisplay previous_;
};

} // namespace

TEST_CASE("An error line goes to the standard error handle once, in UTF-8")
{
    StandardErrorCapture errors;
    WriteErrorLine("Timer1: \"Počet\" is an invalid integer");
    CHECK(errors.Text() == "Timer1: \"Počet\" is an invalid integer\r\n");
}

TEST_CASE("A start-up failure goes to the error output where there is one")
{
    const DisplayCapture display;
    StandardErrorCapture errors;
    ReportStartupFailure("houses: Error creating window");
    CHECK(errors.Text() == "houses: Error creating window\r\n");
    CHECK(displayed.empty());
}

// Started by double-click: no console to borrow (the test's parent, Wine's start-up, has none) and
// no redirected standard error.
TEST_CASE("A start-up failure shows in a message box where there is no error output")
{
    const DisplayCapture display;
    {
        const NoErrorOutput none;
        ReportStartupFailure("houses: The stored layout of TForm1 is unreadable: left is missing");
    }
    CHECK(displayed == std::vector<std::string>{"houses: The stored layout of TForm1 is unreadable: left is missing"});
}

// A handler's failure shows in the window's notice: never a message box.
TEST_CASE("A handler's error line never shows in a message box")
{
    const DisplayCapture display;
    const NoErrorOutput none;
    WriteErrorLine("Timer1: \"x\" is an invalid integer");
    CHECK(displayed.empty());
}

// Initialize (which the tests' main calls, as the program's does) routes the application's
// start-up failures through the report above.
TEST_CASE("The application reports its start-up failures through the Windows report")
{
    const StartupFailureReport installed = SetStartupFailureReport(nullptr);
    CHECK((installed == &ReportStartupFailure));
    SetStartupFailureReport(installed);
}

namespace {

constexpr char consoleLine[] = "Timer1: \"Počet\" is an invalid integer";

// The test executable itself, running only the case named, with no standard handles and no
// console of its own: a GUI program started from a console. Its exit code; -1 if it did not end.
DWORD RunChildCase(const char *testCase)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(path) + L"\" --no-skip --test-case=\"";
    for (const char *c = testCase; *c; ++c)
        command += static_cast<wchar_t>(*c);
    command += L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES; // all three null
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                        &process))
        return static_cast<DWORD>(-1);
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Everything the console's screen buffer shows.
std::wstring ConsoleText()
{
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(console, &info);
    std::wstring text(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(text.size()), {0, 0}, &read);
    text.resize(read);
    CloseHandle(console);
    return text;
}

} // namespace

// The child's half of the case below: it writes the line, and must not be the console's client
// afterwards (Ctrl+C or closing the console would end it; selecting text would freeze it).
TEST_CASE("A child that writes to its parent's console" * doctest::skip())
{
    REQUIRE(GetStdHandle(STD_ERROR_HANDLE) == nullptr);
    REQUIRE(GetConsoleWindow() == nullptr);
    WriteErrorLine(consoleLine);
    CHECK(GetConsoleWindow() == nullptr);
    CHECK(AttachConsole(ATTACH_PARENT_PROCESS)); // refused to a process that is attached already
    FreeConsole();
}

TEST_CASE("A line for the parent's console goes there in UTF-16, and the program leaves the console again")
{
    FreeConsole();
    REQUIRE(AllocConsole());
    const DWORD code = RunChildCase("A child that writes to its parent's console");
    const std::wstring shown = ConsoleText();
    FreeConsole();
    CHECK(code == 0);
    CHECK(shown.find(L"Timer1: \"Počet\" is an invalid integer") != std::wstring::npos);
}
