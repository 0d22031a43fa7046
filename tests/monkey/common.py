"""What both drivers share: what is known about the program, the observed state,
waiting for quiet, and small pixel helpers."""
import os
import re
import time
from dataclasses import dataclass, field


def read_facts():
    """The program's facts the scripts know too, from scripts/lib/facts.sh (NAME='value' lines)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib", "facts.sh")
    with open(path, encoding="utf-8") as f:
        return dict(re.findall(r"^([A-Z_]+)='([^']*)'$", f.read(), re.MULTILINE))


FACTS = read_facts()


def display_pids():
    """The X server and window manager that scripts/lib/display.sh started, watched
    with the program when waiting for quiet."""
    return [int(os.environ[name]) for name in ("DISPLAY_XVFB_PID", "DISPLAY_WM_PID") if os.environ.get(name)]


@dataclass
class Box:
    kind: str                  # message, confirm, error, other
    title: str
    rect: tuple                # left, top, right, bottom on the screen, frame included
    buttons: list = field(default_factory=list)  # (caption, (left, top, right, bottom))
    close: tuple = None        # a point on its close box
    text: str = ""

    def summary(self):
        captions = "/".join(c for c, _ in self.buttons) or f"{len(self.buttons)} buttons"
        text = f" {self.text[:50]!r}" if self.text else ""
        return f"{self.kind} box {self.title!r}{text} [{captions}]"


@dataclass
class State:
    alive: bool
    exit_code: int = None
    client: tuple = None       # inner size of the window
    origin: tuple = None       # screen point of the client area's corner
    menubar: tuple = None      # left, top, width, height of the menu bar on the screen
    close: tuple = None        # a point on the main window's close box
    maximize: tuple = None
    title: tuple = None        # a point on the main window's title bar
    boxes: list = field(default_factory=list)
    popups: list = field(default_factory=list)   # (left, top, right, bottom)
    menu_bar_keys: bool = False  # the menu bar takes the keys (after Alt): a key may choose "Выход"
    problems: list = field(default_factory=list)  # crash dialog, sanitizer report...
    theme_stored: object = None  # 0 or 1, or the raw value when it is neither
    theme_shown: str = None      # dark, light, mixed or None when it cannot be seen
    focus: str = ""
    notes: str = ""

    @property
    def clean(self):
        return self.alive and not self.boxes and not self.popups and not self.menu_bar_keys

    def summary(self):
        if not self.alive:
            return f"ended with code {self.exit_code}"
        parts = []
        if self.focus:
            parts.append(f"focus {self.focus}")
        parts += [b.summary() for b in self.boxes]
        if self.popups:
            parts.append(f"{len(self.popups)} menu(s) open")
        if self.menu_bar_keys:
            parts.append("menu bar takes the keys")
        parts.append(f"theme {self.theme_stored}/{self.theme_shown}")
        if self.notes:
            parts.append(self.notes)
        return ", ".join(parts)


def cpu_ticks(pid):
    """User and system time of a process and its waited-for children, in clock ticks."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            fields = f.read().rsplit(b")", 1)[1].split()
        # fields[0] is the state; utime, stime, cutime, cstime are fields 14-17 of the line.
        return sum(int(v) for v in fields[11:15])
    except (OSError, IndexError, ValueError):
        return 0


def children_of(pid):
    found = []
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children") as f:
                found += [int(p) for p in f.read().split()]
    except OSError:
        pass
    return found


def descendants(pid):
    result, todo = [], [pid]
    while todo:
        p = todo.pop()
        for child in children_of(p):
            result.append(child)
            todo.append(child)
    return result


def wait_quiet(pids_now, quiet=0.15, slack=1, patience=120.0, busy=None):
    """Waits until the processes pids_now() names have used at most `slack` clock
    ticks over `quiet` seconds and busy() (when given) is false. Returns the
    seconds waited, or None when they never went quiet within `patience`."""
    start = time.monotonic()
    time.sleep(0.03)
    window = []
    while True:
        now = time.monotonic()
        total = sum(cpu_ticks(p) for p in pids_now())
        window.append((now, total))
        window = [(t, v) for t, v in window if now - t <= quiet + 0.06]
        if now - window[0][0] >= quiet and total - window[0][1] <= slack and not (busy and busy()):
            return now - start
        if now - start > patience:
            return None
        time.sleep(0.04)


def inside(point, rect):
    x, y = point
    return rect[0] <= x < rect[2] and rect[1] <= y < rect[3]


def word_spans(rows, dark=300, gap=6):
    """Horizontal spans of dark pixels (text) in a strip of pixel rows."""
    width = len(rows[0]) if rows else 0
    columns = [any(sum(row[x]) < dark for row in rows) for x in range(width)]
    spans = []
    for x, is_dark in enumerate(columns):
        if not is_dark:
            continue
        if spans and x - spans[-1][1] <= gap:
            spans[-1][1] = x
        else:
            spans.append([x, x])
    return [(a, b) for a, b in spans if b - a >= 6]


def classify_background(rgb):
    """The window's background colour as one of the two themes, or None."""
    r, g, b = rgb
    if max(abs(r - 0x32), abs(g - 0x32), abs(b - 0x32)) <= 2:
        return "dark"
    if min(r, g, b) >= 200 and max(r, g, b) - min(r, g, b) <= 16:
        return "light"
    return None
