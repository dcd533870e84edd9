"""What a screen reader sees of a program over AT-SPI, for the tests here: its applications,
their objects, and the events they send, with waits that end on evidence (or fail at a limit)."""

import subprocess
import time

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402

# How long a wait for what the program or the screen reader does may take before it fails.
LIMIT_SECONDS = 30


class Failure(Exception):
    pass


def pump():
    """Hands the events that have come to their listeners."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_until(what, condition, limit=LIMIT_SECONDS):
    """Runs the events until condition() returns something true, and returns it."""
    deadline = time.monotonic() + limit
    while True:
        pump()
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f'no {what} within {limit} s')
        time.sleep(0.02)  # between two looks: the events come meanwhile


def application(name):
    """The application of that name on the accessibility bus, once it is there."""
    def find():
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(index)
            if child is not None and child.get_name() == name:
                return child
        return None
    return wait_until(f'application {name} on the accessibility bus', find)


def descendants(root):
    found = []
    for index in range(root.get_child_count()):
        child = root.get_child_at_index(index)
        if child is not None:
            found.append(child)
            found += descendants(child)
    return found


def find(root, role, name=None):
    """The first object below root of that role (and that name, when given)."""
    for obj in descendants(root):
        if obj.get_role() == role and (name is None or obj.get_name() == name):
            return obj
    return None


def has_state(obj, state):
    return obj.get_state_set().contains(state)


def text_of(obj):
    return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))


def language_of(obj):
    """The text's language attribute at its first character, as a screen reader reads it."""
    attributes = Atspi.Text.get_text_attributes(obj, 0)[0]
    return attributes.get('language')


def related(obj, relation):
    """The objects that obj names in a relation of that type."""
    for entry in obj.get_relation_set():
        if entry.get_relation_type() == relation:
            return [entry.get_target(index) for index in range(entry.get_n_targets())]
    return []


class Events:
    """The events of the given types, as they come: (type, source's role, source's name, detail1)."""

    def __init__(self, *types):
        self.seen = []
        self._listener = Atspi.EventListener.new(self._heard)
        for event_type in types:
            self._listener.register(event_type)

    def _heard(self, event):
        try:
            self.seen.append((event.type, event.source.get_role(), event.source.get_name(), event.detail1))
        except GLib.Error:
            pass  # a source gone before it could be asked

    def wait_for(self, what, match):
        """Waits for an event for which match(event) is true, and returns it; the events up to it
        are taken off."""
        def first():
            for index, event in enumerate(self.seen):
                if match(event):
                    del self.seen[:index + 1]
                    return event
            return None
        return wait_until(what, first)


def focus_window(name_pattern):
    """The X server's keyboard focus given to the window whose name matches (a regular expression)."""
    window = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', name_pattern], check=True,
                            capture_output=True, text=True).stdout.split()[0]
    subprocess.run(['xdotool', 'windowfocus', '--sync', window], check=True)


def press_key(key):
    """A key pressed in the X server, as a keyboard presses it, into the focused window."""
    subprocess.run(['xdotool', 'key', key], check=True)
