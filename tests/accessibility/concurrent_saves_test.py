#!/usr/bin/python3
"""Two copies of the program in one folder, so that both save into the one
SystemInfoLog.txt beside them, each with a long report of its own (a stand-in ps
of 200,000 lines, its lines marked for the copy), told to save at the same
moment again and again through their buttons' actions (the first one's writes
slowed down by strace, so that the two saves overlap). Every block in the file
must be whole and one copy's alone, the blocks as many as the boxes that said
"Лог сохранен", and the copy that runs into its file-size limit part-way through
a block must leave the other's blocks as they were.

    QUORVANE_EXE=build/linux/quorvane QUORVANE_FAKE_PS=build/linux/tests/fake_ps \\
        /usr/bin/python3 -m unittest tests/accessibility/concurrent_saves_test.py
"""
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop_session import DesktopSession, wait_for  # noqa: E402
import screen_reader  # noqa: E402
from screen_reader import Program  # noqa: E402

CAPTION = "Quorvane 2.0"
LOG_NAME = "SystemInfoLog.txt"
PROCESSES_HEADER = "=== Активные процессы ==="
STRACE = "/usr/bin/strace"
LINES = 200000
ROUNDS = 6
SAVED = "Лог сохранен: "
FAILED = "Ошибка сохранения: "

session = None


def setUpModule():
    global session
    for name in ("QUORVANE_EXE", "QUORVANE_FAKE_PS"):
        if not os.environ.get(name):
            raise unittest.SkipTest(name + " names no program")
    session = DesktopSession()
    screen_reader.connect(session)


def tearDownModule():
    if session is not None:
        session.close()


def limited_to(size):
    """Run in the child before the program: files of at most SIZE bytes, and a
    write past that fails (EFBIG) instead of ending the program."""
    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, resource.RLIM_INFINITY))
    return limit


def answered(question):
    """QUESTION's answer; None while the program is too busy to give one (a
    handler runs, and the call over the bus times out)."""
    try:
        return question()
    except Exception:  # pyatspi's errors for a call that got no answer
        return None


def child_of(pid):
    """The first child process of PID, or None while it has none."""
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as children:
            found = children.read().split()
    except OSError:
        return None
    return int(found[0]) if found else None


class Copy:
    """One copy of the program: its stand-in ps, its process, its window."""

    def __init__(self, test, exe, mark, scratch, preexec_fn=None, slowed=False):
        self.mark = mark
        tools = tempfile.mkdtemp(prefix="ps.", dir=scratch)
        os.symlink(os.path.abspath(os.environ["QUORVANE_FAKE_PS"]), os.path.join(tools, "ps"))
        added = {
            "PATH": tools + ":" + os.environ["PATH"],
            "TEMP": tempfile.mkdtemp(prefix="temp.", dir=scratch),
            "QUORVANE_FAKE_PS_LINES": str(LINES),
            "QUORVANE_FAKE_PS_MARK": mark,
        }
        # The table as the stand-in prints it for this copy.
        printed = subprocess.run([os.path.join(tools, "ps")], env=dict(os.environ, **added), check=True,
                                 stdout=subprocess.PIPE).stdout.decode()
        self.table = printed.split("\n")[:-1]
        if slowed:
            # Every write() of the copy takes a while longer: its block goes out
            # in pieces over a good part of a second, and the other copy's save
            # starts while it does.
            self.process = session.start(STRACE, added, preexec_fn, [
                "-f", "-qq", "-o", "/dev/null", "-e", "trace=write", "-e", "inject=write:delay_enter=5ms", exe])
            test.addCleanup(session.end, self.process)
            pid = wait_for(lambda: child_of(self.process.pid))
            test.assertIsNotNone(pid, "strace started no program")
        else:
            self.process = session.start(exe, added, preexec_fn)
            test.addCleanup(session.end, self.process)
            pid = self.process.pid
        self.program = Program(pid)
        self.window = self.program.wait_for_window(CAPTION)
        test.assertIsNotNone(self.window, "the program serves no window named " + CAPTION)
        self.test = test
        self.saved = 0

    def control(self, role, name):
        element = self.window.find(role, name)
        self.test.assertIsNotNone(element, f"no {role} {name!r} in the window")
        return element

    def build_report(self):
        box = self.control("CHECK_BOX", "Список процессов в системе")
        box.act("Toggle")
        self.test.assertTrue(wait_for(lambda: box.has("checked")), "the box did not tick")
        log = self.control("TEXT", "Лог")
        self.control("PUSH_BUTTON", "Получить информацию").act("Press")
        table_size = sum(len(line) + 1 for line in self.table)
        self.test.assertTrue(wait_for(lambda: answered(lambda: log.accessible.queryText().characterCount > table_size),
                                      300), "the report did not come")

    def press_save(self):
        self.control("PUSH_BUTTON", "Сохранить лог в файл").act("Press")

    def answer_box(self):
        """The save box's text, once it has been closed with OK."""
        box = wait_for(lambda: next(iter(self.program.boxes(CAPTION)), None), 120)
        self.test.assertIsNotNone(box, f"copy {self.mark!r}: no box told of the save")
        texts = [element.name for element in box.descendants() if element.is_a("LABEL")]
        said = next((text for text in texts if text.startswith((SAVED, FAILED))), None)
        self.test.assertIsNotNone(said, f"copy {self.mark!r}: the box said {texts}")
        ok = next(element for element in box.descendants() if element.is_a("PUSH_BUTTON"))
        ok.act("Press")
        self.test.assertTrue(wait_for(lambda: not self.program.boxes(CAPTION)), "the box did not close")
        return said


