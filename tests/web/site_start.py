#!/usr/bin/python3
"""Checks the web program's start as a visitor's browser (headless Chromium) sees it:
    site_start.py SITE_FOLDER
- the window shows before the program runs (the page's scripts held back by the server), and the
  program takes the page's elements over where they stand: nothing moves, typing stays, and a
  press made while it was loading, before any of its scripts had come, is carried out once it
  runs;
- the page's scripts may run before the page has been read whole (the server holds the page's
  body back until they have): the program still starts on the window's elements once they come;
- a page that draws no frame (a hidden tab draws none) starts the program all the same;
- the program's files are each downloaded once;
- the page keeps to its security policy: a run and a sweep report no violation, and the policy
  does hold: it allows scripts from the site and the page's one inline script by its digest, no
  other inline script, nothing evaluated from text (an injected inline script is refused);
- a page whose module is damaged or missing, or a browser without WebAssembly, says so in Slovak,
  as an alert."""

import base64
import collections
import contextlib
import functools
import hashlib
import http.server
import os
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
import run_in_chromium as runner  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

TEST = 'site_start'
# Before the page's own scripts: every policy violation is noted.
VIOLATIONS = '''window.violations = [];
document.addEventListener('securitypolicyviolation', (event) => {
    window.violations.push(event.violatedDirective + ' ' + event.blockedURI);
});'''
STARTED = 'return window.Module !== undefined && Module.calledRun === true;'
# Where each element of the window stands, and how its text looks.
PLACES = '''return Array.from(document.querySelectorAll('#houses-1, #houses-1 > *'), (element) => {
    const box = element.getBoundingClientRect(), style = getComputedStyle(element);
    return [element.id, Math.round(box.left), Math.round(box.top), Math.round(box.width), Math.round(box.height),
            style.font, style.color, style.backgroundColor, style.visibility, element.getAttribute('role')];
});'''
# Pixels of the picture that are neither white nor see-through: a house.
HOUSE_PIXELS = '''const canvas = document.querySelector('#houses canvas');
const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
let count = 0;
for (let i = 0; i < data.length; i += 4)
    if (data[i + 3] !== 0 && (data[i] !== 255 || data[i + 1] !== 255 || data[i + 2] !== 255))
        ++count;
return count;'''
# The page's policy and the text of its inline scripts, as the browser read them.
POLICY = '''return [document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
                Array.from(document.querySelectorAll('script:not([src])'), (script) => script.text)];'''
CANNOT_START = 'const alert = document.querySelector("[role=alert]"); return alert ? alert.textContent : null;'
# Before the page's own scripts: once the program's script has run, notes how far the page had been
# read then and tells the server, which holds the page's body back until it hears so.
SCRIPTS_RAN = '''document.addEventListener('load', (event) => {
    if (event.target.id === 'houses-program') {
        window.programRanWhile = document.readyState;
        fetch('/scripts-ran');
    }
}, true);'''


def fail(message):
    runner.fail(TEST, message)


def wait_for(driver, script, what, seconds=30):
    runner.wait_for(TEST, driver, script, what, seconds)


class SiteHandler(runner.TestFolderHandler):
    """The site, with the page's scripts (start.js and the program's) held back until the test
    lets them go, and the module served as the test asks: whole, damaged or missing."""
    scripts_released = threading.Event()
    module = 'whole'
    requests = collections.Counter()  # by file
    hold_body = False  # the page's body sent only once the page's scripts have run
    scripts_ran = threading.Event()

    def do_GET(self):
        name = os.path.basename(self.path.split('?')[0])
        SiteHandler.requests[name] += 1
        if name == 'scripts-ran':
            SiteHandler.scripts_ran.set()
            self.send_response(204)
            return self.end_headers()
        if name in ('', 'index.html') and SiteHandler.hold_body:
            return self.send_page_in_two()
        if name.startswith(('houses.', 'start.')) and name.endswith('.js'):
            SiteHandler.scripts_released.wait(60)
        if name.startswith('houses.') and name.endswith('.wasm') and SiteHandler.module != 'whole':
            if SiteHandler.module == 'missing':
                return self.send_error(404)
            with open(os.path.join(self.directory, name), 'rb') as file:
                body = file.read()[:1000]
            self.send_response(200)
            self.send_header('Content-Type', 'application/wasm')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            return self.wfile.write(body)
        return super().do_GET()

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def send_page_in_two(self):
        """The page's head at once, its body once the page's scripts say they have run (or after
        30 s)."""
        with open(os.path.join(self.directory, 'index.html'), 'rb') as file:
            page = file.read()
        body = page.index(b'</head>')
        self.send_response(200)
        self.send_header('Content-Type', 'text/html; charset=utf-8')
        self.send_header('Content-Length', str(len(page)))
        self.end_headers()
        self.wfile.write(page[:body])
        self.wfile.flush()
        SiteHandler.scripts_ran.wait(30)
        self.wfile.write(page[body:])


