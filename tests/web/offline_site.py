#!/usr/bin/python3
"""Checks the web program's site (the build folder's top) as a visitor's browser gets it:
    offline_site.py SITE_FOLDER
the page opens the program (its window and title) in Slovak and UTF-8, the web app manifest
names the program and its icons, the licence and RapidJSON's notice are there, nothing is
fetched from anywhere but the site, and once the service worker has seen a visit of the page, it
opens again with the server gone."""

import collections
import functools
import http.server
import json
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import run_in_chromium as runner  # noqa: E402

PROGRAM_SHOWN = '''return document.title === "Form1" && document.querySelector("#houses canvas") !== null
    && document.querySelectorAll("#houses button").length === 2;'''


def fail(message):
    runner.fail('offline_site', message)


def wait_for(driver, script, what, seconds=30):
    runner.wait_for('offline_site', driver, script, what, seconds)


def fetch(driver, path):
    """The file's text as the page fetches it; None when it is not there."""
    return driver.execute_async_script(
        'fetch(arguments[0]).then((r) => r.ok ? r.text() : null).then(arguments[1], () => arguments[1](null));', path)


class CountingHandler(runner.TestFolderHandler):
    """Counts the requests for each path, as a server's log would show them. Nothing may be kept in
    the browser's HTTP cache, as in a browser that has none to answer from: each request is a
    download."""
    requests = collections.Counter()

    def do_GET(self):
        CountingHandler.requests[self.path] += 1
        return super().do_GET()

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()


def serve_counting(folder):
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(CountingHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def check_site(driver, origin):
    driver.get(origin + '/')
    wait_for(driver, PROGRAM_SHOWN, "the program's window")
    # Once the service worker has taken over, the first visit is over: each file came once.
    wait_for(driver, 'return navigator.serviceWorker.controller !== null;', 'the service worker')
    time.sleep(0.5)  # anything the worker would fetch for itself
    twice = {path: count for path, count in CountingHandler.requests.items() if count > 1}
    if twice:
        fail(f'the first visit downloaded files more than once: {twice}')
    page = driver.execute_script('return [document.documentElement.lang, document.characterSet];')
    if page != ['sk', 'UTF-8']:
        fail(f'the page is {page}, not Slovak in UTF-8')
    manifest = json.loads(fetch(driver, 'manifest.webmanifest') or 'null')
    if not manifest:
        fail('no manifest.webmanifest')
    summary = (manifest['name'], manifest['display'], manifest['start_url'],
               sorted(icon['sizes'] for icon in manifest['icons']))
    if summary != ('Houses', 'standalone', '.', ['128x128', '256x256', '512x512', '512x512']):
        fail(f'the manifest says {summary}')
    for icon in manifest['icons']:
        if fetch(driver, icon['src']) is None:
            fail(f'the icon {icon["src"]} is not there')
    for name, holder in (('LICENSE.txt', 'The Houses developers'), ('THIRD-PARTY-NOTICES.txt', 'Milo Yip')):
        text = fetch(driver, name)
        if text is None or holder not in text or 'Permission is hereby granted' not in text:
            fail(f'{name} does not carry the MIT licence of {holder}')
    fetched = driver.execute_script("return performance.getEntriesByType('resource').map((e) => e.name);")
    foreign = [url for url in fetched if not url.startswith(origin + '/')]
    if foreign:
        fail(f'the page fetched from elsewhere: {foreign}')
    # The page's early request for the module is the one the program uses, not a second download.
    modules = [url for url in fetched if url.endswith('.wasm')]
    if len(modules) != 1:
        fail(f'the page fetched houses.wasm {len(modules)} times')


def main():
    server = serve_counting(sys.argv[1])
    with runner.chromium_beside(server) as (driver, origin):
        check_site(driver, origin)
        driver.get(origin + '/')  # the second visit: its files pass through the worker, which keeps them
        wait_for(driver, PROGRAM_SHOWN, "the program's window on the second visit")
        server.shutdown()
        server.server_close()
        driver.get(origin + '/')
        wait_for(driver, PROGRAM_SHOWN, "the program's window with the server gone")
    print('offline_site: the program opens from the site, and again with the server gone', flush=True)


if __name__ == '__main__':
    main()
