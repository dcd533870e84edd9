// Wakes a timer for one of its slots twice: after earlyDelay milliseconds and after delay (once
// when the two are the same). Calling abort() on what it returns cancels both.
//
// A browser stretches a setTimeout to at least 4 ms once it is set from inside a chain of more
// than five timer callbacks, which a timer's wake-ups asking for the next ones would be. So each
// setTimeout is set from a message of a MessageChannel instead: a task that no timer started,
// where the chain begins anew. The platform's task scheduler (scheduler.postTask), where there is
// one, was no better: Firefox's held the wake-ups of a sweep to about 4 ms as well (a sweep of
// 4 to 6 s against 0.8 to 1.2 s this way), Chromium's about the same as this, WebKit has none.
// The delays count from the ask, not from the message.
Module['housesScheduleWakeUp'] = (function () {
    var channel = new MessageChannel();
    var waiting = []; // the asks whose messages are under way, in their order

    function setTimeouts() {
        var ask = waiting.shift();
        if (ask.wakeUps.cancelled)
            return;
        var passed = performance.now() - ask.at;
        for (var i = 0; i < ask.delays.length; ++i)
            ask.wakeUps.timeouts.push(setTimeout(ask.wake, Math.max(0, Math.ceil(ask.delays[i] - passed))));
    }

    channel.port1.onmessage = setTimeouts;

    return function (id, slot, earlyDelay, delay) {
        var wakeUps = {
            cancelled: false,
            timeouts: [],
            abort: function () {
                this.cancelled = true;
                this.timeouts.forEach(clearTimeout);
            }
        };
        waiting.push({
            wake: function () {
                Module['housesTimerWakeUp'](id, slot);
            },
            delays: delay === earlyDelay ? [delay] : [earlyDelay, delay],
            at: performance.now(),
            wakeUps: wakeUps
        });
        channel.port2.postMessage(null);
        return wakeUps;
    };
})();
