"""The bench's JavaScript in the page, read from the files beside this one: the probe that the
server puts into every page (probe.js) and the functions that the measures call in it (calls.js),
each by its name."""

import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))


def read(name):
    with open(os.path.join(HERE, name), encoding='utf-8') as file:
        return file.read()


def without_opening_comment(text):
    """The text less its opening // lines: the page gets the code, not what explains it (on the
    slow link every byte of the page counts)."""
    lines = text.splitlines(keepends=True)
    while lines and lines[0].startswith('//'):
        lines.pop(0)
    return ''.join(lines)


PROBE = without_opening_comment(read('probe.js'))
# Each top-level function of calls.js, from its first line to the first closing brace at the start
# of a line, by its name.
CALLS = {found.group(1): found.group(0)
         for found in re.finditer(r'^function (\w+)\(.*?^\}', read('calls.js'), re.M | re.S)}


def result(text):
    """What a call's promise resolved to, from the JSON that the call hands back; a page script
    that failed raises."""
    value = json.loads(text)
    if isinstance(value, dict) and 'pageError' in value:
        raise RuntimeError('the page script failed: ' + value['pageError'])
    return value
