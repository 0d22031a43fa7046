#!/usr/bin/python3
"""Prints the text of the message box an application shows, as the accessibility
bus (AT-SPI) tells it to a screen reader: the box's non-empty labels, one a line.
Waits up to SECONDS for one to show; exits 1 when none does.

    box_text.py APPLICATION [SECONDS]

Needs the session bus and the AT-SPI bus of the application's session, and a Qt
program started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
"""
import sys
import time

import pyatspi


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def box_labels(application):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != application:
            continue
        for window in app:
            if window is None or window.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                continue
            if not window.getState().contains(pyatspi.STATE_SHOWING):
                continue
            labels = [a.name for a in descendants(window) if a.getRole() == pyatspi.ROLE_LABEL and a.name]
            if labels:
                return labels
    return None


def main():
    application = sys.argv[1]
    deadline = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) > 2 else 30)
    while time.monotonic() < deadline:
        try:
            labels = box_labels(application)
        except Exception:  # the tree changes while it is read: look again
            labels = None
        if labels:
            print("\n".join(labels))
            return 0
        time.sleep(0.2)
    print(f"no message box of {application} showed", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
