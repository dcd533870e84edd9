#!/usr/bin/python3
"""The web program's timers beside a plain page's, in three browser engines, in one run:
    pace.py SITE_DIR [ROUNDS [IDLE_SECONDS]]        (BENCH_ENGINES to choose, all unless told)
    pace.py --table FILE                            (the table again from the lines a run printed)
In each round every engine (as live.py starts it, engines.py: headless Chromium, headless Firefox
ESR, WebKitGTK's MiniBrowser in an X server of its own) is started once, left 30 s to settle, and
measures, taking turns between the two pages (each round the other first):
- the program's page (SITE_DIR/index.html): 3 sweeps after one house of 3 windows (its 2-pixel
  pen), then a run of 50 houses, then IDLE_SECONDS (10) with no timer running;
- the plain twin (plain.html beside this script: the same window, its handlers written straight
  with the 2D context: a run drawing the same houses on a 250 ms interval, a sweep that whitens at
  each animation frame every column whose millisecond has come): the same.
A sweep's pace is the time per column the canvas shows, median over its paints (putImageData or
fillRect, whichever the page uses); its processor time is that of all the browser's
processes (and, for WebKit, of its X server) from the click to the last column. A run's house is
on time when it reaches the canvas in the first frame at or after its slot (click + k x 250 ms):
it is late when a frame before it began after the slot had surely come, early when it comes
before the slot. Prints one "engine.name value" line per figure and round, then a table of the
medians with the load average beside them; what it is doing goes to the error output.
Needs what live.py needs; run it with /usr/bin/python3."""

import os
import re
import shutil
import statistics
import sys
import tempfile
import time

from engines import ENGINES, start_xvfb
from measure import open_page, open_program, report
from page import CALLS
from server import BENCH_PAGES, Site

PLAIN_PAGE = '/__houses_plain__.html'
BENCH_PAGES[PLAIN_PAGE] = 'plain.html'
HOUSES = 50
# Sweeps in a row on each page: a sweep's processor time is tens of the kernel's 10 ms ticks.
SWEEPS = 3
# Before an idle measure: a page's own work after its load (Firefox compiles the module further and
# the program's service worker keeps its files) was seen to fade within seconds.
SETTLE_SECONDS = 3
# Before the first page of a session: a browser just started does work of its own for many seconds
# (Firefox's extensions, telemetry and disk writes: up to 500 ms of processor in a 10 s idle, in its
# first minute), which fell on whichever page came first.
BROWSER_SETTLE_SECONDS = 30

# Clicks Zabielenie and resolves once the canvas shows the last column white: each paint with its
# time and columns, as the probe notes them (probe.js: puts and fills alike).
SWEEP = r'''
function () {
    return new Promise(function (resolve) {
        var bench = window.__bench;
        var paints = [];
        function finish() {
            bench.onPaint = null;
            clearTimeout(deadline);
            resolve({ click: click, paints: paints });
        }
        bench.onPaint = function (entry) {
            paints.push({ t: entry.t, x: entry.x, w: entry.w });
            if (entry.x <= 599 && 599 < entry.x + entry.w)
                finish();
        };
        var deadline = setTimeout(finish, 30000);
        var click = performance.now();
        document.querySelectorAll('button')[1].click();
    });
}
'''

# Clicks Dom na plochu and resolves once the given number of houses has reached the canvas: each
# house's put, and every animation frame meanwhile (the time its first callback began).
RUN = r'''
function (houses) {
    return new Promise(function (resolve) {
        var bench = window.__bench, request = window.requestAnimationFrame;
        var frames = [], puts = [];
        window.requestAnimationFrame = function (callback) {
            return request.call(window, function (stamp) {
                if (frames.length === 0 || frames[frames.length - 1].stamp !== stamp)
                    frames.push({ stamp: stamp, t: performance.now() });
                return callback.apply(this, arguments);
            });
        };
        function finish() {
            bench.onPaint = null;
            window.requestAnimationFrame = request;
            clearTimeout(deadline);
            resolve({ click: click, clicked: clicked, frames: frames, puts: puts });
        }
        bench.onPaint = function (entry) {
            if (entry.w >= 600 && entry.h >= 600)
                return; // the whitening
            puts.push(entry);
            if (puts.length === houses)
                finish();
        };
        var deadline = setTimeout(finish, 30000);
        var click = performance.now();
        document.querySelectorAll('button')[0].click();
        var clicked = performance.now();
    });
}
'''


