// Wakes a timer for one of its slots twice: after earlyDelay milliseconds and after delay.
// Aborting the returned controller cancels both wake-ups.
//
// Browsers stretch a setTimeout to at least 4 ms once it is set from inside a chain of more than
// five timer callbacks, which a timer's wake-ups asking for the next ones would be. The platform's
// task scheduler has no such rule; where there is none (WebKit), each setTimeout is set from a
// message of a MessageChannel instead, a task that no timer started, so the chain begins anew.
// The delay is counted from the ask, not from the message.
Module['housesScheduleWakeUp'] = (function () {
    var channel = null;
    var waiting = []; // the asks whose messages are under way, in their order

    function askOnMessage(wake, after, signal) {
        if (!channel) {
            channel = new MessageChannel();
            channel.port1.onmessage = function () {
                var ask = waiting.shift();
                if (ask.signal.aborted)
                    return;
                var left = Math.max(0, Math.ceil(ask.after - (performance.now() - ask.at)));
                var timeout = setTimeout(ask.wake, left);
                ask.signal.addEventListener('abort', function () {
                    clearTimeout(timeout);
                });
            };
        }
        waiting.push({ wake: wake, after: after, signal: signal, at: performance.now() });
        channel.port2.postMessage(null);
    }

    return function (id, slot, earlyDelay, delay) {
        var controller = new AbortController();
        var wake = function () {
            Module['housesTimerWakeUp'](id, slot);
        };
        var ask = function (after) {
            if (typeof scheduler !== 'undefined' && typeof scheduler.postTask === 'function') {
                scheduler.postTask(wake, { delay: after, signal: controller.signal }).catch(function (error) {
                    if (error.name !== 'AbortError')
                        throw error;
                });
            } else {
                askOnMessage(wake, after, controller.signal);
            }
        };
        ask(earlyDelay);
        if (delay !== earlyDelay)
            ask(delay);
        return controller;
    };
})();
