#!/usr/bin/python3
"""A random-input monkey for Quorvane's real window.

Drives one build (linux: the sanitizer build's Qt window; windows: Quorvane.exe
under Wine) with real keys and clicks through the X server, step after step from
a run number, and checks after each step that nothing a user owns was lost and nothing
broke. A finding prints the run number, the step and the last 30 steps, saves a
screenshot and ends with exit code 1. The same run number gives the same steps.

Run it through scripts/monkey.sh, which builds and prepares the display.
"""
import argparse
import collections
import os
import random
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from actions import draw  # noqa: E402
from layout import Layout  # noqa: E402

HISTORY = 30


class Finding(Exception):
    pass


class LogWatch:
    """SystemInfoLog.txt only ever grows, every earlier byte kept."""

    def __init__(self, path):
        self.path = path
        self.content = b""
        self.stamp = None
        self.added = b""  # what the last check found appended
        self.saves = 0     # blocks seen appended
        self.compared = 0  # of them, compared with the log box's text

    def check(self):
        self.added = b""
        try:
            info = os.stat(self.path)
        except FileNotFoundError:
            if self.content:
                return f"{os.path.basename(self.path)} is gone ({len(self.content)} bytes before)"
            return None
        stamp = (info.st_size, info.st_mtime_ns, info.st_ino)
        if stamp == self.stamp:
            return None
        with open(self.path, "rb") as f:
            now = f.read()
        self.stamp = stamp
        if len(now) < len(self.content):
            problem = f"the log file shrank from {len(self.content)} to {len(now)} bytes"
        elif not now.startswith(self.content):
            at = next(i for i, (a, b) in enumerate(zip(self.content, now)) if a != b)
            problem = f"the log file's byte {at} changed (of {len(self.content)} written before)"
        else:
            problem = None
            self.added = now[len(self.content):]
        self.content = now
        return problem


HEADER = re.compile("(?:^|(?<=\r\n))--- Отчет [^\r\n]* ---\r\n".encode())


def check_saved_block(added, memo_text):
    """Each save appends one block: its header line, the log box's whole text, a
    line end; a quick user may save more than once in a step. memo_text is the log
    box's text while the last save's box shows, where the driver can read it."""
    starts = [m for m in HEADER.finditer(added)]
    if not starts or starts[0].start() != 0 or not added.endswith(b"\r\n"):
        return f"the log file grew by {len(added)} bytes that are no saved block: {added[:120]!r}"
    if memo_text is not None:
        written = added[starts[-1].end():-2].decode("utf-8", "replace")
        if written != memo_text:
            at = next((i for i, (a, b) in enumerate(zip(written, memo_text)) if a != b), min(len(written), len(memo_text)))
            return (f"the saved block differs from the log box at character {at}: "
                    f"{len(written)} characters saved, {len(memo_text)} shown; "
                    f"saved {written[max(0, at - 20):at + 40]!r}, shown {memo_text[max(0, at - 20):at + 40]!r}")
    return None


class TempWatch:
    """The temporary folder holds the user's own processes.txt, byte for byte, and
    nothing of the program's once a step has ended."""

    def __init__(self, folder, rng):
        self.folder = folder
        self.name = "processes.txt"
        lines = ["Мой список процессов — не трогать", "Image Name  PID  Session",
                 "".join(rng.choice("абвгдxyz0123 ") for _ in range(60))]
        self.bytes = ("\r\n".join(lines) + "\r\n").encode("utf-8") + bytes([0xCF, 0xF0, 0xEE, 0xF6]) + b"\r\n"
        with open(os.path.join(folder, self.name), "wb") as f:
            f.write(self.bytes)

    def check(self):
        problems = []
        others = sorted(set(os.listdir(self.folder)) - {self.name})
        if others:
            problems.append(f"the temporary folder holds {', '.join(others[:5])}")
        try:
            with open(os.path.join(self.folder, self.name), "rb") as f:
                now = f.read()
            if now != self.bytes:
                problems.append(f"the user's {self.name} changed ({len(self.bytes)} -> {len(now)} bytes)")
        except FileNotFoundError:
            problems.append(f"the user's {self.name} is gone")
        return problems


