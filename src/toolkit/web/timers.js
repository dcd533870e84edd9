// Schedules a timer's tick after delay milliseconds with the platform's task scheduler, which,
// unlike setTimeout, does not stretch short delays that follow one another to 4 ms; setTimeout
// where there is none. Aborting the returned controller cancels the tick.
Module['housesScheduleTick'] = function (id, delay) {
    var controller = new AbortController();
    var tick = function () {
        Module['housesTimerTick'](id);
    };
    if (typeof scheduler !== 'undefined' && scheduler.postTask) {
        scheduler.postTask(tick, { delay: delay, signal: controller.signal }).catch(function (error) {
            if (error.name !== 'AbortError')
                throw error;
        });
    } else {
        var timeout = setTimeout(tick, delay);
        controller.signal.addEventListener('abort', function () {
            clearTimeout(timeout);
        });
    }
    return controller;
};
