#!/usr/bin/python3
"""Checks that a returning visitor gets a new build of the web program whole (headless Chromium):
    site_update.py SITE_FOLDER MAKESITE_COMMAND...
SITE_FOLDER is the build's site; MAKESITE_COMMAND is the command that wrote it (its last arguments
the site folder and then the files it was made from), run again here for a second build whose
houses.js differs. Both are served in turn from one origin by a server that lets any cache keep
every file for ten minutes, as common static hosts do. After the second build is deployed, the
page runs it, the worker's cache holds the second build's files and nothing else, and a cache of
another site on the same origin is still there."""

import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import run_in_chromium as runner  # noqa: E402

TEST = 'site_update'
STARTED = 'return window.Module !== undefined && Module.calledRun === true;'
PROGRAM_FILE = 'return document.getElementById("houses-program").getAttribute("src");'
# The names of the origin's caches. Opening one would make it anew if a worker deleted it meanwhile,
# so while a worker may be taking over, only the names are asked for.
CACHE_NAMES = '''const done = arguments[arguments.length - 1];
caches.keys().then(done, (error) => done(String(error)));'''
# The names of the origin's caches, and for each the files it holds, by path.
CACHES = '''const done = arguments[arguments.length - 1];
(async () => {
    const result = {};
    for (const name of await caches.keys())
        result[name] = (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname);
    return result;
})().then(done, (error) => done(String(error)));'''
CACHED_TEXT = '''const done = arguments[arguments.length - 1];
caches.open(arguments[0]).then((cache) => cache.match(arguments[1])).then((r) => r ? r.text() : null).then(done);'''
UPDATED = '''const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((registration) => done(registration !== undefined
    && !registration.installing && !registration.waiting && registration.active !== null
    && registration.active.state === 'activated'));'''


def fail(message):
    runner.fail(TEST, message)


def wait_for(driver, script, what, seconds=30):
    runner.wait_for(TEST, driver, script, what, seconds)


class CachingHandler(runner.TestFolderHandler):
    """Serves the folder deployed now, and lets any cache keep each file for ten minutes. Every
    request is answered whole, as a host that has just been deployed to does."""
    deployed = None

    def translate_path(self, path):
        self.directory = CachingHandler.deployed
        return super().translate_path(path)

    def do_GET(self):
        del self.headers['If-Modified-Since']
        return super().do_GET()

    def end_headers(self):
        self.send_header('Cache-Control', 'max-age=600')
        super().end_headers()


def second_build(command, folder):
    """The site again, from a houses.js that differs from the first build's."""
    arguments = list(command)
    program = next(i for i, argument in enumerate(arguments) if os.path.basename(argument) == 'houses.js')
    changed = os.path.join(folder, 'houses.js')
    with open(arguments[program], 'rb') as original, open(changed, 'wb') as copy:
        copy.write(original.read() + b'\n// The second build.\n')
    arguments[program] = changed
    arguments[program - 1] = os.path.join(folder, 'second')  # the site folder comes before the files
    subprocess.run(arguments, check=True)
    return arguments[program - 1]


def version_of(site):
    with open(os.path.join(site, 'sw.js'), encoding='utf-8') as worker:
        return re.search(r"const version = '([0-9a-f]+)'", worker.read()).group(1)


def program_file(site):
    with open(os.path.join(site, 'index.html'), encoding='utf-8') as page:
        return re.search(r'houses\.[0-9a-f]{16}\.js', page.read()).group(0)


def visit(driver, origin, what):
    driver.get(origin + '/')
    wait_for(driver, STARTED, f'the program to run on {what}')
    return driver.execute_script(PROGRAM_FILE)


def check_update(driver, origin, first, second):
    CachingHandler.deployed = first
    visit(driver, origin, 'the first visit')
    wait_for(driver, 'return navigator.serviceWorker.controller !== null;', 'the service worker')
    visit(driver, origin, 'the second visit')  # its files pass through the worker, which keeps them
    driver.execute_async_script('const done = arguments[0]; caches.open("other").then((cache) => '
                                'cache.put("/other/", new Response("another site\'s"))).then(done);')

    CachingHandler.deployed = second
    found = visit(driver, origin, 'the visit that finds the second build')
    if found not in (program_file(first), program_file(second)):
        fail(f'the page runs {found}, of neither build')
    scope = origin + '/'
    wanted = f'houses {scope} {version_of(second)}'
    deadline = time.monotonic() + 30
    while not (wanted in driver.execute_async_script(CACHE_NAMES) and driver.execute_async_script(UPDATED)):
        if time.monotonic() > deadline:
            fail(f'the second build\'s worker did not take over: caches {driver.execute_async_script(CACHE_NAMES)}')
        time.sleep(0.1)

    runs = visit(driver, origin, 'the visit after the update')
    if runs != program_file(second):
        fail(f'after the update the page runs {runs}, not the second build\'s {program_file(second)}')
    held = driver.execute_async_script(CACHES)
    if sorted(held) != sorted([wanted, 'other']):
        fail(f'the origin\'s caches are {sorted(held)}: the old build\'s should be gone and the other site\'s kept')
    second_files = sorted('/' + name for name in os.listdir(second) if name != 'sw.js')
    if sorted(held[wanted]) != second_files:
        fail(f'the cache holds {sorted(held[wanted])}, not the second build\'s {second_files}')
    with open(os.path.join(second, 'index.html'), encoding='utf-8') as page:
        if driver.execute_async_script(CACHED_TEXT, wanted, scope + 'index.html') != page.read():
            fail('the cache holds a page that is not the second build\'s')


def main():
    site, command = sys.argv[1], sys.argv[2:]
    work = tempfile.mkdtemp(prefix='houses-update-')
    CachingHandler.deployed = site
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), CachingHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f'http://127.0.0.1:{server.server_address[1]}'
    try:
        first = os.path.join(work, 'first')
        shutil.copytree(site, first)
        second = second_build(command, work)
        driver = runner.start_chromium(os.path.join(work, 'profile'))
        driver.set_script_timeout(30)
        try:
            check_update(driver, origin, first, second)
        finally:
            driver.quit()
    finally:
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    print('site_update: a returning visitor gets the second build whole, and another site\'s cache stays', flush=True)


if __name__ == '__main__':
    main()
