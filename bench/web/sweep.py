"""A sweep after one house: its time, its pace by the columns the picture shows, its paints and
the browser's processor time."""

import statistics
import sys
import time

from measure import open_program, report, run_costed
from page import CALLS
from server import Site


def measure_sweep(browser, folder):
    with Site(folder) as site:
        if not open_program(browser, site):
            return
        # A house first, as bench_live does: the sweep then paints two-pixel columns.
        browser.call(CALLS['type'], '1', '3')
        browser.call(CALLS['clickFirst'])
        time.sleep(0.7)
        sweep, cpu_percent = run_costed(browser, CALLS['sweep'])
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
