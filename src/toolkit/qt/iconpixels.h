#pragma once

// The program's icon in each size it carries, as pixels ready to show; made at build time from
// its image files (tools/embedicons.cpp).

#include <cstdint>
#include <span>

struct IconImage {
    int size;                    // width and height
    const std::uint32_t *pixels; // size * size, row by row, each 0xAARRGGBB, not premultiplied
};

std::span<const IconImage> IconImages();
