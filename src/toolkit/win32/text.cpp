/*
 * Converts between UTF-8 and UTF-16 in two calls, one to measure and one to fill; window text
 * passes through the same conversions.
 */
#include "text.h"

std::wstring Widen(std::string_view utf8)
{
    // The system call fails on a length of zero, so empty text returns early.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::string TextOf(HWND window)
{
    // One extra for the terminating null, which the resize drops: "abc" needs a buffer of 4, and
    // GetWindowTextW returns 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return Narrow(text);
}

void SetTextOf(HWND window, std::string_view utf8)
{
    SetWindowTextW(window, Widen(utf8).c_str());
}
