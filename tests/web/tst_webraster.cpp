// The web backend's bitmap as the page's image data takes it.

#include "toolkit/canvas.h"
#include "toolkit/web/bitmap.h"

#include <doctest/doctest.h>

#include <cstring>

// Both targets, the browser's and the machine's the tests run on, store integers little-endian.
TEST_CASE("The pixels are laid out as the page's image data: bytes R, G, B, 255, row by row from the top")
{
    TCanvas canvas(3, 2);
    canvas.Brush.Color = 0x123456;
    canvas.FillRect(Rect(2, 1, 3, 2));
    const NativeBitmap &bitmap = canvas.Native();
    REQUIRE(bitmap.pixels.size() == 6);
    unsigned char bytes[6 * 4];
    std::memcpy(bytes, bitmap.pixels.data(), sizeof bytes);
    const unsigned char drawn[] = {0x56, 0x34, 0x12, 0xFF};
    const unsigned char black[] = {0x00, 0x00, 0x00, 0xFF};
    for (int i = 0; i < 6; ++i) {
        CAPTURE(i);
        CHECK(std::memcmp(bytes + 4 * i, i == 1 * 3 + 2 ? drawn : black, 4) == 0);
    }
}
