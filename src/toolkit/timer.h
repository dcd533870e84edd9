#pragma once

#include "notifyevent.h"
#include "object.h"

#include <memory>

class SystemTimer;

// Calls OnTimer about every Interval milliseconds while enabled, the first call one
// interval after enabling.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent *owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    // Setting the value it already has changes nothing, so a running timer keeps its rhythm.
    // Enabling throws EOutOfResources("No timers available") when the system grants no timer.
    void SetEnabled(bool enabled);

    int Interval() const { return interval_; }
    // A new interval restarts a running timer; a timer with no positive interval does not tick.
    void SetInterval(int milliseconds);

    TNotifyEvent OnTimer;

    // One tick, as the system timer delivers it.
    void Tick();

private:
    void StartTicking();

    std::unique_ptr<SystemTimer> systemTimer_;
    bool enabled_ = false;
    int interval_ = 1000;
};
