"""What the monkey does at each step, drawn from the run number alone.

Each step has a random generator of its own, started from the run number and the
step's number, so step N is the same action in every run of the same number
whatever happened before it. A step draws one general action and one answer to a
box; the answer is used instead when a box is up (most of the time), so a box
never blocks the run for long.
"""
import random
from dataclasses import dataclass, field

LATIN = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-_=+!?()[]/\\'\"@#$%&*<>|~`^{}"
CYRILLIC = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
# Pieces of the report, so that searches find something now and then.
WORDS = ["Windows", "Linux", "Система", "Build", "служб", "процесс", "Архитектура", "64-бит", "Локализация",
         "===", "sshd", "Svchost", "ps", "Russian", "Россия", "  ", "\t", "№", "€", "ß", "ü", "🙂", "日本"]

KEYS = [
    ("enter", 6), ("escape", 6), ("tab", 6), ("shift+tab", 4), ("up", 2), ("down", 2), ("left", 2),
    ("right", 2), ("home", 2), ("end", 2), ("delete", 3), ("backspace", 3), ("ctrl+a", 3), ("ctrl+c", 2),
    ("ctrl+v", 3), ("ctrl+x", 2), ("ctrl+z", 2), ("space", 2), ("pageup", 1), ("pagedown", 1),
    ("ctrl+home", 1), ("ctrl+end", 1), ("shift+end", 1), ("shift+home", 1), ("shift+left", 1),
    ("ctrl+y", 1), ("f10", 1), ("alt", 1), ("ctrl+bracketleft", 1), ("shift+insert", 1), ("ctrl+insert", 1),
]

# The controls a click may land on, with how often.
CONTROL_CLICKS = [
    ("Button1", 7), ("Button2", 6), ("ButtonClear", 5), ("ButtonSearch", 6), ("Memo1", 5), ("EditSearch", 5),
    ("CheckBox1", 3), ("CheckBox2", 3), ("CheckBox3", 3),
]

BOX_ANSWERS = [
    ("button:OK", 4), ("button:Yes", 4), ("button:No", 4), ("button:any", 2), ("escape", 4), ("enter", 3),
    ("space", 1), ("closebox", 3), ("alt+y", 1), ("alt+n", 1), ("tab", 1), ("alt+f4", 1),
]

CLOSINGS = ["menu-exit", "closebox", "alt+f4"]


@dataclass
class Action:
    kind: str                 # key, type, paste, click, double, right, empty, menu, menu-open, popup, title,
                              # maximize, close, burst, drag, middle, wheel
    arg: object = None
    point: tuple = None       # a point inside the target, relative to its own corner
    extra: dict = field(default_factory=dict)

    @property
    def closing(self):
        return self.kind == "close"

    def describe(self):
        if self.kind in ("type", "paste"):
            text = self.arg
            shown = text if len(text) <= 40 else f"{text[:30]}…({len(text)} chars)"
            return f"{self.kind} {shown!r}"
        if self.kind == "burst":
            return "burst [" + "; ".join(a.describe() for a in self.arg) + "]"
        parts = [self.kind]
        if self.arg is not None:
            parts.append(str(self.arg))
        if self.point is not None:
            parts.append(f"at {self.point}")
        return " ".join(parts)


@dataclass
class Plan:
    general: Action
    answer: Action
    answer_if_box: bool


def _weighted(rng, table):
    items, weights = zip(*table)
    return rng.choices(items, weights=weights)[0]


def random_text(rng, ascii_only=False):
    roll = rng.random()
    if roll < 0.70:
        length = rng.randint(1, 12)
    elif roll < 0.90:
        length = rng.randint(13, 200)
    elif roll < 0.98:
        length = rng.randint(200, 5000)
    else:
        length = rng.randint(5000, 40000)
    if ascii_only:
        length = min(length, 30)
    multiline = not ascii_only and rng.random() < 0.3
    pieces = []
    size = 0
    while size < length:
        pick = rng.random()
        if ascii_only:
            piece = rng.choice(LATIN) if pick < 0.85 else rng.choice(["Windows", "Build", "ps", "sshd"])
        elif pick < 0.45:
            piece = rng.choice(LATIN)
        elif pick < 0.85:
            piece = rng.choice(CYRILLIC)
        elif pick < 0.95:
            piece = rng.choice(WORDS)
        else:
            piece = "\n" if multiline else " "
        pieces.append(piece)
        size += len(piece)
    return "".join(pieces)[:max(length, 1)]


def draw(run, step, layout):
    """The plan for one step: a pure function of the run number, the step's number and the layout."""
    rng = random.Random(f"{run}:{step}")
    categories = [
        ("key", 30), ("type", 8), ("paste", 8), ("click", 26), ("empty", 4), ("double", 2), ("right", 2),
        ("menu", 6), ("menu-open", 2), ("popup", 2), ("title", 1), ("maximize", 0.5), ("close", 1.2),
        ("burst", 4), ("drag", 1.5), ("middle", 1), ("wheel", 1),
    ]
    kind = _weighted(rng, categories)
    if kind == "burst":
        # A quick user: a few keys and clicks, the next one before the last has been handled.
        parts = []
        for _ in range(rng.randint(2, 5)):
            part = rng.choice(["key", "click", "click", "empty", "type"])
            if part == "key":
                parts.append(Action("key", _weighted(rng, KEYS)))
            elif part == "click":
                name = _weighted(rng, CONTROL_CLICKS)
                parts.append(Action("click", name, layout.point_in(name, rng)))
            elif part == "empty":
                parts.append(Action("empty", None, layout.empty_point(rng)))
            else:
                parts.append(Action("type", random_text(rng, ascii_only=True)[:6], extra={"target": None}))
        general = Action("burst", parts)
    elif kind in ("drag", "middle", "wheel"):
        name = rng.choice(["Memo1", "EditSearch"])
        general = Action(kind, name, layout.point_in(name, rng),
                         extra={"to": layout.point_in(name, rng), "up": rng.random() < 0.5})
    elif kind == "key":
        general = Action("key", _weighted(rng, KEYS))
    elif kind in ("type", "paste"):
        # Into the log or the search box, clicked first, or wherever the focus is.
        target = rng.choice(["Memo1", "EditSearch", None])
        at = layout.point_in(target, rng) if target else None
        general = Action(kind, random_text(rng, ascii_only=kind == "type"), extra={"target": target, "at": at})
    elif kind in ("click", "double", "right"):
        name = _weighted(rng, CONTROL_CLICKS) if kind == "click" else rng.choice(["Memo1", "EditSearch"])
        general = Action(kind, name, layout.point_in(name, rng))
    elif kind == "empty":
        general = Action("empty", None, layout.empty_point(rng))
    elif kind == "menu":
        menu = rng.randrange(len(layout.menus))
        items = layout.menus[menu][1]
        # "Выход" only as a closing action: here the File menu is opened and left.
        item = rng.randrange(len(items)) if layout.menus[menu][0] != "Файл" else None
        general = Action("menu", menu, extra={"item": item})
    elif kind == "menu-open":
        general = Action("menu-open", rng.randrange(len(layout.menus)))
    elif kind == "popup":
        general = Action("popup", None, (rng.random(), rng.random()))
    elif kind == "close":
        general = Action("close", rng.choice(CLOSINGS))
    else:
        general = Action(kind)
    answer = Action("answer", _weighted(rng, BOX_ANSWERS), (rng.random(), rng.random()))
    return Plan(general, answer, rng.random() < 0.75)
