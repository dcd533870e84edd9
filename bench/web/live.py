#!/usr/bin/python3
"""The web build's live figures in three browser engines, as bench_live measures the desktop builds:
    live.py SITE_DIR [RUNS [STARTUP_RUNS [MEASURE...]]]      MEASURE: visit, sweep, run, startup (all unless told)
The engines, each in a session of its own in turn (BENCH_ENGINES to choose, all unless told):
chromium (headless Chromium through chromedriver), firefox (headless Firefox ESR through its own
WebDriver BiDi agent) and webkit (WebKitGTK's MiniBrowser through WebKitWebDriver, in an X server of
this script's own). RUNS rounds: in each, every engine is started, measured once (STARTUP_RUNS
start-ups of each page shared out over the rounds) and quit. Every page is served on 127.0.0.1 from
an origin of its own (a port of its own), so that nothing of an earlier load (HTTP cache, service
worker, compiled code) serves it; the same page written straight (reference.html beside this script)
and that page shown once the program's files are in (files-first.html) come from the same server.
Start-up is measured three ways: a first visit on the loopback, a first visit on a slow link
(Chromium only: its DevTools' network emulation) and a return visit (the third load on one origin,
the program's files in its service worker); for the program's page, its first frame, the moment the
program has taken the page over, and the violations of the page's security policy.
Prints one "engine.name value" line per figure and run, for bench/run.sh to take the medians of;
what it is doing goes to the error output.
Needs Debian's python3-selenium, python3-websocket, chromium, chromium-driver, firefox-esr,
webkit2gtk-driver and xvfb; run it with /usr/bin/python3."""

import base64
import functools
import gzip
import hashlib
import http.server
import json
import os
import re
import resource
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

import websocket
from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE_PAGE = '/__houses_reference__.html'
FILES_FIRST_PAGE = '/__houses_files_first__.html'
BENCH_PAGES = {REFERENCE_PAGE: 'reference.html', FILES_FIRST_PAGE: 'files-first.html'}
CHROMIUM_FLAGS = [
    '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-extensions',
    # The timers keep their pace: nothing is throttled as if the page were hidden.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    '--window-size=1280,1024',
]
FIREFOX_PREFS = {
    # performance.now() in steps of 1 ms (with jitter) otherwise, too coarse for a 1 ms tick; the
    # page's own timers do not change with it.
    'privacy.reduceTimerPrecision': False,
    'app.update.disabledForTesting': True,
    'browser.shell.checkDefaultBrowser': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'toolkit.telemetry.reportingpolicy.firstRun': False,
}
MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser'
WEBKIT_WEB_PROCESS = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/WebKitWebProcess'
WINDOW = (1280, 1024)
TICK = os.sysconf('SC_CLK_TCK')
# A slow mobile link, as Chromium's DevTools emulate it: 150 ms more for each request, 1.6 Mbit/s
# each way.
SLOW_LINK = {'offline': False, 'latency': 150, 'downloadThroughput': 200000, 'uploadThroughput': 200000}

# Goes into every page before its own scripts (the server puts it into the page's head, under the
# page's own security policy, which the server lets this script run by its digest): each paint of
# a canvas (putImageData, or fillRect where the part is one colour) is noted with its time and
# rectangle (the web canvas hands the browser only what changed), the task it was made in (a
# number that changes once the page's microtasks have run, so that the paints of one timer tick
# share it), and the animation frame it was made in, if any: when it was asked for, and whether
# from another frame; and the first frame the page renders with its controls and canvas shown is
# timed, the same way for the program and the reference. The time is taken after that frame's
# rendering on the page's thread (style, layout, paint): a message and a zero-delay timer, both
# posted from its requestAnimationFrame callback, can only run once that rendering is done, and
# the earlier of the two is taken. (In WebKit a message goes through another process, its network
# process, busy with the page's downloads: it came up to 60 ms after the timer.) The program is
# ready once it has taken the window's elements over: its takeover sets each one's style, in the
# task that ends its start, so the first change of a style inside #houses, seen when that task's
# script has returned, is that moment. Every violation of the page's security policy is noted.
PAGE_PROBE = r'''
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
'''

# The page scripts below are functions returning a promise; each engine's driver calls them with
# their arguments and hands back the promise's value as JSON.

# The first frame's times once the page has rendered it (null after 30 s).
WAIT_FOR_FIRST_FRAME = r'''
function () {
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
'''

# The engine's own record of the page's first contentful paint, its paint timing entry: WebKit
# takes it as the web process paints, Chromium once the frame is shown. Null where none came in 5 s.
FIRST_PAINT = r'''
function () {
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
'''

# When the program had taken the page over (null after 30 s).
WAIT_FOR_READY = r'''
function () {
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
'''

