#include "residentmemory.h"

#include <fstream>
#include <string>

// The kernel's own count, from the VmRSS line of /proc/self/status.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    return -1;
}
