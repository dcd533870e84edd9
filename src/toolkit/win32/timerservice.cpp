#include "toolkit/timerservice.h"

#include "handles.h"
#include "systemfunction.h"
#include "systemtimer.h"
#include "window.h"

#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// Newer than these headers: a waitable timer that keeps 1 ms where the system has it (Windows 10, 1803 on).
constexpr DWORD highResolutionTimer = 0x00000002; // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

// A plain waitable timer expires at the system clock's ticks only, 15.6 ms apart by default.
constexpr int systemClockTickMs = 16;

constexpr wchar_t tickClassName[] = L"HousesTimerTicks";
constexpr UINT tickMessage = WM_APP + 2;

// winmm is loaded the first time a short timer has to raise the system clock's rate (a system
// without high-resolution waitable timers): most systems never need it, and a library fewer to
// load makes a quicker start. From the system's folder only, never the program's.
HMODULE Winmm()
{
    static const HMODULE winmm = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return winmm;
}

using PeriodCall = UINT(WINAPI *)(UINT);

UINT WINAPI BeginPeriod(UINT periodMs)
{
    static const PeriodCall begin = SystemFunction<PeriodCall>(Winmm(), "timeBeginPeriod");
    return begin ? begin(periodMs) : TIMERR_NOCANDO;
}

UINT WINAPI EndPeriod(UINT periodMs)
{
    static const PeriodCall end = SystemFunction<PeriodCall>(Winmm(), "timeEndPeriod");
    return end ? end(periodMs) : TIMERR_NOCANDO;
}

TimerSystemCalls systemCalls = RealTimerSystemCalls();

// The system clock at 1 ms while this asks for it: a plain waitable timer (before Windows 10 1803)
// of a shorter interval than the clock's tick would otherwise tick at the clock's rate.
class FinerSystemClock {
public:
    FinerSystemClock() = default;
    ~FinerSystemClock()
    {
        if (end_)
            end_(1);
    }
    FinerSystemClock(const FinerSystemClock &) = delete;
    FinerSystemClock &operator=(const FinerSystemClock &) = delete;

    void Request(const TimerSystemCalls &calls)
    {
        if (!end_ && calls.beginPeriod(1) == TIMERR_NOERROR)
            end_ = calls.endPeriod;
    }

private:
    UINT(WINAPI *end_)(UINT) = nullptr;
};

// Set while a tick's handler runs: handlers run one at a time, and a tick that comes during a
// nested event loop inside one is dropped, like any tick that cannot be delivered in time.
bool tickRunning = false;

// A periodic waitable timer, waited for on a thread of its own, which posts each tick to a
// message-only window on the thread that started it. Posted messages reach the window from
// any event loop, the modal ones that Windows runs while the user drags or resizes a window
// included. The period is the system timer's, so a late tick does not push the following ones
// back; and at most one tick waits in the queue, so a window thread that was busy gets one
// tick afterwards, not all that it missed.
//
// The waiting thread itself may wake late, and then again at once for the next expiry (Wine's
// timers do so at 1 ms). That second tick is owed, not dropped: it follows the queued one
// unless the window's thread took that one more than a period after it was posted.
class WaitableTimer : public SystemTimer {
public:
    static std::unique_ptr<SystemTimer> Start(int intervalMs, TickFunction tick);
    ~WaitableTimer() override;

private:
    explicit WaitableTimer(TickFunction tick) : tick_(std::make_shared<const TickFunction>(std::move(tick))) {}

    bool Begin(int intervalMs);

    // On the waiting thread.
    static DWORD WINAPI Wait(void *timer);
    void Expired();
    void Taken();
    bool Post();

    // On the window's thread.
    void Deliver();
    static LRESULT CALLBACK TickProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static const wchar_t *TickClass();

    // Shared with a tick that is running, which may free this timer (a timer disabled from its own tick).
    std::shared_ptr<const TickFunction> tick_;
    LONGLONG period_ = 0; // in counts of the performance counter, as are the times below
    std::atomic<bool> queued_{false};
    std::atomic<bool> owed_{false};
    std::atomic<LONGLONG> postedAt_{0};
    std::atomic<LONGLONG> takenAt_{0};
    WindowHandle window_;
    KernelHandle timer_;
    KernelHandle taken_; // set when the window's thread takes the queued tick while one is owed
    KernelHandle stop_;
    KernelHandle thread_;
    FinerSystemClock clock_;
};

struct PeriodicTimer {
    KernelHandle timer;
    bool highResolution = false;
};

LONGLONG Now()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

LONGLONG CountsPerMillisecond()
{
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart / 1000;
}