def perform(target, plan, state):
    """Carries out the step's plan on the real window; returns what was done."""
    x = target.x
    if not state.alive or state.origin is None:
        return "nothing: no window"
    action = plan.general
    if state.boxes and plan.answer_if_box:
        return answer_box(target, plan.answer, state.boxes[-1])
    kind = action.kind
    if kind == "key":
        x.key(action.arg)
        return action.describe()
    if kind in ("type", "paste"):
        target_name = action.extra.get("target")
        if target_name and not state.boxes:
            x.click(*target.screen_point(state, action.extra["at"]))
            target.settle()
        if kind == "type":
            x.type_ascii(action.arg)
        else:
            target.paste(action.arg)
        where = f" into {target_name}" if target_name else ""
        return action.describe() + where
    if kind in ("click", "double", "right", "empty"):
        point = target.screen_point(state, action.point)
        x.click(*point, button=3 if kind == "right" else 1, count=2 if kind == "double" else 1)
        return action.describe()
    if kind == "burst":
        for part in action.arg:
            if part.kind == "key":
                x.key(part.arg)
            elif part.kind == "type":
                x.type_ascii(part.arg)
            else:
                x.click(*target.screen_point(state, part.point))
        return action.describe()
    if kind == "drag":
        x.drag(target.screen_point(state, action.point), target.screen_point(state, action.extra["to"]))
        return f"drag in {action.arg} from {action.point} to {action.extra['to']}"
    if kind == "middle":
        x.click(*target.screen_point(state, action.point), button=2)
        return action.describe()
    if kind == "wheel":
        x.click(*target.screen_point(state, action.point), button=4 if action.extra["up"] else 5, count=3)
        return f"wheel {'up' if action.extra['up'] else 'down'} over {action.arg}"
    if kind in ("menu", "menu-open"):
        index = action.arg
        x.click(*target.menu_point(state, index))
        caption, items = target.layout.menus[index]
        if kind == "menu-open" or action.extra.get("item") is None:
            return f"open menu {caption}"
        popup = target.wait_popup()
        if popup is None:
            return f"open menu {caption}: no menu showed"
        item = action.extra["item"]
        x.click(*target.popup_item_point(popup, item, len(items)))
        return f"menu {caption} > {items[item]}"
    if kind == "popup":
        if not state.popups:
            return "click in a menu: none open"
        rect = state.popups[-1]
        fx, fy = action.point
        point = (int(rect[0] + 4 + fx * (rect[2] - rect[0] - 8)), int(rect[1] + 4 + fy * (rect[3] - rect[1] - 8)))
        x.click(*point)
        return f"click in the open menu at {point}"
    if kind == "title":
        x.click(*state.title)
        return "click on the title bar"
    if kind == "maximize":
        if state.maximize is None:
            return "maximise box: none"
        x.click(*state.maximize)
        return "click on the maximise box"
    if kind == "close":
        how = action.arg
        if how == "alt+f4":
            x.key("alt+f4")
        elif how == "closebox":
            x.click(*state.close)
        else:
            x.click(*target.menu_point(state, 0))
            popup = target.wait_popup()
            if popup is None:
                return "close: Файл > Выход, but no menu showed"
            x.click(*target.popup_item_point(popup, 0, len(target.layout.menus[0][1])))
            return "close: Файл > Выход"
        return f"close: {how}"
    raise AssertionError(kind)


def answer_box(target, answer, box):
    x = target.x
    how = answer.arg
    if how.startswith("button:"):
        wanted = how.split(":", 1)[1]
        buttons = box.buttons
        if not buttons:
            x.key("enter")
            return f"answer {box.kind} box: no buttons seen, Enter"
        named = [b for b in buttons if b[0] == wanted]
        fx, fy = answer.point
        caption, rect = named[0] if named else buttons[int(fx * len(buttons)) % len(buttons)]
        point = (int(rect[0] + 3 + fx * (rect[2] - rect[0] - 6)), int(rect[1] + 3 + fy * (rect[3] - rect[1] - 6)))
        x.click(*point)
        return f"answer {box.kind} box: click {caption}"
    if how == "closebox":
        if box.close is None:
            x.key("escape")
            return f"answer {box.kind} box: no close box seen, Escape"
        x.click(*box.close)
        return f"answer {box.kind} box: its close box"
    x.key(how)
    return f"answer {box.kind} box: {how}"


def check(state, target, expected_client, logs, temps):
    """The invariants after a step; a list of what is wrong."""
    problems = list(state.problems)
    problem = logs.check()
    if problem:
        problems.append(problem)
    elif logs.added:
        # Read only while the save's own box shows, so the log box cannot have changed since.
        saved = [b for b in state.boxes if b.kind == "message" and b.text.startswith("Лог сохранен")]
        memo = target.memo_text() if saved else None
        logs.saves += len(HEADER.findall(logs.added))
        logs.compared += memo is not None
        problem = check_saved_block(logs.added, memo)
        if problem:
            problems.append(problem)
    problems += temps.check()
    if state.theme_stored not in (0, 1):
        problems.append(f"the stored theme is {state.theme_stored!r}, not 0 or 1")
    if not state.alive:
        return problems
    errors = [b for b in state.boxes if b.kind == "error"]
    if errors:
        problems.append("the default error report is up: " + errors[0].summary())
    if state.client is not None and state.client != expected_client:
        problems.append(f"the window's inner size is {state.client[0]}x{state.client[1]}, "
                        f"not {expected_client[0]}x{expected_client[1]}")
    if state.theme_stored in (0, 1) and state.theme_shown is not None:
        wanted = "dark" if state.theme_stored == 1 else "light"
        if state.theme_shown != wanted:
            problems.append(f"the stored theme is {state.theme_stored} but the window shows {state.theme_shown}")
    return problems


def around_window(state, margin=40):
    """The part of the screen the window and its boxes take, with a margin."""
    if not state.alive or state.origin is None:
        return (0, 0, 0, 0)
    rects = [(state.menubar[0], state.menubar[1] - 40, state.origin[0] + state.client[0],
              state.origin[1] + state.client[1])] + [b.rect for b in state.boxes] + state.popups
    return (min(r[0] for r in rects) - margin, min(r[1] for r in rects) - margin,
            max(r[2] for r in rects) + margin, max(r[3] for r in rects) + margin)


