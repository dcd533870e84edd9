"""What every measure does: a page opened, a page script's processor time, a figure printed."""

import sys
import time

from page import CALLS
from processes import cpu_seconds_between


def report(engine, name, value):
    print(f'{engine.name}.{name} {value:.3f}', flush=True)


def open_page(browser, url):
    """The page in a fresh tab; its first frame's times, or None."""
    browser.open(url)
    frame = browser.call(CALLS['waitForFirstFrame'])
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

