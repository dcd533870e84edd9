#pragma once

#include <cstdio>

// Clocks and usage for the live measurements; each system's are in clock_<system>.cpp.

// A steady wall clock, in milliseconds from an arbitrary start.
double WallMs();

// The wall clock the runner also reads (date +%s%N): nanoseconds since 1970, for times counted
// from a process's start.
long long RealtimeNs();

struct Usage {
    double cpuMs;
    long wakeups; // times the process slept and was woken; -1 where the system does not count them
    long peakKiB; // peak resident memory
};

Usage CurrentUsage();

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
