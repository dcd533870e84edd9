// The page scripts that the web benchmark calls in a page with the probe (probe.js) in it: each
// top-level function is called by its name with its arguments, and what its promise resolves
// to comes back as JSON.

// The first frame's times once the page has rendered it (null after 30 s).
function waitForFirstFrame() {
    return new Promise(function (resolve) {
        var bench = window.__bench;
        if (!bench)
            return resolve(null);
        if (bench.firstFrame)
            return resolve(bench.firstFrame);
        var deadline = setTimeout(function () { resolve(null); }, 30000);
        bench.frameCallback = function (frame) {
            clearTimeout(deadline);
            resolve(frame);
        };
    });
}

// The engine's own record of the page's first contentful paint, its paint timing entry: WebKit
// takes it as the web process paints, Chromium once the frame is shown. Null where none came in 5 s.
function firstPaint() {
    return new Promise(function (resolve) {
        var types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes || [];
        if (types.indexOf('paint') < 0)
            return resolve(null);
        var observer = new PerformanceObserver(function (list) {
            var paint = list.getEntriesByName('first-contentful-paint')[0];
            if (paint) {
                observer.disconnect();
                clearTimeout(deadline);
                resolve(paint.startTime);
            }
        });
        var deadline = setTimeout(function () { observer.disconnect(); resolve(null); }, 5000);
        observer.observe({ type: 'paint', buffered: true });
    });
}

// When the program had taken the page over (null after 30 s).
function waitForReady() {
    return new Promise(function (resolve) {
        var bench = window.__bench;
        if (bench.ready !== null)
            return resolve(bench.ready);
        var deadline = setTimeout(function () { resolve(null); }, 30000);
        bench.readyCallback = function (ready) {
            clearTimeout(deadline);
            resolve(ready);
        };
    });
}

// The violations of the page's security policy so far.
function violations() {
    return Promise.resolve(window.__bench.violations);
}

// Whether the service worker's cache holds every one of the given files of the site, within the
// given time: the worker keeps a file as it passes through on its way to the page, after it.
function waitForKept(names, milliseconds) {
    var deadline = performance.now() + milliseconds;
    var wanted = names.split(' ').map(function (name) { return new URL(name, location.href).href; });
    function look() {
        return caches.keys().then(function (keys) {
            return Promise.all(keys.filter(function (key) { return key.startsWith('houses '); }).map(function (key) {
                return caches.open(key).then(function (cache) { return cache.keys(); });
            }));
        }).then(function (lists) {
            var kept = [].concat.apply([], lists).map(function (request) { return request.url; });
            var missing = wanted.filter(function (url) { return kept.indexOf(url) < 0; });
            if (missing.length === 0 || performance.now() > deadline)
                return missing;
            return new Promise(function (resolve) { setTimeout(resolve, 100); }).then(look);
        });
    }
    return look();
}

// Whether the service worker has taken its files (it is active once it has cached them), within
// the given time.
function waitForServiceWorker(milliseconds) {
    if (!('serviceWorker' in navigator))
        return 'none';
    return Promise.race([
        navigator.serviceWorker.ready.then(function () { return 'active'; }),
        new Promise(function (resolve) { setTimeout(function () { resolve('not active'); }, milliseconds); }),
    ]);
}

// The fields' text, as typing it would leave it (the program reads a field's value when it needs it).
function type(first, second) {
    var fields = document.querySelectorAll('input');
    fields[0].value = first;
    fields[1].value = second;
    return Promise.resolve(true);
}

// Clicks Button1 (the whitening and a run), as the page's own click.
function clickFirst() {
    document.querySelectorAll('button')[0].click();
    return Promise.resolve(true);
}

// Clicks Button2 and resolves once the picture shows the last column white: the paint whose
// rectangle covers x = 599. A tick paints a column; whether each reaches the canvas in a paint
// of its own or several in one (once a frame) is the program's affair.
function sweep() {
    return new Promise(function (resolve) {
        var bench = window.__bench;
        var button = document.querySelectorAll('button')[1];
        var puts = [];
        function finish() {
            bench.onPaint = null;
            clearTimeout(deadline);
            resolve({ click: click, puts: puts });
        }
        bench.onPaint = function (entry) {
            puts.push(entry);
            if (entry.x <= 599 && 599 < entry.x + entry.w)
                finish();
        };
        var deadline = setTimeout(finish, 30000);
        var click = performance.now();
        button.click();
    });
}

// Clicks Button1 and resolves with each house's first paint, once the last house has started: the
// click whitens the whole canvas, then each tick paints a house, in a burst of small rectangles in
// the tick's own task, or in one at the next frame.
function run(houses) {
    return new Promise(function (resolve) {
        var bench = window.__bench;
        var button = document.querySelectorAll('button')[0];
        var starts = [], last = -1;
        function finish() {
            bench.onPaint = null;
            clearTimeout(deadline);
            resolve({ click: click, starts: starts });
        }
        bench.onPaint = function (entry) {
            if (entry.w >= 600 && entry.h >= 600)
                return; // the whitening
            if (entry.task !== last)
                starts.push(entry);
            last = entry.task;
            if (starts.length === houses)
                finish();
        };
        var deadline = setTimeout(finish, 30000);
        var click = performance.now();
        button.click();
    });
}