# The plain twin's run: clicks Dom na plochu and resolves once the given number of houses has been
# drawn (the page's "house" events), with the time of each.
PLAIN_RUN = r'''
function (houses) {
    return new Promise(function (resolve) {
        var drawn = [];
        function finish() {
            window.removeEventListener('house', noted);
            clearTimeout(deadline);
            resolve({ click: click, drawn: drawn });
        }
        function noted() {
            drawn.push(performance.now());
            if (drawn.length === houses)
                finish();
        }
        window.addEventListener('house', noted);
        var deadline = setTimeout(finish, 30000);
        var click = performance.now();
        document.querySelectorAll('button')[0].click();
    });
}
'''

# Counts the animation frames the page asks for from now on; the count so far.
COUNT_FRAMES = r'''
function () {
    if (window.__framesAsked === undefined) {
        window.__framesAsked = 0;
        var request = window.requestAnimationFrame;
        window.requestAnimationFrame = function () {
            ++window.__framesAsked;
            return request.apply(window, arguments);
        };
    }
    return Promise.resolve(window.__framesAsked);
}
'''


def thread_nanoseconds(pids):
    """The processor time of each thread of these processes so far, in nanoseconds, from the
    scheduler's own count (/proc/PID/task/TID/schedstat): a sweep takes tens of the 10 ms ticks
    that /proc/PID/stat counts in, too coarse to tell 10 % apart."""
    times = {}
    for pid in pids:
        try:
            threads = os.listdir(f'/proc/{pid}/task')
        except OSError:  # gone meanwhile
            continue
        for tid in threads:
            try:
                with open(f'/proc/{pid}/task/{tid}/schedstat') as schedstat:
                    times[(pid, tid)] = int(schedstat.read().split()[0])
            except OSError:
                continue
    return times


class Costed:
    """The processor time of the browser's processes, and of the X server that WebKit draws in."""

    def __init__(self, browser, xvfb):
        self.browser, self.xvfb = browser, xvfb

    def ticks(self):
        """Nanoseconds by thread (a thread that ends meanwhile takes its count with it)."""
        pids = set(self.browser.cpu_ticks())
        if self.browser.name == 'webkit' and self.xvfb is not None:
            pids.add(self.xvfb.pid)
        return thread_nanoseconds(pids)

    @staticmethod
    def seconds_between(before, after):
        return sum(ns - before.get(thread, 0) for thread, ns in after.items()) / 1e9

    def call(self, script, *args):
        """The script's result and the processor seconds its run took."""
        before = self.ticks()
        result = self.browser.call(script, *args)
        return result, self.seconds_between(before, self.ticks())

    def idle(self, prefix, seconds):
        """Reports the processor time and the frames asked for over that many seconds."""
        frames = self.browser.call(COUNT_FRAMES)
        before = self.ticks()
        time.sleep(seconds)
        seconds = self.seconds_between(before, self.ticks())
        report(self.browser, prefix + 'idle_frames', self.browser.call(COUNT_FRAMES) - frames)
        report(self.browser, prefix + 'idle_cpu_ms', 1000 * seconds)


def per_column(sweep):
    """The time per column the canvas shows: for each paint that shows more, the time since the
    one before over the columns it added; the median."""
    reached, at, each = 0, sweep['click'], []
    for paint in sweep['paints']:
        right = paint['x'] + paint['w']
        if right > reached:
            if reached:
                each.append((paint['t'] - at) / (right - reached))
            reached, at = right, paint['t']
    return statistics.median(each) if each else None


def measure_sweep(costed, prefix):
    sweep, seconds = costed.call(SWEEP)
    paints = sweep['paints']
    if not paints or not paints[-1]['x'] <= 599 < paints[-1]['x'] + paints[-1]['w']:
        print(f'pace.py: {costed.browser.name}: {prefix}sweep painted {len(paints)} times, not up to x = 599',
              file=sys.stderr)
        return
    report(costed.browser, prefix + 'sweep_ms', paints[-1]['t'] - sweep['click'])
    report(costed.browser, prefix + 'sweep_column_ms', per_column(sweep))
    report(costed.browser, prefix + 'sweep_cpu_s', seconds)
    report(costed.browser, prefix + 'sweep_paints', len(paints))
    report(costed.browser, prefix + 'sweep_cpu_ms_per_paint', 1000 * seconds / len(paints))


def on_frames(run):
    """For each house: 0 when it came in the first frame at or after its slot, the frames it came
    late by, or -1 when it came before its slot."""
    frames = [frame['t'] for frame in run['frames']]
    judged = []
    for k, put in enumerate(run['puts'], 1):
        earliest, latest = run['click'] + 250 * k, run['clicked'] + 250 * k  # the timer starts in the click
        if put['t'] < earliest:
            judged.append(-1)
            continue
        begun = [t for t in frames if t <= put['t']]  # the frames begun by the put, its own the last
        judged.append(sum(1 for t in begun[:-1] if t >= latest))
    return judged


