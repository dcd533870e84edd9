"""The three engines, each driven the same way (open, call, close, cpu_ticks, quit, pids, name):
headless Chromium through chromedriver (started as the web tests start it, tests/web/chromium.py),
WebKitGTK's MiniBrowser through WebKitWebDriver in an X server of the bench's own, and headless
Firefox ESR through its own WebDriver BiDi agent. Needs Debian's python3-selenium,
python3-websocket, chromium, chromium-driver, firefox-esr, webkit2gtk-driver and xvfb."""

import json
import os
import resource
import socket
import subprocess
import sys
import time

import websocket
from selenium import webdriver

from page import result as page_result
from processes import process_tree_ticks

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
import chromium  # noqa: E402  the web tests' Chromium

FIREFOX_PREFS = {
    # performance.now() in steps of 1 ms (with jitter) otherwise, too coarse for a 1 ms tick; the
    # page's own timers do not change with it.
    'privacy.reduceTimerPrecision': False,
    'app.update.disabledForTesting': True,
    'browser.shell.checkDefaultBrowser': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'toolkit.telemetry.reportingpolicy.firstRun': False,
}
MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser'
WINDOW = (1280, 1024)
# A slow mobile link, as Chromium's DevTools emulate it: 150 ms more for each request, 1.6 Mbit/s
# each way.
SLOW_LINK = {'offline': False, 'latency': 150, 'downloadThroughput': 200000, 'uploadThroughput': 200000}


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class SeleniumBrowser:
    """A browser through its WebDriver server (selenium): Chromium and WebKitGTK."""

    new_page = 'tab'
    slow_link = False  # whether open can put a page on SLOW_LINK

    def __init__(self, driver):
        self.pids = set()
        self.driver = driver
        driver.set_script_timeout(90)  # longer than any page-side deadline
        self.home = driver.current_window_handle

    def open(self, url, slow=False):
        self.driver.switch_to.new_window(self.new_page)
        if self.new_page == 'window':
            self.driver.set_window_rect(0, 0, *WINDOW)
        if slow:
            self.go_slow()
        self.driver.get(url)

    def call(self, function, *args):
        result = self.driver.execute_async_script(
            'var done = arguments[arguments.length - 1];'
            f'Promise.resolve(({function}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))'
            '.then(function (result) { done(JSON.stringify(result)); },'
            '      function (error) { done(JSON.stringify({ pageError: String(error) })); });', *args)
        return page_result(result)

    def close(self):
        self.driver.close()
        self.driver.switch_to.window(self.home)

    def cpu_ticks(self):
        """Every process of the browser: all descendants of its WebDriver server, not the server."""
        return process_tree_ticks(self.driver.service.process.pid, with_root=False)

    def quit(self):
        self.driver.quit()


class Chromium(SeleniumBrowser):
    name = 'chromium'
    slow_link = True

    def __init__(self, work):
        profile = os.path.join(work, 'chromium-profile')
        super().__init__(chromium.start(chromium.options(profile, ['--disable-extensions'])))

    def go_slow(self):
        """The current tab's network as SLOW_LINK, before it navigates."""
        self.driver.execute_cdp_cmd('Network.enable', {})
        self.driver.execute_cdp_cmd('Network.emulateNetworkConditions', SLOW_LINK)


class WebKit(SeleniumBrowser):
    """MiniBrowser in automation mode (an ephemeral session: nothing kept on disk), a window in
    the X server of DISPLAY. Its processes start in work, where a crashed one leaves its core.
    Each page gets a window of its own: a new tab opens behind the current one, hidden, and a
    hidden page has no animation frames."""
    name = 'webkit'
    new_page = 'window'

    def __init__(self, work):
        from selenium.webdriver.webkitgtk.options import Options
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument('--automation')
        cores = resource.getrlimit(resource.RLIMIT_CORE)
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, cores[1]))
        here = os.getcwd()
        os.chdir(work)
        try:
            driver = webdriver.WebKitGTK(executable_path='/usr/bin/WebKitWebDriver', options=options,
                                         service_log_path=os.path.join(work, 'webkitwebdriver.log'))
        finally:
            os.chdir(here)
            resource.setrlimit(resource.RLIMIT_CORE, cores)
        super().__init__(driver)


