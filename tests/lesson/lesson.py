#!/usr/bin/env python3
"""The user guide's lesson, run on the real program: a real window in a real
X server, the real pointer and keys (XTest), what the screen shows read as a
screen reader reads it (AT-SPI), and the machine simulator as the machine,
started by perciva itself from the port settings.

    lesson.py PROGRAM PICTURES [full|reduced]
        (under xvfb-run -s "-screen 0 2200x1000x24" and dbus-run-session)

With LANG=fr_FR.UTF-8 the program speaks French, as on a French school's
desktop: the same lesson checks that every caption, message and question it
meets (Qt's file dialog and input box too, and the simulator's window) is
the French one (FRENCH below); its pictures go where it is told (the
guide's are the English ones). The guide it reads stays English.

The full edition's lesson then takes the pictures of perciva with the
simulator as a school's screens show them: at 1366 x 768 and 1920 x 1080,
with a window manager (openbox), each in an X server of its own:

    lesson.py PROGRAM PICTURES simulator-jog|simulator-job JOB HOME

(the program's HOME the lesson's own; the window manager and the buses the
desktop's).

It does what the guide tells a reader to do, in the guide's order, checks
after each step what the guide says the reader sees, and saves the pictures
the guide and the README show (PICTURES/*.png): the guide's pictures are
these and no others. The program runs with a HOME of its own that must be
as empty when it ends as when it started. Where the guide (or the manual
page) says what the reader meets, the lesson reads the guide's own sentence
(Guide.says) before it checks the program against it: a guide that says
otherwise fails the lesson.
"""
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "smoke"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from png import save_png  # noqa: E402
import session  # noqa: E402
from session import (Atspi, Failed, Session, X, choose_virtual_machine, expect_reading,  # noqa: E402
                     pick_virtual_machine, press_ok_in_port_settings,
                     start_window_manager, walk, wait_for, xtest)

# The pictures the lesson takes (the full edition; "reduced" is the Windows
# program's, taken by the same lesson under wine, tests/windows/); the guide
# and the README show only these (pictures.py checks it).
LESSON_PICTURES = ["slicer", "portsettings", "control", "waiting", "log", "errorbox",
                   "simulator-jog", "simulator-job", "reduced"]


SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# What the French program shows for each text the lesson meets: the words
# a French pupil reads, written here apart from the program's translation
# (translations/perciva_fr.ts), so that a text the program leaves English,
# or shows otherwise, fails the lesson. Qt's own dialogs are in French too.
FRENCH = {
    # The window, its tabs and captions.
    "INIT": "DÉBUT", "SLICER": "DÉCOUPE", "LOG": "JOURNAL", "CONTROL": "COMMANDE", "Tabs": "Onglets",
    "NEW FILE": "NOUVEAU", "SAVE": "SAUVER", "LOAD": "OUVRIR", "EXIT": "QUITTER", "EXECUTE": "EXÉCUTER",
    "OK": "OK", "NEW": "AJOUTER", "DEL": "SUPPR.", "DRAW A CIRCLE": "TRACER UN CERCLE",
    "DELETE CIRCLE": "EFFACER LE CERCLE", "PICK": "POINTER", "READY": "PRÊT", "DISCONNECT": "COUPER", "CLEAR": "EFFACER",
    "O/I": "O/I", "START": "DÉMARRER", "TEXT": "TEXTE", "Stop waiting": "Ne plus attendre",
    "Waiting for task end": "Attente de la fin du travail",
    # Accessible names.
    "Work area": "Zone de travail", "Plate": "Plaque", "Hole 1": "Trou 1", "Hole 2": "Trou 2",
    "Circle": "Cercle", "Origin X (mm)": "Origine X (mm)", "Origin Y (mm)": "Origine Y (mm)",
    "Plate Z (mm)": "Z de la plaque (mm)", "Work area width (mm)": "Largeur de la zone de travail (mm)",
    "Work area height (mm)": "Hauteur de la zone de travail (mm)",
    "Loaded job file": "Fichier de travail ouvert",
    "Position X (mm)": "Position X (mm)", "Position Y (mm)": "Position Y (mm)",
    "Position Z (mm)": "Position Z (mm)", "On or off": "En marche ou arrêté",
    "Jog X +5 mm": "Déplacer X +5 mm", "Jog X -5 mm": "Déplacer X -5 mm", "Jog Y +5 mm": "Déplacer Y +5 mm",
    "Jog Z +5 mm": "Déplacer Z +5 mm", "Jog Z -5 mm": "Déplacer Z -5 mm",
    "Jog trace": "Tracé des déplacements",
    "Text for the TEXT test": "Texte pour le test TEXTE", "Device": "Appareil",
    "Circle X (mm)": "Cercle X (mm)", "Circle Y (mm)": "Cercle Y (mm)",
    "Circle width X2 (mm)": "Cercle largeur X2 (mm)", "Circle height Y2 (mm)": "Cercle hauteur Y2 (mm)",
    "Circle depth Z (mm)": "Cercle profondeur Z (mm)",
    # Dialogs: perciva's, and Qt's file dialog and input box.
    "Now you can pick 2 points": "Vous pouvez maintenant cliquer 2 points", "Depth": "Profondeur",
    "Note: This pick will works only for the circular hole":
        "Remarque : ce pointage ne vaut que pour le trou rond",
    "Directory": "Dossier", "name": "nom", "File name": "Nom de fichier", "Continue": "Continuer",
    "Cancel": "Annuler", "Serial port settings": "Réglages du port série",
    "Virtual machine (simulator window)": "Machine virtuelle (fenêtre du simulateur)",
    "Could not open device": "Impossible d'ouvrir l'appareil",
    # Status lines and the waiting panel.
    "2 holes and the circle fitted": "2 trous et le cercle placés", "2 holes fitted": "2 trous placés",
    "Nothing sent: not connected": "Rien n'est envoyé : pas de connexion",
    "Waiting for task end\nNot connected: nothing was sent":
        "Attente de la fin du travail\nPas de connexion : rien n'a été envoyé",
    "Waiting for task end\nAt the edge of the plate: nothing was sent":
        "Attente de la fin du travail\nAu bord de la plaque : rien n'a été envoyé",
    "Pick point": "Point visé", "Machine simulator": "Simulateur de machine",
    # The simulator's window.
    "ON": "MARCHE", "Job: 44 lines, read": "Travail : 44 lignes, lu",
    'Test program: TEXT "HELLO" (done)': 'Programme de test : TEXTE "HELLO" (fini)',
}
# Texts with values in them: the English pattern, {} for each value, and the
# French one.
FRENCH_PATTERNS = [
    ("Hole {} X (mm)", "Trou {} X (mm)"), ("Hole {} Y (mm)", "Trou {} Y (mm)"),
    ("Hole {} width X2 (mm)", "Trou {} largeur X2 (mm)"),
    ("Hole {} height Y2 (mm)", "Trou {} hauteur Y2 (mm)"),
    ("Hole {} depth Z (mm)", "Trou {} profondeur Z (mm)"),
    ("Work area: {} x {} mm at {}, {} on the plate", "Zone de travail : {} x {} mm à {}, {} sur la plaque"),
    ("Hole {}: {} x {} mm at {}, {}, depth {}", "Trou {} : {} x {} mm à {}, {}, profondeur {}"),
    ("Circle: {} x {} mm at {}, {}, depth {}", "Cercle : {} x {} mm à {}, {}, profondeur {}"),
    ("Circle: {} x {} mm at {}, {}, ", "Cercle : {} x {} mm à {}, {}, "),
    ("Hole {}, X (mm) is empty: a whole number of millimetres is wanted",
     "Trou {}, X (mm) est vide : il faut un nombre entier de millimètres"),
    ("OK stopped: Hole {}, X (mm) is empty", "OK arrêté : Trou {}, X (mm) est vide"),
    ("{} holes fitted: Hole {} shortened to {} x {} mm at {}, {}",
     "{} trous placés : Trou {} raccourci à {} x {} mm en {}, {}"),
    ("Saved {} (replaced the file that was there)",
     "Enregistré dans {} (le fichier qui était là est remplacé)"),
    ("Saved {}", "Enregistré dans {}"), ("Loaded {}", "Ouvert : {}"),
    ("Could not open device {}", "Impossible d'ouvrir l'appareil {}"),
    ("Tool at X {} mm, Y {} mm, Z {} mm", "Outil à X {} mm, Y {} mm, Z {} mm"),
    ("Hole {}: at X {}, Y {} from the work area's corner, {} x {} mm, depth {} mm",
     "Trou {} : à X {}, Y {} depuis le coin de la zone de travail, {} x {} mm, profondeur {} mm"),
    ("Circle: at X {}, Y {} from the work area's corner, {} x {} mm, depth {} mm",
     "Cercle : à X {}, Y {} depuis le coin de la zone de travail, {} x {} mm, profondeur {} mm"),
    ('Origin Y (mm): "{}" is not a whole number of millimetres',
     'Origine Y (mm) : "{}" n\'est pas un nombre entier de millimètres'),
]
# What the program shows the same in every language: its window's title,
# the boxes' first texts, what the machine and the pupil typed.
SAME_IN_EVERY_LANGUAGE = {"Form1", "perciva", "positiononx", "positionony", "positiononz", "ONOFF",
                          "True", "False", "HELLO", "keyholder"}