# The violations of the page's security policy so far.
VIOLATIONS = r'''
function () {
    return Promise.resolve(window.__bench.violations);
}
'''

# Whether the service worker's cache holds every one of the given files of the site, within the
# given time: the worker keeps a file as it passes through on its way to the page, after it.
WAIT_FOR_KEPT = r'''
function (names, milliseconds) {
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
'''

# Whether the service worker has taken its files (it is active once it has cached them), within
# the given time.
WAIT_FOR_SERVICE_WORKER = r'''
function (milliseconds) {
    if (!('serviceWorker' in navigator))
        return 'none';
    return Promise.race([
        navigator.serviceWorker.ready.then(function () { return 'active'; }),
        new Promise(function (resolve) { setTimeout(function () { resolve('not active'); }, milliseconds); }),
    ]);
}
'''

# The fields' text, as typing it would leave it (the program reads a field's value when it needs it).
TYPE = r'''
function (first, second) {
    var fields = document.querySelectorAll('input');
    fields[0].value = first;
    fields[1].value = second;
    return Promise.resolve(true);
}
'''

# Clicks Button1 (the whitening and a run), as the page's own click.
CLICK_FIRST = r'''
function () {
    document.querySelectorAll('button')[0].click();
    return Promise.resolve(true);
}
'''

# Clicks Button2 and resolves once the picture shows the last column white: the paint whose
# rectangle covers x = 599. A tick paints a column; whether each reaches the canvas in a paint
# of its own or several in one (once a frame) is the program's affair.
SWEEP = r'''
function () {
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
'''

# Clicks Button1 and resolves with each house's first paint, once the last house has started: the
# click whitens the whole canvas, then each tick paints a house, in a burst of small rectangles in
# the tick's own task, or in one at the next frame.
RUN = r'''
function (houses) {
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
'''


# The probe as the page's security policy names an inline script it allows: by the digest of its
# exact text.
PROBE_SOURCE = "'sha256-" + base64.b64encode(hashlib.sha256(PAGE_PROBE.encode()).digest()).decode() + "'"
POLICY_META = re.compile(rb'<meta\s[^>]*http-equiv="content-security-policy"[^>]*content="([^"]*)"[^>]*>', re.I)


def with_probe_allowed(policy):
    """The page's policy with the probe's digest added where scripts are ruled, nothing else
    changed: to the directives that rule script elements, or, where default-src alone rules them,
    to a script-src of the same sources. A directive that allows any inline script already lets
    the probe run, and a digest beside it would take that from the page's own."""
    directives = [directive.split() for directive in policy.split(';') if directive.strip()]
    ruling = [d for d in directives if d[0].lower() in ('script-src', 'script-src-elem')]
    if not ruling:
        default = [d for d in directives if d[0].lower() == 'default-src']
        if not default:
            return policy
        ruling = [['script-src'] + [source for source in default[0][1:] if source.lower() != "'none'"]]
        directives.append(ruling[0])
    for directive in ruling:
        sources = [source.lower() for source in directive[1:]]
        any_inline = "'unsafe-inline'" in sources and not any(
            source.startswith(("'sha", "'nonce-")) for source in sources)
        if not any_inline:
            directive.append(PROBE_SOURCE)
    return '; '.join(' '.join(directive) for directive in directives)


def served_page(path, folder):
    """A page as the server hands it over: PAGE_PROBE first in its head, under the page's own
    security policy (just after the meta element that gives it, the probe's digest added to it),
    or else after the charset's declaration (which has to come in the first 1,024 bytes). The
    floor page gets the names of the program's files as this site has them."""
    with open(path, 'rb') as page:
        body = page.read()
    if os.path.basename(path) == BENCH_PAGES[FILES_FIRST_PAGE]:
        for role, name in site_files(folder).items():
            body = body.replace(f'@{role}@'.encode(), name.encode())
    policy = POLICY_META.search(body)
    if policy:
        allowed = with_probe_allowed(policy.group(1).decode()).encode()
        meta = body[policy.start():policy.start(1)] + allowed + body[policy.end(1):policy.end()]
        body, head = body[:policy.start()] + meta + body[policy.end():], policy.start() + len(meta)
    else:
        charset = body.find(b'<meta charset')
        head = body.find(b'>', charset if charset >= 0 else body.find(b'<head')) + 1
    return body[:head] + b'\n<script>' + PAGE_PROBE.encode() + b'</script>' + body[head:]


