"""Each page's start-up: the program's, the same page written straight and that page once the
program's files are in; on a first visit, on a slow link and on a return visit."""

import sys

from measure import note_processes, report
from page import CALLS
from server import FILES_FIRST_PAGE, REFERENCE_PAGE, Site, site_files

# (figure's prefix, page): the program's, the same page written straight, and that page once the
# program's files are in.
STARTUP_PAGES = [('', '/index.html'), ('reference_', REFERENCE_PAGE), ('files_first_', FILES_FIRST_PAGE)]


def load_page(browser, url, program, slow=False):
    """A page in a fresh tab, closed again: its first frame's times (None when it showed none),
    the engine's time of its first contentful paint (None where it gave none), when the program was
    ready (its page only) and the violations of the page's policy."""
    browser.open(url, slow)
    frame = browser.call(CALLS['waitForFirstFrame'])
    paint = browser.call(CALLS['firstPaint']) if frame is not None else None
    ready = browser.call(CALLS['waitForReady']) if program and frame is not None else None
    violations = browser.call(CALLS['violations']) if frame is not None else []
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
    for load, script, args in (('first', CALLS['waitForServiceWorker'], (15000,)),
                               ('second', CALLS['waitForKept'], (' '.join(names), 15000))):
        browser.open(site.url + path)
        frame = browser.call(CALLS['waitForFirstFrame'])
        ready = browser.call(CALLS['waitForReady']) if frame is not None else None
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