def run(args):
    layout = Layout(args.layout, ppi=96)
    expected_client = layout.client
    work = tempfile.mkdtemp(prefix=f"quorvane-monkey-{args.build}.")
    rng = random.Random(f"{args.run}:setup")
    initial_theme = rng.randrange(2)
    if args.build == "linux":
        from linux_target import LinuxTarget
        target = LinuxTarget(args.exe, work, layout, args.suppressions)
    else:
        from windows_target import WindowsTarget
        target = WindowsTarget(args.exe, args.probe, work, layout)
    print(f"monkey {args.build}: run {args.run}, {args.seconds} s, work folder {work}", flush=True)
    target.setup(initial_theme)
    logs = LogWatch(target.log_path)
    temps = TempWatch(target.temp, rng)
    history = collections.deque(maxlen=HISTORY)
    step = 0
    launches = 0
    closings = 0
    state = None
    before_step = None

    def finding(what):
        print(f"\nFINDING ({args.build}), run {args.run}, step {step}:", flush=True)
        for line in what:
            print("  " + line.replace("\n", "\n    "))
        print(f"The last {len(history)} steps:")
        for line in history:
            print("  " + line)
        shot = os.path.join(args.out, f"monkey-{args.build}-{args.run}-step{step}.png")
        os.makedirs(args.out, exist_ok=True)
        target.x.screenshot(shot)
        print(f"Screenshot: {shot}")
        if before_step is not None:
            # An ended program leaves nothing to see: the window as the step found it.
            earlier = shot.replace(".png", "-before.png")
            target.x.save_grab(before_step, earlier)
            print(f"Before the step: {earlier}")
        print(f"Replay: MONKEY_BUILDS={args.build} MONKEY_STEPS={step} scripts/monkey.sh {args.seconds:g} {args.run}",
              flush=True)
        raise Finding()

    def launch():
        nonlocal launches, state
        launches += 1
        if not target.launch():
            finding([f"the program did not show its window (start {launches})"])
        state = target.observe()
        problems = check(state, target, expected_client, logs, temps)
        if not state.alive:
            problems.append(f"the program ended with code {state.exit_code} right after its start")
        if problems:
            finding(problems)

    started = time.monotonic()
    try:
        launch()
        history.append(f"start: {state.summary()}")
        # A replay by steps runs exactly that many, however long they take.
        while step < args.steps if args.steps else time.monotonic() - started < args.seconds:
            step += 1
            plan = draw(args.run, step, layout)
            before = state
            before_step = target.x.grab(around_window(state))
            done = perform(target, plan, before)
            quiet = target.settle()
            closing = done.startswith("close")
            # With a menu open, or the menu bar taking the keys after Alt, a key or a
            # click may choose "Выход" in it.
            may_close = closing or bool(before.popups) or before.menu_bar_keys
            problems = []
            if quiet is None:
                problems.append("the program did not become idle within 120 s")
            if closing:
                code = target.wait_exit(20 if before.clean else 3)
                if code is None and before.clean and "no menu" not in done:
                    problems.append(f"'{done}' from a plain window did not end the program")
            state = target.observe()
            history.append(f"{step}: {done} -> {state.summary()}")
            if not state.alive:
                if not may_close:
                    problems.append(f"the program ended (code {state.exit_code}) after a step that does not close it")
                elif state.exit_code != 0:
                    problems.append(f"the program ended with code {state.exit_code}, not 0")
            problems += check(state, target, expected_client, logs, temps)
            if problems:
                finding(problems)
            if args.verbose:
                print(history[-1], flush=True)
            if not state.alive:
                closings += 1
                launch()
                history.append(f"{step}: restart -> {state.summary()}")
                if args.verbose:
                    print(history[-1], flush=True)
    except Finding:
        target.kill()
        target.stop()
        return 1
    except Exception:
        print(f"\nThe monkey itself failed ({args.build}), run {args.run}, step {step}. The last steps:")
        for line in history:
            print("  " + line)
        target.stop()
        raise
    target.stop()
    elapsed = time.monotonic() - started
    print(f"monkey {args.build}: run {args.run}: {step} steps in {elapsed:.0f} s, closed and restarted "
          f"{closings} times, {logs.saves} saves ({logs.compared} compared with the log box), log file "
          f"{len(logs.content)} bytes: no finding", flush=True)
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", choices=["linux", "windows"])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--probe", help="window_probe.exe (windows)")
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--steps", type=int, default=0, help="run exactly this many steps, whatever the time (0: run for --seconds)")
    parser.add_argument("--run", required=True)
    parser.add_argument("--layout", required=True, help="app/form1_layout.cpp")
    parser.add_argument("--suppressions", help="LeakSanitizer suppressions (linux)")
    parser.add_argument("--out", default=".", help="where screenshots of findings go")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    parser.add_argument("--verbose", action="store_true", help="print every step")
    args = parser.parse_args()
    for name in ("exe", "probe", "layout", "suppressions", "out"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