class ConcurrentSaves(unittest.TestCase):
    # Under the sanitizers the copy slowed by strace takes over a minute to show its
    # window on two busy cores; the native build runs this test.
    @unittest.skipIf(os.environ.get("QUORVANE_SANITIZED"), "the sanitizer build is too slow under strace")
    def test_blocks_stay_whole_and_a_failed_save_keeps_the_others_blocks(self):
        folder = tempfile.mkdtemp(prefix="copies.", dir=session.scratch)
        exe = os.path.join(folder, "quorvane")
        shutil.copy2(os.path.abspath(os.environ["QUORVANE_EXE"]), exe)
        first = Copy(self, exe, "A·", session.scratch, slowed=True)
        # Room for a few blocks: the second copy fails part-way through one of
        # its later saves, and on every save after that.
        block_size = sum(len((line + "\r\n").encode()) for line in first.table)
        second = Copy(self, exe, "B·", session.scratch, limited_to(int(block_size * 3.5)))
        copies = (first, second)
        for copy in copies:
            copy.build_report()

        failures = []
        for _ in range(ROUNDS):
            first.press_save()
            # The slowed copy is well into its block when the other one starts.
            time.sleep(0.15)
            second.press_save()
            for copy in copies:
                said = copy.answer_box()
                if said == SAVED + os.path.join(folder, LOG_NAME):
                    copy.saved += 1
                else:
                    failures.append((copy.mark, said))
        self.assertEqual(first.saved, ROUNDS, failures)
        self.assertTrue(failures, "the second copy never reached its limit")
        # The system's text for EFBIG, in the program's Russian or untranslated.
        for _, said in failures:
            self.assertIn(said, (FAILED + "Файл слишком велик", FAILED + "File too large"))

        with open(os.path.join(folder, LOG_NAME), "rb") as log:
            lines = log.read().decode(errors="replace").split("\r\n")
        self.assertEqual(lines.pop(), "", "the file ends inside a line")
        blocks = []
        for line in lines:
            if line.startswith("--- Отчет ") and line.endswith(" ---"):
                blocks.append([])
            else:
                self.assertTrue(blocks, "the file does not start with a block's header line")
                blocks[-1].append(line)
        saved_blocks = {copy.mark: 0 for copy in copies}
        before_table = None
        for number, block in enumerate(blocks):
            self.assertIn(PROCESSES_HEADER, block, f"block {number} has no process section")
            start = block.index(PROCESSES_HEADER) + 1
            if before_table is None:
                before_table = block[:start]
            self.assertEqual(block[:start], before_table, f"block {number} starts unlike the first")
            copy = next((copy for copy in copies if block[start].startswith(copy.mark)), None)
            self.assertIsNotNone(copy, f"block {number}'s table is neither copy's")
            # Compared whole but not printed: 200,000 lines would bury the report.
            self.assertTrue(block[start:] == copy.table + [""], f"block {number} is not copy {copy.mark!r}'s whole")
            saved_blocks[copy.mark] += 1
        self.assertEqual(saved_blocks, {copy.mark: copy.saved for copy in copies})


if __name__ == "__main__":
    unittest.main()
