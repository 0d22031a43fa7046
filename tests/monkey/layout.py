"""The window's stored layout (app/form1_layout.cpp), scaled to the screen as the
program scales it: design pixels at 120 ppi times ppi/120, halves to the even
neighbour."""
import re
from fractions import Fraction

_CONTROL = re.compile(r'ControlLayout\{"(\w+)",\s*ControlKind::(\w+),\s*\{(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\}')
_FORM_FIELD = re.compile(r"\.(clientWidth|clientHeight|designPPI)\s*=\s*(\d+)")
_MENU = re.compile(r'MenuItemLayout\{"(\w+)",\s*"(\w*)",\s*"([^"]*)"')


def scale(length, ppi, design_ppi):
    if ppi == design_ppi:
        return length
    return round(Fraction(length * ppi, design_ppi))  # round() of a Fraction: halves to even


class Layout:
    def __init__(self, source_path, ppi=96):
        text = open(source_path, encoding="utf-8").read()
        fields = {name: int(value) for name, value in _FORM_FIELD.findall(text)}
        self.design_ppi = fields["designPPI"]
        self.ppi = ppi
        self.client = (scale(fields["clientWidth"], ppi, self.design_ppi),
                       scale(fields["clientHeight"], ppi, self.design_ppi))
        # name -> (kind, (left, top, width, height)) in screen pixels of the client area
        self.controls = {}
        for name, kind, *bounds in _CONTROL.findall(text):
            self.controls[name] = (kind, tuple(scale(int(v), ppi, self.design_ppi) for v in bounds))
        if not self.controls:
            raise RuntimeError(f"no controls found in {source_path}")
        # The menus of the bar in order, each with its items' captions in order.
        self.menus = []
        for name, parent, caption in _MENU.findall(text):
            if not parent:
                self.menus.append((caption, []))
            else:
                self.menus[-1][1].append(caption)

    def empty_point(self, rng, margin=3):
        """A point of the client area that no control covers (nor its near edge)."""
        width, height = self.client
        while True:
            x, y = rng.randrange(margin, width - margin), rng.randrange(margin, height - margin)
            if not any(left - margin <= x < left + w + margin and top - margin <= y < top + h + margin
                       for _, (left, top, w, h) in self.controls.values()):
                return x, y

    def point_in(self, name, rng):
        _, (left, top, w, h) = self.controls[name]
        return left + rng.randrange(2, max(3, w - 2)), top + rng.randrange(2, max(3, h - 2))
