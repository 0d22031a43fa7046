"""A desktop session of the tests' own, as a screen reader finds one: an X display
(Xvfb, unless the caller brings one), a private session bus, at-spi2-core's
accessibility bus started as a desktop session starts it and accessibility
switched on there, as a screen reader switches it on. The program under test is
started into it as a user starts it; everything ends, and the scratch folder
goes, when the session is closed.

Nothing of the user's is used or changed: settings, cache and runtime folders are
the session's own, the bus launcher keeps its settings in memory."""
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time

XVFB = "/usr/bin/Xvfb"
DBUS_DAEMON = "/usr/bin/dbus-daemon"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# Long enough for a loaded machine and a sanitizer build; only waiting for
# something that never comes takes this long.
PATIENCE = 60.0


def wait_for(predicate, patience=PATIENCE, step=0.05):
    """predicate()'s first true value, or None once PATIENCE seconds have passed."""
    deadline = time.monotonic() + patience
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            return None
        time.sleep(step)


def end_process_group(process):
    """Ends a process started in a group of its own and all it started: asked
    first, killed if it has not gone within 10 s."""
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


class DesktopSession:
    """DISPLAY: an X display the caller already runs; by default one of the session's own."""

    def __init__(self, display=None):
        self._processes = []
        self.scratch = tempfile.mkdtemp(prefix="quorvane-a11y.")
        try:
            self._start(display)
        except BaseException:
            self.close()
            raise

    def _folder(self, name, mode=0o755):
        path = os.path.join(self.scratch, name)
        os.makedirs(path, mode=mode, exist_ok=True)
        os.chmod(path, mode)
        return path

    def _spawn(self, argv, **kwargs):
        # A process group of its own: whatever it starts ends with it.
        process = subprocess.Popen(argv, start_new_session=True, **kwargs)
        self._processes.append(process)
        return process

    def _start(self, display):
        runtime = self._folder("runtime", 0o700)
        self.env = {name: value for name, value in os.environ.items()
                    if name not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY",
                                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY", "QT_QPA_PLATFORM",
                                    "LC_ALL", "LANGUAGE", "SESSION_MANAGER")}
        self.env.update({
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": self._folder("config"),
            "XDG_CACHE_HOME": self._folder("cache"),
            "XDG_DATA_HOME": self._folder("data"),
            "GSETTINGS_BACKEND": "memory",
        })

        self.env["DISPLAY"] = display or self._start_display()

        daemon = self._spawn([DBUS_DAEMON, "--session", "--nofork", "--print-address=1"], env=self.env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = daemon.stdout.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

        self._spawn([BUS_LAUNCHER, "--launch-immediately"], env=self.env,
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        from gi.repository import Gio, GLib
        session = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)

        def call(name, path, interface, method, arguments, reply):
            return session.call_sync(name, path, interface, method, arguments, GLib.VariantType(reply),
                                     Gio.DBusCallFlags.NONE, -1, None).unpack()

        # Asked only once the launcher holds its name: a call before would have
        # the bus start another launcher of its own.
        if not wait_for(lambda: call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), "(b)")[0]):
            raise RuntimeError("at-spi2-core's bus launcher did not start")
        call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
             GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))), "()")
        self.accessibility_address = call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                          "(s)")[0]
        session.close_sync(None)

    def _authority(self):
        """An authority file of the session's own, readable by this user alone: one
        random MIT-MAGIC-COOKIE-1 for any display number (the server picks its
        number once it runs), for any host (FamilyWild, as Xlib and XCB read it) and
        for this host's local connections (FamilyLocal, as python-xlib reads it).
        Its socket in the abstract namespace is open to every user of the machine;
        only a client with the cookie gets in."""
        cookie = os.urandom(16)

        def entry(family, address):
            # Each field after the family: a 16-bit length, then its bytes; no number.
            fields = [address, b"", b"MIT-MAGIC-COOKIE-1", cookie]
            return struct.pack(">H", family) + b"".join(struct.pack(">H", len(f)) + f for f in fields)

        path = os.path.join(self._folder("xauth", 0o700), "authority")
        with open(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600), "wb") as file:
            file.write(entry(0xFFFF, b"") + entry(0x0100, os.uname().nodename.encode()))
        return path

    def _start_display(self):
        """An Xvfb of the session's own, on a display number it picks itself."""
        self.env["XAUTHORITY"] = self._authority()
        read_end, write_end = os.pipe()
        self._spawn([XVFB, "-displayfd", str(write_end), "-auth", self.env["XAUTHORITY"],
                     "-screen", "0", "1600x900x24", "-nolisten", "tcp"],
                    pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise RuntimeError("Xvfb gave no display number")
        return f":{number}"

    def start(self, executable, added=None, preexec_fn=None, arguments=()):
        """Starts EXECUTABLE with ARGUMENTS in the session as a user starts it, from a
        scratch folder, in Russian, with the variables ADDED on top; PREEXEC_FN runs
        in the child before the program (a limit of its own)."""
        env = {**self.env, "LANG": "ru_RU.UTF-8", **(added or {})}
        return self._spawn([executable, *arguments], cwd=self._folder("work"), env=env, preexec_fn=preexec_fn,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def end(self, process):
        """Ends a process of the session and all it started, however far it got."""
        end_process_group(process)
        if process.stdout is not None:
            process.stdout.close()
        if process in self._processes:
            self._processes.remove(process)

    def close(self):
        for process in reversed(list(self._processes)):
            self.end(process)
        shutil.rmtree(self.scratch, ignore_errors=True)
