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
webkit2gtk-driver and xvfb; run it with /usr/bin/python3.
The page's side is in probe.js (the probe in every page) and calls.js (what the measures call in
it); the server is server.py, the engines engines.py, each measure a file of its own (visit.py,
sweep.py, house_run.py, startup.py) and an engine's session, with its crashes, session.py."""

import os
import shutil
import sys
import tempfile

from engines import ENGINES, start_xvfb
from server import site_stamp
from session import session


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
