// Build tool: writes the program's icon images as C++ arrays of pixels, so that the program
// shows its icon without decoding an image when it starts (Qt's image reader would also load
// every image format plugin on the way).
//   embedicons OUTPUT.cpp IMAGE.png...
// Each pixel is 0xAARRGGBB, not premultiplied: QImage's Format_ARGB32.

#include <QImage>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: embedicons OUTPUT.cpp IMAGE.png...\n");
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "// Made by embedicons from the program's icon images.\n"
        << "#include \"toolkit/qt/iconpixels.h\"\n\nnamespace {\n";
    std::string table;
    for (int i = 2; i < argc; ++i) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "embedicons: %s is no square image\n", argv[i]);
            return 1;
        }
        const std::string name = "pixels" + std::to_string(i - 2);
        out << "const std::uint32_t " << name << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                char pixel[16];
                std::snprintf(pixel, sizeof pixel, "%s0x%08x,", x % 8 ? "" : "\n", line[x]);
                out << pixel;
            }
        }
        out << "};\n";
        table += "    {" + std::to_string(image.width()) + ", " + name + "},\n";
    }
    out << "const IconImage images[] = {\n"
        << table << "};\n} // namespace\n\n"
        << "std::span<const IconImage> IconImages()\n{\n    return images;\n}\n";
    return out.good() ? 0 : 1;
}