def measure_run(costed):
    browser = costed.browser
    browser.call(CALLS['type'], str(HOUSES), '3')
    frames = browser.call(COUNT_FRAMES)
    run, seconds = costed.call(RUN, HOUSES)
    report(browser, 'run_frames_asked', browser.call(COUNT_FRAMES) - frames)
    if len(run['puts']) < HOUSES:
        print(f'pace.py: {browser.name}: the run showed {len(run["puts"])} houses, not {HOUSES}', file=sys.stderr)
        return
    judged = on_frames(run)
    late = [j for j in judged if j > 0]
    report(browser, 'run_houses_on_their_frame', judged.count(0))
    report(browser, 'run_houses_late', len(late))
    report(browser, 'run_houses_early', judged.count(-1))
    report(browser, 'run_frames_late_worst', max(late, default=0))
    shown = [put['t'] - (run['click'] + 250 * k) for k, put in enumerate(run['puts'], 1)]
    report(browser, 'run_shown_after_slot_worst_ms', max(shown))
    report(browser, 'run_cpu_percent', 100 * seconds / (run['puts'][-1]['t'] - run['click']) * 1000)
    report(browser, 'run_cpu_s', seconds)


def measure_plain_run(costed):
    browser = costed.browser
    browser.call(CALLS['type'], str(HOUSES), '3')
    frames = browser.call(COUNT_FRAMES)
    run, seconds = costed.call(PLAIN_RUN, HOUSES)
    report(browser, 'plain_run_frames_asked', browser.call(COUNT_FRAMES) - frames)
    if len(run['drawn']) < HOUSES:
        print(f'pace.py: {browser.name}: the plain run drew {len(run["drawn"])} houses, not {HOUSES}', file=sys.stderr)
        return
    report(browser, 'plain_run_cpu_s', seconds)


def measure_program(costed, site, idle_seconds):
    browser = costed.browser
    if not open_program(browser, site):
        return
    browser.call(CALLS['type'], '1', '3')  # a house first: the sweep then paints with its 2-pixel pen
    browser.call(CALLS['clickFirst'])
    time.sleep(0.7)
    for _ in range(SWEEPS):
        measure_sweep(costed, '')
        time.sleep(0.3)
    measure_run(costed)
    time.sleep(SETTLE_SECONDS)
    costed.idle('', idle_seconds)
    browser.close()


def measure_plain(costed, site, idle_seconds):
    browser = costed.browser
    if open_page(browser, site.url + PLAIN_PAGE) is None:
        print(f'pace.py: {browser.name}: the plain page showed no first frame', file=sys.stderr)
        browser.close()
        return
    time.sleep(0.7)
    for _ in range(SWEEPS):
        measure_sweep(costed, 'plain_')
        time.sleep(0.3)
    measure_plain_run(costed)
    time.sleep(SETTLE_SECONDS)
    costed.idle('plain_', idle_seconds)
    browser.close()


def load_average():
    with open('/proc/loadavg') as load:
        return float(load.read().split()[0])


def session(engine, folder, work, round_, idle_seconds, xvfb):
    profiles = os.path.join(work, f'{engine}-{round_}')
    os.mkdir(profiles)
    Site.used_ports.clear()
    browser = ENGINES[engine](profiles)
    try:
        time.sleep(BROWSER_SETTLE_SECONDS)
        costed = Costed(browser, xvfb)
        pages = [measure_program, measure_plain]
        for measure in pages if round_ % 2 == 0 else pages[::-1]:
            print(f'measuring {engine}: {measure.__name__}...', file=sys.stderr)
            with Site(folder) as site:
                try:
                    measure(costed, site, idle_seconds)
                except Exception as error:  # a crashed page, a lost driver: this page only
                    print(f'pace.py: {engine}: {measure.__name__} failed: {type(error).__name__}: '
                          f'{str(error)[:300]}', file=sys.stderr)
            report(browser, 'load_average', load_average())
    finally:
        browser.quit()