def fresh_page(driver, origin):
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': VIOLATIONS})
    driver.get(origin + '/')


@contextlib.contextmanager
def worker_passed_by(driver, source):
    """The pages opened meanwhile run source before their own scripts, and the site's service
    worker, which the earlier pages registered, is passed by: the pages and their files come from
    the server, and the worker keeps none of them."""
    driver.execute_cdp_cmd('Network.enable', {})
    driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
    script = driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': source})
    try:
        yield
    finally:
        driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', script)
        driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': False})


def check_early_use(driver, origin):
    """The window before the program: typed into, pressed; then the program runs."""
    SiteHandler.scripts_released.clear()
    SiteHandler.requests.clear()
    fresh_page(driver, origin)
    wait_for(driver, 'return document.readyState !== "loading" && document.getElementById("houses-9") !== null;',
             'the window in the page')
    if driver.execute_script(STARTED):
        fail('the program ran while its scripts were held back')
    before = driver.execute_script(PLACES)
    # All shown (the notice see-through while it is empty, but there for a screen reader).
    if any(place[8] != 'visible' or place[3] == 0 for place in before):
        fail(f'the window does not show before the program runs: {before}')
    driver.execute_script('document.getElementById("houses-5").mark = "typed into before the start";')
    driver.find_element(By.ID, 'houses-5').send_keys('2')
    driver.find_element(By.ID, 'houses-6').send_keys('1')
    driver.find_element(By.ID, 'houses-4').click()
    SiteHandler.scripts_released.set()
    wait_for(driver, STARTED, 'the program to run')
    after = driver.execute_script(PLACES)
    moved = [(old, new) for old, new in zip(before, after) if old != new and not labels_grown(old, new)]
    if len(before) != len(after) or moved:
        fail(f'the window changed when the program took it over: {moved or (before, after)}')
    field = driver.execute_script('const f = document.getElementById("houses-5"); return [f.mark, f.value, '
                                  'document.activeElement === f || document.activeElement.id];')
    if field[0] is None:
        fail('the program made a new field instead of taking over the page\'s')
    if field[1] != '2':
        fail(f'the text typed before the start is gone: the field holds "{field[1]}"')
    wait_for(driver, 'return (function () {' + HOUSE_PIXELS + '})() > 0;',
             'the house of the press made while the program was loading', 10)
    again = {name: count for name, count in SiteHandler.requests.items() if count > 1 and name.endswith(('.js', '.wasm'))}
    if again:
        fail(f'the program\'s files were downloaded more than once: {again}')


def check_scripts_before_page(driver, origin):
    """The page's scripts run before its body has come: the program waits for the window."""
    SiteHandler.hold_body = True
    SiteHandler.scripts_ran.clear()
    try:
        with worker_passed_by(driver, SCRIPTS_RAN):
            fresh_page(driver, origin)
            wait_for(driver, STARTED, 'the program to run once the page has come whole')
    finally:
        SiteHandler.hold_body = False
    ran_while = driver.execute_script('return window.programRanWhile;')
    if ran_while != 'loading':
        fail(f'the program\'s script ran only once the page was {ran_while}: the case was not made')
    said = driver.execute_script(CANNOT_START)
    if said is not None:
        fail(f'the page says "{said}" when its scripts came before its body')
    for field, text in (('houses-5', '1'), ('houses-6', '2')):
        driver.find_element(By.ID, field).send_keys(text)
    driver.find_element(By.ID, 'houses-4').click()
    wait_for(driver, 'return (function () {' + HOUSE_PIXELS + '})() > 0;',
             'a house drawn by the program that started before the page had come whole', 10)


