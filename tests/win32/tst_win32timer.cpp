// The system timer as Windows delivers it: on the window's thread, in any event loop, without a backlog.

#include "nativewindow.h"
#include "support/eventloop.h"
#include "toolkit/form.h"
#include "toolkit/timerservice.h"
#include "toolkit/win32/systemtimer.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <vector>

namespace {

// The system clock's rate as the timers ask for it: each period begun, each ended.
std::vector<UINT> periodsBegun;
std::vector<UINT> periodsEnded;

UINT WINAPI BeginPeriod(UINT period)
{
    periodsBegun.push_back(period);
    return 0; // TIMERR_NOERROR
}

UINT WINAPI EndPeriod(UINT period)
{
    periodsEnded.push_back(period);
    return 0;
}

constexpr DWORD highResolutionFlag = 0x00000002; // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

// As before Windows 10 1803: the high-resolution kind is refused.
HANDLE WINAPI PlainTimersOnly(LPSECURITY_ATTRIBUTES attributes, LPCWSTR name, DWORD flags, DWORD access)
{
    if (flags & highResolutionFlag) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateWaitableTimerExW(attributes, name, flags, access);
}

// As from Windows 10 1803 on, whatever the system under the tests grants.
HANDLE WINAPI HighResolutionGranted(LPSECURITY_ATTRIBUTES attributes, LPCWSTR name, DWORD flags, DWORD access)
{
    return CreateWaitableTimerExW(attributes, name, flags & ~highResolutionFlag, access);
}

class TimerCallsReplaced {
public:
    explicit TimerCallsReplaced(bool highResolution)
        : previous_(
              SetTimerSystemCalls({highResolution ? HighResolutionGranted : PlainTimersOnly, BeginPeriod, EndPeriod}))
    {
        periodsBegun.clear();
        periodsEnded.clear();
    }
    ~TimerCallsReplaced() { SetTimerSystemCalls(previous_); }
    TimerCallsReplaced(const TimerCallsReplaced &) = delete;
    TimerCallsReplaced &operator=(const TimerCallsReplaced &) = delete;

private:
    TimerSystemCalls previous_;
};

constexpr UINT_PTR safetyTimerId = 1;

// Ends the system's move or size loop, as the Escape key does.
void CALLBACK PressEscape(HWND window, UINT, UINT_PTR, DWORD)
{
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
}

} // namespace

TEST_CASE("Ticks come on the thread that started the timer")
{
    const DWORD windowThread = GetCurrentThreadId();
    int ticks = 0;
    bool elsewhere = false;
    const auto timer = StartRealSystemTimer(1, [&] {
        ++ticks;
        elsewhere = elsewhere || GetCurrentThreadId() != windowThread;
    });
    REQUIRE(timer);
    REQUIRE(RunEventLoopUntil([&] { return ticks >= 20; }, 5000));
    CHECK(!elsewhere);
}

// However long the window's thread was busy, one tick is waiting afterwards, not one per interval.
TEST_CASE("Ticks the thread was too busy for are not made up")
{
    int ticks = 0;
    const auto timer = StartRealSystemTimer(1, [&] { ++ticks; });
    REQUIRE(timer);
    Sleep(200);
    Application->ProcessMessages();
    CHECK(ticks == 1);
}

// Windows runs a modal loop of its own while the user moves or resizes a window; the ticks
// must go on meanwhile, or the sweep would stop while the window is dragged.
TEST_CASE("Ticks keep coming while the system moves the window")
{
    RequireDerivedFormResource = false;
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    form.Show();
    HWND window = WindowOf(&form);
    RunEventLoopFor(50);

    int ticks = 0;
    bool posted = false;
    const auto timer = StartRealSystemTimer(1, [&] {
        if (++ticks == 20 && !posted) {
            PressEscape(window, 0, 0, 0);
            posted = true;
        }
    });
    REQUIRE(timer);
    // Should the ticks not come, a plain window timer ends the loop after a while.
    SetTimer(window, safetyTimerId, 5000, PressEscape);
    SendMessageW(window, WM_SYSCOMMAND, SC_MOVE, 0); // returns when the move loop ends
    KillTimer(window, safetyTimerId);
    CHECK(ticks >= 20);
}

TEST_CASE("A timer freed from its own tick is safe, and ticks no more")
{
    int ticks = 0;
    std::unique_ptr<SystemTimer> timer;
    timer = StartRealSystemTimer(1, [&] {
        ++ticks;
        timer.reset();
    });
    REQUIRE(timer);
    REQUIRE(RunEventLoopUntil([&] { return ticks >= 1; }, 5000));
    RunEventLoopFor(30);
    CHECK(ticks == 1);
    CHECK(!timer);
}

// A plain waitable timer expires at the system clock's ticks, 15.6 ms apart: a shorter interval
// needs the clock at 1 ms while its timer runs, and only then.
TEST_CASE("Without high-resolution timers, a timer under 16 ms runs the system clock at 1 ms while it lives")
{
    struct Case {
        bool highResolution;
        int intervalMs;
        bool raised;
    };
    const Case cases[] = {
        {false, 1, true}, {false, 15, true}, {false, 16, false}, {false, 250, false}, {true, 1, false},
    };
    for (const Case &c : cases) {
        const auto &[highResolution, intervalMs, raised] = c;
        CAPTURE(c.highResolution);
        CAPTURE(c.intervalMs);
        const TimerCallsReplaced calls(highResolution);
        auto timer = StartRealSystemTimer(intervalMs, [] {});
        REQUIRE(timer);
        CHECK(periodsBegun == (raised ? std::vector<UINT>{1} : std::vector<UINT>{}));
        CHECK(periodsEnded.empty());
        timer.reset();
        CHECK(periodsEnded == periodsBegun);
    }
}

TEST_CASE("Without high-resolution timers, a 1 ms timer still ticks")
{
    const TimerCallsReplaced calls(false);
    int ticks = 0;
    const auto timer = StartRealSystemTimer(1, [&] { ++ticks; });
    REQUIRE(timer);
    CHECK(RunEventLoopUntil([&] { return ticks >= 5; }, 5000));
}

// The program does not load winmm at start; the old path loads it from the system's folder when a
// short timer first needs it.
TEST_CASE("The real clock-rate calls load winmm, and work")
{
    const TimerSystemCalls real = RealTimerSystemCalls();
    CHECK(real.beginPeriod(1) == 0); // TIMERR_NOERROR
    CHECK(real.endPeriod(1) == 0);
    CHECK(GetModuleHandleW(L"winmm.dll") != nullptr);
}
