"""The Linux build's real Qt window on the Xvfb display scripts/monkey.sh made
(DISPLAY), with Openbox as its window manager (so the window has a close box and
Alt+F4 closes it, as on a desktop). Its state is read from the X server: windows,
titles, geometry and pixels; the texts of the log box and of a box as a screen reader
reads them (AT-SPI, in a desktop session of the monkey's own on that display, see
tests/accessibility); the sanitizers' reports from the program's standard error."""
import os
import shutil
import signal
import subprocess
import sys
import time

from common import FACTS, Box, State, descendants, display_pids, wait_quiet, word_spans
from screen_target import ScreenTarget
from xsession import XSession

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "accessibility"))
from desktop_session import DesktopSession  # noqa: E402
import screen_reader  # noqa: E402
from screen_reader import Program  # noqa: E402

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer")
CAPTION = FACTS["QUORVANE_TITLE"]


def find_buttons(rows):
    """Push buttons in an image of a box: a dark top edge with a matching bottom
    edge 15 to 40 pixels below it. Returns (left, top, right, bottom) in the image."""
    height = len(rows)
    runs = {}
    for y, row in enumerate(rows):
        found, start = [], None
        for x, px in enumerate(row + [(255, 255, 255)]):
            if sum(px) < 600:
                start = x if start is None else start
            elif start is not None:
                if x - start >= 40:
                    found.append((start, x - 1))
                start = None
        runs[y] = found
    buttons = []
    for y in range(height):
        for a, b in runs[y]:
            for y2 in range(y + 15, min(height, y + 41)):
                if any(abs(a2 - a) <= 2 and abs(b2 - b) <= 2 for a2, b2 in runs[y2]):
                    if not any(abs(bx[0] - a) <= 2 and abs(bx[1] - y) <= 3 for bx in buttons):
                        buttons.append((a, y, b, y2))
                    break
    return sorted(buttons)


