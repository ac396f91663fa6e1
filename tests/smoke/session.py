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
            OK, center, the circle picked with the arrow keys and Space, SAVE
            (twice), NEW FILE, LOAD, EXECUTE with no connection and READY
            with a device that is not there, with what the status line says
            and where the focus is after every step.
  nested    a pick by the keys inside a pick, PICK pressed with the pointer;
            a pick begun by the keys and finished by the pointer.
  simulator the virtual machine chosen by the pointer: its window opens
            where it covers none of perciva's controls on the CONTROL tab,
            its whole plate in view; every jog button, O/I, DISCONNECT and
            READY clicked by the pointer reach perciva and leave the plate in
            view; the new virtual machine starts on, as O/I shows.
  silentsim a simulator that never names its serial line: the window takes
            clicks on its tabs while it says that the virtual machine is
            starting, and shows the open failure once the start's bound is
            over.

With SESSION_WINDOW_MANAGER=openbox in the environment the session has that
window manager, as a school desktop has one.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
from Xlib import X, display  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xpupil  # noqa: E402

WAIT = 30  # seconds: a bound for things that must happen, never a measure


Failed = xpupil.Failed


def say(text):
    """The words the program shows for `text` (a control's name, a dialog's
    words, a status line), in the language it runs in. As written here; the
    lesson run on a French desktop puts its own here (lesson.py), and every
    helper below looks its words up through it."""
    return text


# What the accessibility bus answers about an object that went while it was
# asked about: Qt took it apart (a file dialog makes its list and fields anew
# as it reads a folder; a dialog made for one use goes once its action ends)
# and answers "No such object path"; or Qt said it was gone and libatspi,
# having forgotten it, answers "The application no longer exists" although
# the program runs on. The same control, looked for again from the
# program's root, is found anew (or not at all, when it is really gone).
GONE_WHILE_ASKED = ("No such object path", "The application no longer exists")


def went_away(error):
    return error.domain == "atspi_error" and any(words in (error.message or "")
                                                 for words in GONE_WHILE_ASKED)


def asked(read, seconds=WAIT):
    """What read() gives, asked again while what it looks at goes as it is
    read: read() must look from the program's root (Session.root), so that
    each try finds the controls as they are now. Every other error, and a
    control that keeps going for `seconds`, is raised."""
    deadline = time.time() + seconds
    while True:
        try:
            return read()
        except GLib.Error as error:
            if not went_away(error) or time.time() >= deadline:
                raise
        time.sleep(0.1)