PeriodicTimer CreatePeriodicTimer(const TimerSystemCalls &calls)
{
    if (HANDLE timer = calls.createTimer(nullptr, nullptr, highResolutionTimer, TIMER_ALL_ACCESS))
        return {KernelHandle(timer), true};
    return {KernelHandle(calls.createTimer(nullptr, nullptr, 0, TIMER_ALL_ACCESS)), false};
}

std::unique_ptr<SystemTimer> WaitableTimer::Start(int intervalMs, TickFunction tick)
{
    std::unique_ptr<WaitableTimer> timer(new WaitableTimer(std::move(tick)));
    if (!timer->Begin(intervalMs))
        return nullptr;
    return timer;
}

bool WaitableTimer::Begin(int intervalMs)
{
    window_.reset(
        CreateWindowExW(0, TickClass(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr));
    PeriodicTimer periodic = CreatePeriodicTimer(systemCalls);
    timer_ = std::move(periodic.timer);
    if (timer_ && !periodic.highResolution && intervalMs < systemClockTickMs)
        clock_.Request(systemCalls);
    taken_.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    stop_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!window_ || !timer_ || !taken_ || !stop_)
        return false;
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const LONG period = std::max(intervalMs, 1);
    period_ = period * CountsPerMillisecond();
    LARGE_INTEGER firstTick{};
    firstTick.QuadPart = -10000LL * period; // relative, in units of 100 ns
    if (!SetWaitableTimer(timer_.get(), &firstTick, period, nullptr, nullptr, FALSE))
        return false;
    thread_.reset(CreateThread(nullptr, 0, Wait, this, 0, nullptr));
    return thread_ != nullptr;
}

WaitableTimer::~WaitableTimer()
{
    if (timer_)
        CancelWaitableTimer(timer_.get());
    if (thread_) {
        SetEvent(stop_.get());
        WaitForSingleObject(thread_.get(), INFINITE);
    }
    // A tick still in the queue goes with the window.
    if (window_)
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

DWORD WINAPI WaitableTimer::Wait(void *timer)
{
    auto *self = static_cast<WaitableTimer *>(timer);
    const HANDLE events[] = {self->stop_.get(), self->timer_.get(), self->taken_.get()};
    for (;;) {
        switch (WaitForMultipleObjects(self->owed_ ? 3 : 2, events, FALSE, INFINITE)) {
        case WAIT_OBJECT_0 + 1:
            self->Expired();
            break;
        case WAIT_OBJECT_0 + 2:
            self->Taken();
            break;
        default:
            return 0;
        }
    }
}

void WaitableTimer::Expired()
{
    if (Post())
        return;
    owed_ = true;
    Taken(); // the window's thread may have taken the queued tick meanwhile, before the tick was owed
}

void WaitableTimer::Taken()
{
    if (!owed_ || queued_) // a signal left over from before: the tick still waits
        return;
    owed_ = false;
    if (takenAt_ - postedAt_ < period_)
        Post();
}

// Whether the tick went into the queue; not when one waits there already.
bool WaitableTimer::Post()
{
    if (queued_.exchange(true))
        return false;
    postedAt_ = Now();
    if (!PostMessageW(window_.get(), tickMessage, 0, 0))
        queued_ = false; // the queue is full: this tick is lost
    return true;
}

void WaitableTimer::Deliver()
{
    takenAt_ = Now();
    queued_ = false;
    if (owed_)
        SetEvent(taken_.get());
    if (tickRunning)
        return;
    struct Running {
        Running() { tickRunning = true; }
        ~Running() { tickRunning = false; }
    };
    const std::shared_ptr<const TickFunction> tick = tick_;
    const Running running;
    (*tick)(); // may free this timer: nothing of it is used afterwards
}

LRESULT CALLBACK WaitableTimer::TickProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != tickMessage)
        return DefWindowProcW(window, message, wParam, lParam);
    if (auto *timer = reinterpret_cast<WaitableTimer *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        timer->Deliver();
    return 0;
}

const wchar_t *WaitableTimer::TickClass()
{
    static const bool registered = RegisterWindowClass(tickClassName, TickProcedure) != 0;
    return registered ? tickClassName : L"";
}

} // namespace

TimerSystemCalls RealTimerSystemCalls()
{
    return {CreateWaitableTimerExW, BeginPeriod, EndPeriod};
}

TimerSystemCalls SetTimerSystemCalls(const TimerSystemCalls &calls)
{
    const TimerSystemCalls previous = systemCalls;
    systemCalls = calls;
    return previous;
}

std::unique_ptr<SystemTimer> StartRealSystemTimer(int intervalMs, TickFunction tick)
{
    return WaitableTimer::Start(intervalMs, std::move(tick));
}