def in_french(text):
    """What the French program shows for `text`; fails where the lesson
    knows of no French for an English text it meets."""
    if text in FRENCH:
        return FRENCH[text]
    for english, french in FRENCH_PATTERNS:
        found = re.fullmatch(re.escape(english).replace(r"\{\}", "(.*?)"), text)
        if found:
            return french.format(*found.groups())
    if text in SAME_IN_EVERY_LANGUAGE or not re.search("[A-Za-z]{2}", text) or text.startswith("/"):
        return text
    raise Failed(f"the French lesson has no French for {text!r}")


FRENCH_DESKTOP = os.environ.get("LANG", "").startswith("fr")
if FRENCH_DESKTOP:
    session.say = in_french


def say(text):
    return session.say(text)


class Guide:
    """A page as its reader reads it: the words without the markup (HTML, or
    a manual page's roff), blanks and line breaks as single spaces."""

    def __init__(self, path):
        self.name = os.path.basename(path)
        with open(path, encoding="utf-8") as f:
            raw = f.read()
        if path.endswith(".html"):
            text = html.unescape(re.sub(r"<[^>]+>", "", raw))
        else:
            lines = []
            for line in raw.splitlines():
                macro, _, rest = line.partition(" ")
                if macro in (".B", ".I"):
                    line = rest
                elif macro in (".BR", ".IR", ".RB"):
                    line = rest.replace(" ", "")
                elif line.startswith("."):
                    continue
                lines.append(line)
            text = re.sub(r"\\f[BIRP]", "", " ".join(lines)).replace("\\-", "-")
        self.text = " ".join(text.split())

    def says(self, sentence):
        """Fails unless the page says `sentence` (in these words)."""
        if " ".join(sentence.split()) not in self.text:
            raise Failed(f"{self.name} does not say {sentence!r}")


GUIDE = Guide(os.path.join(SOURCE, "docs", "guide", "index.html"))
REFERENCE = Guide(os.path.join(SOURCE, "docs", "guide", "reference.html"))
REDUCED = Guide(os.path.join(SOURCE, "docs", "guide", "reduced.html"))
MANUAL = Guide(os.path.join(SOURCE, "packaging", "perciva.1"))


def files_under(folder):
    found = []
    for root, dirs, files in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, n), folder) for n in files + dirs]
    return sorted(found)


