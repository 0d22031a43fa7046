"""Real input and screen reading on one X display, through the X server itself.

Keys and clicks go through the XTEST extension, so they arrive exactly as a
keyboard's and a mouse's would. Text outside ASCII goes through the clipboard
(xclip owns it, the program pastes it), since a key that the keyboard map lacks
cannot be typed into every program reliably.
"""
import os
import subprocess
import time

from Xlib import X, XK, Xatom, display as xdisplay, error as xerror
from Xlib.ext import xtest


# Keys by the names the monkey uses; a '+' joins modifiers to a key.
_KEYSYM_NAMES = {
    "enter": "Return", "escape": "Escape", "tab": "Tab", "up": "Up", "down": "Down", "left": "Left",
    "right": "Right", "home": "Home", "end": "End", "delete": "Delete", "backspace": "BackSpace",
    "space": "space", "insert": "Insert", "pageup": "Prior", "pagedown": "Next", "f4": "F4", "f10": "F10",
    "shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L",
}


class XSession:
    def __init__(self, name):
        self.name = name
        self.d = xdisplay.Display(name)
        self.root = self.d.screen().root
        self.atom = self.d.intern_atom
        # Windows come and go between two requests; an error about one that has
        # gone is expected, and the requests that read answer None for it.
        self.d.set_error_handler(lambda *args: None)

    def close(self):
        try:
            self.d.close()
        except Exception:
            pass

    # ---- input -------------------------------------------------------------
    def _keycode(self, keysym):
        code = self.d.keysym_to_keycode(keysym)
        if code == 0:
            raise RuntimeError(f"no key for keysym {keysym:#x}")
        # Whether the keysym sits on the shifted level of its key.
        shifted = self.d.keycode_to_keysym(code, 0) != keysym and self.d.keycode_to_keysym(code, 1) == keysym
        return code, shifted

    def _fake(self, event, detail=0, x=0, y=0):
        if event == X.MotionNotify:
            xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        else:
            xtest.fake_input(self.d, event, detail)

    def key(self, chord):
        """Presses a chord such as 'ctrl+a', 'shift+tab', 'alt+f4' or 'enter'."""
        names = chord.split("+")
        codes = []
        for name in names:
            sym_name = _KEYSYM_NAMES.get(name.lower(), name)
            keysym = XK.string_to_keysym(sym_name)
            if keysym == 0 and len(name) == 1:
                keysym = ord(name)
            code, shifted = self._keycode(keysym)
            if shifted and len(names) == 1:
                codes.append(self._keycode(XK.string_to_keysym("Shift_L"))[0])
            codes.append(code)
        for code in codes:
            self._fake(X.KeyPress, code)
        for code in reversed(codes):
            self._fake(X.KeyRelease, code)
        self.d.sync()

    def type_ascii(self, text):
        """Types printable ASCII as key presses, one character after another."""
        shift = self._keycode(XK.string_to_keysym("Shift_L"))[0]
        for ch in text:
            code, shifted = self._keycode(ord(ch))
            if shifted:
                self._fake(X.KeyPress, shift)
            self._fake(X.KeyPress, code)
            self._fake(X.KeyRelease, code)
            if shifted:
                self._fake(X.KeyRelease, shift)
        self.d.sync()

    def move(self, x, y):
        self._fake(X.MotionNotify, x=int(x), y=int(y))
        self.d.sync()

    def click(self, x, y, button=1, count=1):
        self.move(x, y)
        for _ in range(count):
            self._fake(X.ButtonPress, button)
            self._fake(X.ButtonRelease, button)
        self.d.sync()

    def drag(self, start, end, button=1):
        self.move(*start)
        self._fake(X.ButtonPress, button)
        self.d.sync()
        steps = 5
        for i in range(1, steps + 1):
            time.sleep(0.02)
            self.move(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        self._fake(X.ButtonRelease, button)
        self.d.sync()

    def set_clipboard(self, text):
        """Makes text the clipboard's content; xclip serves it until another owner takes over."""
        proc = subprocess.Popen(["xclip", "-selection", "clipboard", "-i"],
                                stdin=subprocess.PIPE, env=dict(os.environ, DISPLAY=self.name),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        proc.stdin.write(text.encode("utf-8"))
        proc.stdin.close()
        # xclip forks into the background once it owns the selection; its first
        # process ends then.
        proc.wait(timeout=10)
        owner = self.atom("CLIPBOARD")
        for _ in range(100):
            if self.d.get_selection_owner(owner) != X.NONE:
                return
            time.sleep(0.02)

    # ---- reading the screen -----------------------------------------------
    def pixels(self, x, y, w, h):
        """The screen's pixels in a rectangle as rows of (r, g, b)."""
        image = self.root.get_image(int(x), int(y), int(w), int(h), X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        rows = []
        stride = len(data) // h
        for row in range(h):
            base = row * stride
            rows.append([(data[base + 4 * col + 2], data[base + 4 * col + 1], data[base + 4 * col])
                         for col in range(w)])
        return rows

    def pixel(self, x, y):
        return self.pixels(x, y, 1, 1)[0][0]

    def grab(self, rect):
        """The screen's pixels in a rectangle (left, top, right, bottom), kept raw
        so that a picture from before a step costs little until it is saved."""
        width, height = self.d.screen().width_in_pixels, self.d.screen().height_in_pixels
        left, top = max(0, rect[0]), max(0, rect[1])
        right, bottom = min(width, rect[2]), min(height, rect[3])
        if right <= left or bottom <= top:
            return None
        image = self.root.get_image(left, top, right - left, bottom - top, X.ZPixmap, 0xFFFFFFFF)
        return (right - left, bottom - top, image.data)

    @staticmethod
    def save_grab(grab, path):
        width, height, data = grab
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "rgb:-", path], input=bytes(rgb),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.name, "-window", "root", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    # ---- windows -----------------------------------------------------------
    def prop(self, window, name, kind=X.AnyPropertyType):
        try:
            value = window.get_full_property(self.atom(name), kind)
        except xerror.XError:
            return None
        return value.value if value is not None else None

    def title(self, window):
        value = self.prop(window, "_NET_WM_NAME")
        if value is None:
            value = self.prop(window, "WM_NAME")
        if value is None:
            return ""
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def client_list(self):
        value = self.prop(self.root, "_NET_CLIENT_LIST", Xatom.WINDOW)
        return [self.d.create_resource_object("window", w) for w in (value or [])]

    def geometry(self, window):
        """(x, y, width, height) on the screen, or None when the window is gone."""
        try:
            g = window.get_geometry()
            pos = window.translate_coords(self.root, 0, 0)
            return (-pos.x, -pos.y, g.width, g.height)
        except (xerror.XError, AttributeError):
            return None

    def frame_extents(self, window):
        value = self.prop(window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL)
        return tuple(value) if value is not None and len(value) == 4 else (0, 0, 0, 0)

    def viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    def popups(self):
        """Viewable override-redirect windows (menus) larger than a few pixels."""
        found = []
        try:
            children = self.root.query_tree().children
        except xerror.XError:
            return found
        for w in children:
            try:
                attrs = w.get_attributes()
            except xerror.XError:
                continue
            if not attrs.override_redirect or attrs.map_state != X.IsViewable:
                continue
            g = self.geometry(w)
            if g is not None and g[2] > 8 and g[3] > 8:
                found.append((w, g))
        return found
