#!/usr/bin/python3
"""Runs a test executable built for the web in headless Chromium and exits with its exit code:
    run_in_chromium.py TEST.js [ARGUMENTS...]
The test's folder is served on 127.0.0.1 for the run; the test page (test.html beside this
script) loads TEST.js with the arguments, and what the test prints is passed on as it comes.
Needs Debian's python3-selenium, chromium and chromium-driver."""

import contextlib
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time
import urllib.parse

from selenium.common.exceptions import TimeoutException

import chromium

TEST_PAGE = '/__houses_test__.html'
TEST_PAGE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'test.html')
# A test takes seconds; a page that never ends its run fails after this.
DEADLINE_SECONDS = 300


class TestFolderHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the test's folder, and the test page at TEST_PAGE."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript'}

    def do_GET(self):
        if urllib.parse.urlsplit(self.path).path != TEST_PAGE:
            return super().do_GET()
        with open(TEST_PAGE_FILE, 'rb') as page:
            body = page.read()
        self.send_response(200)
        self.send_header('Content-Type', 'text/html; charset=utf-8')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def serve(folder):
    """Serves the folder on a free port of 127.0.0.1 from a thread of its own."""
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(TestFolderHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(profile):
    # Element.computedName: the accessible name as the browser's accessibility tree gives it.
    options = chromium.options(profile, ['--enable-blink-features=ComputedAccessibilityInfo'])
    options.page_load_strategy = 'none'
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})  # the page's console, for get_log
    return chromium.start(options)


@contextlib.contextmanager
def chromium_beside(server, script_seconds=30):
    """A site test's Chromium, in a profile of its own, beside the site that server serves: its
    driver and the site's origin. Afterwards Chromium has quit, the server is shut down and the
    profile is gone."""
    profile = tempfile.mkdtemp(prefix='houses-chromium-')
    try:
        driver = start_chromium(profile)
        driver.set_script_timeout(script_seconds)
        try:
            yield driver, f'http://127.0.0.1:{server.server_address[1]}'
        finally:
            driver.quit()
    finally:
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def fail(test, message):
    """Ends a site test that found a fault, saying what."""
    print(f'{test}: {message}', flush=True)
    sys.exit(1)


def wait_for(test, driver, script, what, seconds=30):
    """Waits until the page script returns true; a fault of the test's when it does not in time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if driver.execute_script(script):
            return
        time.sleep(0.1)
    fail(test, 'gave up waiting for ' + what)


def run(driver, url):
    """Passes the test's output on until it ends; returns its exit code."""
    driver.get(url)
    deadline = time.monotonic() + DEADLINE_SECONDS
    while True:
        try:
            lines, code = driver.execute_script(
                'return window.testOutput ? [window.testOutput.splice(0), window.testExitCode] : [[], null];')
        except TimeoutException:  # the test held the page's thread for a long stretch
            lines, code = [], None
        for line in lines:
            print(line, flush=True)
        if code is not None:
            return code
        if time.monotonic() > deadline:
            print(f'run_in_chromium: the test did not end within {DEADLINE_SECONDS} s', flush=True)
            return 1
        time.sleep(0.05)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    script = os.path.abspath(sys.argv[1])
    query = urllib.parse.urlencode([('script', os.path.basename(script))] + [('arg', a) for a in sys.argv[2:]])
    server = serve(os.path.dirname(script))
    profile = tempfile.mkdtemp(prefix='houses-chromium-')
    try:
        driver = start_chromium(profile)
        try:
            code = run(driver, f'http://127.0.0.1:{server.server_address[1]}{TEST_PAGE}?{query}')
        finally:
            driver.quit()
    finally:
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    sys.exit(code)


if __name__ == '__main__':
    main()