def table(lines, engines, idle_seconds):
    figures = {}
    for line in lines:
        name, value = line.rsplit(' ', 1)
        figures.setdefault(name, []).append(float(value))

    def median(engine, name):
        values = figures.get(f'{engine}.{name}')
        return statistics.median(values) if values else None

    def cell(engine, name, form, reference=None):
        value = median(engine, name)
        if value is None:
            return ''
        text = form.format(value)
        other = median(engine, reference) if reference else None
        return f'{text} ({value / other:.3f} ×)' if other else text

    def total(engine, name):
        return int(sum(figures.get(f'{engine}.{name}', [])))

    rows = [
        ('Sweep: time per column shown, program', lambda e: cell(e, 'sweep_column_ms', '{:.3f} ms', 'plain_sweep_column_ms')),
        ('Sweep: time per column shown, plain page', lambda e: cell(e, 'plain_sweep_column_ms', '{:.3f} ms')),
        ('Sweep: click to the last column, program', lambda e: cell(e, 'sweep_ms', '{:.0f} ms', 'plain_sweep_ms')),
        ('Sweep: click to the last column, plain page', lambda e: cell(e, 'plain_sweep_ms', '{:.0f} ms')),
        ('Sweep: processor, program', lambda e: cell(e, 'sweep_cpu_s', '{:.3f} s', 'plain_sweep_cpu_s')),
        ('Sweep: processor, plain page', lambda e: cell(e, 'plain_sweep_cpu_s', '{:.3f} s')),
        ('Sweep: processor a paint (a frame that changed the canvas), program',
         lambda e: cell(e, 'sweep_cpu_ms_per_paint', '{:.1f} ms', 'plain_sweep_cpu_ms_per_paint')),
        ('Sweep: processor a paint, plain page', lambda e: cell(e, 'plain_sweep_cpu_ms_per_paint', '{:.1f} ms')),
        ('Sweep: paints, program / plain page',
         lambda e: f"{cell(e, 'sweep_paints', '{:.0f}')} / {cell(e, 'plain_sweep_paints', '{:.0f}')}"),
        ('Run: houses in the first frame at or after their slot',
         lambda e: f"{total(e, 'run_houses_on_their_frame')} of {HOUSES * len(figures.get(f'{e}.run_houses_late', []))}"
                   f" ({total(e, 'run_houses_late')} late, {total(e, 'run_houses_early')} early)"),
        ('Run: a house on the canvas after its slot, worst', lambda e: cell(e, 'run_shown_after_slot_worst_ms', '{:.1f} ms')),
        ('Run: processor / wall time', lambda e: cell(e, 'run_cpu_percent', '{:.1f} %')),
        (f'Run of {HOUSES} houses: processor, program', lambda e: cell(e, 'run_cpu_s', '{:.3f} s', 'plain_run_cpu_s')),
        (f'Run of {HOUSES} houses: processor, plain twin', lambda e: cell(e, 'plain_run_cpu_s', '{:.3f} s')),
        ('Run: animation frames asked for, program / plain twin',
         lambda e: f"{cell(e, 'run_frames_asked', '{:.0f}')} / {cell(e, 'plain_run_frames_asked', '{:.0f}')}"),
        (f'Idle, no timer running, {idle_seconds:g} s: processor, program', lambda e: cell(e, 'idle_cpu_ms', '{:.0f} ms', 'plain_idle_cpu_ms')),
        ('Idle: processor, plain page', lambda e: cell(e, 'plain_idle_cpu_ms', '{:.0f} ms')),
        ('Idle: animation frames asked for, program / plain page',
         lambda e: f"{total(e, 'idle_frames')} / {total(e, 'plain_idle_frames')}"),
        ('Load average (1 min) after each page, lowest to highest',
         lambda e: ' to '.join(f'{v:.2f}' for v in sorted(figures.get(f'{e}.load_average', [0]))[::max(1, len(figures.get(f'{e}.load_average', [0])) - 1)])),
    ]
    print('| Measure | ' + ' | '.join(engines) + ' |')
    print('|---|' + '---|' * len(engines))
    for title, make in rows:
        print(f'| {title} | ' + ' | '.join(make(engine) for engine in engines) + ' |')


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--table':  # the table again, from a run's lines
        with open(sys.argv[2]) as lines:
            figures = [line.strip() for line in lines if re.match(r'^\w+\.\w+ -?[\d.]+$', line.strip())]
        engines = list(dict.fromkeys(line.split('.')[0] for line in figures))
        table(figures, engines, 10)
        return
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 4  # even: each page first in half of them
    idle_seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
    engines = os.environ.get('BENCH_ENGINES', ' '.join(ENGINES)).split()
    xvfb = start_xvfb() if 'webkit' in engines else None
    work = tempfile.mkdtemp(prefix='houses-bench-pace-')
    lines = []
    real_stdout = sys.stdout

    class Tee:
        def write(self, text):
            lines.extend(line for line in text.splitlines() if line.strip())
            return real_stdout.write(text)

        def flush(self):
            real_stdout.flush()

    sys.stdout = Tee()
    try:
        print(f'pace.py: load average at the start: {load_average():.2f}, {time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())}',
              file=sys.stderr)
        for round_ in range(rounds):
            k = round_ % len(engines)
            for engine in engines[k:] + engines[:k]:
                session(engine, folder, work, round_, idle_seconds, xvfb)
    finally:
        sys.stdout = real_stdout
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    print()
    table(lines, engines, idle_seconds)


if __name__ == '__main__':
    main()
