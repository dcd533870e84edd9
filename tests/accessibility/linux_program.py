#!/usr/bin/python3
"""The Linux program as a screen reader (Orca) sees it over AT-SPI, in a session of its own
(own_session.sh): its window, picture and fields named; the notice of a failed handler told as
Orca tells one, when it shows and when its message changes, in English; gone when the field is
fixed; and Enter, keypad Enter and Space pressing a focused button.
    linux_program.py HOUSES"""

import os
import subprocess
import sys

from atspi import (Atspi, Events, Failure, application, descendants, find, focus_window, has_state, language_of,
                   press_key, related, text_of, wait_until)

WINDOW = 'Form1'
# Orca 43 speaks an object that shows (object:state-changed:showing) only for these roles
# (its event manager drops the rest), and a notification as it shows, with its name.
SPOKEN_WHEN_SHOWN = {Atspi.Role.NOTIFICATION, Atspi.Role.ALERT}


def invalid(text):
    return f'"{text}" is an invalid integer'


class Program:
    def __init__(self, path):
        environment = dict(os.environ, QT_QPA_PLATFORM='xcb', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
        self.process = subprocess.Popen([path], env=environment, stderr=subprocess.DEVNULL)
        self.events = Events('object:state-changed:showing')
        self.app = application('org.domy.houses')
        self.window = find(self.app, Atspi.Role.FRAME, WINDOW)
        self.fields = [obj for obj in descendants(self.window) if obj.get_role() == Atspi.Role.TEXT]
        self.run_button = find(self.window, Atspi.Role.PUSH_BUTTON, 'Dom na plochu')

    def type_into_first_field(self, text):
        Atspi.EditableText.set_text_contents(self.fields[0], text)

    def notice_shown(self, message):
        """Waits for the notice to show with this message, as a screen reader is told of it."""
        event = self.events.wait_for(f'notice "{message}" shown',
                                     lambda e: e[0].startswith('object:state-changed:showing') and e[3] == 1
                                     and e[2] == message)
        if event[1] not in SPOKEN_WHEN_SHOWN:
            raise Failure(f'the notice showed as a {Atspi.role_get_name(event[1])}, which Orca does not speak')
        notice = find(self.window, event[1], message)
        check(notice is not None and has_state(notice, Atspi.StateType.SHOWING), 'the notice is showing')
        check(text_of(notice) == message, f'the notice\'s text is "{message}"')
        check(language_of(notice) == 'en', 'the notice\'s text is marked English')
        return notice

    def notice_hidden(self):
        self.events.wait_for('notice hidden', lambda e: e[0].startswith('object:state-changed:showing')
                             and e[3] == 0 and e[1] in SPOKEN_WHEN_SHOWN)

    def focus(self, obj):
        # Keys sent before the program has taken the window's focus in would be lost.
        focus_window(f'^{WINDOW}$')
        wait_until('the window active', lambda: has_state(self.window, Atspi.StateType.ACTIVE))
        Atspi.Component.grab_focus(obj)
        wait_until(f'focus on "{obj.get_name()}"', lambda: has_state(obj, Atspi.StateType.FOCUSED))

    def close(self):
        self.process.terminate()
        self.process.wait()


results = {'passed': 0, 'failed': 0}


def check(condition, what):
    results['passed' if condition else 'failed'] += 1
    if not condition:
        print(f'FAILED: {what}')


def names_and_picture(program):
    picture = find(program.window, Atspi.Role.IMAGE)
    check(picture is not None and picture.get_name() == 'Plocha s domami',
          'the picture is an image named "Plocha s domami"')
    labels = ['Počet domov', 'Počet okien v dome (max 3)']
    check([field.get_name() for field in program.fields] == labels, 'each field is named by its label')
    for field, caption in zip(program.fields, labels):
        by = related(field, Atspi.RelationType.LABELLED_BY)
        check([label.get_name() for label in by] == [caption] and by[0].get_role() == Atspi.Role.LABEL,
              f'the field "{caption}" is labelled by its label')


def notice_spoken(program):
    # Shown, a new message shown again, then gone once the field converts.
    program.type_into_first_field('abc')
    Atspi.Action.do_action(program.run_button, 0)
    program.notice_shown(invalid('abc'))
    program.type_into_first_field('xyz')
    program.notice_shown(invalid('xyz'))
    program.type_into_first_field('1')
    program.notice_hidden()


def keys_press_buttons(program):
    for key in ('Return', 'KP_Enter', 'space'):
        program.type_into_first_field(key)
        program.focus(program.run_button)
        press_key(key)
        program.notice_shown(invalid(key))
        program.type_into_first_field('1')
        program.notice_hidden()
        check(True, f'{key} presses the focused button')


def main():
    program = Program(sys.argv[1])
    try:
        for scenario in (names_and_picture, notice_spoken, keys_press_buttons):
            try:
                scenario(program)
            except Failure as failure:
                check(False, f'{scenario.__name__}: {failure}')
    finally:
        program.close()
    print(f'{results["passed"]} passed, {results["failed"]} failed')
    return 1 if results['failed'] else 0


if __name__ == '__main__':
    sys.exit(main())
