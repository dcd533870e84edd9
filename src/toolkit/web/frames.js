// The program's frames (frames.h): Module._housesFrame, the program's own, runs at the animation
// frame asked for, told how long until its next tick is due (negative when no timer runs). A
// hidden page gets no animation frames: there a timer of the browser's, set for that tick, runs
// it instead (browsers throttle a hidden page's timers to about once a second), and the page's
// hiding or showing runs it at once, so that it asks again the other way.
mergeInto(LibraryManager.library, {
    $housesFrames: ' { frame: 0, timeout: 0, watching: false }',

    $housesRunFrame__deps: ['$housesFrames'],
    $housesRunFrame: function () {
        cancelAnimationFrame(housesFrames.frame);
        clearTimeout(housesFrames.timeout);
        housesFrames.frame = housesFrames.timeout = 0;
        Module['_housesFrame']();
    },

    houses_ask_for_frame__deps: ['$housesFrames', '$housesRunFrame'],
    houses_ask_for_frame: function (untilTick) {
        var longestDelay = 2147483647; // setTimeout runs a longer delay at once
        if (!housesFrames.watching) {
            housesFrames.watching = true;
            document.addEventListener('visibilitychange', function () {
                if (housesFrames.frame)
                    housesRunFrame();
            });
        }
        if (!housesFrames.frame)
            housesFrames.frame = requestAnimationFrame(housesRunFrame);
        if (untilTick >= 0 && document.hidden) {
            clearTimeout(housesFrames.timeout);
            housesFrames.timeout = setTimeout(housesRunFrame, Math.min(Math.ceil(untilTick), longestDelay));
        }
    },
});