def within(probe, seconds):
    """The first true value probe() gives within `seconds`, or None. A try
    that met a control going as it was asked about counts as not yet."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            value = probe()
        except GLib.Error as error:
            if not went_away(error):
                raise
            value = None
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
    last = [None]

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
    def root(self):
        """The program's accessible, with nothing remembered of it: every
        look from here finds the controls as they are now. A program that
        ended fails the session at once, with its exit status."""
        if self.proc.poll() is not None:
            raise Failed(f"the program ended with code {self.proc.returncode}")
        Atspi.Accessible.clear_cache(self.app)
        return self.app

    def nodes(self):
        return list(walk(self.root()))

    def find(self, name, role=None):
        """The control named `name` (with the role `role`) now, or None."""
        for node in self.nodes():
            if node.get_name() == name and (role is None or node.get_role_name() == role):
                return node
        return None

    def named(self, name, role=None):
        name = say(name)
        return wait_for(f"a control named {name!r}", lambda: self.find(name, role))

    def read_control(self, name, role, read):
        """read(control) for the control named `name`, once it is there; the
        control is looked for again where it goes while it is read."""
        name = say(name)

        def probe():
            node = self.find(name, role)
            return (read(node),) if node is not None else None
        return wait_for(f"a control named {name!r}", probe)[0]

    def has_tabs(self):
        return any(node.get_role_name() == "page tab list" for node in self.nodes())

    def form1(self):
        """The main window in the accessible tree (the file dialogs, kept
        hidden between uses, are windows of the program too)."""
        app = self.root()
        for i in range(app.get_child_count()):
            top = app.get_child_at_index(i)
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
        words = say(words)
        app = self.root()
        found = []
        for i in range(app.get_child_count()):
            top = app.get_child_at_index(i)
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
        app = self.root()
        tops = [app.get_child_at_index(i) for i in range(app.get_child_count())]
        tops = [top for top in tops if top is not None]
        tops.sort(key=lambda top: not top.get_state_set().contains(Atspi.StateType.ACTIVE))
        for top in tops:
            for node in walk(top):
                if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                    return node
        return None

    # The keyboard and the pointer.
    def key(self, name, *modifiers):
        xpupil.key(self.x, name, *modifiers)

    def keycode(self, name):
        return xpupil.keycode(self.x, name)

    def type(self, text):
        xpupil.type_text(self.x, text)

    def move_to(self, x, y):
        xpupil.move_to(self.x, x, y)

    def click_at(self, x, y):
        xpupil.click_at(self.x, x, y)

    def focus_until(self, name, backwards=False):
        """Press Tab (or Shift+Tab) until the control named `name` has the focus."""
        def where():
            node = self.focused()
            return (node.get_role_name(), node.get_name()) if node is not None else None
        for _ in range(60):
            here = asked(where)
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
        def read():
            for node in self.nodes():
                if node.get_role_name() == "status bar":
                    return node.get_name() or ""
            raise Failed("no status line")
        return asked(read)

    def expect_status(self, text):
        expect_reading("the status line", self.status, say(text))

    def expect_focus(self, name):
        name = say(name)

        def focus():
            node = self.focused()
            return node.get_name() if node is not None else None
        expect_reading("the focus", focus, name)

    def wait_dialog(self, words):
        """Waits for the window showing `words` and for it to take the
        keyboard, as a person waits before typing into it."""
        wait_for(f"a window saying {words!r}", lambda: self.dialog(words))

        def active():
            top = self.dialog(words)
            return top if top is not None and top.get_state_set().contains(Atspi.StateType.ACTIVE) else None
        top = wait_for(f"the window saying {words!r} taking the keyboard", active)
        time.sleep(0.3)
        return top

    def dialog_extents(self, words):
        """The place on the screen of the window showing `words`, once it is
        up, in the accessible tree's pixels."""
        def place():
            top = self.dialog(words)
            return top.get_extents(Atspi.CoordType.SCREEN) if top is not None else None
        return wait_for(f"a window saying {words!r}", place)

    def dialog_field(self, words):
        """What the focused text field of the window showing `words` reads,
        or None."""
        top = self.dialog(words)
        return next((node.get_text(0, node.get_character_count()) for node in walk(top)
                     if node.get_role_name() == "text"
                     and node.get_state_set().contains(Atspi.StateType.FOCUSED)), None) if top else None

    def answer_dialog(self, words, text=None):
        """Waits for the dialog showing `words`, types `text` into it (where
        its focus is) and presses Return; waits for it to close. Where the
        field reads something else than was typed, types it again, as a
        person would, and says so."""
        self.wait_dialog(words)

        def field():
            return asked(lambda: self.dialog_field(words))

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

    def type_at_once(self, words, text):
        """Types `text` as soon as the dialog showing `words` is up, as a
        pupil who does not wait for it does; the field must read it, then
        Return (twice where the completion list takes the first) closes it."""
        wait_for(f"a window saying {words!r}", lambda: self.dialog(words))
        self.type(text)

        def field():
            return self.dialog_field(words)
        expect_reading(f"the field of the dialog {words!r} typed into at once", field, text)
        for _ in range(2):
            self.key("Return")
            if within(lambda: not self.dialog(words), 10):
                return
        raise Failed(f"the dialog {words!r} stays up")

    def text_of(self, name):
        return self.read_control(name, None, lambda node: node.get_text(0, node.get_character_count()))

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
        e = self.read_control(name, role, lambda node: node.get_extents(Atspi.CoordType.SCREEN))
        k = self.a11y_scale()
        return round(e.x * k), round(e.y * k), round(e.width * k), round(e.height * k)

    # What a pupil does with the pointer.
    def press(self, name, role="push button"):
        x, y, w, h = self.extents(name, role)
        self.click_at(x + w // 2, y + h // 2)

    def press_in(self, words, name, role="push button"):
        """Presses a button of the dialog that shows `words`, once it is up."""
        def place():
            top = self.dialog(words)
            if top is None:
                return None
            for node in walk(top):
                if node.get_name() == say(name) and node.get_role_name() == role:
                    return node.get_extents(Atspi.CoordType.SCREEN)
            raise Failed(f"no {role} {name!r} in the window showing {words!r}")
        e = wait_for(f"a window saying {words!r}", place)
        k = self.a11y_scale()
        self.click_at(round((e.x + e.width // 2) * k), round((e.y + e.height // 2) * k))

    # A control that shows once its tab does.
    TAB_SHOWS = {"SLICER": "Work area", "LOG": "LOG", "CONTROL": "CLEAR"}

    def tab(self, name):
        """Clicks the tab `name` and waits for it to show."""
        self.press(name, "page tab")
        wait_for(f"the {name} tab", lambda: self.named(self.TAB_SHOWS[name]).get_state_set()
                 .contains(Atspi.StateType.SHOWING))

    def waiting(self):
        """The text of the "Waiting for task end" panel while it shows."""
        for node in self.nodes():
            name = node.get_name() or ""
            if node.get_role_name() == "label" and name.startswith(say("Waiting for task end")):
                return name if node.get_state_set().contains(Atspi.StateType.SHOWING) else None
        return None

    def wait_idle(self):
        """Waits for the machine's answer to end "Waiting for task end"."""
        wait_for("the waiting state ending", lambda: not self.waiting())

    # The simulator, on the accessibility bus as a program of its own.
    def simulator(self):
        def find():
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_name() == "perciva-machine-sim":
                    return app
            return None
        return wait_for("the simulator's window", find)

    def simulator_says(self, words):
        """Waits for a text of the simulator's window that holds `words`."""
        words = say(words)

        def probe():
            Atspi.Accessible.clear_cache(self.sim_app)
            for node in walk(self.sim_app):
                for text in (node.get_name() or "", node.get_description() or ""):
                    if words in text:
                        return text
            return None
        return wait_for(f"the simulator's window showing {words!r}", probe)

    # Windows on the screen, as the X server stacks them.
    def top_level(self, window):
        """The child of the root window that holds `window`: the window
        manager's frame around it, or the window itself without one."""
        root = self.x.screen().root
        while True:
            parent = window.query_tree().parent
            if parent is None or parent.id == root.id:
                return window
            window = parent

    def frame_rect(self, window):
        """What `window` takes on the screen, its frame included."""
        top = self.top_level(window)
        g = top.get_geometry()
        return g.x, g.y, g.width + 2 * g.border_width, g.height + 2 * g.border_width

    def covering(self, window, rect):
        """The windows stacked above `window` that hide part of `rect`."""
        root = self.x.screen().root
        top = self.top_level(window).id
        stack = [w for w in root.query_tree().children]
        ids = [w.id for w in stack]
        if top not in ids:
            raise Failed("the window is not on the screen")
        hiding = []
        for w in stack[ids.index(top) + 1:]:
            try:
                if w.get_attributes().map_state != X.IsViewable:
                    continue
                g = w.get_geometry()
            except Exception:
                continue
            if overlap(rect, (g.x, g.y, g.width + 2 * g.border_width, g.height + 2 * g.border_width)):
                hiding.append((w.get_wm_name(), (g.x, g.y, g.width, g.height)))
        return hiding

    def a11y_scale(self):
        """X server pixels per pixel of the accessible tree's extents (which
        may be the layout's own pixels on a scaled screen)."""
        top = self.read_control("Form1", None, lambda node: node.get_extents(Atspi.CoordType.SCREEN))
        width, _ = self.window_size()
        return width / top.width if top.width else 1.0


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def start_window_manager():
    """openbox, up once it says so on the root window."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    x = display.Display()
    check = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
    wait_for("the window manager", lambda: x.screen().root.get_full_property(check, X.AnyPropertyType))
    return manager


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


ERROR = "is not a whole number"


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
    # The depth is selected, as after NEW: a second thought types over it.
    s.type("7")
    expect_reading("the circle's depth", lambda: s.text_of("Circle depth Z (mm)"), "7")
    circle = [s.text_of(n) for n in ("Circle X (mm)", "Circle Y (mm)", "Circle width X2 (mm)",
                                     "Circle height Y2 (mm)", "Circle depth Z (mm)")]
    if circle != ["5", "10", "20", "11", "7"]:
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

    # SAVE again: the folder dialog opens in the folder of the last SAVE and
    # shows the job just saved there, greyed, so the names taken are seen.
    s.key("space")
    top = s.wait_dialog("Directory")
    wait_for("job.tavex listed in the folder dialog",
             lambda: any(n.get_name() == "job.tavex" for n in walk(top)))
    s.key("Escape")
    wait_for("the folder dialog closing", lambda: not s.dialog("Directory"))
    s.expect_focus("SAVE")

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
    # the name typed at once, without waiting for the dialog, replaces it.
    s.focus_until("LOAD", backwards=True)
    s.key("space")
    s.type_at_once("File name", "job.tavex")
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


def check_nested(s, folder):
    """A pick by the keys inside a pick, PICK pressed with the pointer during
    the first one's wait; then a pick finished by the pointer after the keys
    moved its point."""
    s.show_slicer()
    s.focus_until("NEW")
    s.key("space")
    s.expect_focus("Hole 1 X (mm)")
    s.focus_until("PICK")
    s.key("space")
    s.answer_dialog("Now you can pick 2 points")
    s.expect_focus("Work area")
    # The pointer on its way to PICK leads the first pick: its point follows.
    x, y, w, h = s.extents("PICK", "push button")
    s.move_to(x + w // 2, y + h // 2)
    around = wait_for("the pick following the pointer",
                      lambda: s.status() != "Pick point 0, 0 mm" and s.status())
    s.click_at(x + w // 2, y + h // 2)
    s.answer_dialog("Now you can pick 2 points")
    s.expect_focus("Work area")
    for keys in (("Right",) * 2, ("space",), ("Down",) * 3, ("space",)):
        for key in keys:
            s.key(key)
    s.answer_dialog("Depth of the hole", "4")
    # The first pick still waits: it has the keys and its point again.
    s.expect_focus("Work area")
    s.expect_status(around)
    s.key("Right")  # onto the work area, at its corner
    s.expect_status("Pick point 0, 0 mm")
    for keys in (("Down",) * 5, ("space",), ("Right",) * 6, ("space",)):
        for key in keys:
            s.key(key)
    s.answer_dialog("Depth of the hole", "3")
    s.expect_focus("Hole 1 depth Z (mm)")
    names = ["Hole 1 X (mm)", "Hole 1 Y (mm)", "Hole 1 width X2 (mm)", "Hole 1 height Y2 (mm)",
             "Hole 1 depth Z (mm)"]
    expect_reading("the outer pick", lambda: [s.text_of(n) for n in names], ["0", "5", "6", "0", "3"])

    # The keys move the point, the pointer then moves and presses twice.
    s.focus_until("PICK")
    s.key("space")
    s.answer_dialog("Now you can pick 2 points")
    s.expect_focus("Work area")
    s.key("Right")
    s.expect_status("Pick point 1, 0 mm")
    ax, ay, aw, ah = s.extents("Work area")
    scale = aw / 540.0
    for mm in (20, 40):
        at = (ax + round(2 * mm * scale), ay + round(2 * mm * scale))
        s.move_to(*at)
        s.expect_status(f"Pick point {mm}, {mm} mm")
        s.click_at(*at)
        time.sleep(0.2)
    s.answer_dialog("Depth of the hole", "2")
    expect_reading("the pick by the pointer", lambda: [s.text_of(n) for n in names],
                   ["20", "20", "20", "20", "2"])
    stale = within(lambda: s.status().startswith("Pick point") and s.status(), 2)
    if stale:
        raise Failed(f"the status line still says {stale!r} after the pick")
    told = s.named("Work area").get_description()
    if "Pick point" in told:
        raise Failed(f"the work area still tells a pick point: {told!r}")

    # SAVE with the pointer: the folder's path typed, then one click on
    # Choose chooses it, whatever completion list the typing opened.
    s.focus_until("SAVE", backwards=True)
    s.key("space")
    s.wait_dialog("Directory")
    s.type(folder)
    x, y, w, h = s.extents("Choose", "push button")
    s.click_at(x + w // 2, y + h // 2)
    wait_for("one click on Choose closing the folder dialog", lambda: not s.dialog("Directory"), 10)
    s.answer_dialog("Chose a filename", "picked")
    expect_reading("the saved job", lambda: os.path.exists(os.path.join(folder, "picked.tavex")), True)
    print("nested: the keys finished a pick inside a pick and the pick around it; "
          "the pointer finished a pick the keys had begun; one click on Choose chose the folder")


VM = "Virtual machine (simulator window)"
CONTROLS = ("push button", "toggle button", "radio button", "text", "page tab", "check box",
            "combo box", "scroll bar")


def pick_virtual_machine(s):
    """READY, the device list opened by its arrow, the virtual machine
    picked: all by the pointer; the port settings stay up."""
    s.press("READY")
    s.wait_dialog("Serial port settings")
    x, y, w, h = s.extents("/dev/ttyUSB0", "combo box")
    s.click_at(x + w - 8, y + h // 2)  # the list's arrow
    wait_for("the device list open", lambda: s.named(VM, "list item").get_state_set()
             .contains(Atspi.StateType.SHOWING))
    s.press_in("Serial port settings", VM, "list item")
    expect_reading("the device", lambda: s.text_of("Device"), say(VM))


def press_ok_in_port_settings(s):
    """OK in the port settings, by the pointer. The time of OK."""
    s.press_in("Serial port settings", "OK")
    pressed = time.time()
    wait_for("the port settings closing", lambda: not s.dialog("Serial port settings"))
    return pressed


def choose_virtual_machine(s):
    """READY, the virtual machine picked, OK: all by the pointer. The time
    of OK."""
    pick_virtual_machine(s)
    return press_ok_in_port_settings(s)


def perciva_controls(s):
    """Every control perciva shows on the screen: name, role, place."""
    k = s.a11y_scale()
    shown = []
    for node in walk(s.form1()):
        states = node.get_state_set()
        if node.get_role_name() not in CONTROLS or not states.contains(Atspi.StateType.SHOWING):
            continue
        e = node.get_extents(Atspi.CoordType.SCREEN)
        if e.width > 0 and e.height > 0:
            shown.append((node.get_name(), node.get_role_name(),
                          (round(e.x * k), round(e.y * k), round(e.width * k), round(e.height * k))))
    return shown


def check_simulator_in_view(s, when):
    """The simulator's window covers no control of perciva, and its whole
    plate lies on the screen with no window above it."""
    sim = wait_for("the simulator's X window", lambda: s.x_window(
        lambda title: title.startswith("Machine simulator")))
    frame = s.frame_rect(sim)
    covered = [(name, role) for name, role, place in perciva_controls(s) if overlap(frame, place)]
    if covered:
        raise Failed(f"{when}: the simulator's window {frame} covers {covered}")
    plate = None
    Atspi.Accessible.clear_cache(s.sim_app)
    for node in walk(s.sim_app):
        if node.get_name() == "Plate":
            e = node.get_extents(Atspi.CoordType.SCREEN)
            plate = (e.x, e.y, e.width, e.height)
    if plate is None or plate[2] < 270 or plate[3] < 150:
        raise Failed(f"{when}: the simulator's plate is {plate}, smaller than 1 pixel a millimetre")
    g = s.x.screen().root.get_geometry()
    px, py, pw, ph = plate
    if px < 0 or py < 0 or px + pw > g.width or py + ph > g.height:
        raise Failed(f"{when}: the simulator's plate {plate} leaves the {g.width}x{g.height} screen")
    hiding = s.covering(sim, plate)
    if hiding:
        raise Failed(f"{when}: the simulator's plate {plate} lies under {hiding}")
    return frame, plate


def check_simulator(s):
    g = s.x.screen().root.get_geometry()
    s.tab("CONTROL")
    choose_virtual_machine(s)
    s.sim_app = s.simulator()
    s.named("DISCONNECT", "push button")
    s.simulator_says("Tool at X 0 mm, Y 0 mm, Z 40 mm")
    frame, plate = check_simulator_in_view(s, "opened")
    print(f"simulator: {g.width}x{g.height} screen, perciva at {s.frame_rect(s.window)}, "
          f"the simulator at {frame}, its plate at {plate}", flush=True)

    # Every button of the jog pad, clicked: each reaches perciva (what it
    # sends reaches the machine), and the simulator stays in view.
    for button, position, tool in (("Jog X +5 mm", ("5", "0"), "X 5 mm, Y 0 mm, Z 40 mm"),
                                   ("Jog Y +5 mm", ("5", "5"), "X 5 mm, Y 5 mm, Z 40 mm"),
                                   ("Jog X -5 mm", ("0", "5"), "X 0 mm, Y 5 mm, Z 40 mm"),
                                   ("Jog Y -5 mm", ("0", "0"), "X 0 mm, Y 0 mm, Z 40 mm"),
                                   ("Jog Z +5 mm", None, "X 0 mm, Y 0 mm, Z 45 mm"),
                                   ("Jog Z -5 mm", None, "X 0 mm, Y 0 mm, Z 40 mm")):
        s.press(button)
        if position:
            s.wait_idle()
            expect_reading("the position", lambda: (s.text_of("Position X (mm)"),
                                                    s.text_of("Position Y (mm)")), position)
        s.simulator_says("Tool at " + tool)
        check_simulator_in_view(s, f"after {button}")
    s.press("O/I", None)
    expect_reading("On or off", lambda: s.text_of("On or off"), "True")
    s.simulator_says("ON")
    check_simulator_in_view(s, "after O/I")

    s.press("DISCONNECT")
    s.named("READY", "push button")
    wait_for("the simulator's window closing", lambda: not s.x_window(
        lambda title: title.startswith("Machine simulator")))
    # READY again: the virtual machine is still chosen; the new one starts
    # on, as O/I shows.
    s.press("READY")
    s.wait_dialog("Serial port settings")
    press_ok_in_port_settings(s)
    s.sim_app = s.simulator()
    s.named("DISCONNECT", "push button")
    s.expect_status("Virtual machine ready: on, tool at X 0, Y 0, Z 40 mm")
    wait_for("the new simulator on", lambda: any(
        node.get_name() == "ON" for node in walk(s.sim_app)))
    check_simulator_in_view(s, "after READY again")
    s.press("DISCONNECT")
    s.named("READY", "push button")
    print("simulator: every click reached perciva, the plate stayed in view, the new one started on")


def check_silentsim(s):
    s.tab("CONTROL")
    pressed = choose_virtual_machine(s)
    s.expect_status("Starting the virtual machine\u2026")
    failure = "Could not open device " + VM
    # The window takes a pupil's clicks while the simulator starts: a window
    # that waited for the simulator would take none until it gave up, and
    # then the failure box would take them.
    for tab, shows in (("SLICER", "Work area"), ("CONTROL", "CLEAR")):
        s.press(tab, "page tab")
        came = wait_for(f"the {tab} tab or the failure box",
                        lambda: "box" if s.dialog(failure) else
                        "tab" if s.named(shows).get_state_set().contains(Atspi.StateType.SHOWING) else None)
        if came == "box":
            raise Failed(f"the failure box came before the click on {tab} was taken: the window "
                         "did not answer while the virtual machine started")
    s.expect_status("Starting the virtual machine\u2026")
    wait_for("the open failure", lambda: s.dialog(failure))
    print(f"silentsim: the window took two tab clicks while the simulator started; the failure came "
          f"{time.time() - pressed:.1f} s after OK", flush=True)
    box = s.dialog(failure)
    said = [n.get_name() for n in walk(box) if failure in (n.get_name() or "")]
    if not any("did not name its serial line within 5 seconds" in text for text in said):
        raise Failed(f"the error box says {said}")
    s.press_in(failure, "Continue")
    wait_for("the error box closing", lambda: not s.dialog(failure))
    s.named("DISCONNECT", "push button")


def silent_simulator_beside(program, folder):
    """perciva copied into `folder` with a simulator beside it that never
    names its serial line."""
    copy = os.path.join(folder, "perciva")
    shutil.copy2(program, copy)
    sim = os.path.join(folder, "perciva-machine-sim")
    with open(sim, "w") as f:
        f.write("#!/bin/sh\nexec sleep 600\n")
    os.chmod(sim, 0o755)
    return copy


def check_school_language(program, folder):
    """The school's settings choose the pupils' language over the
    desktop's: French on an English desktop, English on a French one, the
    desktop's where the school chooses none."""
    for school, desktop, save in (("fr", "C", "SAUVER"), ("en", "fr_FR.UTF-8", "SAVE"),
                                  ("", "fr_FR.UTF-8", "SAUVER")):
        settings = os.path.join(folder, f"school-{school or 'none'}")
        os.makedirs(os.path.join(settings, "perciva"))
        with open(os.path.join(settings, "perciva", "perciva.conf"), "w") as f:
            f.write(f"[school]\nlanguage={school}\n" if school else "[school]\n")
        s = Session(program, {"XDG_CONFIG_DIRS": settings, "LANG": desktop, "LANGUAGE": "", "LC_ALL": "",
                              "LC_MESSAGES": ""}, cwd=folder)
        try:
            s.named(save, "push button")
        finally:
            s.close()


def main():
    program, case = sys.argv[1], sys.argv[2]
    if case == "schoollanguage":
        with tempfile.TemporaryDirectory() as folder:
            try:
                check_school_language(program, folder)
            except Failed as failure:
                sys.exit(f"FAIL {case}: {failure}")
        print("1 passed, 0 failed")
        return
    with tempfile.TemporaryDirectory() as folder:
        # A file that is no job, where LOAD's dialog opens.
        with open(os.path.join(folder, "hello.tavex"), "w") as f:
            f.write("hello\nworld\n")
        manager = start_window_manager() if os.environ.get("SESSION_WINDOW_MANAGER") else None
        if case == "silentsim":
            bin_folder = os.path.join(folder, "bin")
            os.makedirs(bin_folder)
            program = silent_simulator_beside(program, bin_folder)
        s = Session(program, cwd=folder)
        s.sim_app = None
        try:
            {"names": check_names, "small": check_small, "scaled": check_scaled,
             "keyboard": lambda s: check_keyboard(s, folder),
             "nested": lambda s: check_nested(s, folder),
             "onebox": lambda s: check_onebox(s, folder),
             "simulator": check_simulator, "silentsim": check_silentsim}[case](s)
        except Failed as failure:
            sys.exit(f"FAIL {case}: {failure}")
        finally:
            s.close()
            if manager:
                manager.terminate()
                manager.wait()
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
