"""A Wayland desktop of the tests' own: sway on its headless back end (no screen,
no input devices), one output at the scale asked for, run as an unprivileged user
(sway refuses root): the test's own user, or `nobody` when the test runs as root.
Its runtime folder, home and settings are a scratch folder of the session's; the
program under test is copied there and started as that user, as a native Wayland
client. Keys reach it through the compositor's virtual keyboard (wtype), pictures
come from its screen copy (grim). Closing the session ends every process it
started and removes the folder, so nothing of the machine changes."""
import glob
import json
import os
import pwd
import shutil
import subprocess
import tempfile
import sys

# The one patient wait, and the one way to end a process group, of the tests
# that start the program in a session.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
from desktop_session import PATIENCE, end_process_group, wait_for  # noqa: E402,F401

SWAY = "/usr/bin/sway"
SWAYMSG = "/usr/bin/swaymsg"
GRIM = "/usr/bin/grim"
WTYPE = "/usr/bin/wtype"

# Pauses of the virtual keyboard (keys()): after it comes and after each key.
KEYBOARD_ANNOUNCED_MS = 500
KEY_TAKEN_MS = 200

# The output's size in pixels: room for the window at scale 2.
OUTPUT_PIXELS = (2560, 1440)


class Picture:
    """An RGB picture read from grim's PPM output."""

    def __init__(self, data):
        fields = data.split(maxsplit=4)
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit PPM picture")
        self.width, self.height = int(fields[1]), int(fields[2])
        self._pixels = fields[4]

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self._pixels[offset:offset + 3])


class SwaySession:
    def __init__(self, scale):
        self.scale = scale
        self._processes = []
        self.scratch = tempfile.mkdtemp(prefix="quorvane-wayland.")
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _start(self):
        if os.geteuid() == 0:
            user = pwd.getpwnam("nobody")
        else:
            user = pwd.getpwuid(os.geteuid())
        self._user = dict(user=user.pw_uid, group=user.pw_gid, extra_groups=[]) if os.geteuid() == 0 else {}
        os.chmod(self.scratch, 0o700)
        os.chown(self.scratch, user.pw_uid, user.pw_gid)
        config = os.path.join(self.scratch, "sway.config")
        with open(config, "w", encoding="utf-8") as out:
            out.write(
                "xwayland disable\n"
                f"output HEADLESS-1 mode --custom {OUTPUT_PIXELS[0]}x{OUTPUT_PIXELS[1]} scale {self.scale}\n"
                "default_border none\n"
                "default_floating_border none\n")
        os.chown(config, user.pw_uid, user.pw_gid)
        self.environment = {
            "HOME": self.scratch,
            "XDG_RUNTIME_DIR": self.scratch,
            "XDG_CONFIG_HOME": os.path.join(self.scratch, "config"),
            "PATH": "/usr/bin:/bin",
            "LANG": "C.UTF-8",
        }
        self._sway = self._spawn([SWAY, "-c", config], {
            "WLR_BACKENDS": "headless",
            "WLR_LIBINPUT_NO_DEVICES": "1",
            "WLR_RENDERER": "pixman",
        }, log="sway.log")
        sockets = wait_for(lambda: self._sway.poll() is None and glob.glob(os.path.join(self.scratch, "sway-ipc.*"))
                           and os.path.exists(os.path.join(self.scratch, "wayland-1")) and
                           glob.glob(os.path.join(self.scratch, "sway-ipc.*")))
        if not sockets:
            raise RuntimeError("sway did not start: " + self.log("sway.log"))
        self.environment.update(SWAYSOCK=sockets[0], WAYLAND_DISPLAY="wayland-1")

    def _spawn(self, argv, added=None, log=None):
        output = open(os.path.join(self.scratch, log), "wb") if log else subprocess.DEVNULL
        # A process group of its own: whatever it starts ends with it.
        process = subprocess.Popen(argv, env=dict(self.environment, **(added or {})), cwd=self.scratch,
                                   stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                   start_new_session=True, **self._user)
        if log:
            output.close()
        self._processes.append(process)
        return process

    def _run(self, argv):
        return subprocess.run(argv, env=self.environment, cwd=self.scratch, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=PATIENCE, check=False, **self._user)

    def log(self, name):
        try:
            with open(os.path.join(self.scratch, name), encoding="utf-8", errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def write_file(self, relative, text):
        """A file of the session's user, with the folders to it."""
        path = os.path.join(self.scratch, relative)
        folder = self.scratch
        for part in os.path.dirname(relative).split(os.sep):
            folder = os.path.join(folder, part)
            if not os.path.isdir(folder):
                os.mkdir(folder, 0o700)
                if self._user:
                    os.chown(folder, self._user["user"], self._user["group"])
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        if self._user:
            os.chown(path, self._user["user"], self._user["group"])

    def start_program(self, executable):
        """The program, copied into the session's folder, started as a native Wayland client."""
        copy = os.path.join(self.scratch, os.path.basename(executable))
        shutil.copy(executable, copy)
        if self._user:
            os.chown(copy, self._user["user"], self._user["group"])
        return self._spawn([copy], {
            "QT_QPA_PLATFORM": "wayland",
            "DBUS_SESSION_BUS_ADDRESS": "disabled:",
            "TEMP": self.scratch,
        }, log="program.log")

    def views(self, pid):
        """The windows of process PID as sway has them: name and geometry in logical pixels."""
        answer = self._run([SWAYMSG, "-t", "get_tree", "-r"])
        if answer.returncode != 0:
            return []
        found = []

        def walk(node):
            if node.get("pid") == pid and node.get("type") in ("con", "floating_con"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(json.loads(answer.stdout))
        return found

    def keys(self, *steps):
        """Starts a virtual keyboard (wtype) that presses and releases each named key
        of STEPS in turn (XKB names: Tab, space, F10), pausing where a step is a
        number of milliseconds; returns its process, which ends after the last step.
        The keyboard lives as long as that process, and a menu it opened stays open
        only so long: the compositor closes a menu when the keyboard that opened it
        goes."""
        # The program binds a new keyboard only after the compositor has announced
        # it, and a key sent before that goes nowhere; a pause after each key lets
        # the program take it before the next.
        argv = [WTYPE, "-s", str(KEYBOARD_ANNOUNCED_MS)]
        for step in steps:
            argv += ["-s", str(step)] if isinstance(step, int) else ["-k", step, "-s", str(KEY_TAKEN_MS)]
        return self._spawn(argv)

    def screen(self):
        """The output's picture, in its pixels (logical pixels times the scale)."""
        shot = self._run([GRIM, "-t", "ppm", "-"])
        return Picture(shot.stdout) if shot.returncode == 0 else None

    def close(self):
        for process in reversed(self._processes):
            end_process_group(process)
        self._processes = []
        shutil.rmtree(self.scratch, ignore_errors=True)
