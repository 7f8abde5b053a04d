"""Prints, as JSON, what a screen reader finds of one program through AT-SPI:
its accessible objects with their roles, names and states, as a tree.

Run by the system's Python, whose GObject bindings reach the accessibility
bus (the tests' own Python may be another): atspi_tree.py PID [DEPTH]. The
application is the one whose process is PID; it prints null while it has
not joined the bus.
"""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402  (the version is chosen first)

# Deep enough for a window's lists and trees under their panels.
DEPTH = 40
# Rows of a long list: enough for the tests' fixtures.
CHILDREN = 400


def node(accessible, depth):
    try:
        states = accessible.get_state_set()
        item = {
            "role": accessible.get_role_name(),
            "name": accessible.get_name() or "",
            "states": [Atspi.StateType(s).value_nick for s in states.get_states()],
            "children": [],
        }
        count = min(accessible.get_child_count(), CHILDREN)
    except gi.repository.GLib.Error:
        return None
    if depth > 0:
        for index in range(count):
            try:
                child = accessible.get_child_at_index(index)
            except gi.repository.GLib.Error:
                continue
            if child is not None:
                found = node(child, depth - 1)
                if found is not None:
                    item["children"].append(found)
    return item


def main():
    pid = int(sys.argv[1])
    depth = int(sys.argv[2]) if len(sys.argv) > 2 else DEPTH
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        try:
            if application is not None and application.get_process_id() == pid:
                print(json.dumps(node(application, depth), ensure_ascii=False))
                return 0
        except gi.repository.GLib.Error:
            continue
    print("null")
    return 0


if __name__ == "__main__":
    sys.exit(main())
