// Where a top-level window's client area is on the screen, as Windows itself says: for tests that
// read a window from outside, under Wine, where the X window holds the frame too.
//   clientarea TITLE   prints "left top width height", or fails when no window has that title

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2)
        return 2;
    HWND window = FindWindowW(nullptr, argv[1]);
    RECT client{};
    POINT corner{0, 0};
    if (!window || !GetClientRect(window, &client) || !ClientToScreen(window, &corner))
        return 1;
    std::printf("%ld %ld %ld %ld\n", corner.x, corner.y, client.right, client.bottom);
    return 0;
}
