"""What both targets read from and point at on the screen alike: the theme the
window's background shows, and where a menu caption or a popup item lies. A target
gives `layout`, `x` (its XSession) and `menu_spans`, and says where its menu captions
usually are when they were not found on the screen."""
from common import classify_background, inside


class ScreenTarget:
    # (left, step) of the menu captions, used only when they were not found.
    menu_guess = (25, 45)

    def _shown_theme(self, state):
        covers = [b.rect for b in state.boxes] + state.popups
        seen = set()
        for design_x, design_y in ((600, 420), (1000, 500), (1150, 570)):
            x = state.origin[0] + round(design_x * self.layout.ppi / self.layout.design_ppi)
            y = state.origin[1] + round(design_y * self.layout.ppi / self.layout.design_ppi)
            if any(inside((x, y), r) for r in covers):
                continue
            seen.add(classify_background(self.x.pixel(x, y)))
        if not seen:
            return None
        return seen.pop() if len(seen) == 1 else "mixed"

    def screen_point(self, state, client_point):
        return state.origin[0] + client_point[0], state.origin[1] + client_point[1]

    def menu_point(self, state, index):
        middle = state.menubar[1] + state.menubar[3] // 2
        if self.menu_spans is not None:
            a, b = self.menu_spans[index]
            return state.menubar[0] + (a + b) // 2, middle
        left, step = self.menu_guess
        return state.menubar[0] + left + step * index, middle

    def popup_item_point(self, rect, index, count):
        frame = 3
        height = (rect[3] - rect[1] - 2 * frame) / count
        return (rect[0] + rect[2]) // 2, int(rect[1] + frame + height * (index + 0.5))