class LinuxTarget(ScreenTarget):
    name = "linux"

    def __init__(self, exe, work, layout, suppressions):
        self.exe_source = exe
        self.work = work
        self.layout = layout
        self.suppressions = suppressions
        self.app_dir = os.path.join(work, "app")
        self.exe = os.path.join(self.app_dir, os.path.basename(exe))
        self.temp = os.path.join(work, "temp")
        self.config = os.path.join(work, "config")
        self.log_path = os.path.join(self.app_dir, FACTS["QUORVANE_LOG_NAME"])
        self.theme_path = os.path.join(self.config, *FACTS["QUORVANE_THEME_FILE"].split("/"))
        self.proc = None
        self.launches = 0
        self.stderr_path = None
        self.window = None
        self.window_height = None
        self.menu_spans = None

    # ---- set-up ------------------------------------------------------------
    def setup(self, initial_theme):
        for folder in (self.app_dir, self.temp, os.path.dirname(self.theme_path)):
            os.makedirs(folder, exist_ok=True)
        shutil.copy2(self.exe_source, self.exe)
        with open(self.theme_path, "w") as f:
            f.write(f"{initial_theme}\n")
        self.display = os.environ["DISPLAY"]
        self.x = XSession(self.display)
        for _ in range(100):
            if self.x.prop(self.x.root, "_NET_SUPPORTING_WM_CHECK") is not None:
                break
            time.sleep(0.05)
        self.desktop = DesktopSession(display=self.display)
        screen_reader.connect(self.desktop)

    def launch(self):
        self.launches += 1
        self.stderr_path = os.path.join(self.work, f"stderr-{self.launches}.txt")
        env = dict(self.desktop.env)
        for name in ("TMPDIR", "LC_ALL", "LANGUAGE"):
            env.pop(name, None)
        env.update({
            "DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb", "LANG": "ru_RU.UTF-8",
            "XDG_CONFIG_HOME": self.config,
            "TEMP": self.temp, "TMP": self.temp,
            "ASAN_OPTIONS": "halt_on_error=1:detect_leaks=1",
            "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
            "LSAN_OPTIONS": f"suppressions={self.suppressions}:print_suppressions=0",
        })
        with open(self.stderr_path, "wb") as err:
            self.proc = subprocess.Popen([self.exe], cwd=self.work, env=env, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=err)
        self.window = None
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and self.proc.poll() is None:
            for w in self.x.client_list():
                if self._pid_of(w) == self.proc.pid and self.x.title(w) == CAPTION and self.x.viewable(w):
                    self.window = w
                    break
            if self.window is not None:
                break
            time.sleep(0.1)
        if self.window is None:
            return False
        self.settle()
        geometry = self.x.geometry(self.window)
        if self.window_height is None:
            self.window_height = geometry[3]
        self.menu_spans = None
        return True

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.x.close()
        self.desktop.close()

    def kill(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()

    # ---- waiting -----------------------------------------------------------
    def settle(self, patience=120.0):
        pids = lambda: [self.proc.pid] + descendants(self.proc.pid) + display_pids()
        busy = lambda: self.proc.poll() is None and bool(descendants(self.proc.pid))
        return wait_quiet(pids, busy=busy, patience=patience)

    def wait_exit(self, seconds):
        try:
            return self.proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    # ---- reading the state -------------------------------------------------
    def _pid_of(self, window):
        value = self.x.prop(window, "_NET_WM_PID")
        return value[0] if value is not None and len(value) else None

    def sanitizer_report(self):
        try:
            with open(self.stderr_path, "rb") as f:
                text = f.read().decode("utf-8", "replace")
        except OSError:
            return None
        return text if any(mark in text for mark in SANITIZER_MARKS) else None

    def stored_theme(self):
        try:
            with open(self.theme_path, "rb") as f:
                raw = f.read()
        except FileNotFoundError:
            return None
        return {b"0\n": 0, b"1\n": 1}.get(raw, raw)

    def _frame_rect(self, window):
        g = self.x.geometry(window)
        if g is None:
            return None
        left, right, top, bottom = self.x.frame_extents(window)
        return (g[0] - left, g[1] - top, g[0] + g[2] + right, g[1] + g[3] + bottom)

    def _box(self, window):
        title = self.x.title(window)
        g = self.x.geometry(window)
        frame = self._frame_rect(window)
        if g is None or frame is None:
            return None
        rows = self.x.pixels(*g)
        found = find_buttons(rows)
        if not found:
            # Not drawn yet: look once more, so an error report is never taken for a plain box.
            time.sleep(0.3)
            rows = self.x.pixels(*g)
            found = find_buttons(rows)
        buttons = [(f"#{i + 1}", (g[0] + a, g[1] + t, g[0] + b, g[1] + bt)) for i, (a, t, b, bt) in enumerate(found)]
        red = sum(1 for row in rows for (r, gr, b) in row if r > 180 and gr < 90 and b < 90)
        if title == "Confirmation":
            kind = "confirm"
        elif title == os.path.basename(self.exe) and len(buttons) <= 1 and red < 20:
            kind = "message"
        elif title == os.path.basename(self.exe):
            kind = "error"   # the default report: its own two buttons and an error icon
        else:
            kind = "other"
        close = (frame[2] - 10, frame[1] + 10)
        return Box(kind, title, frame, buttons, close, self._box_text(title))

    def _box_text(self, title):
        """What a screen reader reads in the box of that title: the texts of its labels."""
        try:
            for window in Program(self.proc.pid).boxes(CAPTION):
                if window.name == title:
                    return "\n".join(element.name for element in window.descendants()
                                     if element.is_a("LABEL") and element.name)
        except Exception:  # the box or the program went while it was read
            pass
        return ""

    def _find_menu_spans(self, left, top, width, height):
        rows = self.x.pixels(left, top, width, height)
        spans = word_spans(rows)
        if len(spans) == len(self.layout.menus):
            return spans  # from the menu bar's left end
        return None

    def observe(self):
        code = self.proc.poll()
        state = State(alive=code is None, exit_code=code)
        report = self.sanitizer_report()
        if report is not None:
            state.problems.append("sanitizer report on standard error:\n" + report[-6000:])
        state.theme_stored = self.stored_theme()
        if not state.alive:
            return state
        g = self.x.geometry(self.window)
        if g is None or not self.x.viewable(self.window):
            state.notes = "window not viewable"
            return state
        bar = self.window_height - self.layout.client[1]
        # The menu bar lies inside the X window: its height is what the window had
        # beyond the inner height when it first showed.
        state.client = (g[2], g[3] - bar)
        if not 10 <= bar <= 40:
            state.problems.append(f"the first window was {self.window_height} high: a menu bar of {bar} pixels?")
        state.origin = (g[0], g[1] + bar)
        state.menubar = (g[0], g[1], g[2], bar)
        frame = self._frame_rect(self.window)
        state.close = (frame[2] - 10, frame[1] + 10)
        state.maximize = (frame[2] - 26, frame[1] + 10)
        state.title = ((frame[0] + frame[2]) // 2, frame[1] + 10)
        for w in self.x.client_list():
            if w.id == self.window.id or self._pid_of(w) != self.proc.pid or not self.x.viewable(w):
                continue
            box = self._box(w)
            if box is not None:
                state.boxes.append(box)
        state.popups = [(gx, gy, gx + gw, gy + gh) for _, (gx, gy, gw, gh) in self.x.popups()]
        state.menu_bar_keys = not state.popups and self._menu_bar_focused()
        if self.menu_spans is None and not state.popups:
            self.menu_spans = self._find_menu_spans(*state.menubar)
        state.theme_shown = self._shown_theme(state)
        return state

    def _menu_bar_focused(self):
        """Whether Alt gave the menu bar the keys, as a screen reader learns it."""
        try:
            window = Program(self.proc.pid).window(CAPTION)
            # The bar is a child of the window: no walk of the whole tree every step.
            bars = [child for child in window.children() if child.is_a("MENU_BAR")] if window is not None else []
            return bool(bars) and bars[0].has("focused")
        except Exception:  # the program went while it was read
            return False

    def memo_text(self):
        """The log box's text as a screen reader reads it, in the log's line breaks
        (CR LF); None when it cannot be read."""
        try:
            window = Program(self.proc.pid).window(CAPTION)
            log = window.find("TEXT", "Лог") if window is not None else None
            return log.text().replace("\n", "\r\n") if log is not None else None
        except Exception:  # the program went while it was read
            return None

    # ---- acting ------------------------------------------------------------
    def wait_popup(self, seconds=3.0):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            popups = self.x.popups()
            if popups:
                time.sleep(0.1)
                gx, gy, gw, gh = popups[-1][1]
                return gx, gy, gx + gw, gy + gh
            time.sleep(0.05)
        return None

    def paste(self, text):
        self.x.set_clipboard(text)
        self.x.key("ctrl+v")
