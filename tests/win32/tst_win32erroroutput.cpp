// The error line goes to the process's standard error handle, once, in UTF-8.

#include "toolkit/application.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <string>

namespace {

// Points the process's standard error handle at a temporary file while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture()
        : previous_(GetStdHandle(STD_ERROR_HANDLE)),
          file_(CreateFileW(Path().c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr))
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

} // namespace

TEST_CASE("An error line goes to the standard error handle once, in UTF-8")
{
    StandardErrorCapture errors;
    WriteErrorLine("Timer1: \"Počet\" is an invalid integer");
    CHECK(errors.Text() == "Timer1: \"Počet\" is an invalid integer\r\n");
}