def served_worker(path, folder):
    """The service worker with the page's digest as the server hands the page over (the probe in
    it), so that the worker keeps the page, as it keeps a visitor's, and a return visit opens it
    from its cache."""
    with open(path, 'rb') as worker:
        body = worker.read()
    page = served_page(os.path.join(folder, 'index.html'), folder)
    return re.sub(rb'("index\.html":\s*")[0-9a-f]{64}"',
                  lambda found: found.group(1) + hashlib.sha256(page).hexdigest().encode() + b'"', body)


# The program's files as a build names them, by their digests: its start script, its program and its
# module.
SITE_FILES = {'start': re.compile(r'start\.[0-9a-f]{16}\.js'), 'program': re.compile(r'houses\.[0-9a-f]{16}\.js'),
              'module': re.compile(r'houses\.[0-9a-f]{16}\.wasm')}


def site_files(folder):
    """The names of the program's files as the site's page asks for them: start, program and
    module; the fixed names of a site whose page does not name them."""
    with open(os.path.join(folder, 'index.html'), encoding='utf-8') as page:
        text = page.read()
    found = {role: pattern.search(text) for role, pattern in SITE_FILES.items()}
    fixed = {'start': '', 'program': 'houses.js', 'module': 'houses.wasm'}
    return {role: found[role].group(0) if found[role] else fixed[role] for role in SITE_FILES}


class Site:
    """The site's folder and the benchmark's own pages (BENCH_PAGES) served on a port of their own,
    which makes them an origin of their own; every request is noted. The pages get PAGE_PROBE in
    their head."""

    used_ports = set()  # of the browser's session: a port again would be an origin it has seen

    def __init__(self, folder):
        self.folder = folder
        self.requests = []  # (time, path, how: the request's Sec-Fetch-Dest and Sec-Fetch-Mode)
        self.lock = threading.Lock()
        while True:
            self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(SiteHandler, self))
            if self.server.server_address[1] not in Site.used_ports:
                break
            self.server.server_close()
        Site.used_ports.add(self.server.server_address[1])
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}'

    def note(self, path, headers):
        how = '/'.join(headers.get(name, '-') for name in ('Sec-Fetch-Dest', 'Sec-Fetch-Mode'))
        with self.lock:
            self.requests.append((time.monotonic(), path, how))

    def quiet_since(self):
        with self.lock:
            return self.requests[-1][0] if self.requests else 0

    def close(self):
        self.server.shutdown()
        self.server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def __init__(self, site, *args, **kwargs):
        self.site = site
        super().__init__(*args, directory=site.folder, **kwargs)

    def translate_path(self, path):
        page = BENCH_PAGES.get(urllib.parse.urlsplit(path).path)
        if page:
            return os.path.join(HERE, page)
        return super().translate_path(path)

    def do_GET(self):
        self.site.note(urllib.parse.urlsplit(self.path).path, self.headers)
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.endswith('/'):
            path = os.path.join(path, 'index.html')
        if path.endswith('.html') and os.path.isfile(path):
            body, kind = served_page(path, self.site.folder), 'text/html; charset=utf-8'
        elif path == os.path.join(self.site.folder, 'sw.js') and os.path.isfile(path):
            body, kind = served_worker(path, self.site.folder), 'text/javascript'
        else:
            return super().do_GET()
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', self.date_time_string(int(os.stat(path).st_mtime)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def process_tree_ticks(root, with_root):
    """User and system time, in clock ticks, of each process under root (and of root itself when
    asked); a process that ended takes its count with it."""
    parents, times = {}, {}
    for name in os.listdir('/proc'):
        if not name.isdigit():
            continue
        try:
            with open(f'/proc/{name}/stat') as stat:
                fields = stat.read().rsplit(')', 1)[1].split()
        except OSError:  # gone meanwhile
            continue
        parents[int(name)] = int(fields[1])
        times[int(name)] = int(fields[11]) + int(fields[12])
    tree = {}
    for pid, ticks in times.items():
        ancestor = pid if with_root else parents.get(pid)
        while ancestor and ancestor != root:
            ancestor = parents.get(ancestor)
        if ancestor == root:
            tree[pid] = ticks
    return tree


def cpu_seconds_between(before, after):
    """Processor time spent between two readings, by the processes of the second (a process that
    ended meanwhile, such as a closed tab's renderer, takes its count with it)."""
    return sum(ticks - before.get(pid, 0) for pid, ticks in after.items()) / TICK


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class SeleniumBrowser:
    """A browser through its WebDriver server (selenium): Chromium and WebKitGTK."""

    new_page = 'tab'
    slow_link = False  # whether open can put a page on SLOW_LINK

    def __init__(self, driver):
        self.pids = set()
        self.driver = driver
        driver.set_script_timeout(90)  # longer than any page-side deadline
        self.home = driver.current_window_handle

    def open(self, url, slow=False):
        self.driver.switch_to.new_window(self.new_page)
        if self.new_page == 'window':
            self.driver.set_window_rect(0, 0, *WINDOW)
        if slow:
            self.go_slow()
        self.driver.get(url)

    def call(self, function, *args):
        result = self.driver.execute_async_script(
            'var done = arguments[arguments.length - 1];'
            f'Promise.resolve(({function}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))'
            '.then(function (result) { done(JSON.stringify(result)); },'
            '      function (error) { done(JSON.stringify({ pageError: String(error) })); });', *args)
        return page_result(result)

    def close(self):
        self.driver.close()
        self.driver.switch_to.window(self.home)

    def cpu_ticks(self):
        """Every process of the browser: all descendants of its WebDriver server, not the server."""
        return process_tree_ticks(self.driver.service.process.pid, with_root=False)

    def quit(self):
        self.driver.quit()


