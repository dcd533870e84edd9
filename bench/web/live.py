#!/usr/bin/python3
"""The web build's live figures in headless Chromium, as bench_live measures the desktop builds:
    live.py SITE_DIR [RUNS [STARTUP_RUNS [MEASURE...]]]      MEASURE: sweep, run, startup (all unless told)
SITE_DIR is the site that make web builds; it is served on 127.0.0.1 for the run, and so are the
same page written straight (reference.html beside this script) and that page shown only once the
program's files are in (files-first.html). Prints one "name value" line per figure and run, for
bench/run.sh to take the medians of; what it is doing goes to the error output.
Needs Debian's python3-selenium, chromium and chromium-driver; run it with /usr/bin/python3."""

import functools
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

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
TICK = os.sysconf('SC_CLK_TCK')

# Goes into every page before its own scripts: each putImageData is noted with its time and dirty
# rectangle (the web canvas hands the browser only what changed), and the first frame the page
# renders with its controls and canvas shown is timed, the same way for the program and the
# reference. The time is taken after that frame's rendering on the page's thread (style, layout,
# paint): a message posted from its requestAnimationFrame callback arrives after it.
PAGE_PROBE = r'''
(function () {
    var bench = window.__bench = { puts: [], onPut: null, frameCallback: null, firstFrame: null };
    var put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (data, dx, dy, x, y, w, h) {
        put.apply(this, arguments);
        var entry = arguments.length > 3 ? { t: performance.now(), x: x, y: y, w: w, h: h }
                                         : { t: performance.now(), x: dx, y: dy, w: data.width, h: data.height };
        bench.puts.push(entry);
        if (bench.onPut)
            bench.onPut(entry);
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
            requestAnimationFrame(frame);
            return;
        }
        var callback = performance.now();
        var channel = new MessageChannel();
        channel.port1.onmessage = function () {
            bench.firstFrame = { callback: callback, rendered: performance.now() };
            if (bench.frameCallback)
                bench.frameCallback(bench.firstFrame);
        };
        channel.port2.postMessage(null);
    }
    requestAnimationFrame(frame);
})();
'''

# Resolves with the first frame's times once the page has rendered it (null after 30 s).
WAIT_FOR_FIRST_FRAME = r'''
var done = arguments[arguments.length - 1];
var bench = window.__bench;
if (!bench)
    return done(null);
if (bench.firstFrame)
    return done(bench.firstFrame);
var deadline = setTimeout(function () { done(null); }, 30000);
bench.frameCallback = function (frame) {
    clearTimeout(deadline);
    done(frame);
};
'''

# Clicks Button2 and resolves once the sweep's 600 columns are painted: a tick paints one column,
# with one putImageData of its dirty rectangle.
SWEEP = r'''
var done = arguments[arguments.length - 1];
var bench = window.__bench;
var button = document.querySelectorAll('button')[1];
var puts = [];
function finish() {
    bench.onPut = null;
    clearTimeout(deadline);
    done({ click: click, puts: puts });
}
bench.onPut = function (entry) {
    puts.push(entry);
    if (puts.length === 600)
        finish();
};
var deadline = setTimeout(finish, 30000);
var click = performance.now();
button.click();
'''

