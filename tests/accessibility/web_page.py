#!/usr/bin/python3
"""The web program's page as a screen reader sees it over AT-SPI, in a browser of a session of its
own (own_session.sh):
    web_page.py firefox|chromium|webkit SITE_FOLDER
The notice of a failed handler is a polite live region that is in the accessibility tree while
empty, its text marked English; the document is read in Tab's order, each label with its field. In
Firefox and Chromium, Orca speaks the notice when it appears. Orca 43 speaks no live region in
WebKitGTK: there the region is checked to hold the message, as Orca would find it."""

import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

from atspi import Atspi, Failure, descendants, wait_until
from screenreader import Orca

NOTICE = '"" is an invalid integer'  # the first field's text as the page opens
# The document's objects in the order a screen reader reads them: (role, name).
READING_ORDER = [
    (Atspi.Role.HEADING, 'Form1'),
    (Atspi.Role.IMAGE, 'Plocha s domami'),
    (Atspi.Role.PUSH_BUTTON, 'Dom na plochu'),
    (Atspi.Role.LABEL, 'Počet domov'),
    (Atspi.Role.ENTRY, 'Počet domov'),
    (Atspi.Role.LABEL, 'Počet okien v dome (max 3)'),
    (Atspi.Role.ENTRY, 'Počet okien v dome (max 3)'),
    (Atspi.Role.PUSH_BUTTON, 'Zabielenie'),
]


# A new Firefox profile opens a tab of its own a few seconds in (the data policy's notice, which
# fails to load with no network), and the page's tab, in the background then, is no longer the one
# a screen reader speaks of; nor is a new tab's page made ahead, which a screen reader hears load.
FIREFOX_PREFERENCES = {
    'toolkit.telemetry.reportingpolicy.firstRun': False,
    'browser.newtab.preload': False,
    'browser.newtabpage.enabled': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'browser.aboutwelcome.enabled': False,
    'startup.homepage_welcome_url': '',
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.shell.checkDefaultBrowser': False,
}


def browser_command(browser, url, profile):
    if browser == 'firefox':
        with open(os.path.join(profile, 'user.js'), 'w') as preferences:
            for name, value in FIREFOX_PREFERENCES.items():
                preferences.write(f'user_pref("{name}", {json.dumps(value)});\n')
        return ['firefox-esr', '--no-remote', '--profile', profile, url]
    if browser == 'chromium':
        return ['chromium', '--no-sandbox', '--no-first-run', '--disable-gpu', '--force-renderer-accessibility',
                '--user-data-dir=' + profile, url]
    return ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', url]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm'}

    def log_message(self, *args):
        pass


def document():
    """The page's document, in whichever application shows it."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        for obj in descendants(application) if application is not None else []:
            try:
                if obj.get_role() == Atspi.Role.DOCUMENT_WEB and obj.get_name() == 'Form1':
                    return obj
            except Exception:  # an object gone while the tree was walked  # noqa: BLE001
                pass
    return None


def notice_of(page):
    for obj in descendants(page):
        if obj.get_attributes().get('xml-roles') == 'status':
            return obj
    return None


def text_of(obj):
    return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))


def words_of(obj):
    """What an object says: its name, or its text where it has none (a label, in Chromium and
    WebKitGTK, which name the field by it)."""
    name = obj.get_name()
    if name or obj.get_role() not in (Atspi.Role.LABEL, Atspi.Role.STATIC):
        return name
    return text_of(obj).strip()


def read(page):
    """The page's objects of the reading order, in the order the document holds them."""
    return [(obj.get_role(), words_of(obj)) for obj in descendants(page)
            if (obj.get_role(), words_of(obj)) in READING_ORDER]


def check_page(page, results):
    """The page before any failure: its reading order, and the empty notice in the tree."""
    seen = read(page)
    results.check(seen == READING_ORDER, f'the document is read in Tab\'s order, each label with its field: {seen}')
    notice = notice_of(page)
    results.check(notice is not None, 'the empty notice is a status region in the accessibility tree')
    if notice is not None:
        attributes = notice.get_attributes()
        results.check(attributes.get('live') == 'polite', f'the notice is a polite live region: {attributes}')
        results.check(text_of(notice) == '', 'the notice is empty before any failure')
    return notice


