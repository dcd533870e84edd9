#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// How a caption reads on the screen: its ink, the dark pixels, against renderings of texts.
namespace Captions {

// Dark pixels set, the rest clear.
QImage InkOf(const QImage &picture);
// The bounding box of the ink in an area of a picture; empty when there is none.
QRect InkBox(const QImage &picture, const QRect &area);

// The first word of the ink in an area: from the ink's left edge to the first gap as wide as a
// space, which is 3 columns for the labels' 16 px font and grows with it.
QRect FirstWord(const QImage &picture, const QRect &area, int spaceWidth = 3);

// Whether some separate piece of ink in the area sits wholly above another one it overlaps
// sideways: an accent over a letter, such as the háček of č (the dot of an i counts too).
bool MarkAboveALetter(const QImage &picture, const QRect &area);

// A caption as a Qt label draws it in the labels' font: Arial, 16 px, bold unless asked otherwise.
QImage Rendered(const QString &caption, bool bold = true);

// Pixels that differ between the ink of two pictures, each cut to its ink's bounding box and
// laid top-left corner on top-left corner: small for the same text in the same font, even when
// another rasterizer drew it.
int InkDifference(const QImage &a, const QImage &b);

} // namespace Captions
