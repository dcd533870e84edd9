"""The crashes of a browser's processes: the kernel's word of them (dmesg) and the cores they left."""

import os
import re
import subprocess

WEBKIT_WEB_PROCESS = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/WebKitWebProcess'


class Traps:
    """The kernel's lines about processes killed by a trap or a fault (dmesg) since the last look,
    each with the process's id ("traps: WebKitWebProces[1234] trap invalid opcode ...")."""

    def __init__(self):
        self.seen = len(self.lines())

    @staticmethod
    def lines():
        try:
            log = subprocess.run(['dmesg'], capture_output=True, text=True, check=False).stdout
        except OSError:
            return []
        return [line for line in log.splitlines() if 'trap ' in line or 'segfault' in line]

    def new(self):
        """(pid, line) for each line since the last look."""
        lines = self.lines()
        fresh, self.seen = lines[self.seen:], len(lines)
        found = []
        for line in fresh:
            process = re.search(r'\]\s+(?:traps:\s+)?[^\[]+\[(\d+)\]', line)
            found.append((int(process.group(1)) if process else None, line))
        return found


def where_it_crashed(work):
    """The stack of each core that a crashed WebKit process left in work, as gdb reads it (no
    debugging symbols: the library's exported names and offsets); the cores are removed."""
    found = []
    for name in os.listdir(work):
        if not name.startswith('core'):
            continue
        core = os.path.join(work, name)
        try:
            trace = subprocess.run(['gdb', '-batch', '-nx', '-ex', 'bt 12', WEBKIT_WEB_PROCESS, core],
                                   capture_output=True, text=True, check=False).stdout
        except OSError:  # no gdb
            trace = ''
        frames = [line for line in trace.splitlines() if line.startswith('#')]
        found.append('\n'.join(sorted(set(frames), key=frames.index)) or f'{name}: no stack read')
        os.remove(core)
    return found

