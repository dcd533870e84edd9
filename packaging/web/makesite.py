#!/usr/bin/python3
"""Writes the web program's site, the one place that knows its files:
    makesite.py LAYOUT PAGE_TEMPLATE WORKER_TEMPLATE SITE_FOLDER FILE...
FILE... are the program's own (houses.js, houses.wasm), the page's script (start.js), the icons,
the manifest, the licence and the third-party notice. SITE_FOLDER is emptied and then holds:
- the scripts and the module under names that carry their content's digest (houses.<digest>.js),
  so that no cache anywhere can pair one build's houses.js with another's houses.wasm: a name
  is one content for ever;
- index.html, with the main window's controls written in from its stored layout (LAYOUT), so that
  the window shows with the page and the program takes those elements over when it starts; and
  the page's security policy, which allows its one inline script and its one inline style by
  their digests;
- sw.js, the service worker, which knows every file of the site by name and digest."""

import base64
import hashlib
import html
import json
import os
import re
import shutil
import sys

# Where the program's toolkit puts its elements, and how it dresses them (src/toolkit/web): the
# page shows them so until the program takes them over, and then looks the same.
PAGE_BOX_ID = 'houses'
WINDOW_COLOUR = '#f0f0f0'
TEXT_COLOUR = '#000000'
CONTROL_FONT = '13.3333px Arial, "Liberation Sans", sans-serif'
NOTICE_STYLE = ('color: #a00000; font: 13px sans-serif; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; '
                'opacity: 0')  # see-through while empty, as the program keeps it
# The page's one heading, the window's caption, as a screen reader finds it (the window shows no
# title bar of its own on the page): there, but neither seen nor taking room.
HEADING_ID = 'houses-caption'
HEADING_STYLE = ['left: 0', 'top: 0', 'width: 1px', 'height: 1px', 'overflow: hidden', 'clip-path: inset(50%)',
                 'white-space: nowrap']
FIELD_MAX_LENGTH = 32767
# The first element the program creates is its main window, then the window's notice, then the
# controls in the layout's order: each has the id the toolkit gives it, "houses-" and its number.
FIRST_ID = 1

DIGEST_NAMED = ('.js', '.wasm')


def digest(data):
    return hashlib.sha256(data).hexdigest()


def pixels(value):
    return f'{value}px'


