#include "toolkit/backend.h"

#include "text.h"

#include <windows.h>

// A form's stored layout is the executable's RCDATA resource named after its class.
std::optional<std::string> ReadStoredLayout(const std::string &className)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, Widen(className).c_str(), RT_RCDATA);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return std::nullopt;
    return std::string(static_cast<const char *>(data), SizeofResource(module, resource));
}
