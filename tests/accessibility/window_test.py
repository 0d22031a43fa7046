#!/usr/bin/python3
"""The real Linux window as a screen reader meets it: the built program started
into a desktop session of the test's own (its own X display, a private session
bus, at-spi2-core's accessibility bus with accessibility switched on), its
accessibility tree read over AT-SPI. Clicks go through the X server as a user's
mouse sends them; button presses through the element's action, as a screen
reader's user gives them.

    QUORVANE_EXE=build/linux/quorvane /usr/bin/python3 -m unittest tests/accessibility/window_test.py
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
READY_LINE = "Программа готова к работе."

# Every control of the window, in the order Tab visits them, as a screen reader
# announces it: its role (pyatspi's constant, named without ROLE_) and its name.
CONTROLS = [
    ("TEXT", "Лог"),
    ("TEXT", "Текст для поиска"),
    ("PUSH_BUTTON", "Найти"),
    ("PUSH_BUTTON", "Получить информацию"),
    ("PUSH_BUTTON", "Сохранить лог в файл"),
    ("PUSH_BUTTON", "Очистить"),
    ("CHECK_BOX", "Список процессов в системе"),
    ("CHECK_BOX", "Локализация"),
    ("CHECK_BOX", "Список активных служб"),
]
MENU = ["Файл", "Выход", "Вид", "Светлая тема", "Тёмная тема"]

session = None


def setUpModule():
    global session
    if not os.environ.get("QUORVANE_EXE"):
        raise unittest.SkipTest("QUORVANE_EXE names no program to test")
    session = DesktopSession()
    screen_reader.connect(session)


def tearDownModule():
    if session is not None:
        session.close()


class StartedWindow(unittest.TestCase):
    """Each test starts the program afresh and reads its main window."""

    def setUp(self):
        self.process = session.start(os.path.abspath(os.environ["QUORVANE_EXE"]))
        self.addCleanup(session.end, self.process)
        self.program = Program(self.process.pid)
        self.window = self.program.wait_for_window(CAPTION)
        self.assertIsNotNone(self.window, "the program serves no window named " + CAPTION)

    def control(self, role, name):
        element = self.window.find(role, name)
        self.assertIsNotNone(element, f"no {role} {name!r} in the window")
        return element

    def click(self, element):
        x, y = element.center()
        subprocess.run([XDOTOOL, "mousemove", str(x), str(y), "click", "1"], env=session.env,
                       check=True)

    @staticmethod
    def program_title():
        """The title of the program's own boxes: its file's name."""
        return os.path.basename(os.environ["QUORVANE_EXE"]).split(".")[0]

    def wait_for_box(self):
        box = wait_for(lambda: next(iter(self.program.boxes(CAPTION)), None))
        self.assertIsNotNone(box, "no box showed")
        return box


class Names(StartedWindow):
    def focused(self):
        return next(((element.role, element.name) for element in self.window.descendants()
                     if element.has("focusable") and element.has("focused")), None)

    @staticmethod
    def announced(control):
        """A control of CONTROLS as the tree gives it: the role's constant and the name."""
        role_name, name = control
        return screen_reader.role(role_name), name

    def test_every_control_has_its_role_and_name_in_tab_order(self):
        controls = [(element.role, element.name) for element in self.window.descendants()
                    if element.has("focusable")]
        expected_controls = [self.announced(control) for control in CONTROLS]
        self.assertEqual(sorted(controls), sorted(expected_controls))
        # The order as a user meets it: Tab pressed on the keyboard, the control
        # the screen reader then says has the focus.
        self.click(self.control(*CONTROLS[0]))
        self.assertTrue(wait_for(lambda: self.focused() == expected_controls[0]), "a click did not focus the log box")
        for expected in expected_controls[1:] + expected_controls[:1]:
            subprocess.run([XDOTOOL, "key", "Tab"], env=session.env, check=True)
            self.assertTrue(wait_for(lambda: self.focused() == expected),
                            f"Tab gave the focus to {self.focused()}, not {expected}")

    def test_the_menus_and_their_items_are_named(self):
        bar = self.control("MENU_BAR", "")
        self.assertEqual([element.name for element in bar.descendants() if element.is_a("MENU_ITEM")], MENU)


