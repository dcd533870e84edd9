#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

// Wall and processor clocks for the live measurements.

inline double WallMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The wall clock the runner also reads (date +%s%N), for times counted from a process's start.
inline long long RealtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct Usage {
    double cpuMs;
    long wakeups; // voluntary context switches: each time the process slept and was woken
    long peakKiB;
};

inline Usage CurrentUsage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return {cpu, usage.ru_nvcsw, usage.ru_maxrss};
}

// A moment as a whole number, for the runner to subtract from its own reading.
inline void ReportMoment(const char *name, long long ns)
{
    std::printf("%s %lld\n", name, ns);
    std::fflush(stdout);
}

// One measured figure, one line: the runner collects them by name.
inline void Report(const char *name, double value)
{
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}