def page_result(text):
    result = json.loads(text)
    if isinstance(result, dict) and 'pageError' in result:
        raise RuntimeError('the page script failed: ' + result['pageError'])
    return result


class Chromium(SeleniumBrowser):
    name = 'chromium'
    slow_link = True

    def __init__(self, work):
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for flag in CHROMIUM_FLAGS + ['--user-data-dir=' + os.path.join(work, 'chromium-profile')]:
            options.add_argument(flag)
        super().__init__(webdriver.Chrome(service=ChromeService('/usr/bin/chromedriver', log_path=os.devnull),
                                          options=options))

    def go_slow(self):
        """The current tab's network as SLOW_LINK, before it navigates."""
        self.driver.execute_cdp_cmd('Network.enable', {})
        self.driver.execute_cdp_cmd('Network.emulateNetworkConditions', SLOW_LINK)


class WebKit(SeleniumBrowser):
    """MiniBrowser in automation mode (an ephemeral session: nothing kept on disk), a window in
    the X server of DISPLAY. Its processes start in work, where a crashed one leaves its core.
    Each page gets a window of its own: a new tab opens behind the current one, hidden, and a
    hidden page has no animation frames."""
    name = 'webkit'
    new_page = 'window'

    def __init__(self, work):
        from selenium.webdriver.webkitgtk.options import Options
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument('--automation')
        cores = resource.getrlimit(resource.RLIMIT_CORE)
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, cores[1]))
        here = os.getcwd()
        os.chdir(work)
        try:
            driver = webdriver.WebKitGTK(executable_path='/usr/bin/WebKitWebDriver', options=options,
                                         service_log_path=os.path.join(work, 'webkitwebdriver.log'))
        finally:
            os.chdir(here)
            resource.setrlimit(resource.RLIMIT_CORE, cores)
        super().__init__(driver)