def check_without_frames(driver, origin):
    """The page's scripts go in once the window's first frame is drawn: where none comes, soon
    after the module has. Past the service worker, which would otherwise keep this page's module
    and answer the later pages' damaged one with it."""
    with worker_passed_by(driver, 'window.requestAnimationFrame = () => 0;'):
        fresh_page(driver, origin)
        wait_for(driver, STARTED, 'the program to run in a page that draws no frame', 10)


def labels_grown(old, new):
    """A label sized by its text is given whole pixels once the program runs: up to one more."""
    return (old[:3] == new[:3] and old[5:] == new[5:] and 0 <= new[3] - old[3] <= 1 and 0 <= new[4] - old[4] <= 1)


def policy_digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def check_script_sources(driver):
    """The policy allows scripts from the site, WebAssembly, and the page's own inline script by
    its digest: no other inline script, nothing evaluated from text, no other rule for scripts."""
    policy, inline = driver.execute_script(POLICY)
    if len(inline) != 1:
        fail(f'the page has {len(inline)} inline scripts, not its one')
    directives = {}
    for directive in policy.split(';'):
        words = directive.split()
        if words:
            directives[words[0].lower()] = words[1:]
    scripts = {name: sources for name, sources in directives.items() if name.startswith('script-src')}
    wanted = {'script-src': sorted(["'self'", "'wasm-unsafe-eval'", policy_digest(inline[0])])}
    if directives.get('default-src') != ["'none'"] or {name: sorted(sources) for name, sources in scripts.items()} != wanted:
        fail(f'the page\'s policy allows other scripts than the site\'s and its own inline one: {policy}')


def check_policy(driver):
    """A run and a sweep under the page's policy, with nothing refused; then a refusal."""
    check_script_sources(driver)
    for field, text in (('houses-5', '3'), ('houses-6', '2')):
        driver.find_element(By.ID, field).clear()
        driver.find_element(By.ID, field).send_keys(text)
    driver.find_element(By.ID, 'houses-4').click()
    time.sleep(1)
    driver.find_element(By.ID, 'houses-9').click()
    wait_for(driver, 'return (function () {' + HOUSE_PIXELS + '})() === 0;', 'the sweep to whiten the area', 10)
    violations = driver.execute_script('return window.violations;')
    if violations:
        fail(f'the page broke its own security policy: {violations}')
    refused = [entry['message'] for entry in driver.get_log('browser') if 'Content Security Policy' in entry['message']]
    if refused:
        fail(f'the console reports policy violations: {refused}')
    driver.execute_script('const s = document.createElement("script"); s.textContent = "window.evaluated = 1;";'
                          'document.head.appendChild(s);')
    if driver.execute_script('return window.evaluated;') is not None or not driver.execute_script(
            'return window.violations.length;'):
        fail('the page runs an inline script: no security policy holds')


def check_cannot_start(driver, origin):
    for module in ('damaged', 'missing'):
        SiteHandler.module = module
        fresh_page(driver, origin)
        wait_for(driver, 'return (function () {' + CANNOT_START + '})() !== null;',
                 f'the page to say that it cannot start with its module {module}', 20)
        text = driver.execute_script(CANNOT_START)
        if not text.startswith('Program sa nepodarilo spustiť'):
            fail(f'with its module {module}, the page says "{text}"')
    SiteHandler.module = 'whole'
    without = driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': 'delete window.WebAssembly;'})
    fresh_page(driver, origin)
    wait_for(driver, 'return (function () {' + CANNOT_START + '})() !== null;',
             'the page to say that it cannot start in a browser without WebAssembly', 20)
    text = driver.execute_script(CANNOT_START)
    if 'WebAssembly' not in text:
        fail(f'in a browser without WebAssembly, the page says "{text}"')
    driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', without)


def main():
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(SiteHandler, directory=sys.argv[1]))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    with runner.chromium_beside(server) as (driver, origin):
        try:
            check_early_use(driver, origin)
            check_scripts_before_page(driver, origin)
            check_without_frames(driver, origin)
            check_policy(driver)
            check_cannot_start(driver, origin)
        finally:
            SiteHandler.scripts_released.set()  # no request of the page stays held
    print('site_start: the window shows at once and keeps what is done in it, the program waits for a page '
          'that comes late, the page keeps to its policy, and a broken module is told', flush=True)


if __name__ == '__main__':
    main()
