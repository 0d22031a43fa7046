"""The real program as a native Wayland client in a compositor of the test's own
(sway, headless) at output scale 1 and 2: its inner area is the design's
1171 x 580 pixels at the output's density (96 pixels per inch times the scale)
over 120, in the output's own pixels; the keyboard opens both menus, a message
box, and leaves the program through "Файл" > "Выход"."""
import os
import unittest

from sway_session import SwaySession, wait_for

EXECUTABLE = os.environ["QUORVANE_EXE"]

# How long the keyboard holds a menu open for the test to see it.
MENU_HELD_MS = 4000


def scaled(length, ppi):
    """LENGTH design pixels at PPI: the nearest pixel, a tie going to the even one."""
    return round(length * ppi / 120)  # Python's round() takes ties to even


def is_dark(rgb):
    return sum(rgb) < 3 * 100


class WaylandWindow(unittest.TestCase):
    def test_size_menus_and_a_box_through_the_keyboard_at_scale_1_and_2(self):
        for scale in (1, 2):
            with self.subTest(scale=scale):
                self._check(scale)

    def _check(self, scale):
        session = SwaySession(scale)
        self.addCleanup(session.close)
        # The dark theme: the inner area is dark up to the menu bar, which keeps its
        # own light colours, so the inner height shows in the picture.
        session.write_file("config/Tamsquill/Theme", "1\n")
        program = session.start_program(EXECUTABLE)

        def main_view():
            views = [view for view in session.views(program.pid) if view.get("name") == "Quorvane 2.0"]
            return views[0] if views else None

        view = wait_for(main_view)
        self.assertIsNotNone(view, "the window never showed: " + session.log("program.log"))
        ppi = 96 * scale
        geometry = view["rect"]

        def window_picture():
            screen = session.screen()
            if screen is None:
                return None
            left, top = geometry["x"] * scale, geometry["y"] * scale
            bottom = top + geometry["height"] * scale - 1
            # Drawn once the light menu bar is at the top and the dark inner area at
            # the bottom.
            drawn = is_dark(screen.pixel(left + 2, bottom)) and not is_dark(screen.pixel(left + 2, top + 2))
            return screen if drawn else None

        screen = wait_for(window_picture)
        self.assertIsNotNone(screen, "the window was never drawn")
        left, top = geometry["x"] * scale, geometry["y"] * scale
        bottom = top + geometry["height"] * scale - 1
        self.assertEqual(geometry["width"] * scale, scaled(1171, ppi))
        inner = 0
        while inner < geometry["height"] * scale and is_dark(screen.pixel(left + 2, bottom - inner)):
            inner += 1
        self.assertEqual(inner, scaled(580, ppi))
        menu_bar = geometry["height"] * scale - inner

        # A menu's list is light over the dark inner area just under its title:
        # "Файл"'s over FILE_ONLY, "Вид"'s, which starts where "Файл"'s ends and
        # is wider, over VIEW_ONLY.
        def light_at(design_x):
            def check():
                shot = session.screen()
                return shot is not None and not is_dark(
                    shot.pixel(left + scaled(design_x, ppi), top + menu_bar + scaled(10, ppi)))
            return check

        file_only, view_only = light_at(38), light_at(200)
        self.assertFalse(file_only() or view_only(), "a menu is open before any key")
        # One keyboard for the whole walk, which holds each menu open for a while.
        keyboard = session.keys("F10", MENU_HELD_MS, "Right", MENU_HELD_MS, "Escape", "Escape")
        self.assertTrue(wait_for(lambda: file_only() and not view_only()), "F10 did not open the first menu")
        self.assertTrue(wait_for(lambda: view_only() and not file_only()), "Right did not open the second menu")
        keyboard.wait()
        self.assertTrue(wait_for(lambda: not file_only() and not view_only()), "a menu stayed open")

        # From the log, where the focus starts, Tab to the search box and to "Найти":
        # its answer is a box of its own, a second window of the program.
        session.keys("Tab", "Tab", "space").wait()
        box = wait_for(lambda: [v for v in session.views(program.pid) if v.get("name") != "Quorvane 2.0"])
        self.assertIsNotNone(box, "no message box came up")
        session.keys("Return").wait()
        self.assertTrue(wait_for(lambda: len(session.views(program.pid)) == 1), "the box did not go")

        # "Файл" > "Выход" ends the program, with code 0.
        session.keys("F10", "Down", "Return")
        self.assertTrue(wait_for(lambda: program.poll() is not None), "Выход did not end the program")
        self.assertEqual(program.returncode, 0, session.log("program.log"))


if __name__ == "__main__":
    unittest.main()