class Firefox:
    """Headless Firefox ESR through its WebDriver BiDi agent (no geckodriver): a WebSocket, JSON
    commands with ids, events that this client ignores. A page opens only once the browser has
    rested REST_S since the last one closed, as a visit finds a browser that has stood idle: Firefox
    launches a content process ahead for the next page after a delay (dom.ipc.processPrelaunch.
    delayMs), and pages opened back to back showed 100 to 300 ms late in about half the loads (in
    every load with that delay set to 0), the plain page as the program's."""
    name = 'firefox'
    slow_link = False
    REST_S = 2.0

    def __init__(self, work):
        profile = os.path.join(work, 'firefox-profile')
        os.makedirs(profile, exist_ok=True)
        with open(os.path.join(profile, 'user.js'), 'w') as prefs:
            for name, value in FIREFOX_PREFS.items():
                prefs.write(f'user_pref("{name}", {json.dumps(value)});\n')
        port = free_port()
        self.profile = profile
        # The launcher starts the browser again in a process of its own; the session says which.
        self.launcher = subprocess.Popen(
            ['/usr/bin/firefox-esr', '--headless', '--no-remote', '--profile', profile,
             f'--remote-debugging-port={port}', '--window-size={},{}'.format(*WINDOW), 'about:blank'],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = None
        self.pids = set()
        deadline = time.monotonic() + 60
        while True:
            try:
                self.socket = websocket.create_connection(f'ws://127.0.0.1:{port}/session', timeout=120,
                                                          suppress_origin=True)
                break
            except OSError:
                if time.monotonic() > deadline or self.launcher.poll() not in (None, 0):
                    self.launcher.kill()
                    self.kill_started()
                    raise
                time.sleep(0.1)
        self.next_id = 0
        session = self.command('session.new', {'capabilities': {}})
        self.pid = session['capabilities']['moz:processID']
        self.context = None
        self.closed_at = time.monotonic()

    def command(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') != self.next_id:
                continue  # an event
            if message.get('type') == 'error':
                raise RuntimeError(f'{method}: {message.get("error")}: {message.get("message")}')
            return message['result']

    def open(self, url, slow=False):
        time.sleep(max(0.0, self.closed_at + self.REST_S - time.monotonic()))
        self.context = self.command('browsingContext.create', {'type': 'tab'})['context']
        self.command('browsingContext.navigate', {'context': self.context, 'url': url, 'wait': 'complete'})

    def call(self, function, *args):
        reply = self.command('script.callFunction', {
            'functionDeclaration': f'function () {{ return Promise.resolve(({function}).apply(null, arguments))'
                                   '.then(function (result) { return JSON.stringify(result); }); }',
            'arguments': [{'type': 'number' if isinstance(a, (int, float)) else 'string', 'value': a} for a in args],
            'target': {'context': self.context}, 'awaitPromise': True})
        if reply['type'] != 'success':
            raise RuntimeError('the page script failed: ' + reply['exceptionDetails']['text'])
        return page_result(reply['result']['value'])

    def close(self):
        self.command('browsingContext.close', {'context': self.context})
        self.context = None
        self.closed_at = time.monotonic()

    def cpu_ticks(self):
        """Every process of the browser: the browser process and all under it (its fork server,
        content, socket and media processes)."""
        return process_tree_ticks(self.pid, with_root=True)

    def quit(self):
        try:
            self.command('browser.close', {})
        except (OSError, RuntimeError, websocket.WebSocketException):
            pass
        self.socket.close()
        deadline = time.monotonic() + 30
        while self.pid and os.path.exists(f'/proc/{self.pid}') and time.monotonic() < deadline:
            time.sleep(0.1)
        if self.pid and os.path.exists(f'/proc/{self.pid}'):
            os.kill(self.pid, 9)
        self.launcher.wait()

    def kill_started(self):
        """The browser's processes when it never said which they are: those started on its
        profile (a folder of this session's own)."""
        for name in os.listdir('/proc'):
            try:
                with open(f'/proc/{name}/cmdline', 'rb') as cmdline:
                    if self.profile.encode() in cmdline.read():
                        os.kill(int(name), 9)
            except (OSError, ValueError):
                continue


ENGINES = {'chromium': Chromium, 'firefox': Firefox, 'webkit': WebKit}


def report(engine, name, value):
    print(f'{engine.name}.{name} {value:.3f}', flush=True)


def open_page(browser, url):
    """The page in a fresh tab; its first frame's times, or None."""
    browser.open(url)
    frame = browser.call(WAIT_FOR_FIRST_FRAME)
    note_processes(browser)
    return frame


def note_processes(browser, ticks=None):
    """The browser's processes as they are now, so that a crash the kernel tells of can be told
    apart from another program's."""
    browser.pids.update(ticks or browser.cpu_ticks())


def open_program(browser, site):
    """The program's page in a fresh tab; False, told and closed again, when it shows no frame."""
    if open_page(browser, site.url + '/index.html') is not None:
        return True
    print(f'live.py: {browser.name}: the program\'s page showed no first frame', file=sys.stderr)
    browser.close()
    return False


def run_costed(browser, script, *args):
    """The page script's result, and the browser's processor time over its run, in % of one core."""
    cpu_before, wall_before = browser.cpu_ticks(), time.monotonic()
    result = browser.call(script, *args)
    cpu_after, wall_after = browser.cpu_ticks(), time.monotonic()
    note_processes(browser, cpu_before)
    return result, 100 * cpu_seconds_between(cpu_before, cpu_after) / (wall_after - wall_before)


def compressed_sizes(folder):
    """Each file's size as a web server sends it compressed (gzip -9), by its path on the site."""
    sizes = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), 'rb') as file:
            sizes['/' + name] = len(gzip.compress(file.read(), 9, mtime=0))
    sizes['/'] = sizes.get('/index.html', 0)
    return sizes


def measure_visit(browser, folder, visits):
    """A first visit, as a visitor makes it: the site's address in a fresh tab, on an origin the
    browser has never seen, until the service worker has taken its files and the server has had
    no request for a second. Every request that reached the server is counted, by file."""
    with Site(folder) as site:
        frame = open_page(browser, site.url + '/')
        worker = browser.call(WAIT_FOR_SERVICE_WORKER, 15000)
        deadline = time.monotonic() + 15
        while time.monotonic() - site.quiet_since() < 1 and time.monotonic() < deadline:
            time.sleep(0.1)
        browser.close()
        requests = list(site.requests)
    paths = [path for _, path, _ in requests]
    if frame is None:
        print(f'live.py: {browser.name}: the first visit showed no first frame', file=sys.stderr)
    sizes = compressed_sizes(folder)
    report(browser, 'visit_requests', len(paths))
    report(browser, 'visit_kib', sum(sizes.get(path, 0) for path in paths) / 1024)
    counts = {path: paths.count(path) for path in sorted(set(paths))}
    for path, count in counts.items():
        report(browser, 'visit_requests_' + path, count)
    visits.append((browser.name, worker, counts))
    print(f'  {browser.name}: first visit, {len(paths)} requests ({worker} service worker): '
          + ', '.join(f'{1000 * (t - requests[0][0]):.0f} ms {path} ({how})' for t, path, how in requests),
          file=sys.stderr)


