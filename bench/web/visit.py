"""A first visit: the requests that reached the server and what they weigh compressed."""

import gzip
import os
import sys
import time

from measure import open_page, report
from page import CALLS
from server import Site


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
        worker = browser.call(CALLS['waitForServiceWorker'], 15000)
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
