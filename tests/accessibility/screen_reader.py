"""A program's windows read as a screen reader reads them: the accessibility tree
it serves over AT-SPI, through pyatspi (Debian's python3-pyatspi, for
/usr/bin/python3). Elements are found by role and name, texts read through the
text interface, buttons pressed through their action, as assistive tools do.
Roles are named as pyatspi's constants are, without ROLE_ ("PUSH_BUTTON"), and
compared as constants: the role names at-spi2-core gives change between its
releases ("push button" became "button")."""
import os

from desktop_session import wait_for

_pyatspi = None


def connect(session):
    """pyatspi on SESSION's buses. It connects to the accessibility bus when it is
    first imported, so a process reads one session only: its first."""
    global _pyatspi
    if _pyatspi is None:
        os.environ["DISPLAY"] = session.env["DISPLAY"]
        if "XAUTHORITY" in session.env:
            os.environ["XAUTHORITY"] = session.env["XAUTHORITY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["AT_SPI_BUS_ADDRESS"] = session.accessibility_address
        import pyatspi
        _pyatspi = pyatspi
    return _pyatspi


def role(name):
    """pyatspi's constant for the role NAME ("PUSH_BUTTON" for ROLE_PUSH_BUTTON)."""
    return getattr(_pyatspi, "ROLE_" + name)


class Element:
    """One element of the tree, read afresh each time it is asked: the program
    changes while the test looks."""

    def __init__(self, accessible):
        self.accessible = accessible

    def _fresh(self):
        self.accessible.clear_cache()
        return self.accessible

    @property
    def role(self):
        """The role's constant; it prints as its name (ROLE_PUSH_BUTTON)."""
        return _pyatspi.Role(int(self._fresh().getRole()))

    def is_a(self, name):
        return self.role == role(name)

    @property
    def name(self):
        return self._fresh().name or ""

    def has(self, state_name):
        state = getattr(_pyatspi, "STATE_" + state_name.upper().replace(" ", "_"))
        return self._fresh().getState().contains(state)

    def children(self):
        return [Element(child) for child in self._fresh() if child is not None]

    def descendants(self):
        found = []
        for child in self.children():
            found.append(child)
            found += child.descendants()
        return found

    def find(self, role_name, name=None):
        """The first element below with this role (and name), or None."""
        for element in self.descendants():
            if element.is_a(role_name) and (name is None or element.name == name):
                return element
        return None

    def text(self):
        """The whole text, as the text interface gives it."""
        text = self._fresh().queryText()
        return text.getText(0, text.characterCount)

    def set_text(self, value):
        self._fresh().queryEditableText().setTextContents(value)

    def act(self, action):
        """Carries out the named action (Press, Toggle...) as an assistive tool does."""
        interface = self._fresh().queryAction()
        names = [interface.getName(i) for i in range(interface.nActions)]
        if action not in names:
            raise AssertionError(f"{self.role} {self.name!r} has no action {action}, only {names}")
        interface.doAction(names.index(action))

    def center(self):
        """The element's middle on the screen."""
        extents = self._fresh().queryComponent().getExtents(_pyatspi.DESKTOP_COORDS)
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    def __repr__(self):
        return f"{self.role} {self.name!r}"


class Program:
    """The accessibility tree of the program with process PID."""

    def __init__(self, pid):
        self.pid = pid

    def application(self):
        desktop = _pyatspi.Registry.getDesktop(0)
        for application in desktop:
            try:
                if application is not None and application.get_process_id() == self.pid:
                    return Element(application)
            except Exception:  # an application that went while it was asked
                continue
        return None

    def windows(self):
        """The program's windows that show: its main window, and a box it shows."""
        application = self.application()
        if application is None:
            return []
        return [window for window in application.children() if window.has("showing")]

    def window(self, name):
        return next((window for window in self.windows() if window.name == name), None)

    def wait_for_window(self, name):
        return wait_for(lambda: self.window(name))

    def boxes(self, main_window_name):
        """The windows it shows besides its main window: message boxes, dialogs."""
        return [window for window in self.windows() if window.name != main_window_name]