# (figure's prefix, page): the program's, the same page written straight, and that page once the
# program's files are in.
STARTUP_PAGES = [('', '/index.html'), ('reference_', REFERENCE_PAGE), ('files_first_', FILES_FIRST_PAGE)]


def load_page(browser, url, program, slow=False):
    """A page in a fresh tab, closed again: its first frame's times (None when it showed none),
    the engine's time of its first contentful paint (None where it gave none), when the program was
    ready (its page only) and the violations of the page's policy."""
    browser.open(url, slow)
    frame = browser.call(WAIT_FOR_FIRST_FRAME)
    paint = browser.call(FIRST_PAINT) if frame is not None else None
    ready = browser.call(WAIT_FOR_READY) if program and frame is not None else None
    violations = browser.call(VIOLATIONS) if frame is not None else []
    note_processes(browser)
    browser.close()
    return frame, paint, ready, violations


def visit_before(browser, site, path, program):
    """A return visit's first two loads of the page on its origin: the program's service worker is
    active after the first (it keeps nothing of the load that registered it) and holds the files
    that the page loads after the second. What went wrong, or None."""
    if not program:
        for load in ('first', 'second'):
            if load_page(browser, site.url + path, program)[0] is None:
                return f'no first frame at the {load} load'
        return None
    names = ['index.html'] + [name for name in site_files(site.folder).values() if name]
    for load, script, args in (('first', WAIT_FOR_SERVICE_WORKER, (15000,)),
                               ('second', WAIT_FOR_KEPT, (' '.join(names), 15000))):
        browser.open(site.url + path)
        ready = browser.call(WAIT_FOR_READY) if browser.call(WAIT_FOR_FIRST_FRAME) is not None else None
        worker = browser.call(script, *args) if ready is not None else None
        browser.close()
        if ready is None:
            return f'the program not ready at the {load} load'
        if worker not in ('active', []):
            return f'after the {load} load, the service worker: {worker}'
    return None


def measure_startup(browser, folder, loads, turn):
    """Each page's start-up, each way: a first visit on the loopback, a first visit on a slow link
    (where the engine can be given one) and a return visit (the third load of the page on its
    origin), loads of each, taking turns from turn on (one unmeasured load of each page first:
    the browser's own caches, fonts, processes). Every load is on an origin of its own."""
    ways = ['', 'return_'] + (['slow_'] if browser.slow_link else [])
    for _, path in STARTUP_PAGES:
        with Site(folder) as site:
            load_page(browser, site.url + path, path == '/index.html')
    runs = [(way, page, path) for way in ways for page, path in STARTUP_PAGES]
    for load in range(loads):
        k = (turn + load) % len(runs)
        for way, page, path in runs[k:] + runs[:k]:
            program = path == '/index.html'
            with Site(folder) as site:
                wrong = visit_before(browser, site, path, program) if way == 'return_' else None
                if wrong is None:
                    frame, paint, ready, violations = load_page(browser, site.url + path, program, way == 'slow_')
            told = f'live.py: {browser.name}: {way}{path}'
            if wrong is not None:
                print(f'{told}: not measured: {wrong}', file=sys.stderr)
                continue
            if frame is None:
                print(f'{told}: no first frame', file=sys.stderr)
                continue
            report(browser, f'{way}{page}startup_ms', frame['rendered'])
            report(browser, f'{way}{page}startup_callback_ms', frame['callback'])
            if paint is not None:
                report(browser, f'{way}{page}first_paint_ms', paint)
            if program:
                report(browser, 'policy_violations', len(violations))
                for violation in violations:
                    print(f'{told}: refused by the page\'s policy: {violation}', file=sys.stderr)
                if ready is None:
                    print(f'{told}: the program did not take the page over', file=sys.stderr)
                else:
                    report(browser, f'{way}ready_ms', ready)


