#include "residentmemory.h"

#include <windows.h>

#include <psapi.h>

// The working set, which is what Windows keeps of the process in memory.
long ResidentKiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.WorkingSetSize / 1024);
}