class Lesson(Session):
    """A Session with what a lesson does: buttons pressed with the pointer,
    edits typed into as a pupil does, dialogs answered, pictures taken."""

    def __init__(self, program, pictures, env, cwd=None, args=()):
        self.pictures = pictures
        self.sim_app = None
        super().__init__(program, env, cwd, args)

    # What a pupil does (the pointer's clicks are the session's).
    def enter(self, name, value):
        """Double-clicks the edit's value, which selects it, and types
        `value` over it (an origin edit is never empty: rubbed out, it
        reads 0 again)."""
        x, y, w, h = self.extents(name)
        self.move_to(x + 8, y + h // 2)
        for _ in range(2):
            xtest.fake_input(self.x, X.ButtonPress, 1)
            xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()
        wait_for(f"{name} taking the keyboard", lambda: self.named(name).get_state_set()
                 .contains(Atspi.StateType.FOCUSED))
        self.type(value)
        self.expect_text(name, value)

    def new_row(self, hole, *values):
        """NEW, then the row it opens typed in: X, Y, X2, Y2 and Z."""
        self.press("NEW")
        self.expect_enabled(f"Hole {hole} X (mm)", True)
        for edit, value in zip(["X (mm)", "Y (mm)", "width X2 (mm)", "height Y2 (mm)",
                                "depth Z (mm)"], values):
            self.enter(f"Hole {hole} {edit}", value)

    def expect_text(self, name, value):
        expect_reading(name, lambda: self.text_of(name), value)

    def expect_texts(self, expected):
        for name, value in expected.items():
            self.expect_text(name, value)

    def expect_description(self, name, role, value):
        expect_reading(f"the description of {name}", lambda: self.named(name, role).get_description(),
                       say(value))

    def execute(self, job):
        """EXECUTE on the SLICER tab, the job's path typed into its dialog."""
        self.tab("SLICER")
        self.press("EXECUTE", None)
        self.answer_dialog("File name", job)
        self.give_window_keyboard()

    def keys_at_end(self, name, *keys):
        """Clicks at the end of the edit's text and presses `keys` there."""
        x, y, w, h = self.extents(name)
        self.click_at(x + w - 3, y + h // 2)
        self.key("End")
        for key in keys:
            self.key(key)

    def enabled(self, name, role=None):
        return self.named(name, role).get_state_set().contains(Atspi.StateType.ENABLED)

    def expect_enabled(self, name, enabled, role=None):
        wait_for(f"{name} {'enabled' if enabled else 'greyed'}",
                 lambda: self.enabled(name, role) == enabled)

    def expect_closed(self, name):
        """The row of the edit `name` closed: a screen reader no longer finds
        the edit (the row lies greyed under the open ones)."""
        wait_for(f"{name} gone with its closed row",
                 lambda: not any(node.get_name() == say(name) for node in self.nodes()))

    def shown_description(self, name, role=None):
        """The description of the control `name` while it shows on the
        screen, else None."""
        for node in self.nodes():
            if node.get_name() == say(name) and (role is None or node.get_role_name() == role):
                if node.get_state_set().contains(Atspi.StateType.SHOWING):
                    return node.get_description()
        return None

    def pixel(self, x, y):
        """The colour (red, green, blue) the screen shows at x, y."""
        b, g, r = self.x.screen().root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data[:3]
        return r, g, b

    def wait_dialog(self, words):
        """Puts the pointer on the window showing `words` (no window manager:
        the keyboard goes to the window under the pointer) and waits for it
        to take the keyboard."""
        e = self.dialog_extents(words)
        k = self.a11y_scale()
        self.move_to(round((e.x + e.width // 2) * k), round((e.y + 8) * k))
        return super().wait_dialog(words)

    def give_window_keyboard(self):
        """After a dialog, perciva's window has the keyboard again."""
        wait_for("the window taking the keyboard back", self.is_active)

    # Pictures.
    FRAME_RIGHT = 1232  # where perciva's frame ends in its window, in pixels

    def shoot(self, name, box=None):
        if box is None:
            # The window up to the right edge of its frame: right of it
            # there is nothing of perciva's, and the simulator's window may
            # lie there.
            left, top = self.window_origin()
            _, height = self.window_size()
            box = (left, top, self.FRAME_RIGHT, height)
        x, y, w, h = box
        image = self.x.screen().root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        save_png(os.path.join(self.pictures, name + ".png"), w, h, image.data)
        print(f"  picture {name}.png ({w} x {h})")

    def shoot_screen(self, name):
        """The whole screen, to see where a step went wrong, and the texts
        of every window the program shows."""
        Atspi.Accessible.clear_cache(self.app)
        for i in range(self.app.get_child_count()):
            top = self.app.get_child_at_index(i)
            if top is not None and top.get_state_set().contains(Atspi.StateType.SHOWING):
                texts = [n.get_name() for n in walk(top) if n.get_role_name() == "label" and n.get_name()]
                print(f"  window {top.get_name()!r} shows: {texts[:8]}")
        g = self.x.screen().root.get_geometry()
        self.shoot(name, (0, 0, g.width, g.height))

    def shoot_dialog(self, name, words):
        e = self.dialog_extents(words)
        k = self.a11y_scale()
        self.shoot(name, (round(e.x * k), round(e.y * k), round(e.width * k), round(e.height * k)))

    def find_simulator(self):
        """The simulator's window, which opens beside perciva's by itself."""
        self.sim_app = self.simulator()
        self.sim_window = wait_for("the simulator's X window", lambda: self.x_window(
            lambda title: title.startswith(say("Machine simulator"))))

    def shoot_whole_screen(self, name):
        g = self.x.screen().root.get_geometry()
        self.shoot(name, (0, 0, g.width, g.height))


def step(title):
    print(f"- {title}")


def lay_out(s):
    step("Laying out a job: NEW FILE, the work area, two holes typed, OK")
    s.tab("SLICER")
    s.press("NEW FILE")
    s.enter("Origin X (mm)", "20")
    s.enter("Origin Y (mm)", "10")
    s.enter("Plate Z (mm)", "5")
    s.expect_description("Work area", None, "Work area: 250 x 140 mm at 20, 10 on the plate")
    s.new_row(1, "10", "10", "40", "25", "3")
    s.new_row(2, "70", "20", "30", "30", "2")
    s.press("OK")
    s.expect_description("Hole 1", "label", "Hole 1: 40 x 25 mm at 10, 10, depth 3")
    s.expect_description("Hole 2", "label", "Hole 2: 30 x 30 mm at 70, 20, depth 2")

    step("An edit rubbed out, OK: the error box names the edit, the status line too")
    s.keys_at_end("Hole 2 X (mm)", "BackSpace", "BackSpace")
    s.expect_text("Hole 2 X (mm)", "")
    s.press("OK")
    empty = "Hole 2, X (mm) is empty: a whole number of millimetres is wanted"
    s.wait_dialog(empty)
    s.press_in(empty, "Continue")
    wait_for("the error box closing", lambda: not s.dialog(empty))
    s.expect_status("OK stopped: Hole 2, X (mm) is empty")
    s.give_window_keyboard()
    x, y, w, h = s.extents("Hole 2 X (mm)")
    s.click_at(x + w // 2, y + h // 2)
    s.type("70")
    s.expect_text("Hole 2 X (mm)", "70")
    s.press("OK")
    s.expect_description("Hole 2", "label", "Hole 2: 30 x 30 mm at 70, 20, depth 2")


def work_area_size(s):
    step("The greyed X (mm) and Y (mm) by the sliders: the work area's size")
    GUIDE.says("The greyed X (mm) and Y (mm) by the sliders show the work area's size: 250 and"
               " 140 (mm).")
    s.expect_texts({"Work area width (mm)": "250", "Work area height (mm)": "140"})
    s.expect_enabled("Work area width (mm)", False)
    s.expect_enabled("Work area height (mm)", False)


def too_big(s):
    step("A hole too wide for the work area: OK shortens it and the status line says to what")
    GUIDE.says("A hole that does not fit in the work area is shortened by OK to end at its edge,"
               " and the line under the plate says which hole and to what. Try it: type 200 as"
               " the second hole's X2 and press OK: the line says 2 holes fitted: Hole 2"
               " shortened to 180 x 30 mm at 70, 20 and X2 now reads 180. Type 30 again and"
               " press OK.")
    s.enter("Hole 2 width X2 (mm)", "200")
    s.press("OK")
    s.expect_status("2 holes fitted: Hole 2 shortened to 180 x 30 mm at 70, 20")
    s.expect_text("Hole 2 width X2 (mm)", "180")
    s.expect_description("Hole 2", "label", "Hole 2: 180 x 30 mm at 70, 20, depth 2")
    s.enter("Hole 2 width X2 (mm)", "30")
    s.press("OK")
    s.expect_status("2 holes fitted")
    s.expect_description("Hole 2", "label", "Hole 2: 30 x 30 mm at 70, 20, depth 2")


def del_and_new(s):
    step("DEL with two rows open: the second row goes back under the first; NEW shows its old"
         " hole until OK")
    GUIDE.says("With two rows open, the second row goes back under the first: it vanishes from"
               " view, its values set back to 0.")
    GUIDE.says("When the second row closes, NEW, OK, DEL and PICK move up with it, by one row:"
               " look where they are before you press again.")
    before = {b: s.extents(b) for b in ("NEW", "OK", "DEL", "PICK")}
    s.press("DEL")
    s.expect_closed("Hole 2 X (mm)")
    wait_for("hole 2 gone from the plate", lambda: not s.shown_description("Hole 2", "label"))
    for button, (x, y, w, h) in before.items():
        wait_for(f"{button} higher after DEL than at {x}, {y}",
                 lambda: s.extents(button)[1] < y)
    s.expect_enabled("Hole 1 X (mm)", True)
    s.expect_texts({"Hole 1 X (mm)": "10", "Hole 1 depth Z (mm)": "3"})
    GUIDE.says("NEW after DEL opens the row again with its values at 0, but the plate shows its"
               " old hole again at once, where it was last drawn, until you press OK.")
    s.press("NEW")
    s.expect_enabled("Hole 2 X (mm)", True)
    s.expect_texts({"Hole 2 X (mm)": "0", "Hole 2 Y (mm)": "0", "Hole 2 width X2 (mm)": "0",
                    "Hole 2 height Y2 (mm)": "0", "Hole 2 depth Z (mm)": "0"})
    old = "Hole 2: 30 x 30 mm at 70, 20, depth 2"
    expect_reading("the hole 2 drawn on the plate", lambda: s.shown_description("Hole 2", "label"),
                   say(old))
    GUIDE.says("Try it: press DEL, then NEW, type 70, 20, 30, 30 and 2 again and press OK.")
    for edit, value in zip(["X (mm)", "Y (mm)", "width X2 (mm)", "height Y2 (mm)", "depth Z (mm)"],
                           ["70", "20", "30", "30", "2"]):
        s.enter(f"Hole 2 {edit}", value)
    s.press("OK")
    s.expect_description("Hole 2", "label", old)


def pick_circle(s):
    step("Picking the circle: DRAW A CIRCLE, two presses on the work area, its depth")
    s.press("DRAW A CIRCLE")
    GUIDE.says("A note says Now you can pick 2 points on the area and, on a second line, Note: This"
               " pick will works only for the circular hole; press OK.")
    s.wait_dialog("Note: This pick will works only for the circular hole")
    s.answer_dialog("Now you can pick 2 points")
    ax, ay, aw, ah = s.extents("Work area")
    scale = aw / 500.0  # the work area is 250 mm wide, 2 pixels a millimetre

    def at(x, y):
        return ax + round(2 * x * scale), ay + round(2 * y * scale)
    GUIDE.says("Move the pointer over the work area: the circle's X and Y follow it.")
    for x, y in ((100, 30), (130, 40)):
        s.move_to(*at(x, y))
        s.expect_texts({"Circle X (mm)": str(x), "Circle Y (mm)": str(y)})
    s.click_at(*at(130, 40))
    # The press counts where the pointer is when perciva takes it: the hand
    # rests a moment before it moves on.
    time.sleep(1)
    GUIDE.says("From that press on, X and Y stay where you pressed, and the circle's X2 and Y2"
               " (its width and height) follow the pointer: the green circle stretches with it.")
    for x, y in ((160, 60), (150, 90)):
        s.move_to(*at(x, y))
        s.expect_texts({"Circle width X2 (mm)": str(x - 130), "Circle height Y2 (mm)": str(y - 40)})
        s.expect_texts({"Circle X (mm)": "130", "Circle Y (mm)": "40"})
        drawn = f"Circle: {x - 130} x {y - 40} mm at 130, 40, "
        wait_for(f"the circle drawn {drawn!r}...",
                 lambda: (s.shown_description("Circle") or "").startswith(say(drawn)))
    s.click_at(*at(170, 80))
    s.answer_dialog("Depth", "4")
    s.give_window_keyboard()
    s.expect_texts({"Circle X (mm)": "130", "Circle Y (mm)": "40", "Circle width X2 (mm)": "40",
                    "Circle height Y2 (mm)": "40", "Circle depth Z (mm)": "4"})
    if s.status().startswith(say("Pick point")):
        raise Failed(f"the status line still says {s.status()!r} after the pick")
    GUIDE.says("The circle is drawn in green at once: there is no need to press OK.")
    s.expect_description("Circle", None, "Circle: 40 x 40 mm at 130, 40, depth 4")


def save_new_load(s, folder):
    step("SAVE into the pupil's folder as keyholder")
    s.press("SAVE")
    s.answer_dialog("Directory", folder)
    s.answer_dialog("name", "keyholder")
    job = os.path.join(folder, "keyholder.tavex")
    s.give_window_keyboard()
    s.expect_status("Saved " + job)
    with open(job, "rb") as f:
        lines = f.read().split(b"\n")
    if len(lines) != 45 or lines[-2] != b"..." or lines[-1] != b"":
        raise Failed(f"keyholder.tavex has {len(lines) - 1} lines ending {lines[-3:]}")

    step("SAVE again, the name typed with its .tavex: the same file, no second .tavex")
    GUIDE.says("A name typed with its .tavex is kept as it is: keyholder.tavex is written as"
               " keyholder.tavex, not given a second .tavex.")
    REFERENCE.says('a name typed with ".tavex" is written as it is, without a second ".tavex"')
    s.press("SAVE")
    s.answer_dialog("Directory", folder)
    s.answer_dialog("name", "keyholder.tavex")
    s.give_window_keyboard()
    s.expect_status(f"Saved {job} (replaced the file that was there)")
    if files_under(folder) != ["keyholder.tavex"]:
        raise Failed(f"the pupil's folder holds {files_under(folder)}")
    with open(job, "rb") as f:
        if f.read().split(b"\n") != lines:
            raise Failed("the second SAVE wrote another job")

    step("NEW FILE: every value 0, the rows stay open")
    s.press("NEW FILE")
    s.expect_texts({"Origin X (mm)": "0", "Hole 1 X (mm)": "0", "Hole 2 depth Z (mm)": "0",
                    "Circle X (mm)": "0"})
    s.expect_enabled("Hole 2 X (mm)", True)
    step("DEL, DEL, DELETE CIRCLE: a clean plate")
    s.press("DEL")
    s.expect_closed("Hole 2 X (mm)")
    s.press("DEL")
    s.expect_closed("Hole 1 X (mm)")
    s.press("DELETE CIRCLE")
    s.expect_closed("Circle X (mm)")

    step("LOAD keyholder.tavex: the values come back, closed hole rows stay closed")
    s.press("LOAD")
    s.answer_dialog("File name", job)
    s.give_window_keyboard()
    s.expect_status("Loaded " + job)
    s.expect_texts({"Origin X (mm)": "20", "Origin Y (mm)": "10", "Plate Z (mm)": "5",
                    "Circle X (mm)": "130", "Circle depth Z (mm)": "4"})
    s.expect_enabled("Circle X (mm)", True)
    s.expect_closed("Hole 1 X (mm)")
    s.expect_closed("Hole 2 X (mm)")
    GUIDE.says("After LOAD the plate shows no hole. LOAD fills the hole rows but opens none of them,"
               " so nothing of the holes is drawn: press NEW once for each hole, then OK.")
    for hole in ("Hole 1", "Hole 2"):
        if s.shown_description(hole, "label"):
            raise Failed(f"after LOAD the plate shows {s.shown_description(hole, 'label')!r}")
    step("NEW, NEW, OK: the holes are drawn again")
    s.press("NEW")
    s.expect_enabled("Hole 1 X (mm)", True)
    s.press("NEW")
    s.expect_enabled("Hole 2 X (mm)", True)
    s.expect_texts({"Hole 1 X (mm)": "10", "Hole 1 depth Z (mm)": "3", "Hole 2 X (mm)": "70",
                    "Hole 2 width X2 (mm)": "30"})
    s.press("OK")
    s.expect_description("Hole 1", "label", "Hole 1: 40 x 25 mm at 10, 10, depth 3")
    s.expect_description("Hole 2", "label", "Hole 2: 30 x 30 mm at 70, 20, depth 2")
    s.expect_description("Circle", None, "Circle: 40 x 40 mm at 130, 40, depth 4")
    s.expect_status("2 holes and the circle fitted")
    # The job of the first two steps, drawn again, the status line saying so.
    s.shoot("slicer")
    return job


def connect(s):
    step("CONTROL: the position boxes before connecting")
    s.tab("CONTROL")
    s.expect_texts({"Position X (mm)": "positiononx", "Position Y (mm)": "positionony",
                    "Position Z (mm)": "positiononz", "On or off": "ONOFF"})
    step("READY: the port settings, the virtual machine chosen, OK")
    pick_virtual_machine(s)
    GUIDE.says("The button reads DISCONNECT as soon as READY opens the port settings, before you"
               " press OK.")
    s.named("DISCONNECT", "push button")
    s.shoot_dialog("portsettings", "Serial port settings")
    press_ok_in_port_settings(s)
    s.find_simulator()
    s.named("DISCONNECT", "push button")


def jog(s):
    step("Three jogs: → twice, ↓ once; the tool moves on the virtual plate")
    for button in ("Jog X +5 mm", "Jog X +5 mm", "Jog Y +5 mm"):
        s.expect_enabled(button, True)
        s.press(button)
        s.wait_idle()
    s.expect_texts({"Position X (mm)": "10", "Position Y (mm)": "5", "Position Z (mm)": "40"})
    s.simulator_says("Tool at X 10 mm, Y 5 mm, Z 40 mm")
    step("Z down once: the simulator shows Z 35, perciva's Z box stays 40")
    s.press("Jog Z -5 mm")
    s.simulator_says("Tool at X 10 mm, Y 5 mm, Z 35 mm")
    s.expect_text("Position Z (mm)", "40")
    step("O/I: the machine on, the box reads True")
    s.press("O/I", None)
    s.expect_text("On or off", "True")
    s.simulator_says("ON")
    s.shoot("control")

    step("The TEXT test with the text HELLO")
    s.press("TEXT", "radio button")
    s.enter("Text for the TEXT test", "HELLO")
    s.press("START")
    s.wait_idle()
    GUIDE.says("perciva sends the machine only the test's name: t1 for FILL, t2 for ALL AREA, t3 for"
               " SIMPLE, t4 for CALLIBRAGE, t5 for CALLIBRAGE POINTE, and for TEXT t followed by the"
               " text, one letter at a time. What the machine then does, where the tool goes and how"
               " deep, is the program in the machine's controller, not perciva's")
    GUIDE.says('The virtual machine only shows which test runs, then that it is done: Test program:'
               ' TEXT "HELLO" (done).')
    s.simulator_says('Test program: TEXT "HELLO" (done)')


def arrows_and_trace(s):
    step("The arrows: → adds 5 to X, ↓ adds 5 to Y; the moves show in the small picture")
    GUIDE.says("The CONTROL tab after → twice and ↓ once (X 10, Y 5)")
    GUIDE.says("→ and ← along X (→ adds 5 to X), ↓ and ↑ along Y. Y counts from the top edge of"
               " the plate downwards, as on the SLICER tab, so ↓ adds 5 to Y.")
    # The jogs pressed were the arrows right of and under O/I, the middle
    # of the pad: → and ↓.
    ox, oy, ow, oh = s.extents("O/I", None)
    x, y, w, h = s.extents("Jog X +5 mm")
    if not (x >= ox + ow and y < oy + oh and y + h > oy):
        raise Failed(f"Jog X +5 mm at {x}, {y} is not the arrow right of O/I at {ox}, {oy}")
    x, y, w, h = s.extents("Jog Y +5 mm")
    if not (y >= oy + oh and x < ox + ow and x + w > ox):
        raise Failed(f"Jog Y +5 mm at {x}, {y} is not the arrow under O/I at {ox}, {oy}")
    s.expect_texts({"Position X (mm)": "10", "Position Y (mm)": "5"})

    GUIDE.says("Each move is drawn as a black line in the small picture right of the jog pad (the"
               " whole plate, 2 pixels per millimetre). The first move starts at its top-left"
               " corner, just under the position boxes")
    tx, ty, tw, th = s.extents("Jog trace")
    for box in ("Position X (mm)", "Position Y (mm)", "Position Z (mm)", "On or off"):
        x, y, w, h = s.extents(box)
        if y + h > ty:
            raise Failed(f"the box {box} ends at {y + h}, over the picture starting at {ty}")
    # → twice along the top edge from the corner, 5 mm each, then ↓ 5 mm:
    # a 5-pixel pen, half of it inside the picture on its edge.
    k = tw / 540.0
    for mx, my in ((1, 0.5), (5, 0.5), (9, 0.5), (10, 3)):
        px, py = tx + round(2 * mx * k), ty + round(2 * my * k)
        if max(s.pixel(px, py)) > 90:
            raise Failed(f"the move through {mx}, {my} mm does not show at {px}, {py}:"
                         f" the screen there is {s.pixel(px, py)}")


def ready_while_connected(s):
    step("After CLEAR the button reads READY and the line is still open")
    GUIDE.says("The connect button reads READY while the machine is connected. That is so after"
               " CLEAR: the line stays open.")
    s.named("READY", "push button")
    # A number typed into a position box while connected moves nothing.
    shown = s.text_of("Position X (mm)")
    s.keys_at_end("Position X (mm)", "7")
    s.expect_text("Position X (mm)", shown + "7")
    s.press("Jog Z +5 mm")
    s.simulator_says("Tool at X 0 mm, Y 0 mm, Z 45 mm")
    s.press("Jog Z -5 mm")
    s.simulator_says("Tool at X 0 mm, Y 0 mm, Z 40 mm")


def position_boxes(s):
    step("The position boxes take typing; while waiting the keys go to Stop waiting")
    GUIDE.says("The X, Y, Z and on/off boxes on the CONTROL tab take what you type, but perciva"
               " never reads them: typing moves nothing, and the next arrow writes the position"
               " over it.")
    s.expect_text("Position X (mm)", "5")
    s.keys_at_end("Position X (mm)", "7")
    s.expect_text("Position X (mm)", "57")
    GUIDE.says("While Waiting for task end shows after an arrow or START, the keyboard is on Stop"
               " waiting (Space presses it), not in a box.")
    s.press("START")
    wait_for("the waiting panel", lambda: s.waiting() == say("Waiting for task end\nNot connected:"
                                                             " nothing was sent"))
    s.expect_focus("Stop waiting")
    s.type("8")
    s.key("space")
    s.wait_idle()
    s.expect_text("Position X (mm)", "57")
    s.press("Jog X +5 mm")
    wait_for("the waiting panel", lambda: s.waiting())
    s.expect_focus("Stop waiting")
    s.type("8")
    s.key("space")
    s.wait_idle()
    s.expect_text("Position X (mm)", "10")


def execute(s, job):
    step("EXECUTE keyholder.tavex: the simulator draws the job, the LOG shows the answers")
    s.execute(job)
    s.simulator_says("Job: 44 lines, read")
    s.simulator_says("Hole 1: at X 10, Y 10 from the work area's corner, 40 x 25 mm, depth 3 mm")
    s.simulator_says("Circle: at X 130, Y 40 from the work area's corner, 40 x 40 mm, depth 4 mm")
    s.tab("LOG")
    # Only what the machine sends, and EXECUTE's line: an "ok" for each of
    # the three jogs and the test, then the job's lines.
    def answers_and_job():
        log = s.text_of("LOG")
        return log.startswith("ok\nok\nok\nok\n") and log.endswith("...\n")
    try:
        wait_for("the LOG showing the answers and the job", answers_and_job)
    except Failed:
        raise Failed(f"the LOG reads {s.text_of('LOG')!r}")
    s.shoot("log")


def clear_and_disconnect(s):
    step("CLEAR: the tool back at the corner, the button reads READY, the boxes keep their values")
    s.tab("CONTROL")
    s.press("CLEAR")
    s.simulator_says("Tool at X 0 mm, Y 0 mm, Z 40 mm")
    s.named("READY", "push button")
    s.expect_texts({"Position X (mm)": "10", "Position Y (mm)": "5"})
    step("A jog at the edge of the plate sends nothing and says so")
    s.press("Jog X -5 mm")
    wait_for("the waiting panel saying why",
             lambda: s.waiting() == say("Waiting for task end\nAt the edge of the plate: nothing was sent"))
    s.shoot("waiting")
    s.press("Stop waiting")
    s.wait_idle()


def sim_running(s):
    out = subprocess.run(["pgrep", "-P", str(s.proc.pid), "-f", "perciva-machine-sim"],
                         capture_output=True, text=True).stdout.split()
    return out


def reconnect_and_disconnect(s):
    step("READY again, Cancel: perciva connects again to the device it had")
    GUIDE.says("To disconnect, press READY, Cancel (perciva connects again to the same device) and"
               " then DISCONNECT.")
    s.press("READY")
    s.wait_dialog("Serial port settings")
    s.press_in("Serial port settings", "Cancel")
    wait_for("the port settings closing", lambda: not s.dialog("Serial port settings"))
    s.named("DISCONNECT", "push button")
    s.press("Jog X +5 mm")
    s.wait_idle()
    s.simulator_says("Tool at X 5 mm, Y 0 mm, Z 40 mm")
    step("DISCONNECT: the simulator ends")
    s.press("DISCONNECT")
    s.named("READY", "push button")
    wait_for("the simulator ending", lambda: not sim_running(s))
    step("READY, Escape: a new virtual machine at 0, 0; the boxes keep the old position")
    GUIDE.says("Escape there is the same as Cancel: when the device last chosen was the virtual"
               " machine, Escape starts a new one, its window with it.")
    GUIDE.says("After DISCONNECT and READY the X and Y boxes still show the old position, while a"
               " new virtual machine starts with its tool at 0, 0.")
    shown = {box: s.text_of(box) for box in ("Position X (mm)", "Position Y (mm)")}
    s.press("READY")
    s.wait_dialog("Serial port settings")
    s.key("Escape")
    wait_for("the port settings closing", lambda: not s.dialog("Serial port settings"))
    s.named("DISCONNECT", "push button")
    wait_for("a new simulator", lambda: sim_running(s))
    s.find_simulator()
    s.simulator_says("Tool at X 0 mm, Y 0 mm, Z 40 mm")
    s.expect_texts(shown)
    s.press("DISCONNECT")
    s.named("READY", "push button")
    wait_for("the simulator ending", lambda: not sim_running(s))


def failed_connect(s, job):
    step("READY with a device that is not there: the error box, then DISCONNECT stays")
    s.press("READY")
    s.wait_dialog("Serial port settings")
    x, y, w, h = s.extents("Device", "text")
    s.click_at(x + w // 2, y + h // 2)
    s.key("End")
    s.key("Home", "Shift_L")
    s.type("/dev/ttyUSB0")
    s.expect_text("Device", "/dev/ttyUSB0")
    s.press_in("Serial port settings", "OK")
    s.wait_dialog("Could not open device /dev/ttyUSB0")
    s.shoot_dialog("errorbox", "Could not open device /dev/ttyUSB0")
    s.press_in("Could not open device /dev/ttyUSB0", "Continue")
    wait_for("the error box closing", lambda: not s.dialog("Could not open device"))
    s.give_window_keyboard()
    s.named("DISCONNECT", "push button")
    s.expect_enabled("Jog X +5 mm", True)
    step("A jog without a connection: nothing sent, and the panel says so")
    GUIDE.says("Waiting for task end shows though nothing was sent. After every arrow and START the"
               " panel shows; when nothing was sent, its second line says why and no answer will"
               " come: press Stop waiting.")
    s.press("Jog X +5 mm")
    wait_for("the waiting panel saying why",
             lambda: s.waiting() == say("Waiting for task end\nNot connected: nothing was sent"))
    s.press("Stop waiting")
    s.wait_idle()
    step("EXECUTE without a connection: the LOG says NOT SENT")
    s.execute(job)
    s.expect_status("Nothing sent: not connected")
    s.tab("LOG")
    wait_for("the LOG's NOT SENT mark",
             lambda: s.text_of("LOG").endswith("... <<< NOT SENT: no connection >>>\n"))
    s.tab("CONTROL")
    position_boxes(s)
    s.press("DISCONNECT")
    s.named("READY", "push button")


def leave(s):
    step("EXIT: perciva ends at once, asking nothing")
    GUIDE.says("EXIT (SLICER tab) ends perciva at once and asks nothing: save the job first. Closing"
               " the window, and Abort in an error box, end perciva the same way, without a"
               " question.")
    s.tab("SLICER")
    s.press("EXIT")
    try:
        code = s.proc.wait(timeout=30)
    except subprocess.TimeoutExpired:
        raise Failed("EXIT did not end the program")
    if code != 0:
        raise Failed(f"EXIT ended the program with code {code}")


def reduced_lesson(s, folder):
    step("The reduced edition: hole 1 typed, OK, SAVE to test.txt: the line under the plate says where")
    s.enter("Origin X (mm)", "10")
    s.enter("Origin Y (mm)", "20")
    s.enter("Plate Z (mm)", "5")
    s.new_row(1, "30", "40", "50", "20", "3")
    s.press("OK")
    s.expect_description("Hole 1", "label", "Hole 1: 50 x 20 mm at 30, 40, depth 3")
    s.press("SAVE")
    job = os.path.join(folder, "test.txt")
    expected = b"".join(v + b"\r\n" for v in b"10 20 5 30 40 8 60 40 10 20 0 ...".split())
    wait_for("test.txt written", lambda: os.path.exists(job) and open(job, "rb").read() == expected)
    s.expect_status(f"Saved {job}")
    step("Any text goes into the edits; LOAD puts the saved values back")
    s.enter("Hole 1 X (mm)", "abc")
    s.press("LOAD")
    s.expect_text("Hole 1 X (mm)", "30")
    s.expect_status(f"Loaded {job}")
    step("LOAD draws nothing: the plate keeps the hole drawn before it until OK")
    REDUCED.says("It opens no row and closes none, and draws nothing: press OK to draw. Until then"
                 " the plate keeps showing the hole as it was drawn before LOAD.")
    s.enter("Hole 1 width X2 (mm)", "40")
    s.press("OK")
    s.expect_description("Hole 1", "label", "Hole 1: 40 x 20 mm at 30, 40, depth 3")
    s.press("LOAD")
    s.expect_text("Hole 1 width X2 (mm)", "50")
    s.expect_description("Hole 1", "label", "Hole 1: 40 x 20 mm at 30, 40, depth 3")
    s.press("OK")
    s.expect_description("Hole 1", "label", "Hole 1: 50 x 20 mm at 30, 40, depth 3")
    step("A changed origin draws the hole at a value typed since OK")
    REDUCED.says("Changing the origin draws the open holes again at the values their rows hold, a"
                 " value typed since the last OK too: the plate may then show a hole that OK never"
                 " fitted. Press OK after changing a value.")
    s.enter("Hole 1 width X2 (mm)", "45")
    s.expect_description("Hole 1", "label", "Hole 1: 50 x 20 mm at 30, 40, depth 3")
    s.enter("Origin X (mm)", "12")
    s.expect_description("Hole 1", "label", "Hole 1: 45 x 20 mm at 30, 40, depth 3")
    s.enter("Origin X (mm)", "10")
    s.enter("Hole 1 width X2 (mm)", "50")
    s.press("OK")
    s.expect_description("Hole 1", "label", "Hole 1: 50 x 20 mm at 30, 40, depth 3")
    step("A letter in an origin edit: the error box at once, the letter stays")
    s.keys_at_end("Origin Y (mm)", "a")
    s.wait_dialog('Origin Y (mm): "20a" is not a whole number of millimetres')
    s.press_in("20a", "Continue")
    wait_for("the error box closing", lambda: not s.dialog("20a"))
    s.expect_text("Origin Y (mm)", "20a")


def main():
    program, pictures = os.path.abspath(sys.argv[1]), sys.argv[2]
    edition = sys.argv[3] if len(sys.argv) > 3 else "full"
    os.makedirs(pictures, exist_ok=True)
    if edition in SIMULATOR_PICTURES:
        take_simulator_picture(program, pictures, edition, sys.argv[4], sys.argv[5])
        return
    work = tempfile.mkdtemp(prefix="perciva-lesson-")
    home, folder = os.path.join(work, "home"), os.path.join(work, "class", "anna")
    os.makedirs(home)
    os.makedirs(folder)
    env = {"HOME": home}
    for var in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        os.environ.pop(var, None)
    try:
        if edition == "reduced":
            s = Lesson(program, pictures, env, cwd=folder)
            try:
                reduced_lesson(s, folder)
            except Failed:
                s.shoot_screen("failure")
                raise
            finally:
                s.close()
        else:
            full_lesson(program, pictures, env, folder)
        left = files_under(home)
        if left:
            raise Failed(f"the program left files in its HOME: {left}")
    except Failed as failure:
        sys.exit(f"FAIL lesson: {failure}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"lesson, {edition} edition: every step as the guide says")


def first_look(program, pictures, env):
    step("perciva --help: the window opens, titled Form1, on the empty INIT tab")
    MANUAL.says("The program reads no command line: it takes no options, and whatever follows its"
                " name is ignored, so perciva --help opens the window like perciva.")
    GUIDE.says("perciva reads no command line: whatever follows its name is ignored")
    s = Lesson(program, pictures, env, args=["--help"])
    try:
        GUIDE.says("The window's title reads Form1.")
        s.form1()
        GUIDE.says("The INIT tab is empty. It is the tab perciva shows when it starts, and holds"
                   " nothing")
        # The tab bar is named by its current tab.
        s.named("INIT", "page tab list")
        # Nothing shows but the window and its tabs.
        tabs = {say(t) for t in ("perciva", "Form1", "Tabs", "INIT", "SLICER", "LOG", "CONTROL")}
        shown = [f"{n.get_role_name()} {n.get_name()!r}" for n in s.nodes()
                 if n.get_name() not in tabs | {""}
                 and n.get_state_set().contains(Atspi.StateType.SHOWING)]
        if shown:
            raise Failed(f"the INIT tab shows {shown}")
    finally:
        s.close()


def loaded_job_box(s):
    step("The large box under DRAW A CIRCLE stays empty for a job perciva saved")
    GUIDE.says("The large empty box under DRAW A CIRCLE (SLICER tab). It stays empty for every job"
               " perciva saved.")
    s.expect_text("Loaded job file", "")


def full_lesson(program, pictures, env, folder):
    first_look(program, pictures, env)
    s = Lesson(program, pictures, env)
    try:
        job = run_full_lesson(s, folder)
    except Failed:
        s.shoot_screen("failure")
        raise
    finally:
        s.close()
    simulator_pictures(program, pictures, env, job)


def take_simulator_picture(program, pictures, name, job, home):
    manager = start_window_manager()
    s = Lesson(program, pictures, {"HOME": home})
    try:
        simulator_picture(s, name, job)
    except Failed as failure:
        s.shoot_screen(name + "-failure")
        sys.exit(f"FAIL picture {name}: {failure}")
    finally:
        s.close()
        manager.terminate()
        manager.wait()


def run_full_lesson(s, folder):
    lay_out(s)
    work_area_size(s)
    too_big(s)
    del_and_new(s)
    pick_circle(s)
    job = save_new_load(s, folder)
    loaded_job_box(s)
    connect(s)
    jog(s)
    arrows_and_trace(s)
    execute(s, job)
    clear_and_disconnect(s)
    ready_while_connected(s)
    reconnect_and_disconnect(s)
    failed_connect(s, job)
    leave(s)
    return job


# The pictures of perciva with the simulator: the screen each is taken on.
SIMULATOR_PICTURES = {"simulator-jog": "1366x768", "simulator-job": "1920x1080"}


def simulator_pictures(program, pictures, env, job):
    """Each picture of perciva with the simulator, in an X server of its own
    at the screen's size, with a window manager."""
    for name, screen in SIMULATOR_PICTURES.items():
        step(f"The picture {name} on a {screen} screen with a window manager")
        run = subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {screen}x24", "dbus-run-session", "--",
                              sys.executable, os.path.abspath(__file__), program, pictures, name, job,
                              env["HOME"]], timeout=300)
        if run.returncode != 0:
            raise Failed(f"the picture {name} was not taken")


def simulator_picture(s, name, job):
    """The virtual machine chosen, the simulator's window where it opens by
    itself; the jogs of the lesson or its job; the whole screen."""
    s.tab("CONTROL")
    choose_virtual_machine(s)
    s.find_simulator()
    s.named("DISCONNECT", "push button")
    if name == "simulator-jog":
        for button in ("Jog X +5 mm", "Jog X +5 mm", "Jog Y +5 mm"):
            s.press(button)
            s.wait_idle()
        s.press("Jog Z -5 mm")
        s.simulator_says("Tool at X 10 mm, Y 5 mm, Z 35 mm")
        s.press("O/I", None)
        s.expect_text("On or off", "True")
        s.simulator_says("ON")
    else:
        # The job on perciva's plate too: LOAD, then its holes opened again.
        s.tab("SLICER")
        s.press("LOAD")
        s.answer_dialog("File name", job)
        s.give_window_keyboard()
        s.expect_status("Loaded " + job)
        s.press("NEW")
        s.expect_enabled("Hole 1 X (mm)", True)
        s.press("NEW")
        s.expect_enabled("Hole 2 X (mm)", True)
        s.press("OK")
        s.expect_status("2 holes and the circle fitted")
        s.execute(job)
        s.simulator_says("Job: 44 lines, read")
    time.sleep(0.5)  # the last drawing on the screen
    s.shoot_whole_screen(name)


if __name__ == "__main__":
    main()