def measure_sweep(browser, folder):
    with Site(folder) as site:
        if not open_program(browser, site):
            return
        # A house first, as bench_live does: the sweep then paints two-pixel columns.
        browser.call(TYPE, '1', '3')
        browser.call(CLICK_FIRST)
        time.sleep(0.7)
        sweep, cpu_percent = run_costed(browser, SWEEP)
        browser.close()
    puts = sweep['puts']
    if not puts or not puts[-1]['x'] <= 599 < puts[-1]['x'] + puts[-1]['w']:
        print(f'live.py: {browser.name}: the sweep painted {len(puts)} times, not up to x = 599', file=sys.stderr)
        return
    # The pace from the columns the picture shows: for each paint that shows more of them, the
    # time since the one before over the columns it added (a tick's own interval when each tick
    # is painted on its own).
    reached, at, per_column = 0, sweep['click'], []
    for put in puts:
        right = put['x'] + put['w']
        if right > reached:
            if reached:
                per_column.append((put['t'] - at) / (right - reached))
            reached, at = right, put['t']
    report(browser, 'sweep_ms', puts[-1]['t'] - sweep['click'])
    if per_column:
        report(browser, 'sweep_tick_interval_median_ms', statistics.median(per_column))
    report(browser, 'sweep_cpu_percent', cpu_percent)
    report(browser, 'sweep_paints', len(puts))
    report(browser, 'sweep_painted_px_per_paint', sum(p['w'] * p['h'] for p in puts) / len(puts))


def measure_house_run(browser, prefix, houses=20):
    run, cpu_percent = run_costed(browser, RUN, houses)
    starts = run['starts']
    if len(starts) < houses:
        print(f'live.py: {browser.name}: the run painted {len(starts)} houses, not {houses}', file=sys.stderr)
        return
    # As bench_live: the k-th tick's slot is k * 250 ms after the click; a house is on the canvas
    # at its first paint.
    slots = [run['click'] + 250 * (k + 1) for k in range(houses)]
    shown = [abs(put['t'] - slot) for put, slot in zip(starts, slots)]
    # When the picture goes to the canvas in an animation frame, the tick is when that frame was
    # asked for (from the tick, not from another frame); the wait for the frame is the rest.
    ticks = [put['frame']['t'] if put['frame'] and not put['frame']['fromFrame'] else put['t'] for put in starts]
    report(browser, prefix + 'tick_median_ms', statistics.median(shown))
    report(browser, prefix + 'tick_worst_ms', max(shown))
    report(browser, prefix + 'tick_own_worst_ms', max(abs(tick - slot) for tick, slot in zip(ticks, slots)))
    report(browser, prefix + 'frame_wait_worst_ms', max(put['t'] - tick for put, tick in zip(starts, ticks)))
    report(browser, prefix + 'last_house_s', (starts[-1]['t'] - run['click']) / 1000)
    report(browser, prefix + 'cpu_percent', cpu_percent)


def measure_run(browser, folder):
    with Site(folder) as site:
        if not open_program(browser, site):
            return
        time.sleep(0.5)
        browser.call(TYPE, '20', '3')
        # The first run after start makes the drawing area's bitmap in its click; the second finds it.
        measure_house_run(browser, 'run_first_')
        time.sleep(0.3)  # the last tick has ended the run
        measure_house_run(browser, 'run_')
        browser.close()


def start_xvfb():
    """An X server of this script's own for MiniBrowser, whatever DISPLAY says."""
    read, write = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
                              pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as displayfd:
        display = displayfd.readline().strip()
    if not display:
        server.kill()
        sys.exit('live.py: Xvfb did not start')
    os.environ['DISPLAY'] = ':' + display
    return server


class Traps:
    """The kernel's lines about processes killed by a trap or a fault (dmesg) since the last look,
    each with the process's id ("traps: WebKitWebProces[1234] trap invalid opcode ...")."""

    def __init__(self):
        self.seen = len(self.lines())

    @staticmethod
    def lines():
        try:
            log = subprocess.run(['dmesg'], capture_output=True, text=True, check=False).stdout
        except OSError:
            return []
        return [line for line in log.splitlines() if 'trap ' in line or 'segfault' in line]

    def new(self):
        """(pid, line) for each line since the last look."""
        lines = self.lines()
        fresh, self.seen = lines[self.seen:], len(lines)
        found = []
        for line in fresh:
            process = re.search(r'\]\s+(?:traps:\s+)?[^\[]+\[(\d+)\]', line)
            found.append((int(process.group(1)) if process else None, line))
        return found


def where_it_crashed(work):
    """The stack of each core that a crashed WebKit process left in work, as gdb reads it (no
    debugging symbols: the library's exported names and offsets); the cores are removed."""
    found = []
    for name in os.listdir(work):
        if not name.startswith('core'):
            continue
        core = os.path.join(work, name)
        try:
            trace = subprocess.run(['gdb', '-batch', '-nx', '-ex', 'bt 12', WEBKIT_WEB_PROCESS, core],
                                   capture_output=True, text=True, check=False).stdout
        except OSError:  # no gdb
            trace = ''
        frames = [line for line in trace.splitlines() if line.startswith('#')]
        found.append('\n'.join(sorted(set(frames), key=frames.index)) or f'{name}: no stack read')
        os.remove(core)
    return found


