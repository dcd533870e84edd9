#pragma once

#include "toolkit/canvas.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

// A copy of every pixel of a canvas, to compare the canvas with later.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<TColor> pixels; // row by row

    TColor At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    friend bool operator==(const Picture &, const Picture &) = default;
};

inline Picture Snapshot(const TCanvas &canvas)
{
    Picture picture{canvas.Width(), canvas.Height(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(canvas.Pixels(x, y));
    return picture;
}

// Whether every pixel has this colour.
inline bool AllOf(const Picture &picture, TColor colour)
{
    for (TColor pixel : picture.pixels)
        if (pixel != colour)
            return false;
    return true;
}

inline std::string HexColour(TColor colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(colour));
    return text;
}

// How `after` differs from `before` outside the rectangle: the first such pixel and how many
// there are; an empty text when nothing outside it changed.
inline std::string ChangesOutside(const Picture &before, const Picture &after, const TRect &rect)
{
    if (before.width != after.width || before.height != after.height)
        return "the size changed";
    std::string first;
    int count = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            const bool inside = x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
            if (inside || before.At(x, y) == after.At(x, y))
                continue;
            if (count++ == 0) // appended, not joined with +, which GCC 12 warns of wrongly (-Wrestrict)
                first.append("(")
                    .append(std::to_string(x))
                    .append(", ")
                    .append(std::to_string(y))
                    .append(") was ")
                    .append(HexColour(before.At(x, y)))
                    .append(", is ")
                    .append(HexColour(after.At(x, y)));
        }
    return count == 0 ? std::string() : std::to_string(count) + " pixels changed, the first at " + first;
}

// How `after` differs from `before` anywhere; an empty text when the pictures are the same.
inline std::string Changes(const Picture &before, const Picture &after)
{
    return ChangesOutside(before, after, TRect{});
}

// For failed checks: a picture shows as its size.
inline std::ostream &operator<<(std::ostream &out, const Picture &picture)
{
    return out << picture.width << " x " << picture.height << " picture";
}
