#!/usr/bin/env python3
"""The real program in a real X server with an accessibility bus, driven as a
pupil does: through the keyboard (XTest key events), a screen reader's view
of the window (AT-SPI) and the pointer (XTest motion and presses).

    session.py PROGRAM CASE      (run under xvfb-run and dbus-run-session)

CASE is one of
  names     every control that can take the focus has a name, and a hole
            marker's description changes when OK redraws it;
  small     on a 1366 x 768 screen the window fits the screen and the frame
            scrolls; scrolled, a pick gives the millimetres under the pointer;
  scaled    at QT_SCALE_FACTOR=2 the window keeps its size in the layout's
            pixels and a pick gives the millimetres under the pointer;
  onebox    with a text that is no number in the origin X edit, a press on
            the X track bar's groove held while the error box is up gives
            one step and one box, and the bar pages no further.
  keyboard  a job by the keyboard alone, never the pointer: two holes typed,
            OK, center, the circle picked with the arrow keys and Space, SAVE,
            NEW FILE, LOAD, EXECUTE with no connection and READY with a
            device that is not there, with what the status line says and
            where the focus is after every step.
"""
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from Xlib import X, XK, display  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

WAIT = 30  # seconds: a bound for things that must happen, never a measure


class Failed(Exception):
    pass