def css_font(font):
    """A label's font, as the toolkit writes it: the line as high as the font's own spacing."""
    families = json.dumps(font['name'])
    if font['name'] == 'Arial':
        families += ', "Liberation Sans"'
    families += ', monospace' if font.get('pitch') == 'fixed' else ', sans-serif'
    line = -(-font['height'] * 1149 // 1000)  # 1.149 of the height, rounded up
    return f'{"bold " if font.get("bold") else ""}{font["height"]}px/{line}px {families}'


class Window:
    """The main window's elements, in the order the program creates them."""

    def __init__(self, layout):
        self.layout = layout
        self.next_id = FIRST_ID
        self.rules = []
        self.elements = {}  # control name: (id, markup)
        self.ids = {}

    def new_id(self):
        element_id = f'houses-{self.next_id}'
        self.next_id += 1
        return element_id

    def rule(self, element_id, declarations):
        self.rules.append(f'#{element_id} {{ {"; ".join(declarations)} }}')

    def placed(self, settings):
        return [f'left: {pixels(settings["left"])}', f'top: {pixels(settings["top"])}',
                f'width: {pixels(settings["width"])}', f'height: {pixels(settings["height"])}']

    def control(self, settings):
        kind = settings['class']
        element_id = self.new_id()
        self.ids[settings['name']] = element_id
        if kind == 'TImage':
            self.rule(element_id, self.placed(settings) + ['image-rendering: pixelated'])
            name = html.escape(settings.get('accessibleName', ''))
            label = f' role="img" aria-label="{name}"' if name else ''
            return (f'<canvas id="{element_id}" width="{settings["width"]}" height="{settings["height"]}"'
                    f'{label}></canvas>')
        if kind == 'TButton':
            self.rule(element_id, self.placed(settings) + [f'font: {CONTROL_FONT}', 'color: inherit'])
            return f'<button id="{element_id}" type="button">{html.escape(settings["caption"])}</button>'
        if kind == 'TEdit':
            self.rule(element_id, self.placed(settings) + [f'font: {CONTROL_FONT}', 'color: inherit'])
            return (f'<input id="{element_id}" type="text" autocomplete="off" spellcheck="false" '
                    f'maxlength="{FIELD_MAX_LENGTH}" value="{html.escape(settings["text"])}">')
        if kind == 'TLabel':
            declarations = [f'left: {pixels(settings["left"])}', f'top: {pixels(settings["top"])}',
                            'white-space: nowrap', 'cursor: default']
            if not settings.get('autoSize'):
                declarations += [f'width: {pixels(settings["width"])}', f'height: {pixels(settings["height"])}']
            if 'font' in settings:
                declarations.append(f'font: {css_font(settings["font"])}')
            self.rule(element_id, declarations)
            return f'<label id="{element_id}"@FOR@>{html.escape(settings["caption"])}</label>'
        sys.exit(f'makesite.py: no markup for a {kind}')

    def markup(self):
        window_id = self.new_id()
        notice_id = self.new_id()
        layout = self.layout
        self.rule(f'{PAGE_BOX_ID}', ['position: absolute', 'left: 0', 'top: 0'])
        self.rule(HEADING_ID, HEADING_STYLE)
        self.rule(f'{PAGE_BOX_ID} *', ['position: absolute', 'margin: 0', 'box-sizing: border-box'])
        self.rule(window_id, ['left: 0', 'top: 0', 'overflow: hidden', f'background-color: {WINDOW_COLOUR}',
                              f'color: {TEXT_COLOUR}', f'width: {pixels(layout["clientWidth"])}',
                              f'height: {pixels(layout["clientHeight"])}'])
        notice = layout.get('notice')
        self.rule(notice_id, [NOTICE_STYLE] + (self.placed(notice) if notice else []))
        # Where the page says that the program cannot start: the notice's place, over the window.
        self.rule('houses-cannot-start', [f'left: {pixels(notice["left"] if notice else 0)}',
                                          f'top: {pixels(notice["top"] if notice else 0)}',
                                          f'width: {pixels(notice["width"] if notice else layout["clientWidth"])}',
                                          'color: #a00000', f'background-color: {WINDOW_COLOUR}',
                                          'font: bold 13px sans-serif'])
        created = []  # (tab order or None, name, markup), in the order of creation
        for settings in layout['controls']:
            if settings['class'] == 'TTimer':
                continue
            created.append((settings.get('tabOrder'), settings, self.control(settings)))
        # The toolkit puts the controls with a tab order at the window's end, in that order, each
        # after the label that names it, and then the notice: the page's order is Tab's and a
        # screen reader's.
        tabbed = sorted((entry for entry in created if entry[0] is not None), key=lambda entry: entry[0])
        tabbed_names = {settings['name'] for _, settings, _ in tabbed}
        labels = {entry[1]['focusControl']: entry for entry in created
                  if entry[1].get('focusControl') in tabbed_names}
        ordered = [entry for entry in created if entry[0] is None and entry not in labels.values()]
        for entry in tabbed:
            ordered += [labels[entry[1]['name']]] if entry[1]['name'] in labels else []
            ordered.append(entry)
        lines = [f'<main id="{PAGE_BOX_ID}">', f'<h1 id="{HEADING_ID}">{html.escape(layout["caption"])}</h1>',
                 f'<div id="{window_id}">']
        for _, settings, markup in ordered:
            target = settings.get('focusControl')
            markup = markup.replace('@FOR@', f' for="{self.ids[target]}"' if target else '')
            lines.append(markup)
        lines += [f'<div id="{notice_id}" role="status" lang="en"></div>', '</div>', '</main>']
        return '\n'.join(lines)

    def style(self):
        return '\n'.join(['html { touch-action: manipulation; }', 'body { margin: 0; }'] + self.rules)


def policy_digest(text):
    """An inline element's source as a security policy names it: the SHA-256 of its exact text."""
    return base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def without_comments(page):
    """The page without the template's comments, for its developers and not its visitors: on a slow
    link each kilobyte of the page held its first frame back (bench/HISTORY.md). The HTML comments go,
    and the inline script's lines that are comments alone."""
    page = re.sub(r'[ \t]*<!--.*?-->[ \t]*\n?', '', page, flags=re.S)
    script = re.search(r'<script>(.*?)</script>', page, re.S)
    if script:
        code = '\n'.join(line for line in script.group(1).split('\n') if not line.strip().startswith('//'))
        page = page[:script.start(1)] + code + page[script.end(1):]
    return page


def with_script_digest(page):
    """The page with its one inline script's digest in its policy, taken over the script as written
    (the names of the files it asks for included)."""
    scripts = re.findall(r'<script>(.*?)</script>', page, re.S)
    if len(scripts) != 1:
        sys.exit('makesite.py: the page is to have one inline script')
    return page.replace('@SCRIPT_DIGEST@', policy_digest(scripts[0]))


def digest_name(path, data):
    stem, extension = os.path.splitext(os.path.basename(path))
    return f'{stem}.{digest(data)[:16]}{extension}' if extension in DIGEST_NAMED else os.path.basename(path)


def main():
    layout_path, page_template, worker_template, site = sys.argv[1:5]
    with open(layout_path, encoding='utf-8') as file:
        layout = json.load(file)
    names = {}  # a file's own name: its name on the site
    contents = {}  # a name on the site: its bytes
    for path in sys.argv[5:]:
        with open(path, 'rb') as file:
            data = file.read()
        name = digest_name(path, data)
        names[os.path.basename(path)] = name
        contents[name] = data

    window = Window(layout)
    markup = window.markup()
    style = '\n' + window.style() + '\n'  # the element's text, as the policy's digest covers it
    with open(page_template, encoding='utf-8') as file:
        page = file.read()
    for key, value in {'@TITLE@': html.escape(layout['caption']), '@WINDOW_WIDTH@': str(layout['clientWidth']),
                       '@WINDOW_HEIGHT@': str(layout['clientHeight']),
                       '@STYLE@': style,
                       '@STYLE_DIGEST@': policy_digest(style), '@WINDOW@': markup,
                       '@START_JS@': names['start.js'], '@HOUSES_JS@': names['houses.js'],
                       '@HOUSES_WASM@': names['houses.wasm']}.items():
        page = page.replace(key, value)
    contents['index.html'] = with_script_digest(without_comments(page)).encode()

    files = {name: digest(data) for name, data in sorted(contents.items())}
    version = digest(''.join(sorted(files.values())).encode())[:16]
    with open(worker_template, encoding='utf-8') as file:
        worker = file.read()
    worker = worker.replace('@VERSION@', version).replace('@FILES@', json.dumps(files, indent=4, sort_keys=True))
    contents['sw.js'] = worker.encode()

    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    for name, data in contents.items():
        with open(os.path.join(site, name), 'wb') as file:
            file.write(data)


if __name__ == '__main__':
    main()
