"""The bench's web server: a site's folder and the bench's own pages, each server on a port of its
own (an origin of its own), with the probe (page.PROBE) put into every page under the page's own
security policy; and the site's build as its files tell it."""

import base64
import functools
import hashlib
import http.server
import os
import re
import threading
import time
import urllib.parse

from page import HERE, PROBE

REFERENCE_PAGE = '/__houses_reference__.html'
FILES_FIRST_PAGE = '/__houses_files_first__.html'
# The bench's pages, beside this file, by their paths on every site.
BENCH_PAGES = {REFERENCE_PAGE: 'reference.html', FILES_FIRST_PAGE: 'files-first.html'}

# The probe as the page's security policy names an inline script it allows: by the digest of its
# exact text.
PROBE_SOURCE = "'sha256-" + base64.b64encode(hashlib.sha256(PROBE.encode()).digest()).decode() + "'"
POLICY_META = re.compile(rb'<meta\s[^>]*http-equiv="content-security-policy"[^>]*content="([^"]*)"[^>]*>', re.I)


def with_probe_allowed(policy):
    """The page's policy with the probe's digest added where scripts are ruled, nothing else
    changed: to the directives that rule script elements, or, where default-src alone rules them,
    to a script-src of the same sources. A directive that allows any inline script already lets
    the probe run, and a digest beside it would take that from the page's own."""
    directives = [directive.split() for directive in policy.split(';') if directive.strip()]
    ruling = [d for d in directives if d[0].lower() in ('script-src', 'script-src-elem')]
    if not ruling:
        default = [d for d in directives if d[0].lower() == 'default-src']
        if not default:
            return policy
        ruling = [['script-src'] + [source for source in default[0][1:] if source.lower() != "'none'"]]
        directives.append(ruling[0])
    for directive in ruling:
        sources = [source.lower() for source in directive[1:]]
        any_inline = "'unsafe-inline'" in sources and not any(
            source.startswith(("'sha", "'nonce-")) for source in sources)
        if not any_inline:
            directive.append(PROBE_SOURCE)
    return '; '.join(' '.join(directive) for directive in directives)


def served_page(path, folder):
    """A page as the server hands it over: PROBE first in its head, under the page's own
    security policy (just after the meta element that gives it, the probe's digest added to it),
    or else after the charset's declaration (which has to come in the first 1,024 bytes). The
    floor page gets the names of the program's files as this site has them."""
    with open(path, 'rb') as page:
        body = page.read()
    if os.path.basename(path) == BENCH_PAGES[FILES_FIRST_PAGE]:
        for role, name in site_files(folder).items():
            body = body.replace(f'@{role}@'.encode(), name.encode())
    policy = POLICY_META.search(body)
    if policy:
        allowed = with_probe_allowed(policy.group(1).decode()).encode()
        meta = body[policy.start():policy.start(1)] + allowed + body[policy.end(1):policy.end()]
        body, head = body[:policy.start()] + meta + body[policy.end():], policy.start() + len(meta)
    else:
        charset = body.find(b'<meta charset')
        head = body.find(b'>', charset if charset >= 0 else body.find(b'<head')) + 1
    return body[:head] + b'\n<script>' + PROBE.encode() + b'</script>' + body[head:]


def served_worker(path, folder):
    """The service worker with the page's digest as the server hands the page over (the probe in
    it), so that the worker keeps the page, as it keeps a visitor's, and a return visit opens it
    from its cache."""
    with open(path, 'rb') as worker:
        body = worker.read()
    page = served_page(os.path.join(folder, 'index.html'), folder)
    return re.sub(rb'("index\.html":\s*")[0-9a-f]{64}"',
                  lambda found: found.group(1) + hashlib.sha256(page).hexdigest().encode() + b'"', body)


# The program's files as a build names them, by their digests: its start script, its program and its
# module.
SITE_FILES = {'start': re.compile(r'start\.[0-9a-f]{16}\.js'), 'program': re.compile(r'houses\.[0-9a-f]{16}\.js'),
              'module': re.compile(r'houses\.[0-9a-f]{16}\.wasm')}


def site_files(folder):
    """The names of the program's files as the site's page asks for them: start, program and
    module; the fixed names of a site whose page does not name them."""
    with open(os.path.join(folder, 'index.html'), encoding='utf-8') as page:
        text = page.read()
    found = {role: pattern.search(text) for role, pattern in SITE_FILES.items()}
    fixed = {'start': '', 'program': 'houses.js', 'module': 'houses.wasm'}
    return {role: found[role].group(0) if found[role] else fixed[role] for role in SITE_FILES}


class Site:
    """The site's folder and the benchmark's own pages (BENCH_PAGES) served on a port of their own,
    which makes them an origin of their own; every request is noted. The pages get PROBE in
    their head."""

    used_ports = set()  # of the browser's session: a port again would be an origin it has seen

    def __init__(self, folder):
        self.folder = folder
        self.requests = []  # (time, path, how: the request's Sec-Fetch-Dest and Sec-Fetch-Mode)
        self.lock = threading.Lock()
        while True:
            self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(SiteHandler, self))
            if self.server.server_address[1] not in Site.used_ports:
                break
            self.server.server_close()
        Site.used_ports.add(self.server.server_address[1])
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}'

    def note(self, path, headers):
        how = '/'.join(headers.get(name, '-') for name in ('Sec-Fetch-Dest', 'Sec-Fetch-Mode'))
        with self.lock:
            self.requests.append((time.monotonic(), path, how))

    def quiet_since(self):
        with self.lock:
            return self.requests[-1][0] if self.requests else 0

    def close(self):
        self.server.shutdown()
        self.server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def __init__(self, site, *args, **kwargs):
        self.site = site
        super().__init__(*args, directory=site.folder, **kwargs)

    def translate_path(self, path):
        page = BENCH_PAGES.get(urllib.parse.urlsplit(path).path)
        if page:
            return os.path.join(HERE, page)
        return super().translate_path(path)

    def do_GET(self):
        self.site.note(urllib.parse.urlsplit(self.path).path, self.headers)
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.endswith('/'):
            path = os.path.join(path, 'index.html')
        if path.endswith('.html') and os.path.isfile(path):
            body, kind = served_page(path, self.site.folder), 'text/html; charset=utf-8'
        elif path == os.path.join(self.site.folder, 'sw.js') and os.path.isfile(path):
            body, kind = served_worker(path, self.site.folder), 'text/javascript'
        else:
            return super().do_GET()
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', self.date_time_string(int(os.stat(path).st_mtime)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def site_stamp(folder):
    """The site's build, as its files' names and contents tell it."""
    digest = hashlib.sha256()
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), 'rb') as file:
            digest.update(name.encode() + b'\0' + hashlib.sha256(file.read()).digest())
    return digest.hexdigest()
