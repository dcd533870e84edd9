// The program's frames (frames.h): Module._housesFrame, the program's own, runs at the animation
// frame asked for; Module._housesWake at the end of a wait for a later tick. A hidden page gets
// no animation frames: there its wake-up delivers the tick (browsers throttle a hidden page's
// timers to about once a second), and the page's hiding or showing runs a frame at once, so that
// the program asks again the other way.
mergeInto(LibraryManager.library, {
    $housesFrames: ' { frame: 0, timeout: 0, watching: false }',

    $housesRunFrame__deps: ['$housesFrames'],
    $housesRunFrame: function () {
        cancelAnimationFrame(housesFrames.frame);
        clearTimeout(housesFrames.timeout);
        housesFrames.frame = housesFrames.timeout = 0;
        Module['_housesFrame']();
    },

    $housesWatchVisibility__deps: ['$housesFrames', '$housesRunFrame'],
    $housesWatchVisibility: function () {
        if (housesFrames.watching)
            return;
        housesFrames.watching = true;
        document.addEventListener('visibilitychange', function () {
            if (housesFrames.frame || housesFrames.timeout)
                housesRunFrame();
        });
    },

    houses_ask_for_frame__deps: ['$housesFrames', '$housesRunFrame', '$housesWatchVisibility'],
    // True when the frame had not been asked for yet.
    houses_ask_for_frame: function () {
        housesWatchVisibility();
        if (housesFrames.frame)
            return false;
        housesFrames.frame = requestAnimationFrame(housesRunFrame);
        return true;
    },

    // A negative wait cancels the one set.
    houses_wake_after__deps: ['$housesFrames', '$housesWatchVisibility'],
    houses_wake_after: function (milliseconds) {
        var longestDelay = 2147483647; // setTimeout runs a longer delay at once
        housesWatchVisibility();
        clearTimeout(housesFrames.timeout);
        housesFrames.timeout = 0;
        if (milliseconds < 0)
            return;
        housesFrames.timeout = setTimeout(function () {
            housesFrames.timeout = 0;
            Module['_housesWake']();
        }, Math.min(Math.ceil(milliseconds), longestDelay));
    },

    houses_page_hidden: function () {
        return document.hidden;
    },
});
