/*
 * Reads the kernel's clocks and this process's resource counters afresh on each call, with no
 * state kept between calls.
 */
#include "clock.h"

#include <sys/resource.h>

#include <ctime>

double WallMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

long long RealtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

Usage CurrentUsage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time together: 1 s and 500,000 µs make 1500 ms.
    const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    // Linux gives ru_maxrss in KiB already.
    return {cpu, usage.ru_nvcsw, usage.ru_maxrss}; // voluntary context switches: each sleep woken
}
