"""A pupil at the X server: keys pressed and the pointer moved and pressed
through XTest, windows found by their titles, and waits with a bound. Only
python3-xlib: no accessibility bus. A script reaches it as it reaches png.py,
through sys.path:

    sys.path.insert(0, os.path.join(HERE, "..", "support"))
    from xpupil import Failed, Pupil, wait_for

Every function takes an Xlib display (Xlib.display.Display()); Pupil holds
one and offers the same as methods.
"""
import time

from Xlib import X, XK
from Xlib.ext import xtest

WAIT = 30  # seconds: a bound for things that must happen, never a measure

# Characters whose keysym is not the character itself, and those typed with
# Shift held (besides the capitals).
KEYSYMS = {"/": "slash", ".": "period", "_": "underscore", "-": "minus", " ": "space",
           "(": "parenleft", ")": "parenright"}
SHIFTED = "_()"


class Failed(Exception):
    """Something the pupil waited for did not happen, or a key is missing."""


def within(probe, seconds, every=0.05):
    """The first true value probe() gives within `seconds`, or None."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(every)


def wait_for(what, probe, seconds=WAIT, every=0.05):
    """The first true value probe() gives; Failed when none comes within
    `seconds`."""
    value = within(probe, seconds, every)
    if not value:
        raise Failed(f"{what} did not happen within {seconds:g} s")
    return value


# The keyboard.

def keycode(x, name):
    """The keycode of the keysym called `name` (as XK spells it: "Return",
    "Shift_L", "a")."""
    code = x.keysym_to_keycode(XK.string_to_keysym(name))
    if not code:
        raise Failed(f"no key for {name!r}")
    return code


def key(x, name, *modifiers):
    """Presses and releases the key `name` with `modifiers` held."""
    codes = [keycode(x, m) for m in modifiers] + [keycode(x, name)]
    for c in codes:
        xtest.fake_input(x, X.KeyPress, c)
    for c in reversed(codes):
        xtest.fake_input(x, X.KeyRelease, c)
    x.sync()


def type_text(x, text, pause=0.0):
    """Types `text` key by key (Shift for capitals and SHIFTED), waiting
    `pause` seconds after each."""
    for ch in text:
        name = KEYSYMS.get(ch, ch)
        if ch.isupper() or ch in SHIFTED:
            key(x, name, "Shift_L")
        else:
            key(x, name)
        if pause:
            time.sleep(pause)


# The pointer.

def move_to(x, px, py):
    """Moves the pointer to (px, py) on the screen."""
    xtest.fake_input(x, X.MotionNotify, x=px, y=py)
    x.sync()


def click_at(x, px, py):
    """Moves the pointer to (px, py) and clicks the left button."""
    move_to(x, px, py)
    xtest.fake_input(x, X.ButtonPress, 1)
    xtest.fake_input(x, X.ButtonRelease, 1)
    x.sync()


# Windows.

def find_window(x, titled, viewable=False, depth=None):
    """The first window under the root whose title `titled` accepts (and,
    with `viewable`, that is mapped and viewable), looked for `depth` levels
    down (every level when None), or None. Windows that go while they are
    looked at are passed over."""
    def find(w, level):
        try:
            if titled(w.get_wm_name() or "") and (
                    not viewable or w.get_attributes().map_state == X.IsViewable):
                return w
            if depth is None or level < depth:
                for child in w.query_tree().children:
                    found = find(child, level + 1)
                    if found:
                        return found
        except Exception:
            return None
        return None
    return find(x.screen().root, 0)


class Pupil:
    """The functions above on one display: `Pupil()` opens $DISPLAY,
    `Pupil(x)` uses the display `x`."""

    def __init__(self, x=None):
        if x is None:
            from Xlib import display
            x = display.Display()
        self.x = x

    def keycode(self, name):
        return keycode(self.x, name)

    def key(self, name, *modifiers):
        key(self.x, name, *modifiers)

    def type(self, text, pause=0.0):
        type_text(self.x, text, pause)

    def move_to(self, px, py):
        move_to(self.x, px, py)

    def click_at(self, px, py):
        click_at(self.x, px, py)

    def window(self, titled, viewable=False, depth=None):
        return find_window(self.x, titled, viewable, depth)
