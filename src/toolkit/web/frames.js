// The program's frames (frames.h): Module._housesFrame, the program's own, runs at the animation
// frame asked for, told how long until its next tick is due (negative when no timer runs). A
// hidden page gets no animation frames: there a timer of the browser's, set for that tick, runs
// it instead (browsers throttle a hidden page's timers to about once a second), and the page's
// hiding or showing runs it at once, so that it asks again the other way.
Module['housesAskForFrame'] = (function () {
    var frame = 0, timeout = 0;
    var longestDelay = 2147483647; // setTimeout runs a longer delay at once

    function run() {
        cancelAnimationFrame(frame);
        clearTimeout(timeout);
        frame = timeout = 0;
        Module['_housesFrame']();
    }

    document.addEventListener('visibilitychange', function () {
        if (frame)
            run();
    });

    return function (untilTick) {
        if (!frame)
            frame = requestAnimationFrame(run);
        if (untilTick >= 0 && document.hidden) {
            clearTimeout(timeout);
            timeout = setTimeout(run, Math.min(Math.ceil(untilTick), longestDelay));
        }
    };
})();
