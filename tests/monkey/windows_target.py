"""The Windows build's real Win32 window under Wine, in the prefix and on the
Xvfb display that scripts/lib/wine.sh made (WINEPREFIX and DISPLAY). Input goes
through the X server into Wine's desktop window; the state is read by a probe
running under Wine (tests/windows/tools/window_probe.cpp), which starts the
program, and from the screen's pixels."""
import json
import os
import shutil
import subprocess
import time

from common import FACTS, Box, State, display_pids, wait_quiet, word_spans
from screen_target import ScreenTarget
from xsession import XSession

CAPTION = FACTS["QUORVANE_TITLE"]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WindowsTarget(ScreenTarget):
    name = "windows"
    menu_guess = (22, 42)

    def __init__(self, exe, probe, work, layout):
        self.exe_source = exe
        self.probe_exe = probe
        self.work = work
        self.layout = layout
        self.app_dir = os.path.join(work, "app")
        self.exe = os.path.join(self.app_dir, os.path.basename(exe))
        self.temp = os.path.join(work, "temp")
        self.log_path = os.path.join(self.app_dir, FACTS["QUORVANE_LOG_NAME"])
        self.prefix = os.environ["WINEPREFIX"]
        self.display = os.environ["DISPLAY"]
        self.menu_spans = None
        self.known_pids = {}
        self.last = None

    # ---- set-up ------------------------------------------------------------
    def setup(self, initial_theme):
        os.makedirs(self.app_dir, exist_ok=True)
        os.makedirs(self.temp, exist_ok=True)
        shutil.copy2(self.exe_source, self.exe)
        subprocess.run(["wine", "reg", "add", FACTS["QUORVANE_THEME_KEY"], "/v", FACTS["QUORVANE_THEME_VALUE"], "/t",
                        "REG_DWORD", "/d", str(initial_theme), "/f"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        env = dict(os.environ)
        env.pop("LC_ALL", None)
        env["LANG"] = "ru_RU.UTF-8"
        self.probe = subprocess.Popen(["wine", self.probe_exe], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL, env=env, cwd=self.app_dir, text=True,
                                      encoding="utf-8", bufsize=1)
        self.x = XSession(self.display)
        self.desktop = (0, 0)
        for w in self.x.root.query_tree().children:
            if "Wine desktop" in self.x.title(w):
                g = self.x.geometry(w)
                self.desktop = (g[0], g[1])

    def ask(self, line, timeout=120):
        self.probe.stdin.write(line + "\n")
        self.probe.stdin.flush()
        answer = self.probe.stdout.readline()
        if not answer:
            raise RuntimeError("the probe under Wine ended")
        return json.loads(answer)

    def launch(self):
        answer = self.ask(f"start {windows_path(self.exe)}|{windows_path(self.app_dir)}|{windows_path(self.temp)}")
        self.menu_spans = None
        if not answer.get("ok"):
            self.start_error = answer.get("error")
            return False
        self.settle()
        return True

    def stop(self):
        try:
            self.ask("kill")
            self.probe.stdin.close()
            self.probe.wait(timeout=30)
        except Exception:
            self.probe.kill()
        self.x.close()

    def kill(self):
        self.ask("kill")

    # ---- waiting -----------------------------------------------------------
    def _wine_pids(self):
        marker = f"WINEPREFIX={self.prefix}".encode()
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            pid = int(entry)
            if pid not in self.known_pids:
                try:
                    with open(f"/proc/{pid}/environ", "rb") as f:
                        self.known_pids[pid] = marker in f.read().split(b"\0")
                except OSError:
                    continue
            if self.known_pids[pid]:
                pids.append(pid)
        return pids

    def settle(self, patience=120.0):
        pids = lambda: self._wine_pids() + display_pids()
        return wait_quiet(pids, patience=patience)

    def wait_exit(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            answer = self.ask("state")
            if not answer["alive"]:
                return answer["exit"]
            time.sleep(0.2)
        return None

    # ---- reading the state -------------------------------------------------
    def _shift(self, rect):
        dx, dy = self.desktop
        return tuple(v + (dx if i % 2 == 0 else dy) for i, v in enumerate(rect))

    def _box(self, raw):
        captions = [b["text"] for b in raw["buttons"]]
        plain = [c.replace("&", "") for c in captions]
        if "Продолжить" in plain and "Завершить" in plain:
            kind = "error"
        elif raw["title"] == "Confirmation":
            kind = "confirm"
        elif len(plain) == 1:
            kind = "message"  # its one button reads OK in the system's language
        else:
            kind = "other"
        buttons = [(c.replace("&", ""), self._shift(b["rect"])) for c, b in zip(captions, raw["buttons"])]
        close = self._shift(raw["close"]) if raw.get("close") else None
        return Box(kind, raw["title"], self._shift(raw["rect"]), buttons, close, raw["text"])

    def observe(self):
        raw = self.ask("state")
        self.last = raw
        state = State(alive=raw["alive"], exit_code=raw["exit"])
        if raw["crash"]:
            state.problems.append("Wine's crash dialog (winedbg) is up")
        theme = raw["theme"]
        if theme is None:
            state.theme_stored = None
        elif theme["type"] == 4 and theme["bytes"] in ([0, 0, 0, 0], [1, 0, 0, 0]):
            state.theme_stored = theme["bytes"][0]
        else:
            state.theme_stored = theme
        if not state.alive or raw.get("client") is None:
            return state
        state.client = tuple(raw["client"])
        state.origin = self._shift(raw["origin"])
        bar = raw["menubar"]
        state.menubar = (state.origin[0], state.origin[1] - bar - 1, state.client[0], bar)
        state.close = self._shift(raw["close"]) if raw["close"] else None
        state.maximize = self._shift(raw["maximize"]) if raw["maximize"] else None
        frame = self._shift(raw["frame"])
        state.title = ((frame[0] + frame[2]) // 2, frame[1] + 12)
        state.focus = raw["focus"]
        state.notes = f"log box {raw['memo']} chars" + (", maximised" if raw["zoomed"] else "") + \
            (", minimised" if raw["iconic"] else "")
        state.boxes = [self._box(b) for b in raw["boxes"]]
        state.popups = [self._shift(r) for r in raw["popups"]]
        state.menu_bar_keys = raw["menu_mode"] and not state.popups
        if self.menu_spans is None and not state.popups and not raw["iconic"]:
            rows = self.x.pixels(*state.menubar)
            spans = word_spans(rows)
            if len(spans) == len(self.layout.menus):
                self.menu_spans = spans  # from the menu bar's left end
        if not raw["iconic"]:
            state.theme_shown = self._shown_theme(state)
        return state

    def memo_text(self):
        return self.ask("text Memo1")["text"]

    # ---- acting ------------------------------------------------------------
    def wait_popup(self, seconds=3.0):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            popups = self.ask("state")["popups"]
            if popups:
                time.sleep(0.1)
                return self._shift(popups[-1])
            time.sleep(0.05)
        return None

    def paste(self, text):
        # Windows edit controls take CR LF as their line break.
        self.x.set_clipboard(text.replace("\n", "\r\n"))
        # Wine takes the X clipboard over when asked for it; give it a moment.
        time.sleep(0.1)
        self.x.key("ctrl+v")
