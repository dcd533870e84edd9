// Checks StrToInt against the slow reference on every input libFuzzer makes up:
// the same value, or the same failure with the message that quotes the text.

#include "reference_strtoint.h"
#include "toolkit/exceptions.h"
#include "toolkit/strtoint.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> expected = reference::StrToInt(text);
    try {
        const std::int32_t value = StrToInt(text);
        if (!expected || *expected != value) {
            std::fprintf(stderr, "StrToInt gave %d, the reference %s\n", value,
                         expected ? "another value" : "an error");
            std::abort();
        }
    } catch (const EConvertError &e) {
        if (expected) {
            std::fprintf(stderr, "StrToInt failed, the reference gave %d\n", *expected);
            std::abort();
        }
        if (e.Message() != "\"" + text + "\" is an invalid integer") {
            std::fprintf(stderr, "wrong message: %s\n", e.Message().c_str());
            std::abort();
        }
    }
    return 0;
}