def within(probe, seconds):
    """The first true value probe() gives within `seconds`, or None."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    return None


def wait_for(what, probe, seconds=WAIT):
    value = within(probe, seconds)
    if not value:
        raise Failed(f"{what} did not happen")
    return value


def expect_reading(what, read, expected):
    """Waits until read() gives `expected`; fails saying what it gave last."""
    last = []

    def probe():
        last[:] = [read()]
        return last[0] == expected
    try:
        wait_for(f"{what} reading {expected!r}", probe)
    except Failed:
        raise Failed(f"{what} reads {last[0]!r}, expected {expected!r}")


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


class Session:
    def __init__(self, program, extra_env=None, cwd=None, args=()):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **(extra_env or {}))
        # The accessibility bus and its registry up before the program
        # starts, so that it finds them when it registers.
        wait_for("the accessibility registry", lambda: Atspi.get_desktop(0).get_child_count() >= 0)
        self.proc = subprocess.Popen([program, *args], env=env, cwd=cwd)
        try:
            self.x = display.Display()
            self.app = wait_for("the program on the accessibility bus", self._find_app)
            self.window = wait_for("the window Form1", lambda: self.x_window(lambda title: title == "Form1"))
        except BaseException:
            self.close()
            raise
        # The pointer over the window gives it the keyboard (no window manager).
        self.move_to(*self.window_origin())

    def _find_app(self):
        if self.proc.poll() is not None:
            raise Failed(f"the program ended early with code {self.proc.returncode}")
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.proc.pid:
                return app
        return None

    def x_window(self, titled):
        """The X window whose title `titled` accepts, if one is up."""
        def find(w):
            try:
                if titled(w.get_wm_name() or ""):
                    return w
                for child in w.query_tree().children:
                    found = find(child)
                    if found:
                        return found
            except Exception:
                return None
            return None
        return find(self.x.screen().root)

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            self.proc.kill()

    # The window, in the X server's (device) pixels.
    def window_origin(self):
        at = self.window.translate_coords(self.x.screen().root, 0, 0)
        return -at.x, -at.y

    def window_size(self):
        g = self.window.get_geometry()
        return g.width, g.height

    # The accessible tree.
    def nodes(self):
        Atspi.Accessible.clear_cache(self.app)
        return list(walk(self.app))

    def named(self, name, role=None):
        def probe():
            for node in self.nodes():
                if node.get_name() == name and (role is None or node.get_role_name() == role):
                    return node
            return None
        return wait_for(f"a control named {name!r}", probe)

    def has_tabs(self):
        return any(node.get_role_name() == "page tab list" for node in self.nodes())

    def form1(self):
        """The main window in the accessible tree (the file dialogs, kept
        hidden between uses, are windows of the program too)."""
        Atspi.Accessible.clear_cache(self.app)
        for i in range(self.app.get_child_count()):
            top = self.app.get_child_at_index(i)
            if top is not None and top.get_name() == "Form1":
                return top
        raise Failed("no window Form1 in the accessible tree")

    def is_active(self):
        return self.form1().get_state_set().contains(Atspi.StateType.ACTIVE)

    def dialog(self, words):
        """The window other than Form1 that shows `words`, if one is up."""
        shown = self.dialogs(words)
        return shown[0] if shown else None

    def dialogs(self, words):
        """Every window other than Form1 that shows `words`."""
        Atspi.Accessible.clear_cache(self.app)
        found = []
        for i in range(self.app.get_child_count()):
            top = self.app.get_child_at_index(i)
            if top is None or top.get_name() == "Form1":
                continue
            if not top.get_state_set().contains(Atspi.StateType.SHOWING):
                continue
            for node in walk(top):
                if words in (node.get_name() or "") or words in (node.get_description() or ""):
                    found.append(top)
                    break
        return found

    def focused(self):
        """The control with the keyboard focus, looked for in the active
        window first: the current tab of a window's tab bar says it is
        focused even while a dialog has the keyboard."""
        Atspi.Accessible.clear_cache(self.app)
        tops = [self.app.get_child_at_index(i) for i in range(self.app.get_child_count())]
        tops = [top for top in tops if top is not None]
        tops.sort(key=lambda top: not top.get_state_set().contains(Atspi.StateType.ACTIVE))
        for top in tops:
            for node in walk(top):
                if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                    return node
        return None

    # The keyboard and the pointer.
    def key(self, name, *modifiers):
        codes = [self.keycode(m) for m in modifiers]
        code = self.keycode(name)
        for c in codes + [code]:
            xtest.fake_input(self.x, X.KeyPress, c)
        for c in reversed(codes + [code]):
            xtest.fake_input(self.x, X.KeyRelease, c)
        self.x.sync()

    def keycode(self, name):
        code = self.x.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            raise Failed(f"no key for {name!r}")
        return code

    KEYSYMS = {"/": "slash", ".": "period", "_": "underscore", "-": "minus", " ": "space"}

    def type(self, text):
        for ch in text:
            name = self.KEYSYMS.get(ch, ch)
            if ch.isupper() or ch == "_":
                self.key(name, "Shift_L")
            else:
                self.key(name)

    def move_to(self, x, y):
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        self.x.sync()

    def click_at(self, x, y):
        self.move_to(x, y)
        xtest.fake_input(self.x, X.ButtonPress, 1)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()

    def focus_until(self, name, backwards=False):
        """Press Tab (or Shift+Tab) until the control named `name` has the focus."""
        def where():
            node = self.focused()
            return (node.get_role_name(), node.get_name()) if node is not None else None
        for _ in range(60):
            here = where()
            if here is not None and here[1] == name:
                return
            if backwards:
                self.key("Tab", "Shift_L")
            else:
                self.key("Tab")
            # The next key only once this one has moved the focus.
            wait_for("the focus moving on", lambda: where() != here)
        raise Failed(f"Tab never reached {name!r}")

    def status(self):
        """What the status line says now."""
        for node in self.nodes():
            if node.get_role_name() == "status bar":
                return node.get_name() or ""
        raise Failed("no status line")

    def expect_status(self, text):
        expect_reading("the status line", self.status, text)

    def expect_focus(self, name):
        def focus():
            node = self.focused()
            return node.get_name() if node is not None else None
        expect_reading("the focus", focus, name)

    def wait_dialog(self, words):
        """Waits for the window showing `words` and for it to take the
        keyboard, as a person waits before typing into it."""
        top = wait_for(f"a window saying {words!r}", lambda: self.dialog(words))
        wait_for(f"the window saying {words!r} taking the keyboard",
                 lambda: top.get_state_set().contains(Atspi.StateType.ACTIVE))
        time.sleep(0.3)
        return top

    def answer_dialog(self, words, text=None):
        """Waits for the dialog showing `words`, types `text` into it (where
        its focus is) and presses Return; waits for it to close. Where the
        field reads something else than was typed, types it again, as a
        person would, and says so."""
        top = self.wait_dialog(words)

        def field():
            return next((node.get_text(0, node.get_character_count()) for node in walk(top)
                         if node.get_role_name() == "text"
                         and node.get_state_set().contains(Atspi.StateType.FOCUSED)), None)

        def reads_typed():
            # A file dialog that finds the typed file in its list may show
            # it by its name alone.
            return field() in (text, os.path.basename(text))

        def type_again():
            # As a person does where the field reads something else: Qt's
            # file dialog, slow to load a folder, may put the names it
            # selected while the path was being typed into the field
            # ('"class" "anna"').
            print(f"  (the dialog {words!r} reads {field()!r}: {text!r} typed again)", flush=True)
            self.key("a", "Control_L")
            self.type(text)

        if text is not None:
            self.type(text)
        for _ in range(4):
            if text is not None:
                # Return once the text reads as typed, as a person presses
                # it: the completion list, still catching up with a fast
                # typist, would take a Return for a folder it offers.
                if not within(reads_typed, 10):
                    type_again()
                    continue
                time.sleep(0.5)
            self.key("Return")
            # A typed path may open the file dialog's completion list: the
            # first Return takes the completion, the next one the dialog.
            # Where the list offered a folder, the dialog goes into it and
            # empties its name field. The wait is long enough for a slow
            # (sanitized) program: a Return that reached the window after
            # the dialog closed would press the focused button again.
            if within(lambda: not self.dialog(words), 10):
                return
            if text is not None and not reads_typed():
                type_again()
        try:
            wait_for(f"the dialog {words!r} closing", lambda: not self.dialog(words))
        except Failed:
            top = self.dialog(words)
            focus = self.focused()
            texts = [(n.get_name(), n.get_text(0, n.get_character_count()))
                     for n in walk(top) if n.get_role_name() == "text"] if top else []
            raise Failed(f"the dialog {words!r} stays up: its text fields {texts}, the focus on "
                         f"{focus.get_role_name() if focus else None} "
                         f"{focus.get_name() if focus else None!r}")

    def text_of(self, name):
        node = self.named(name)
        return node.get_text(0, node.get_character_count())

    def show_slicer(self):
        """Shows the plate editor: the SLICER tab, where there are tabs."""
        if not self.has_tabs():
            x, y, w, h = self.extents("Work area")
            self.click_at(x + w // 2, y + h // 2)
            return
        # A click on the INIT tab activates the window; Ctrl+Tab then shows
        # the next tab.
        x, y, w, h = self.extents("INIT", "page tab")
        self.click_at(x + w // 2, y + h // 2)
        wait_for("the window taking the keyboard", self.is_active)
        self.key("Tab", "Control_L")
        wait_for("the SLICER tab", lambda: self.named("Work area").get_state_set()
                 .contains(Atspi.StateType.SHOWING))

    def drawn_edges(self, x, y, w, h):
        """The first and last dark pixel of the row through the lower part
        of the rectangle at x, y, w, h, searched a little around it: where
        the work area's outline is drawn, in device pixels."""
        row_y = y + h - 10
        left = x - 6
        root = self.x.screen().root
        image = root.get_image(left, row_y, w + 12, 1, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        dark = [left + i for i in range(w + 12)
                if max(data[4 * i], data[4 * i + 1], data[4 * i + 2]) < 64]
        return (dark[0], dark[-1]) if dark else None

    def extents(self, name, role=None):
        """A control's place on the screen, in the X server's pixels."""
        e = self.named(name, role).get_extents(Atspi.CoordType.SCREEN)
        k = self.a11y_scale()
        return round(e.x * k), round(e.y * k), round(e.width * k), round(e.height * k)

    def a11y_scale(self):
        """X server pixels per pixel of the accessible tree's extents (which
        may be the layout's own pixels on a scaled screen)."""
        top = self.named("Form1").get_extents(Atspi.CoordType.SCREEN)
        width, _ = self.window_size()
        return width / top.width if top.width else 1.0


def check_names(s):
    unnamed = []
    for node in s.nodes():
        states = node.get_state_set()
        if states.contains(Atspi.StateType.FOCUSABLE) and not (node.get_name() or "").strip():
            unnamed.append(f"{node.get_role_name()} (child {node.get_index_in_parent()} "
                           f"of {node.get_parent().get_role_name()} {node.get_parent().get_name()!r})")
    if unnamed:
        raise Failed("focusable controls without a name: " + ", ".join(unnamed))

    # Roles as a screen reader announces them.
    if s.app.get_child_at_index(0).get_role_name() != "frame" or \
            s.app.get_child_at_index(0).get_name() != "Form1":
        raise Failed("the window is not a frame named Form1")
    if s.has_tabs():  # the full edition
        s.named("Open the user guide", "link")
        execute = s.named("EXECUTE", "push button")
        if execute.get_state_set().contains(Atspi.StateType.CHECKABLE):
            raise Failed("EXECUTE is announced as checkable")

    s.show_slicer()
    marker = s.named("Hole 1", "label")
    before = marker.get_description()
    # NEW by the keyboard, then the row typed in, then OK.
    s.focus_until("NEW")
    s.key("space")
    wait_for("hole slot 1 opening",
             lambda: s.named("Hole 1 X (mm)").get_state_set().contains(Atspi.StateType.ENABLED))
    s.focus_until("Hole 1 X (mm)", backwards=True)
    for value in ("10", "10", "40", "25"):
        s.type(value)  # Tab selected the whole text
        s.key("Tab")
    s.type("3")
    s.focus_until("OK")
    s.key("Return")
    expected = "Hole 1: 40 x 25 mm at 10, 10, depth 3"
    wait_for(f"the marker's description {expected!r}",
             lambda: s.named("Hole 1", "label").get_description() == expected)
    if before == expected:
        raise Failed("the description was already the new one before OK")
    print("names: every focusable control named; marker told:", expected)


def pick(s, corners, depth, pixel):
    """PICK by the keyboard, then two presses through the pointer at plate
    millimetres `corners`, on the `pixel`-th device pixel of each."""
    s.focus_until("PICK")
    s.key("space")
    s.answer_dialog("Now you can pick 2 points")
    ax, ay, aw, ah = s.extents("Work area")
    scale = aw / 540.0  # the work area's width in device pixels for 270 mm
    (x1, y1), (x2, y2) = corners
    # The first press comes once the wait shows the corner under the pointer.
    first = (ax + int(round(2 * x1 * scale)) + pixel, ay + int(round(2 * y1 * scale)) + pixel)
    s.move_to(*first)
    wait_for(f"the pick following the pointer to {x1}, {y1}",
             lambda: (s.text_of("Hole 1 X (mm)"), s.text_of("Hole 1 Y (mm)")) == (str(x1), str(y1)))
    s.click_at(*first)
    time.sleep(0.2)
    s.click_at(ax + int(round(2 * x2 * scale)) + pixel, ay + int(round(2 * y2 * scale)) + pixel)
    s.answer_dialog("Depth of the hole", depth)
    # With no window manager nothing gives the window the keyboard back: a
    # click into the loaded lines does, as a pupil would.
    x, y, w, h = s.extents("Loaded job file")
    s.click_at(x + w // 2, y + h // 2)
    wait_for("the window taking the keyboard back", s.is_active)


def check_pick(s, corners, depth, pixel, label):
    pick(s, corners, depth, pixel)
    (x1, y1), (x2, y2) = corners
    expected = [str(x1), str(y1), str(x2 - x1), str(y2 - y1), depth]
    names = ["Hole 1 X (mm)", "Hole 1 Y (mm)", "Hole 1 width X2 (mm)", "Hole 1 height Y2 (mm)",
             "Hole 1 depth Z (mm)"]
    last = []

    def probe():
        last[:] = [s.text_of(n) for n in names]
        return last == expected
    try:
        wait_for("the picked values", probe)
    except Failed:
        raise Failed(f"{label}: picked {last}, expected {expected}")
    print(f"{label}: picked {last}")


def check_small(s):
    width, height = s.window_size()
    left, top = s.window_origin()
    root = s.x.screen().root.get_geometry()
    if left < 0 or top < 0 or left + width > root.width or top + height > root.height:
        raise Failed(f"window {width}x{height} at {left},{top} leaves the {root.width}x{root.height} screen")
    s.show_slicer()
    before = s.extents("Work area")
    # Scroll the frame fully right with the keyboard's counterpart on the bar:
    # presses on the scroll bar's trough, right of its handle.
    for _ in range(6):
        s.click_at(left + width - 24, top + height - 4)
        time.sleep(0.1)
    after = wait_for("the frame scrolling", lambda: (lambda e: e if e[0] < before[0] else None)(
        s.extents("Work area")))
    if after[2:] != before[2:]:
        raise Failed(f"the work area changed size when scrolled: {before} -> {after}")
    drawn = s.drawn_edges(*after)
    if drawn != (after[0], after[0] + after[2] - 1):
        raise Failed(f"scrolled work area drawn from x {drawn}, its place is {after}")
    print(f"small: window {width}x{height} at {left},{top}; work area moved {before[0] - after[0]} px")
    s.focus_until("NEW")
    s.key("space")
    check_pick(s, [(12, 34), (62, 74)], "6", 0, "small, scrolled, first pixel")
    check_pick(s, [(100, 50), (130, 70)], "2", 1, "small, scrolled, second pixel")


def check_scaled(s):
    width, height = s.window_size()
    if (width, height) != (2 * 1437, 2 * 723):
        raise Failed(f"window {width}x{height} device pixels, expected {2 * 1437}x{2 * 723}")
    s.show_slicer()
    ax, ay, aw, ah = s.extents("Work area")
    if (aw, ah) not in [(540, 300), (1080, 600)]:
        raise Failed(f"work area {aw}x{ah}")
    drawn = s.drawn_edges(ax, ay, aw, ah)
    if drawn != (ax, ax + aw - 1):
        raise Failed(f"work area drawn from x {drawn}, its place is {ax} to {ax + aw - 1}")
    s.focus_until("NEW")
    s.key("space")
    # A millimetre is 2 layout pixels, 4 device pixels. Qt gives the pointer
    # rounded to the nearest layout pixel, so the millimetre's last device
    # pixel counts as the next layout pixel: a press on any of the first
    # three gives the millimetre.
    for pixel in range(3):
        check_pick(s, [(20 + pixel, 30), (70, 80 - pixel)], str(pixel + 1), pixel,
                   f"scaled, device pixel {pixel} of the millimetre")
    marker = s.extents("Hole 1")
    ax, ay, aw, ah = s.extents("Work area")
    scale = aw / 540.0
    # The last pick: corner 22, 30, size 48 x 48 mm, 2 layout pixels per mm.
    expected = (ax + round(2 * 22 * scale), ay + round(2 * 30 * scale),
                round(2 * 48 * scale), round(2 * 48 * scale))
    if marker != expected:
        raise Failed(f"marker at {marker}, expected {expected}")
    print(f"scaled: window {width}x{height} device pixels, marker at {marker}")


ERROR = "is an invalid integer"


def answer_error_box(s):
    """Continue in the error box, by its default button."""
    s.answer_dialog(ERROR)


def handle_centre(s, bar):
    """Where the track bar's handle is drawn: the line across it on its plate
    point, the one dark line in a row through the upper part of the handle's
    band (above the groove, clear of the ticks below)."""
    x, y, w, h = bar
    image = s.x.screen().root.get_image(x, y + 5, w, 1, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    dark = [x + i for i in range(w) if max(data[4 * i], data[4 * i + 1], data[4 * i + 2]) < 64]
    return dark[0] if len(dark) == 1 else None


def check_onebox(s, folder):
    s.show_slicer()
    if s.has_tabs():
        # The digits-only edits take no letter: LOAD puts the file's first
        # line, "hello", into the origin X edit.
        s.focus_until("LOAD")
        s.key("space")
        s.answer_dialog("hello.tavex", "hello.tavex")
    else:
        s.focus_until("Origin X (mm)")
        s.type("h")  # over the whole text, which Tab selected
    wait_for("the conversion error", lambda: s.dialog(ERROR))
    answer_error_box(s)
    width = s.text_of("Work area width (mm)")
    area = s.extents("Work area")
    outline = s.drawn_edges(*area)
    bar_node = s.named("Work area right edge X (mm)")
    before = bar_node.get_current_value()
    bar = s.extents("Work area right edge X (mm)")
    centre = handle_centre(s, bar)
    if centre is None:
        raise Failed("no handle found on the X track bar")

    # Press on the groove left of the handle and hold the button while the
    # error box of the step is up and well beyond the bar's repeat delay;
    # the release goes to the blocked window.
    xtest.fake_input(s.x, X.MotionNotify, x=centre - 40, y=bar[1] + bar[3] // 2 - 8)
    xtest.fake_input(s.x, X.ButtonPress, 1)
    s.x.sync()
    wait_for("the error box of the step", lambda: s.dialog(ERROR))
    time.sleep(2)
    xtest.fake_input(s.x, X.ButtonRelease, 1)
    s.x.sync()
    time.sleep(0.5)
    boxes = len(s.dialogs(ERROR))
    if boxes != 1:
        raise Failed(f"{boxes} error boxes up after one press")
    answer_error_box(s)
    time.sleep(1.5)  # a bar still paging would bring the next box
    if s.dialog(ERROR):
        raise Failed("another error box after Continue")

    after = bar_node.get_current_value()
    step = before - after
    scale = area[2] / 540.0
    expected = area[0] + round(2 * after * scale)
    drawn = handle_centre(s, bar)
    problems = []
    if step != 10:
        problems.append(f"the bar went from {before:g} to {after:g}, not one page of 10")
    if drawn is None or abs(drawn - expected) > 1:
        problems.append(f"handle drawn at x {drawn}, its position {after:g} is at x {expected}")
    if s.text_of("Work area width (mm)") != width:
        problems.append(f"the width changed from {width} to {s.text_of('Work area width (mm)')}")
    if s.extents("Work area") != area or s.drawn_edges(*area) != outline:
        problems.append("the work area changed")
    if problems:
        raise Failed("; ".join(problems))
    print(f"onebox: one press, one box; the bar went from {before:g} to {after:g}, its handle "
          f"drawn at x {drawn}; width {width} and the work area as they were")


def check_keyboard(s, folder):
    """A job without the pointer: the pointer never moves after the
    start (where it gives the window the keyboard, as a desktop does)."""
    wait_for("the window taking the keyboard", s.is_active)
    s.focus_until("Tabs")
    s.key("Tab", "Control_L")
    wait_for("the SLICER tab", lambda: s.named("Work area").get_state_set()
             .contains(Atspi.StateType.SHOWING))

    # Two holes typed: NEW leaves the focus on the row it opened, its value
    # selected, so that typing replaces it.
    for row, values in (("Hole 1", ("10", "10", "40", "25", "3")),
                        ("Hole 2", ("60", "20", "30", "30", "5"))):
        s.focus_until("NEW")
        s.key("space")
        s.expect_focus(f"{row} X (mm)")
        for i, value in enumerate(values):
            s.type(value)
            if i < len(values) - 1:
                s.key("Tab")
    s.focus_until("OK")
    s.key("space")
    s.expect_status("2 holes fitted")
    s.expect_focus("OK")
    s.focus_until("center")
    s.key("Return")
    s.expect_status("Work area: 135 x 75 mm at 67, 37 on the plate")

    # The circle picked by the keys: the work area takes the focus once the
    # message is read, the arrows move the pick point, Space presses.
    s.focus_until("DRAW A CIRCLE")
    s.key("space")
    s.answer_dialog("Now you can pick 2 points")
    s.expect_focus("Work area")
    s.expect_status("Pick point 0, 0 mm")
    for _ in range(5):
        s.key("Right")
    s.key("Down", "Shift_L")
    s.expect_status("Pick point 5, 10 mm")
    s.key("space")
    for _ in range(2):
        s.key("Right", "Shift_L")
    s.key("Down", "Shift_L")
    s.key("Down")
    s.expect_status("Pick point 25, 21 mm")
    s.key("space")
    s.answer_dialog("Depth of the hole", "2")
    s.expect_focus("Circle depth Z (mm)")
    circle = [s.text_of(n) for n in ("Circle X (mm)", "Circle Y (mm)", "Circle width X2 (mm)",
                                     "Circle height Y2 (mm)", "Circle depth Z (mm)")]
    if circle != ["5", "10", "20", "11", "2"]:
        raise Failed(f"circle picked as {circle}")
    told = s.named("Work area").get_description()
    for part in ("Hole 1: 40 x 25 mm at 10, 10, depth 3", "Hole 2: 30 x 30 mm at 60, 20, depth 5",
                 "Circle: 20 x 11 mm at 5, 10"):
        if part not in told:
            raise Failed(f"the plate view does not tell {part!r}: {told!r}")

    # SAVE: the folder typed into the folder dialog, then the name.
    s.focus_until("SAVE", backwards=True)
    s.key("space")
    s.answer_dialog("Directory", folder)
    s.answer_dialog("Chose a filename", "job")
    path = os.path.join(folder, "job.tavex")
    s.expect_status(f"Saved {path}")
    s.expect_focus("SAVE")
    if not os.path.exists(path):
        raise Failed(f"{path} not written")

    s.focus_until("NEW FILE", backwards=True)
    s.key("space")
    s.expect_status("New job: every value 0, the work area the whole plate")
    s.expect_focus("NEW FILE")

    # LOAD: the file dialog opens in the folder perciva was started in, where
    # the job was saved: its name typed; the rows, left open by NEW FILE, get
    # the job's values back.
    print("keyboard: LOAD", flush=True)
    s.focus_until("LOAD")
    s.key("space")
    s.answer_dialog("File name", "job.tavex")
    s.expect_status(f"Loaded {path}")
    s.expect_focus("LOAD")
    loaded = [s.text_of(n) for n in ("Hole 1 X (mm)", "Hole 2 depth Z (mm)", "Circle width X2 (mm)")]
    if loaded != ["10", "5", "20"]:
        raise Failed(f"LOAD gave {loaded}")

    # EXECUTE: the same dialog again, in the same folder, its name field
    # empty; the same name typed; nothing is sent.
    print("keyboard: EXECUTE", flush=True)
    s.focus_until("EXECUTE")
    s.key("space")
    s.answer_dialog("File name", "job.tavex")
    s.expect_status("Nothing sent: not connected")
    s.expect_focus("EXECUTE")

    # LOAD again: the dialog shows the name loaded last, selected, so that
    # the name typed replaces it.
    s.focus_until("LOAD", backwards=True)
    s.key("space")
    s.answer_dialog("File name", "job.tavex")
    s.expect_status(f"Loaded {path}")

    # READY on the CONTROL tab with a device that is not there: the error
    # box is closed with Return and the focus is back on the button.
    for _ in range(2):
        s.key("Tab", "Control_L")
    wait_for("the CONTROL tab", lambda: s.named("READY").get_state_set()
             .contains(Atspi.StateType.SHOWING))
    print("keyboard: READY", flush=True)
    s.focus_until("READY")
    s.key("space")
    s.wait_dialog("Serial port settings")
    # The device field has the keys (its combo box, named by its text as Qt
    # names combo boxes, says it is focused too).
    wait_for("the Device field taking the keys", lambda: s.named("Device", "text")
             .get_state_set().contains(Atspi.StateType.FOCUSED))
    s.key("End")
    s.key("Home", "Shift_L")
    s.type("/dev/perciva-nothing")
    s.key("Return")
    s.answer_dialog("Could not open device /dev/perciva-nothing")
    s.expect_focus("DISCONNECT")

    print(f"keyboard: a job without the pointer, saved to {path}, loaded, executed unsent, "
          "a failed connect")


def main():
    program, case = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        # A file that is no job, where LOAD's dialog opens.
        with open(os.path.join(folder, "hello.tavex"), "w") as f:
            f.write("hello\nworld\n")
        s = Session(program, cwd=folder)
        try:
            {"names": check_names, "small": check_small, "scaled": check_scaled,
             "keyboard": lambda s: check_keyboard(s, folder),
             "onebox": lambda s: check_onebox(s, folder)}[case](s)
        except Failed as failure:
            sys.exit(f"FAIL {case}: {failure}")
        finally:
            s.close()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
