#pragma once

// The system calls the waitable timers make, replaceable so that a test can take the path of a
// Windows older than 10 1803 (no high-resolution waitable timers) and see how the system's clock
// rate is raised and lowered again.

#include <windows.h>

struct TimerSystemCalls {
    HANDLE(WINAPI *createTimer)(LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD); // CreateWaitableTimerExW
    UINT(WINAPI *beginPeriod)(UINT);                                           // timeBeginPeriod
    UINT(WINAPI *endPeriod)(UINT);                                             // timeEndPeriod
};

TimerSystemCalls RealTimerSystemCalls();

// Timers started from now on make these calls; a running timer ends with the calls it began with.
// Returns the previous ones.
TimerSystemCalls SetTimerSystemCalls(const TimerSystemCalls &calls);
