/*
 * Sends the process's standard error handle to a temporary file while a capture lives and reads
 * the file back on request. The destructor restores the old handle before it closes the file, and
 * closing also deletes it.
 */
#include "erroroutput.h"

#include <windows.h>

#include <algorithm>

// The process's standard error handle points at a temporary file meanwhile.
struct ErrorOutputCapture::Captured {
    HANDLE previous = nullptr;
    HANDLE file = INVALID_HANDLE_VALUE;
};

ErrorOutputCapture::ErrorOutputCapture() : captured_(std::make_unique<Captured>())
{
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"err", 0, path);
    captured_->previous = GetStdHandle(STD_ERROR_HANDLE);
    captured_->file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    SetStdHandle(STD_ERROR_HANDLE, captured_->file);
}

ErrorOutputCapture::~ErrorOutputCapture()
{
    SetStdHandle(STD_ERROR_HANDLE, captured_->previous);
    CloseHandle(captured_->file);
}

std::string ErrorOutputCapture::Text() const
{
    std::string text(GetFileSize(captured_->file, nullptr), '\0');
    // Offset 0 reads from the start wherever the writes left the file pointer. Reading the whole
    // size leaves the pointer at the end again, so later writes append.
    OVERLAPPED fromTheStart{};
    DWORD read = 0;
    ReadFile(captured_->file, text.data(), static_cast<DWORD>(text.size()), &read, &fromTheStart);
    text.resize(read);
    std::erase(text, '\r');
    return text;
}