# Clicks Button1 and resolves with each house's first paint, once the last house has started: the
# click whitens the whole canvas, then each tick paints a house in a burst of small rectangles.
RUN = r'''
var houses = arguments[0], done = arguments[arguments.length - 1];
var bench = window.__bench;
var button = document.querySelectorAll('button')[0];
var starts = [], last = -1e9;
function finish() {
    bench.onPut = null;
    clearTimeout(deadline);
    done({ click: click, starts: starts });
}
bench.onPut = function (entry) {
    if (entry.w >= 600 && entry.h >= 600)
        return; // the whitening
    if (entry.t - last > 100)
        starts.push(entry.t);
    last = entry.t;
    if (starts.length === houses)
        finish();
};
var deadline = setTimeout(finish, 30000);
var click = performance.now();
button.click();
'''


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site's folder, and the benchmark's own pages (BENCH_PAGES) from the same server."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def translate_path(self, path):
        page = BENCH_PAGES.get(urllib.parse.urlsplit(path).path)
        if page:
            return os.path.join(HERE, page)
        return super().translate_path(path)

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(SiteHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in CHROMIUM_FLAGS + ['--user-data-dir=' + profile]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver', log_path=os.devnull), options=options)
    driver.set_script_timeout(60)  # longer than any page-side deadline below
    return driver


def browser_cpu_ticks(driver):
    """User and system time, in clock ticks, of each process of this browser (the browser process,
    renderers, GPU and utility processes): all the descendants of its chromedriver, not itself."""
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
    driver_pid = driver.service.process.pid
    browser = {}
    for pid, ticks in times.items():
        ancestor = parents.get(pid)
        while ancestor and ancestor != driver_pid:
            ancestor = parents.get(ancestor)
        if ancestor == driver_pid:
            browser[pid] = ticks
    return browser


def cpu_seconds_between(before, after):
    """Processor time spent between two readings, by the processes of the second (a process that
    ended meanwhile, such as a closed tab's renderer, takes its count with it)."""
    return sum(ticks - before.get(pid, 0) for pid, ticks in after.items()) / TICK


def open_fresh_tab(driver, url):
    """A new tab of its own for each run: the HTTP cache is off and the service worker bypassed,
    so every file comes from the server, for the program's page as for the reference."""
    driver.switch_to.new_window('tab')
    driver.execute_cdp_cmd('Network.enable', {})
    driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
    driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': PAGE_PROBE})
    driver.get(url)
    return driver.execute_async_script(WAIT_FOR_FIRST_FRAME)


def open_program(driver, home, base):
    """The program's page in a fresh tab; False, told and closed again, when it shows no frame."""
    if open_fresh_tab(driver, base + '/index.html') is not None:
        return True
    print('live.py: the program\'s page showed no first frame', file=sys.stderr)
    close_tab(driver, home)
    return False


def run_costed(driver, script, *args):
    """The page script's result, and the browser's processor time over its run, in % of one core."""
    cpu_before, wall_before = browser_cpu_ticks(driver), time.monotonic()
    result = driver.execute_async_script(script, *args)
    cpu_after, wall_after = browser_cpu_ticks(driver), time.monotonic()
    return result, 100 * cpu_seconds_between(cpu_before, cpu_after) / (wall_after - wall_before)


def close_tab(driver, home):
    driver.close()
    driver.switch_to.window(home)


def report(name, value):
    print(f'{name} {value:.3f}', flush=True)


def type_into(driver, index, text):
    field = driver.find_elements(By.CSS_SELECTOR, 'input')[index]
    field.clear()
    field.send_keys(text)


def measure_startup(driver, home, base, runs):
    pages = [('startup_ms', base + '/index.html'), ('reference_startup_ms', base + REFERENCE_PAGE),
             ('files_first_startup_ms', base + FILES_FIRST_PAGE)]
    for name, url in pages:  # once each, unmeasured: the service worker registers, the files are read once
        open_fresh_tab(driver, url)
        close_tab(driver, home)
    for run in range(runs):
        # The pages take turns, each round beginning one page further on.
        for name, url in pages[run % len(pages):] + pages[:run % len(pages)]:
            frame = open_fresh_tab(driver, url)
            close_tab(driver, home)
            if frame is None:
                print(f'live.py: {url}: no first frame', file=sys.stderr)
                continue
            report(name, frame['rendered'])
            report(name.replace('_ms', '_callback_ms'), frame['callback'])


def measure_sweep(driver, home, base, runs):
    for _ in range(runs):
        if not open_program(driver, home, base):
            continue
        # A house first, as bench_live does: the sweep then paints two-pixel columns.
        type_into(driver, 0, '1')
        type_into(driver, 1, '3')
        driver.find_elements(By.CSS_SELECTOR, 'button')[0].click()
        time.sleep(0.7)
        sweep, cpu_percent = run_costed(driver, SWEEP)
        close_tab(driver, home)
        puts = sweep['puts']
        if len(puts) < 600 or not puts[-1]['x'] <= 599 < puts[-1]['x'] + puts[-1]['w']:
            print(f'live.py: the sweep painted {len(puts)} columns, not 600 up to x = 599', file=sys.stderr)
            continue
        intervals = [b['t'] - a['t'] for a, b in zip(puts, puts[1:])]
        report('sweep_ms', puts[-1]['t'] - sweep['click'])
        report('sweep_tick_interval_median_ms', statistics.median(intervals))
        report('sweep_cpu_percent', cpu_percent)
        report('sweep_painted_px_per_paint', sum(p['w'] * p['h'] for p in puts) / len(puts))


def measure_house_run(driver, prefix, houses=20):
    run, cpu_percent = run_costed(driver, RUN, houses)
    starts = run['starts']
    if len(starts) < houses:
        print(f'live.py: the run painted {len(starts)} houses, not {houses}', file=sys.stderr)
        return
    # As bench_live: the k-th tick's slot is k * 250 ms after the click.
    distances = [abs(t - run['click'] - 250 * (k + 1)) for k, t in enumerate(starts)]
    report(prefix + 'tick_median_ms', statistics.median(distances))
    report(prefix + 'tick_worst_ms', max(distances))
    report(prefix + 'last_house_s', (starts[-1] - run['click']) / 1000)
    report(prefix + 'cpu_percent', cpu_percent)


def measure_run(driver, home, base, runs):
    for _ in range(runs):
        if not open_program(driver, home, base):
            continue
        time.sleep(0.5)
        type_into(driver, 0, '20')
        type_into(driver, 1, '3')
        # The first run after start makes the drawing area's bitmap in its click; the second finds it.
        measure_house_run(driver, 'run_first_')
        time.sleep(0.3)  # the last tick has ended the run
        measure_house_run(driver, 'run_')
        close_tab(driver, home)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    site = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    startup_runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3 * runs
    measures = sys.argv[4:] or ['sweep', 'run', 'startup']
    server = serve(site)
    base = f'http://127.0.0.1:{server.server_address[1]}'
    profile = tempfile.mkdtemp(prefix='houses-bench-chromium-')
    try:
        driver = start_chromium(profile)
        try:
            home = driver.current_window_handle
            for measure in measures:
                print(f'measuring the web build: {measure}...', file=sys.stderr)
                if measure == 'sweep':
                    measure_sweep(driver, home, base, runs)
                elif measure == 'run':
                    measure_run(driver, home, base, runs)
                elif measure == 'startup':
                    measure_startup(driver, home, base, startup_runs)
                else:
                    sys.exit(f'live.py: unknown measure {measure}')
        finally:
            driver.quit()
    finally:
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == '__main__':
    main()