def session(engine, folder, work, measures, round_, startup_loads, visits, crashes):
    """One engine started, measured once for each measure, quit. A measure that fails is told and
    the rest of the session goes on in a newly started browser."""
    browser = None
    lost_pids = set()
    traps = Traps()
    told = 0  # crashes of this browser that the kernel told of
    profiles = os.path.join(work, 'session')  # each browser's profile and cores: a browser never seen

    def look_for_cores():
        """A core is a crash too, also one the kernel does not tell of (an abort)."""
        if not os.path.isdir(profiles):
            return
        traces = where_it_crashed(profiles)
        for trace in traces:
            print(f'live.py: {engine}: where it crashed:\n{trace}', file=sys.stderr)
            crashes.append((engine, 'core', trace))
        for _ in range(len(traces) - told):
            print(f'{engine}.page_crashes 1', flush=True)

    try:
        for measure in measures:
            print(f'measuring the web build in {engine}: {measure}...', file=sys.stderr)
            try:
                if browser is None:
                    look_for_cores()
                    told = 0
                    Site.used_ports.clear()
                    shutil.rmtree(profiles, ignore_errors=True)
                    os.mkdir(profiles)
                    browser = ENGINES[engine](profiles)
                    print(f'{engine}.sessions 1', flush=True)
                if measure == 'visit':
                    measure_visit(browser, folder, visits)
                elif measure == 'sweep':
                    measure_sweep(browser, folder)
                elif measure == 'run':
                    measure_run(browser, folder)
                elif measure == 'startup':
                    measure_startup(browser, folder, startup_loads, round_)
            except Exception as error:  # a crashed page, a lost driver: this measure only
                print(f'live.py: {engine}: {measure} failed: {type(error).__name__}: {str(error)[:300]}',
                      file=sys.stderr)
                print(f'{engine}.failed_measures 1', flush=True)
                if browser is not None:
                    lost_pids = browser.pids
                    try:
                        browser.quit()
                    except Exception:
                        pass
                    browser = None
            finally:
                pids = browser.pids if browser is not None else lost_pids
                for pid, line in traps.new():
                    if pid not in pids:
                        print(f'live.py: another program\'s crash meanwhile: {line}', file=sys.stderr)
                        continue
                    crashes.append((engine, measure, line))
                    told += 1
                    print(f'{engine}.page_crashes 1', flush=True)
                    print(f'live.py: {engine}: {measure}: {line}', file=sys.stderr)
    finally:
        if browser is not None:
            browser.quit()
        look_for_cores()


def site_stamp(folder):
    """The site's build, as its files' names and contents tell it."""
    digest = hashlib.sha256()
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), 'rb') as file:
            digest.update(name.encode() + b'\0' + hashlib.sha256(file.read()).digest())
    return digest.hexdigest()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    startup_runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3 * runs
    measures = sys.argv[4:] or ['visit', 'sweep', 'run', 'startup']
    for measure in measures:
        if measure not in ('visit', 'sweep', 'run', 'startup'):
            sys.exit(f'live.py: unknown measure {measure}')
    engines = os.environ.get('BENCH_ENGINES', ' '.join(ENGINES)).split()
    for engine in engines:
        if engine not in ENGINES:
            sys.exit(f'live.py: unknown engine {engine}')
    xvfb = start_xvfb() if 'webkit' in engines else None
    work = tempfile.mkdtemp(prefix='houses-bench-web-')
    build = site_stamp(folder)
    visits, crashes = [], []
    try:
        with open('/proc/loadavg') as load:
            print(f'live.py: load average at the start: {load.read().strip()}', file=sys.stderr)
        done = 0
        for round_ in range(runs):
            # The start-ups shared out over the rounds; the engines take turns, each round
            # beginning one engine further on.
            loads = startup_runs * (round_ + 1) // runs - done
            done += loads
            k = round_ % len(engines)
            for engine in engines[k:] + engines[:k]:
                session(engine, folder, work, measures, round_, loads, visits, crashes)
                with open('/proc/loadavg') as load:
                    print(f'{engine}.load_average {float(load.read().split()[0]):.3f}', flush=True)
    finally:
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    for engine, measure, line in crashes:
        print(f'live.py: crash: {engine}: {measure}: {line}', file=sys.stderr)
    if site_stamp(folder) != build:
        print('live.py: the site was built again during the run: its figures mix two builds', file=sys.stderr)
        print('site_rebuilt_during_run 1', flush=True)


if __name__ == '__main__':
    main()
