// Goes into every page before its own scripts (the server puts it into the page's head, under the
// page's own security policy, which the server lets the bench run by its digest; these opening
// comment lines stay out of the page): each paint of a canvas (putImageData, or fillRect where the
// part is one colour) is noted with its time and rectangle (the web canvas hands the browser only
// what changed), the task it was made in (a number that changes once the page's microtasks have
// run, so that the paints of one timer tick share it), and the animation frame it was made in, if
// any: when it was asked for, and whether from another frame; and the first frame the page renders
// with its controls and canvas shown is timed, the same way for the program and the reference. The
// time is taken after that frame's rendering on the page's thread (style, layout, paint): a message
// and a zero-delay timer, both posted from its requestAnimationFrame callback, can only run once
// that rendering is done, and the earlier of the two is taken. (In WebKit a message goes through
// another process, its network process, busy with the page's downloads: it came up to 60 ms after
// the timer.) The program is ready once it has taken the window's elements over: its takeover sets
// each one's style, in the task that ends its start, so the first change of a style inside #houses,
// seen when that task's script has returned, is that moment. Every violation of the page's security
// policy is noted.

(function () {
    var bench = window.__bench = { paints: [], onPaint: null, frameCallback: null, firstFrame: null, frame: null,
                                   ready: null, readyCallback: null, violations: [] };
    document.addEventListener('securitypolicyviolation', function (event) {
        bench.violations.push(event.effectiveDirective + ': ' + (event.blockedURI || '(inline)') +
                              (event.sourceFile ? ' from ' + event.sourceFile + ':' + event.lineNumber : ''));
    }, true);
    var takeOver = new MutationObserver(function (records) {
        for (var i = 0; i < records.length; ++i) {
            if (records[i].target.closest('#houses')) {
                takeOver.disconnect();
                bench.ready = performance.now();
                if (bench.readyCallback)
                    bench.readyCallback(bench.ready);
                return;
            }
        }
    });
    takeOver.observe(document.documentElement, { subtree: true, attributes: true, attributeFilter: ['style'] });
    var prototype = CanvasRenderingContext2D.prototype, put = prototype.putImageData, fill = prototype.fillRect;
    var task = 0, inTask = false;
    function note(entry) {
        if (!inTask) {
            ++task;
            inTask = true;
            queueMicrotask(function () { inTask = false; });
        }
        entry.task = task;
        entry.frame = bench.frame;
        bench.paints.push(entry);
        if (bench.onPaint)
            bench.onPaint(entry);
    }
    prototype.putImageData = function (data, dx, dy, x, y, w, h) {
        put.apply(this, arguments);
        note(arguments.length > 3 ? { t: performance.now(), x: x, y: y, w: w, h: h }
                                  : { t: performance.now(), x: dx, y: dy, w: data.width, h: data.height });
    };
    prototype.fillRect = function (x, y, w, h) {
        fill.apply(this, arguments);
        note({ t: performance.now(), x: x, y: y, w: w, h: h });
    };
    var request = window.requestAnimationFrame;
    window.requestAnimationFrame = function (callback) {
        var asked = { t: performance.now(), fromFrame: bench.frame !== null };
        return request.call(window, function () {
            var outer = bench.frame;
            bench.frame = asked;
            try {
                return callback.apply(this, arguments);
            } finally {
                bench.frame = outer;
            }
        });
    };
    function shown(elements, count) {
        if (elements.length < count)
            return false;
        for (var i = 0; i < elements.length; ++i)
            if (!elements[i].checkVisibility({ visibilityProperty: true, checkVisibilityCSS: true }))
                return false;
        return true;
    }
    function ready() {
        var canvas = document.querySelector('canvas');
        return canvas !== null && canvas.width === 600 && canvas.height === 600 && shown([canvas], 1) &&
            shown(document.querySelectorAll('button'), 2) && shown(document.querySelectorAll('input'), 2) &&
            shown(document.querySelectorAll('label'), 2);
    }
    function frame() {
        if (!ready()) {
            request.call(window, frame);
            return;
        }
        var callback = performance.now();
        function rendered() {
            if (bench.firstFrame)
                return;
            bench.firstFrame = { callback: callback, rendered: performance.now() };
            if (bench.frameCallback)
                bench.frameCallback(bench.firstFrame);
        }
        var channel = new MessageChannel();
        channel.port1.onmessage = rendered;
        channel.port2.postMessage(null);
        setTimeout(rendered, 0);
    }
    request.call(window, frame);
})();
