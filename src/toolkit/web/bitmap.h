#pragma once

// The web backend's bitmap: its pixels live in the program's own memory, laid out as an HTML
// ImageData (bytes R, G, B, A for each pixel, row by row from the top), so that the page can put
// any rectangle of it on screen straight from there.

#include <cstdint>
#include <vector>

struct NativeBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // each TColor | 0xFF000000: bytes R, G, B, 255 in little-endian memory
};
