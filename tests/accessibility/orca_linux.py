#!/usr/bin/python3
"""Orca, Debian's screen reader, with the Linux program, in a session of its own
(own_session.sh): what Orca would say is in its debug log (it speaks through no synthesizer
here). The notice of a failed handler is spoken when it shows, and again when its message
changes.
    orca_linux.py HOUSES"""

import sys

from atspi import Failure, press_key
from linux_program import Program, invalid
from screenreader import Orca


def main():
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
