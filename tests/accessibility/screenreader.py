"""Orca, Debian's screen reader, in a test's session (own_session.sh), without a synthesizer: what
it would say is read from its debug log as it writes it."""

import fcntl
import os
import re
import signal
import subprocess
import threading

from atspi import wait_until

# How Orca's log brackets what it says of a live region's change.
LIVE_REGION_BEGINS = 'vvvvv PRESENT LIVE REGION MESSAGE vvvvv'
LIVE_REGION_ENDS = '^^^^^ PRESENT LIVE REGION MESSAGE ^^^^^'
# Orca runs once for each user, and tells another by its process's name: it runs here among
# the processes of a namespace of its own, where it sees no Orca of the user's desktop (nor one
# of another test, nor what is left of an Orca that ended) and the desktop's sees it neither.
# A user namespace lets a user who is not root make one.
ALONE = ['unshare', '--user', '--map-root-user', '--pid', '--fork', '--mount-proc']
# Inside a chroot (scripts/newcomer-ci.sh's fresh root) the kernel makes no user namespace: there
# Orca runs as it is, one test's at a time, each waiting for this lock (the user's, in /tmp, which
# every test session shares).
TURN = f'/tmp/houses-orca-{os.getuid()}.lock'


def namespaces_allowed():
    return subprocess.run(ALONE + ['true'], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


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
        self._alone = namespaces_allowed()
        self._turn = None
        if not self._alone:
            self._turn = open(TURN, 'w', encoding='ascii')
            fcntl.flock(self._turn, fcntl.LOCK_EX)
        prefix = ALONE if self._alone else []
        self.process = subprocess.Popen(prefix + ['orca', '--debug-file=' + os.ttyname(self._writer)], env=environment,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        threading.Thread(target=self._read, daemon=True).start()
        self.heard = 0
        self.in_live_region = False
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

    def wait_for_speech(self, words, live_region=False):
        """Waits for Orca to say something with these words in it (as it presents a live region's
        change, when live_region is true); prints what it said meanwhile."""
        said = []

        def spoken():
            while self.heard < len(self.lines):
                line = self.lines[self.heard]
                self.heard += 1
                if LIVE_REGION_BEGINS in line:
                    self.in_live_region = True
                elif LIVE_REGION_ENDS in line:
                    self.in_live_region = False
                found = re.search(r"SPEECH OUTPUT: '(.*?)'", line)
                if found:
                    said.append(found.group(1) + (' (a live region\'s)' if self.in_live_region else ''))
                    if words in found.group(1) and (self.in_live_region or not live_region):
                        return True
            return False
        try:
            wait_until(f'"{words}" spoken' + (' as a live region\'s change' if live_region else ''), spoken)
        finally:
            print('Orca said:', *(f'  {line}' for line in said), sep='\n')

    def close(self):
        """Ends Orca, which unshare waits for. Its log is still read meanwhile: a writer held up
        there would never end. One that does not end on being asked is ended outright."""
        for signal_number in (signal.SIGTERM, signal.SIGKILL):
            for child in self._orca():
                os.kill(child, signal_number)
            try:
                self.process.wait(timeout=10)
                break
            except subprocess.TimeoutExpired:
                pass
        os.close(self._writer)
        if self._turn:
            self._turn.close()  # the next test's Orca may start

    def _orca(self):
        """Orca's process: unshare's child, or the process itself where it runs as it is."""
        if not self._alone:
            return [self.process.pid]
        try:
            with open(f'/proc/{self.process.pid}/task/{self.process.pid}/children', encoding='ascii') as file:
                return [int(pid) for pid in file.read().split()]
        except FileNotFoundError:
            return []
