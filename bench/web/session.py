"""One engine's session: started, measured once for each measure, quit; its crashes told."""

import os
import shutil
import sys

from crashes import Traps, where_it_crashed
from engines import ENGINES
from house_run import measure_run
from server import Site
from startup import measure_startup
from sweep import measure_sweep
from visit import measure_visit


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
