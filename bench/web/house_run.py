"""Two runs of 20 houses, as bench_live runs them: each house against its tick's slot, and the
browser's processor time."""

import statistics
import sys
import time

from measure import open_program, report, run_costed
from page import CALLS
from server import Site


def measure_house_run(browser, prefix, houses=20):
    run, cpu_percent = run_costed(browser, CALLS['run'], houses)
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
        browser.call(CALLS['type'], '20', '3')
        # The first run after start makes the drawing area's bitmap in its click; the second finds it.
        measure_house_run(browser, 'run_first_')
        time.sleep(0.3)  # the last tick has ended the run
        measure_house_run(browser, 'run_')
        browser.close()
