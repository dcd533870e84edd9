#include "toolkit/timerservice.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// Deleting a Qt object while it delivers a tick is not safe: a timer stopped from its own
// tick lets the event loop delete it afterwards.
template <class QtObject>
void Dispose(std::unique_ptr<QtObject> &object, bool ticking)
{
    if (ticking)
        object.release()->deleteLater();
}

// The tick as the Qt object delivers it, marking while it runs.
TickFunction Marked(TickFunction tick, std::shared_ptr<bool> ticking)
{
    return [tick = std::move(tick), ticking = std::move(ticking)] {
        const auto guard = ticking; // outlives the timer if the tick stops it
        *guard = true;
        tick();
        *guard = false;
    };
}

// A periodic kernel timer (Linux; the Qt backend is the Linux build's). It keeps its period
// exactly: a tick delivered late does not push the following ones back, as Qt's own timers do, so
// 600 ticks of 1 ms take 600 ms.
class PeriodicTimer : public SystemTimer {
public:
    static std::unique_ptr<SystemTimer> Start(int intervalMs, TickFunction tick)
    {
        const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd < 0)
            return nullptr;
        const timespec period{intervalMs / 1000, (intervalMs % 1000) * 1000000L};
        const itimerspec setting{period, period};
        if (timerfd_settime(fd, 0, &setting, nullptr) != 0) {
            close(fd);
            return nullptr;
        }
        return std::unique_ptr<SystemTimer>(new PeriodicTimer(fd, std::move(tick)));
    }

    ~PeriodicTimer() override
    {
        notifier_->setEnabled(false);
        Dispose(notifier_, *ticking_);
        close(fd_);
    }

private:
    PeriodicTimer(int fd, TickFunction tick)
        : fd_(fd),
          notifier_(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read)),
          ticking_(std::make_shared<bool>(false))
    {
        // Ticks the system could not deliver in time are not made up for: one call however many passed.
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [fd, tick = Marked(std::move(tick), ticking_)] {
                             std::uint64_t expirations = 0;
                             if (read(fd, &expirations, sizeof expirations) == sizeof expirations)
                                 tick();
                         });
    }

    int fd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::shared_ptr<bool> ticking_;
};

} // namespace

std::unique_ptr<SystemTimer> StartRealSystemTimer(int intervalMs, TickFunction tick)
{
    return PeriodicTimer::Start(intervalMs, std::move(tick));
}
