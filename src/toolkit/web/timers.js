// Wakes a timer for one of its slots twice: after earlyDelay milliseconds and after delay, with
// the platform's task scheduler, which, unlike setTimeout, does not stretch short delays that
// follow one another to 4 ms; setTimeout where there is none. Aborting the returned controller
// cancels both wake-ups.
Module['housesScheduleWakeUp'] = function (id, slot, earlyDelay, delay) {
    var controller = new AbortController();
    var wake = function () {
        Module['housesTimerWakeUp'](id, slot);
    };
    var ask = function (after) {
        if (typeof scheduler !== 'undefined' && scheduler.postTask) {
            scheduler.postTask(wake, { delay: after, signal: controller.signal }).catch(function (error) {
                if (error.name !== 'AbortError')
                    throw error;
            });
        } else {
            var timeout = setTimeout(wake, after);
            controller.signal.addEventListener('abort', function () {
                clearTimeout(timeout);
            });
        }
    };
    ask(earlyDelay);
    if (delay !== earlyDelay)
        ask(delay);
    return controller;
};
