#!/usr/bin/python3
"""The real program in locales whose character set is not UTF-8, and on a machine
without a system bus: what it writes to standard output and into the saved log,
and what its window shows, is UTF-8, and the window and the command line say the
same. The locales are made with localedef into the test's own folder (LOCPATH),
so the machine's stay as they are.

    QUORVANE_EXE=build/linux/quorvane /usr/bin/python3 -m unittest tests/accessibility/locale_test.py
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop_session import DesktopSession, wait_for  # noqa: E402
import screen_reader  # noqa: E402
from screen_reader import Program  # noqa: E402

CAPTION = "Quorvane 2.0"
XDOTOOL = "/usr/bin/xdotool"
LOCALEDEF = "/usr/bin/localedef"
SERVICES_ERROR = "Ошибка получения списка служб: "

# The locales made for the test: (glibc's source, its character set).
LOCALES = {
    "nb_NO.ISO-8859-1": ("nb_NO", "ISO-8859-1"),
    "ja_JP.EUC-JP": ("ja_JP", "EUC-JP"),
}

session = None
locales = None


def setUpModule():
    global session, locales
    if not os.environ.get("QUORVANE_EXE"):
        raise unittest.SkipTest("QUORVANE_EXE names no program to test")
    session = DesktopSession()
    screen_reader.connect(session)
    locales = os.path.join(session.scratch, "locales")
    os.makedirs(locales)
    for name, (source, charmap) in LOCALES.items():
        made = subprocess.run([LOCALEDEF, "-i", source, "-f", charmap, os.path.join(locales, name)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if made.returncode != 0:
            raise RuntimeError(f"localedef could not make {name}: {made.stderr}")


def tearDownModule():
    if session is not None:
        session.close()


def in_locale(name):
    return {"LOCPATH": locales, "LC_ALL": name}


def without_bus():
    """Russian, and a system bus address where no bus listens."""
    return {"LANG": "ru_RU.UTF-8", "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=" + os.path.join(session.scratch, "no-bus")}


def log_lines(data):
    """The lines of a saved log, CR LF ended, read as strict UTF-8."""
    return data.decode("utf-8").split("\r\n")


def report_lines(data):
    """The lines the command line writes, LF ended as every Linux tool's, read as strict UTF-8."""
    return data.decode("utf-8").split("\n")


def run_report(options, env):
    """The command line, with no display, in the session's environment and ENV."""
    environment = {name: value for name, value in session.env.items()
                   if name != "DISPLAY" and not name.startswith("LC_") and name != "LANG"}
    environment.update(env)
    return subprocess.run([os.path.abspath(os.environ["QUORVANE_EXE"]), "--report", *options],
                          env=environment, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)


class CommandLine(unittest.TestCase):
    def test_the_locales_names_come_out_as_utf8(self):
        norwegian = ["Язык: Norwegian Bokmål", "Страна: Norway"]
        cases = [
            ("nb_NO.ISO-8859-1", in_locale("nb_NO.ISO-8859-1"), norwegian),
            # The names are written in their own category's character set, not LC_CTYPE's.
            ("ISO-8859-1 names beside UTF-8 characters",
             {"LOCPATH": locales, "LANG": "nb_NO.ISO-8859-1", "LC_CTYPE": "C.UTF-8"}, norwegian),
            ("ja_JP.EUC-JP", in_locale("ja_JP.EUC-JP"), ["Язык: Japanese", "Страна: Japan"]),
        ]
        for what, env, expected in cases:
            with self.subTest(what):
                run = run_report(["--localization"], env)
                self.assertEqual(run.returncode, 0, run.stderr)
                lines = report_lines(run.stdout)
                for line in expected:
                    self.assertIn(line, lines)


class Window(unittest.TestCase):
    def start(self, env):
        """The program, copied into a folder of its own (it saves beside itself),
        started with ENV; its main window."""
        folder = tempfile.mkdtemp(prefix="locale.", dir=session.scratch)
        exe = os.path.join(folder, "quorvane")
        shutil.copy2(os.path.abspath(os.environ["QUORVANE_EXE"]), exe)
        process = session.start(exe, env)
        self.addCleanup(session.end, process)
        self.program = Program(process.pid)
        window = self.program.wait_for_window(CAPTION)
        self.assertIsNotNone(window, "the program serves no window named " + CAPTION)
        return window, os.path.join(folder, "SystemInfoLog.txt")

    def control(self, window, role, name):
        element = window.find(role, name)
        self.assertIsNotNone(element, f"no {role} {name!r} in the window")
        return element

    def click(self, element):
        x, y = element.center()
        subprocess.run([XDOTOOL, "mousemove", str(x), str(y), "click", "1"], env=session.env, check=True)

    def report(self, window, box, last_line_starts):
        """Ticks BOX alone, asks for the report and waits for a line that starts so."""
        self.click(self.control(window, "CHECK_BOX", box))
        self.control(window, "PUSH_BUTTON", "Получить информацию").act("Press")
        log = self.control(window, "TEXT", "Лог")

        def finished():
            lines = log.text().splitlines()
            return lines if any(line.startswith(last_line_starts) for line in lines) else None

        lines = wait_for(finished)
        self.assertIsNotNone(lines, "the report never reached the log box: " + log.text()[:300])
        return lines

    def save(self, window):
        self.click(self.control(window, "PUSH_BUTTON", "Сохранить лог в файл"))
        box = wait_for(lambda: next(iter(self.program.boxes(CAPTION)), None))
        self.assertIsNotNone(box, "no box told of the save")
        ok = next((element for element in box.descendants()
                   if element.is_a("PUSH_BUTTON") and element.name.replace("&", "") == "OK"), None)
        self.assertIsNotNone(ok, "the save box has no OK button")
        ok.act("Press")
        self.assertTrue(wait_for(lambda: not self.program.boxes(CAPTION)), "the save box did not close")

    def test_the_log_box_and_the_saved_log_are_utf8(self):
        # (locale, a line the report holds, a text the date of the log's header holds)
        cases = [
            ("nb_NO.ISO-8859-1", "Язык: Norwegian Bokmål", ". "),
            ("ja_JP.EUC-JP", "Язык: Japanese", "年"),
        ]
        for name, line, date_text in cases:
            with self.subTest(name):
                window, log_file = self.start(in_locale(name))
                shown = self.report(window, "Локализация", "Страна: ")
                self.assertIn(line, shown)
                self.save(window)
                with open(log_file, "rb") as saved:
                    lines = log_lines(saved.read())
                self.assertTrue(lines[0].startswith("--- Отчет ") and lines[0].endswith(" ---"), lines[0])
                self.assertIn(date_text, lines[0])
                self.assertIn(line, lines)
                # The command line in the same locale writes the report the window saved.
                written = report_lines(run_report(["--localization"], in_locale(name)).stdout)[:-1]
                self.assertEqual(lines[1:len(written) + 1], written)

    def test_without_a_system_bus_the_window_and_the_command_line_say_the_same(self):
        window, _ = self.start(without_bus())
        shown = [line for line in self.report(window, "Список активных служб", SERVICES_ERROR)
                 if line.startswith(SERVICES_ERROR)]
        run = run_report(["--services"], without_bus())
        self.assertEqual(run.returncode, 1, run.stderr)
        written = [line for line in report_lines(run.stdout) if line.startswith(SERVICES_ERROR)]
        self.assertEqual(written, shown)
        # What is missing, in the user's words, and the system's reason in the user's language.
        self.assertIn("D-Bus", written[0])
        self.assertIn("systemd", written[0])
        self.assertIn("Нет такого файла или каталога", written[0])


if __name__ == "__main__":
    unittest.main()
