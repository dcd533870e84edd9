#!/usr/bin/python3
"""Orca, Debian's screen reader, with the Linux program, in a session of its own
(own_session.sh): what Orca would say is in its debug log (it speaks through no synthesizer
here). The notice of a failed handler is spoken when it shows, and again when its message
changes.
    orca_linux.py HOUSES"""

import os
import re
import subprocess
import sys
import threading

from atspi import Atspi, Failure, press_key, wait_until
from linux_program import Program, invalid

# CTest's code for a test that could not run here.
SKIPPED = 77


class Orca:
    """Orca, its debug log read as it writes it. The log goes to a terminal (a pseudo-terminal
    here): Python writes a file a line at a time only to a terminal, and Orca's log file would
    hold its lines back until it ended."""

    def __init__(self):
        self.lines = []
        # The test holds the terminal open too: with no one holding it, reading it fails at once.
        self._terminal, self._writer = os.openpty()
        # No synthesizer: Speech Dispatcher is not started (its client would start one).
        environment = dict(os.environ, SPEECHD_CMD='/bin/false')
        self.process = subprocess.Popen(['orca', '--debug-file=' + os.ttyname(self._writer)], env=environment,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        threading.Thread(target=self._read, daemon=True).start()
        self.heard = 0
        self.wait_for_speech('Screen reader on.')

    def _read(self):
        pending = b''
        while True:
            try:
                chunk = os.read(self._terminal, 65536)
            except OSError:
                return  # Orca has ended
            if not chunk:
                return
            pending += chunk
            *complete, pending = pending.split(b'\n')
            self.lines += [line.decode(errors='replace') for line in complete]

    def wait_for_speech(self, words):
        """Waits for Orca to say something with these words in it; prints what it said meanwhile."""
        said = []

        def spoken():
            while self.heard < len(self.lines):
                found = re.search(r"SPEECH OUTPUT: '(.*?)'", self.lines[self.heard])
                self.heard += 1
                if found:
                    said.append(found.group(1))
                    if words in said[-1]:
                        return True
            return False
        try:
            wait_until(f'"{words}" spoken', spoken)
        finally:
            print('Orca said:', *(f'  {line}' for line in said), sep='\n')

    def close(self):
        self.process.terminate()
        self.process.wait()
        os.close(self._writer)


def main():
    # Orca runs once for each user: one of the developer's own desktop would make this one stop.
    if subprocess.run(['pgrep', '-u', str(os.getuid()), '-x', 'orca'], stdout=subprocess.DEVNULL).returncode == 0:
        print('skipped: Orca runs already for this user, and a second one would not start')
        return SKIPPED
    orca = Orca()
    program = Program(sys.argv[1])
    try:
        program.type_into_first_field('abc')
        program.focus(program.run_button)
        orca.wait_for_speech('Dom na plochu push button')
        press_key('space')
        orca.wait_for_speech(invalid('abc'))
        program.type_into_first_field('xyz')
        orca.wait_for_speech(invalid('xyz'))
    except Failure as failure:
        print(f'FAILED: {failure}')
        print('0 passed, 1 failed')
        return 1
    finally:
        program.close()
        orca.close()
    print('1 passed, 0 failed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
