/*
 * Takes elapsed time from the performance counter, the date from the system time and usage from
 * the process's own counters; FILETIME values become single 64-bit numbers before any arithmetic.
 */
#include "clock.h"

#include <windows.h>

#include <psapi.h>

namespace {

// FILETIME counts 100 ns units from 1601.
long long HundredsOfNs(const FILETIME &time)
{
    // Widened before the shift: a 32-bit DWORD cannot be shifted by 32.
    return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

constexpr long long unixEpochIn100Ns = 116444736000000000LL;

} // namespace

double WallMs()
{
    // The frequency is fixed from boot, so one query serves every call: 10,000,000 per second
    // gives 10,000 ticks per ms.
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart / 1e3;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart / ticksPerMs;
}

// Under Wine this is the Linux realtime clock that the runner reads too.
long long RealtimeNs()
{
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    return (HundredsOfNs(now) - unixEpochIn100Ns) * 100;
}

Usage CurrentUsage()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    // 10,000 units of 100 ns make a millisecond.
    const double cpuMs = (HundredsOfNs(kernel) + HundredsOfNs(user)) / 1e4;
    return {cpuMs, -1, static_cast<long>(memory.PeakWorkingSetSize / 1024)};
}
