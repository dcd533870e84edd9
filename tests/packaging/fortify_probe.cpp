// Copies as many bytes as its argument says into a buffer of eight. Built with the program's flags,
// it shows what they do with such a copy: with FORTIFY the copy is checked as it runs, and a copy
// of more than eight ends the program before it writes ("buffer overflow detected").
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const std::size_t count = std::strtoul(argv[1], nullptr, 10);
    static const char source[64] = "sixty-four bytes at most";
    char buffer[8];
    if (count > sizeof source)
        return 2;
    std::memcpy(buffer, source, count);
    std::fwrite(buffer, 1, count < sizeof buffer ? count : sizeof buffer, stdout);
    return 0;
}