def fail_a_tick(page):
    """Dom na plochu pressed with the fields empty as the page opens, which is no number."""
    button = next(obj for obj in descendants(page)
                  if obj.get_role() == Atspi.Role.PUSH_BUTTON and obj.get_name() == 'Dom na plochu')
    Atspi.Action.do_action(button, 0)


class Results:
    def __init__(self):
        self.passed = self.failed = 0

    def check(self, condition, what):
        if condition:
            self.passed += 1
        else:
            self.failed += 1
            print(f'FAILED: {what}')


def applications():
    """What the accessibility bus holds: each application with the roles and names of its documents."""
    desktop = Atspi.get_desktop(0)
    seen = []
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is None:
            continue
        documents = [(obj.get_role_name(), obj.get_name()) for obj in descendants(application)
                     if obj.get_role() in (Atspi.Role.DOCUMENT_WEB, Atspi.Role.DOCUMENT_FRAME)]
        seen.append((application.get_name(), documents))
    return seen


class Browser:
    """A browser showing the page, its output kept in a log of its own for a failure's report."""

    def __init__(self, browser, url, profile):
        # Firefox builds its accessibility tree for a screen reader; told so here as a desktop's
        # accessibility setting would tell it.
        environment = dict(os.environ, GNOME_ACCESSIBILITY='1')
        self.log_path = os.path.join(profile, 'browser.log')
        with open(self.log_path, 'wb') as log:
            self.process = subprocess.Popen(browser_command(browser, url, profile), env=environment,
                                            stdout=log, stderr=subprocess.STDOUT)

    def log(self):
        with open(self.log_path, errors='replace') as log:
            return log.read()

    def page_process_crashed(self):
        """WebKitGTK's MiniBrowser says so when its page process has died."""
        return 'WebProcess CRASHED' in self.log()

    def close(self):
        self.process.terminate()
        self.process.wait()


def open_page(browser, url, profile):
    """The browser, and the page's document once it is in the accessibility tree. A browser that
    shows no such document in time, or whose page process dies (WebKitGTK's has been seen to, in
    its drawing through OpenGL on Mesa's software rasteriser), is said of with what it printed and
    what the bus holds, and started once more: the program's page is the same the second time."""
    for attempt in (1, 2):
        shown = Browser(browser, url, profile)
        try:
            page = wait_until("Form1's document in the accessibility tree",
                              lambda: shown.page_process_crashed() or document(), limit=45)
            if page is not True:
                return shown, page
            what = "the browser's page process crashed"
        except Failure as failure:
            what = str(failure)
        print(f'Attempt {attempt}: {what}. The accessibility bus holds: {applications()}')
        print("The browser's output, its end:\n" + shown.log()[-3000:])
        shown.close()
    raise Failure("Form1's document in the accessibility tree, in either attempt")


def main():
    browser, site = sys.argv[1:3]
    speaks = browser in ('firefox', 'chromium')
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix='houses-browser-')
    results = Results()
    orca = Orca() if speaks else None
    # The accessibility bus and its registry are up before the browser starts, as on a desktop.
    Atspi.get_desktop(0).get_child_count()
    url = f'http://127.0.0.1:{server.server_address[1]}/'
    shown = None
    try:
        shown, page = open_page(browser, url, profile)
        # The engine adds the program's controls to its tree as it takes them over, one by one.
        wait_until('the program to run', lambda: len(read(page)) >= len(READING_ORDER))
        notice = check_page(page, results)
        fail_a_tick(page)
        if orca:
            orca.wait_for_speech(NOTICE, live_region=True)
            results.check(True, f'Orca speaks the notice in {browser}')
        notice = wait_until('the notice to hold the message', lambda: (n := notice_of(page)) and
                            text_of(n) == NOTICE and n)
        results.check(notice.get_attributes().get('live') == 'polite', 'the notice is still a polite live region')
        # An engine gives the language with the text's run or with the text's defaults.
        language = (Atspi.Text.get_text_attributes(notice, 0)[0].get('language')
                    or Atspi.Text.get_default_attributes(notice).get('language'))
        results.check(language == 'en', f'the notice\'s text is marked English: {language}')
    except Failure as failure:
        results.check(False, str(failure))
    finally:
        if shown:
            shown.close()
        if orca:
            orca.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print(f'{results.passed} passed, {results.failed} failed')
    return 1 if results.failed else 0


if __name__ == '__main__':
    sys.exit(main())