class Firefox:
    """Headless Firefox ESR through its WebDriver BiDi agent (no geckodriver): a WebSocket, JSON
    commands with ids, events that this client ignores. A page opens only once the browser has
    rested REST_S since the last one closed, as a visit finds a browser that has stood idle: Firefox
    launches a content process ahead for the next page after a delay (dom.ipc.processPrelaunch.
    delayMs), and pages opened back to back showed 100 to 300 ms late in about half the loads (in
    every load with that delay set to 0), the plain page as the program's."""
    name = 'firefox'
    slow_link = False
    REST_S = 2.0

    def __init__(self, work):
        profile = os.path.join(work, 'firefox-profile')
        os.makedirs(profile, exist_ok=True)
        with open(os.path.join(profile, 'user.js'), 'w') as prefs:
            for name, value in FIREFOX_PREFS.items():
                prefs.write(f'user_pref("{name}", {json.dumps(value)});\n')
        port = free_port()
        self.profile = profile
        # The launcher starts the browser again in a process of its own; the session says which.
        self.launcher = subprocess.Popen(
            ['/usr/bin/firefox-esr', '--headless', '--no-remote', '--profile', profile,
             f'--remote-debugging-port={port}', '--window-size={},{}'.format(*WINDOW), 'about:blank'],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = None
        self.pids = set()
        deadline = time.monotonic() + 60
        while True:
            try:
                self.socket = websocket.create_connection(f'ws://127.0.0.1:{port}/session', timeout=120,
                                                          suppress_origin=True)
                break
            except OSError:
                if time.monotonic() > deadline or self.launcher.poll() not in (None, 0):
                    self.launcher.kill()
                    self.kill_started()
                    raise
                time.sleep(0.1)
        self.next_id = 0
        session = self.command('session.new', {'capabilities': {}})
        self.pid = session['capabilities']['moz:processID']
        self.context = None
        self.closed_at = time.monotonic()

    def command(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') != self.next_id:
                continue  # an event
            if message.get('type') == 'error':
                raise RuntimeError(f'{method}: {message.get("error")}: {message.get("message")}')
            return message['result']

    def open(self, url, slow=False):
        time.sleep(max(0.0, self.closed_at + self.REST_S - time.monotonic()))
        self.context = self.command('browsingContext.create', {'type': 'tab'})['context']
        self.command('browsingContext.navigate', {'context': self.context, 'url': url, 'wait': 'complete'})

    def call(self, function, *args):
        reply = self.command('script.callFunction', {
            'functionDeclaration': f'function () {{ return Promise.resolve(({function}).apply(null, arguments))'
                                   '.then(function (result) { return JSON.stringify(result); }); }',
            'arguments': [{'type': 'number' if isinstance(a, (int, float)) else 'string', 'value': a} for a in args],
            'target': {'context': self.context}, 'awaitPromise': True})
        if reply['type'] != 'success':
            raise RuntimeError('the page script failed: ' + reply['exceptionDetails']['text'])
        return page_result(reply['result']['value'])

    def close(self):
        self.command('browsingContext.close', {'context': self.context})
        self.context = None
        self.closed_at = time.monotonic()

    def cpu_ticks(self):
        """Every process of the browser: the browser process and all under it (its fork server,
        content, socket and media processes)."""
        return process_tree_ticks(self.pid, with_root=True)

    def quit(self):
        try:
            self.command('browser.close', {})
        except (OSError, RuntimeError, websocket.WebSocketException):
            pass
        self.socket.close()
        deadline = time.monotonic() + 30
        while self.pid and os.path.exists(f'/proc/{self.pid}') and time.monotonic() < deadline:
            time.sleep(0.1)
        if self.pid and os.path.exists(f'/proc/{self.pid}'):
            os.kill(self.pid, 9)
        self.launcher.wait()

    def kill_started(self):
        """The browser's processes when it never said which they are: those started on its
        profile (a folder of this session's own)."""
        for name in os.listdir('/proc'):
            try:
                with open(f'/proc/{name}/cmdline', 'rb') as cmdline:
                    if self.profile.encode() in cmdline.read():
                        os.kill(int(name), 9)
            except (OSError, ValueError):
                continue


ENGINES = {'chromium': Chromium, 'firefox': Firefox, 'webkit': WebKit}


def start_xvfb():
    """An X server of the bench's own for MiniBrowser, whatever DISPLAY says."""
    read, write = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
                              pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as displayfd:
        display = displayfd.readline().strip()
    if not display:
        server.kill()
        sys.exit('live.py: Xvfb did not start')
    os.environ['DISPLAY'] = ':' + display
    return server

