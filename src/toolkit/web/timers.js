// Wakes a timer for one of its slots after delay milliseconds, with the platform's task scheduler,
// which, unlike setTimeout, does not stretch short delays that follow one another to 4 ms;
// setTimeout where there is none. Aborting the returned controller cancels the wake-up.
Module['housesScheduleWakeUp'] = function (id, slot, delay) {
    var controller = new AbortController();
    var wake = function () {
        Module['housesTimerWakeUp'](id, slot);
    };
    if (typeof scheduler !== 'undefined' && scheduler.postTask) {
        scheduler.postTask(wake, { delay: delay, signal: controller.signal }).catch(function (error) {
            if (error.name !== 'AbortError')
                throw error;
        });
    } else {
        var timeout = setTimeout(wake, delay);
        controller.signal.addEventListener('abort', function () {
            clearTimeout(timeout);
        });
    }
    return controller;
};