class CheckBoxes(StartedWindow):
    def test_the_checked_state_follows_a_click(self):
        for _, name in [control for control in CONTROLS if control[0] == "CHECK_BOX"]:
            with self.subTest(name):
                box = self.control("CHECK_BOX", name)
                self.assertFalse(box.has("checked"))
                self.click(box)
                self.assertTrue(wait_for(lambda: box.has("checked")), "a click did not tick it")
                self.click(box)
                self.assertTrue(wait_for(lambda: not box.has("checked")), "a second click did not clear it")


class LogBox(StartedWindow):
    def test_a_report_started_by_the_buttons_action_is_read_from_the_log_box(self):
        log = self.control("TEXT", "Лог")
        self.assertEqual(log.text().splitlines(), [READY_LINE])
        self.click(self.control("CHECK_BOX", "Локализация"))
        self.control("PUSH_BUTTON", "Получить информацию").act("Press")
        lines = wait_for(lambda: log.text().splitlines() if "=== Локализация ===" in log.text() else None)
        self.assertIsNotNone(lines, "the report never reached the log box: " + log.text()[:200])
        self.assertEqual(lines[0], "=== Информация об операционной системе ===")
        self.assertIn("Архитектура приложения: 64-бит", lines)
        self.assertNotIn(READY_LINE, lines)
        self.assertNotIn("=== Активные процессы ===", lines)


class Boxes(StartedWindow):
    def test_a_box_shows_text_a_screen_reader_reads(self):
        # (what the user does, the box's title, its text, its buttons, the one pressed)
        cases = [
            ("search", self.program_title(), "Найдено совпадений: 1", ["OK"], "OK"),
            ("clear", "Confirmation", "Очистить содержимое Memo?", ["Yes", "No"], "No"),
        ]
        for action, title, text, buttons, answer in cases:
            with self.subTest(action):
                if action == "search":
                    self.control("TEXT", "Текст для поиска").set_text("готова")
                    self.control("PUSH_BUTTON", "Найти").act("Press")
                else:
                    self.control("PUSH_BUTTON", "Очистить").act("Press")
                box = self.wait_for_box()
                self.assertEqual(box.name, title)
                self.assertIn(text, [element.name for element in box.descendants() if element.is_a("LABEL")])
                pushes = [element for element in box.descendants() if element.is_a("PUSH_BUTTON")]
                self.assertEqual([button.name.replace("&", "") for button in pushes], buttons)
                next(button for button in pushes if button.name.replace("&", "") == answer).act("Press")
                self.assertTrue(wait_for(lambda: not self.program.boxes(CAPTION)), "the box did not close")
                self.assertEqual(self.control("TEXT", "Лог").text().splitlines(), [READY_LINE])


class SaveBox(unittest.TestCase):
    """The program started from a folder whose name holds markup: the box that tells
    where the log was saved shows the path as it stands, as the label shows it,
    not as markup would render it."""

    def test_the_save_box_shows_a_path_with_markup_as_it_stands(self):
        for name in ("<b>x</b>", "a&lt;b&gt;"):
            with self.subTest(name):
                folder = os.path.join(tempfile.mkdtemp(prefix="markup.", dir=session.scratch), name)
                os.makedirs(folder)
                # A copy, not a link: the program finds its folder through
                # /proc/self/exe, which names a link's target.
                exe = os.path.join(folder, "quorvane")
                shutil.copy2(os.path.abspath(os.environ["QUORVANE_EXE"]), exe)
                process = session.start(exe)
                try:
                    program = Program(process.pid)
                    window = program.wait_for_window(CAPTION)
                    self.assertIsNotNone(window, "the program serves no window named " + CAPTION)
                    save = window.find("PUSH_BUTTON", "Сохранить лог в файл")
                    self.assertIsNotNone(save)
                    x, y = save.center()
                    subprocess.run([XDOTOOL, "mousemove", str(x), str(y), "click", "1"], env=session.env,
                                   check=True)
                    box = wait_for(lambda: next(iter(program.boxes(CAPTION)), None))
                    self.assertIsNotNone(box, "no box told of the save")
                    log = os.path.join(folder, "SystemInfoLog.txt")
                    self.assertIn("Лог сохранен: " + log,
                                  [element.name for element in box.descendants() if element.is_a("LABEL")])
                    self.assertTrue(os.path.isfile(log))
                finally:
                    session.end(process)


if __name__ == "__main__":
    unittest.main()
