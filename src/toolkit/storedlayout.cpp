#include "storedlayout.h"

#include <map>

namespace {

// Filled by the generated sources' static objects, whose order of construction is unknown.
std::map<std::string, std::string> &Layouts()
{
    static std::map<std::string, std::string> layouts;
    return layouts;
}

} // namespace

StoredLayout::StoredLayout(const char *className, const char *text)
{
    Layouts()[className] = text;
}

std::optional<std::string> ReadStoredLayout(const std::string &className)
{
    const auto found = Layouts().find(className);
    if (found == Layouts().end())
        return std::nullopt;
    return found->second;
}
