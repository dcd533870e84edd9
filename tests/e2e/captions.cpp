/*
 * Examines captions in pictures by their ink, the pixels with a grey value below 128. InkBox finds
 * the tight box around the ink, which FirstWord cuts at the first wide gap and InkDifference uses
 * to line two pictures up. MarkAboveALetter works on connected pieces of ink instead. Rendered
 * draws a caption through a Qt label, giving a picture the others can take.
 */
#include "captions.h"

#include <QFont>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace Captions {

QImage InkOf(const QImage &picture)
{
    // The new image's pixels start undefined, so the loops write each one, ink or not.
    QImage ink(picture.size(), QImage::Format_Mono);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink.setPixel(x, y, qGray(picture.pixel(x, y)) < 128 ? 1 : 0);
    return ink;
}

QRect InkBox(const QImage &picture, const QRect &area)
{
    // Starts as a null rectangle and grows pixel by pixel; it stays null when the area has no ink.
    // The area must lie within the picture.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

namespace {

bool Inked(const QImage &picture, int x, int y)
{
    return qGray(picture.pixel(x, y)) < 128;
}

bool ColumnInked(const QImage &picture, const QRect &area, int x)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (Inked(picture, x, y))
            return true;
    return false;
}

// The bounding boxes of the pieces of ink in an area: pixels touching by side or corner.
std::vector<QRect> Pieces(const QImage &picture, const QRect &area)
{
    std::vector<QRect> pieces;
    std::vector<bool> visited(std::size_t(area.width()) * area.height(), false);
    // visited covers only the area, so positions are counted from the area's corner and must be
    // inside it.
    const auto index = [&](QPoint p) { return std::size_t(p.y() - area.top()) * area.width() + (p.x() - area.left()); };
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (visited[index({x, y})] || !Inked(picture, x, y))
                continue;
            QRect box;
            std::vector<QPoint> pending{{x, y}};
            visited[index({x, y})] = true;
            // Flood fill with a stack of its own. Pixels are marked when pushed, not when popped,
            // so none is pushed twice.
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint next = p + QPoint(dx, dy);
                        // The area test comes first, because index() is valid only for points
                        // inside it.
                        if (area.contains(next) && !visited[index(next)] && Inked(picture, next.x(), next.y())) {
                            visited[index(next)] = true;
                            pending.push_back(next);
                        }
                    }
            }
            pieces.push_back(box);
        }
    return pieces;
}

} // namespace

QRect FirstWord(const QImage &picture, const QRect &area, int spaceWidth)
{
    const QRect ink = InkBox(picture, area);
    int blank = 0;
    for (int x = ink.left(); x <= ink.right(); ++x) {
        // Counts blank columns in a row; the narrower gaps between letters reset it at the next
        // inked column.
        blank = ColumnInked(picture, ink, x) ? 0 : blank + 1;
        // The word ends just before the gap. With ink in columns 10 to 29 and a spaceWidth of 4,
        // the count reaches 4 at column 33, and 33 - 4 = 29 is the right edge.
        if (blank == spaceWidth)
            return QRect(QPoint(ink.left(), ink.top()), QPoint(x - spaceWidth, ink.bottom()));
    }
    return ink;
}

bool MarkAboveALetter(const QImage &picture, const QRect &area)
{
    const std::vector<QRect> pieces = Pieces(picture, area);
    // A mark lies wholly above another piece and shares at least one column with it. Sizes are not
    // compared, so the dot of an i counts too.
    for (const QRect &mark : pieces)
        for (const QRect &letter : pieces)
            if (mark.bottom() < letter.top() && mark.left() <= letter.right() && letter.left() <= mark.right())
                return true;
    return false;
}

QImage Rendered(const QString &caption, bool bold)
{
    QLabel label;
    QFont font("Arial");
    // A size in pixels, unlike one in points, does not change with the screen's dpi.
    font.setPixelSize(16);
    font.setBold(bold);
    label.setFont(font);
    label.setText(caption);
    // The label must have its text's size before grab(), which draws the widget at the size it
    // has.
    label.adjustSize();
    return label.grab().toImage();
}

int InkDifference(const QImage &a, const QImage &b)
{
    // Cropping to the ink makes the caption's position in either picture irrelevant. A picture
    // without ink has a null box, for which copy() takes the whole image, so only the other's ink
    // counts.
    const QImage inkA = InkOf(a.copy(InkBox(a, a.rect())));
    const QImage inkB = InkOf(b.copy(InkBox(b, b.rect())));
    const int width = std::max(inkA.width(), inkB.width());
    const int height = std::max(inkA.height(), inkB.height());
    // Beyond the smaller picture's edge there is no ink. For widths 10 and 11, each inked pixel in
    // the eleventh column counts as a difference.
    const auto inkAt = [](const QImage &ink, int x, int y) { return ink.valid(x, y) && ink.pixelIndex(x, y) == 1; };
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += inkAt(inkA, x, y) != inkAt(inkB, x, y);
    return differing;
}

} // namespace Captions
