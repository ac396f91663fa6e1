#!/usr/bin/env python3
"""The reduced edition's lesson on its Windows program, under wine: the zip
a school gets, unpacked into an empty folder of a fresh wine prefix that has
nothing else installed, started with a pupil's folder as its working folder,
and driven as a pupil drives it, with the real pointer and keys (XTest) in
Xvfb.

    xvfb-run -a -s "-screen 0 1600x1000x24" winelesson.py ZIP PICTURES [LANG]

Wine has no accessibility bus for Qt, so what the program does is read from
what a pupil sees and keeps: the window's title and geometry, the pixels on
the screen, the error box's window, and test.txt's bytes. The picture of the
guide's reduced-edition page (PICTURES/reduced.png) is taken on the way.
Exits 77, saying why, when wine cannot run here at all.

With LANG (fr_FR.UTF-8), wine's user locale is that language, as on a
French school's Windows: the same lesson, its pictures named -LANG (the
picture of the guide is the English one).
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

from Xlib import X, display
from Xlib.ext import xtest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xpupil  # noqa: E402
from png import save_png  # noqa: E402

SKIP = 77
SCREEN = (1600, 1000)
# The window as designed: left 9, top 114, 1437 x 723.
DESIGNED = (9, 114, 1437, 723)
FRAME_RIGHT = 1232  # where the frame ends in the window, in pixels
# What the bundle holds besides the licences.
BUNDLE = {"perciva.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "libgcc_s_seh-1.dll",
          "libstdc++-6.dll", "libwinpthread-1.dll", "platforms/qwindows.dll",
          "styles/qwindowsvistastyle.dll", "imageformats/qgif.dll", "imageformats/qico.dll",
          "imageformats/qjpeg.dll", "README.txt", "translations/qtbase_fr.qm"}


Failed = xpupil.Failed


def step(text):
    print(f"- {text}", flush=True)


def wait_for(what, check, timeout=60.0):
    value = xpupil.within(check, timeout, every=0.2)
    if not value:
        raise Failed(f"gave up waiting for {what} after {timeout:.0f} s")
    return value


def job_bytes(values):
    """test.txt as SAVE writes it: one value a line, each ended by CR LF."""
    return b"".join(v.encode() + b"\r\n" for v in values)


class Wine:
    """Xvfb, a fresh wine prefix, and the program started in it."""

    def __init__(self, work, language=None):
        self.work = work
        self.language = language
        self.x = None
        self.proc = None
        self.log = open(os.path.join(work, "wine.log"), "w")

    def start_x(self):
        """The X server the script runs in (xvfb-run): its display, and a
        screen large enough for the window."""
        self.x = display.Display()
        self.root = self.x.screen().root
        g = self.root.get_geometry()
        if (g.width, g.height) < SCREEN:
            raise Failed(f"the screen is {g.width} x {g.height}, smaller than {SCREEN}")
        self.env = dict(os.environ, WINEPREFIX=os.path.join(self.work, "prefix"),
                        WINEDLLOVERRIDES="mscoree,mshtml=", WINEDEBUG="-all")
        # Wine takes the user's locale and display language from LANG.
        for var in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            self.env.pop(var, None)
        if self.language:
            self.env["LANG"] = self.language
        else:
            self.env.pop("LANG", None)

    def make_prefix(self):
        """A new prefix, as on a school computer with nothing installed but
        Windows and its fonts (a new prefix's Fonts folder may be empty)."""
        start = time.monotonic()
        try:
            done = subprocess.run(["wine", "wineboot", "--init"], env=self.env, stdout=self.log,
                                  stderr=self.log, timeout=600)
        except subprocess.TimeoutExpired:
            raise Failed("wineboot --init did not end within 600 s")
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=300)
        self.drive_c = os.path.join(self.env["WINEPREFIX"], "drive_c")
        if done.returncode != 0 or not os.path.isdir(os.path.join(self.drive_c, "windows")):
            return False
        fonts = os.path.join(self.drive_c, "windows", "Fonts")
        os.makedirs(fonts, exist_ok=True)
        for name in os.listdir("/usr/share/wine/fonts"):
            shutil.copy(os.path.join("/usr/share/wine/fonts", name), fonts)
        print(f"  a fresh wine prefix in {time.monotonic() - start:.0f} s", flush=True)
        return True

    def stand_in_browser(self):
        """What the system's browser is asked to open, written to a file
        (returned): wine hands a web page to the Linux desktop's browser
        (winebrowser), here to a script instead of a real browser."""
        bin_dir = os.path.join(self.work, "bin")
        os.makedirs(bin_dir)
        record = os.path.join(self.work, "opened.txt")
        browser = os.path.join(bin_dir, "xdg-open")
        with open(browser, "w") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> '{record}'\n")
        os.chmod(browser, 0o755)
        self.env["PATH"] = bin_dir + os.pathsep + self.env.get("PATH", "")
        # Every Windows opens a web page (.html) with its browser; a prefix
        # made without wine's own HTML engine has no such entry.
        for args in ([r"HKCU\Software\Wine\WineBrowser", "/v", "Browsers", "/t", "REG_SZ", "/d", browser],
                     [r"HKCR\.html", "/ve", "/t", "REG_SZ", "/d", "htmlfile"]):
            subprocess.run(["wine", "reg", "add", *args, "/f"], env=self.env, stdout=self.log,
                           stderr=self.log, timeout=300)
        return record

    def start(self, program, cwd):
        self.proc = subprocess.Popen(["wine", program], cwd=cwd, env=self.env,
                                     stdout=self.log, stderr=self.log)

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
        if self.x:
            subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        self.log.close()

    # Windows on the screen.
    def top_windows(self, name):
        found = []
        for w in self.root.query_tree().children:
            try:
                attrs = w.get_attributes()
                if attrs.map_state != X.IsViewable or w.get_wm_name() != name:
                    continue
                g = w.get_geometry()
                pos = w.translate_coords(self.root, 0, 0)
                found.append((w, (-pos.x, -pos.y, g.width, g.height)))
            except Exception:
                continue
        return found

    def window(self, name):
        found = self.top_windows(name)
        return found[0] if found else None

    # The pointer and the keys, as a person uses them.
    def click(self, x, y):
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        self.x.sync()
        time.sleep(0.15)
        xtest.fake_input(self.x, X.ButtonPress, 1)
        self.x.sync()
        time.sleep(0.05)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()
        time.sleep(0.3)

    def key(self, name, modifiers=()):
        xpupil.key(self.x, name, *modifiers)
        time.sleep(0.08)

    def type(self, text):
        for ch in text:
            self.key(xpupil.KEYSYMS.get(ch, ch))

    def pixel(self, x, y):
        data = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
        return (data[2], data[1], data[0])

    def shoot(self, path, box):
        x, y, w, h = box
        image = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        save_png(path, w, h, image.data)


class Layout:
    """Where the reduced frame's controls stand on the screen: the designed
    places, from the window's client area. A group box's client area starts
    below its title, one font height."""

    def __init__(self, left, top, title):
        self.left, self.top, self.title = left, top, title

    def at(self, x, y):
        return self.left + x, self.top + y

    # In the frame: GroupBox1 "TROU" at (24, 8), GroupBox2 "SLICER" at
    # (384, 8); the frame at (8, 8) in the window; a box's client area at
    # (1, title height).
    def trou(self, x, y):
        return self.at(8 + 24 + 1 + x, 8 + 8 + self.title + y)

    def slicer(self, x, y):
        return self.at(8 + 384 + 1 + x, 8 + 8 + self.title + y)

    def origin(self, x, y):
        # GroupBox3 "ORIGIN" at (0, 303) in TROU's client area.
        return self.trou(0 + 1 + x, 303 + self.title + y)

    def hole1(self, column):
        # Hole slot 1's edits, 57 x 33 at top 40: X, Y, X2, Y2, Z.
        return self.trou(16 + 64 * column + 28, 40 + 16)

    def button(self, name):
        places = {"OK": (16, 80, 80, 25), "NEW": (136, 80, 75, 25), "DEL": (254, 80, 75, 25),
                  "SAVE": (8, 528, 152, 80), "LOAD": (192, 528, 160, 80)}
        x, y, w, h = places[name]
        return self.trou(x + w // 2, y + h // 2)

    def xorigin(self):
        return self.origin(43 + 38, 51 + 16)

    def yorigin(self):
        return self.origin(208 + 40, 51 + 16)

    def zedit(self):
        return self.slicer(704 + 38, 456 + 16)

    def plate_mm(self, x, y):
        # The plate's corner at (240, 152) in SLICER's client area, 2 pixels
        # a millimetre.
        return self.slicer(240 + 2 * x, 152 + 2 * y)


def unpack(zip_path, folder):
    """The zip into an empty folder; the program's folder in it."""
    with zipfile.ZipFile(zip_path) as z:
        z.extractall(folder)
    tops = os.listdir(folder)
    if len(tops) != 1 or not os.path.isdir(os.path.join(folder, tops[0])):
        raise Failed(f"the zip should hold one folder, not {tops}")
    base = os.path.join(folder, tops[0])
    files = set()
    for root, _, names in os.walk(base):
        files |= {os.path.relpath(os.path.join(root, n), base) for n in names}
    missing = BUNDLE - files
    if missing:
        raise Failed(f"the zip lacks {sorted(missing)}")
    extra = {f for f in files - BUNDLE if not f.startswith(("licenses/", "guide/"))}
    if extra:
        raise Failed(f"the zip holds what the program does not need: {sorted(extra)}")
    for licence in ("LGPL-3.0.txt", "GPL-3.0.txt", "Qt-copyright.txt", "README.txt"):
        if f"licenses/{licence}" not in files:
            raise Failed(f"the zip lacks licenses/{licence}")
    for page in ("reduced.html", "reduced.png", "style.css", "index.html"):
        if f"guide/{page}" not in files:
            raise Failed(f"the zip lacks the guide's guide/{page}")
    # A GUI program: Windows opens no console window for it (the PE
    # header's subsystem 2, not 3).
    exe = open(os.path.join(base, "perciva.exe"), "rb").read()
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    if exe[pe:pe + 4] != b"PE\0\0":
        raise Failed("perciva.exe is no Windows program")
    subsystem = struct.unpack_from("<H", exe, pe + 24 + 68)[0]
    if subsystem != 2:
        raise Failed(f"perciva.exe is for subsystem {subsystem}, not a GUI program (2)")
    # perciva-reduced-VERSION-windows-x64.zip
    version = os.path.basename(zip_path).split("-")[2].encode("utf-16-le")
    if "FileVersion".encode("utf-16-le") + b"\0\0" not in exe or version not in exe:
        raise Failed("perciva.exe has no version in its resources")
    readme = open(os.path.join(base, "README.txt"), "rb").read()
    if b"\r\n" not in readme or b"\n" in readme.replace(b"\r\n", b""):
        raise Failed("README.txt should have Windows line ends throughout")
    return base


class Lesson:
    def __init__(self, wine, cwd):
        self.w = wine
        self.cwd = cwd
        self.job = os.path.join(cwd, "test.txt")

    def find_window(self):
        found = wait_for("perciva's window \"Form1\"", lambda: self.w.window("Form1"), timeout=180)
        self.xwin, self.geometry = found
        left, top, width, height = self.geometry
        print(f"  window \"Form1\" at {left}, {top}, {width} x {height}", flush=True)
        if (width, height) != DESIGNED[2:]:
            raise Failed(f"the window is {width} x {height}, not {DESIGNED[2]} x {DESIGNED[3]}")
        self.title = self.title_height(left, top)
        self.at = Layout(left, top, self.title)

    def title_height(self, left, top):
        """The group boxes' title height: the ORIGIN box's frame line runs
        through the middle of its title line, 303 pixels down TROU's client
        area, which starts one title height down the box. Found once the
        window is painted (on a busy machine, a while after it is mapped)."""
        x = left + 8 + 24 + 1 + 200
        base = top + 8 + 8 + 303

        def frame_line():
            for title in range(8, 40):
                y = base + title + title // 2
                line = [self.w.pixel(x + dx, y) for dx in (0, 20, 40)]
                if (all(p == line[0] for p in line) and 0 < sum(line[0]) < 600
                        and self.w.pixel(x, y - 1) != line[0] and self.w.pixel(x, y + 1) != line[0]):
                    return title
            return None
        return wait_for("the window painted (the ORIGIN box's frame line)", frame_line, timeout=120)

    def edit(self, where, keys):
        """Clicks into an edit, goes to the end of its text and types."""
        self.w.click(*where)
        self.w.key("End")
        for k in keys:
            if k in ("BackSpace", "Delete", "Home", "End", "Left", "Right", "Return"):
                self.w.key(k)
            else:
                self.w.type(k)

    def press(self, button):
        self.w.click(*self.at.button(button))

    def read_job(self):
        return open(self.job, "rb").read() if os.path.exists(self.job) else None

    def job_version(self):
        """Tells one writing of test.txt from the next (SAVE replaces the file)."""
        try:
            st = os.stat(self.job)
            return (st.st_ino, st.st_mtime_ns, st.st_size)
        except FileNotFoundError:
            return None

    def save(self, values, what):
        """SAVE, then test.txt written anew holds exactly these lines."""
        old = self.job_version()
        self.press("SAVE")
        expected = job_bytes(values)
        try:
            wait_for(what, lambda: self.job_version() != old and self.read_job() == expected,
                     timeout=60)
        except Failed:
            raise Failed(f"{what}: test.txt holds {self.read_job()!r}, not {expected!r}")

    def expect_alive(self):
        if self.w.proc.poll() is not None:
            raise Failed(f"the program ended with code {self.w.proc.returncode}")


def run(lesson, pictures, suffix=""):
    w = lesson.w
    at = lambda: lesson.at  # noqa: E731
    step("The window opens at its designed size")
    lesson.find_window()

    step("Origin 10, 20 and plate Z 5; NEW; hole 1 typed: X 30, Y 40, X2 50, Y2 20, Z 3; OK")
    # An emptied origin edit reads "0" again at once: type behind the 0,
    # then take it away.
    lesson.edit(at().xorigin(), ["10", "Home", "Delete"])
    lesson.edit(at().yorigin(), ["20", "Home", "Delete"])
    lesson.edit(at().zedit(), ["BackSpace", "5"])
    corner = at().plate_mm(10 + 30 + 25, 20 + 40 + 10)  # the middle of the hole to come
    before = w.pixel(*corner)
    lesson.press("NEW")
    for column, value in enumerate(["30", "40", "50", "20", "3"]):
        lesson.edit(at().hole1(column), ["BackSpace", value])
    lesson.press("OK")
    wait_for("the hole drawn on the work area", lambda: w.pixel(*corner) != before, timeout=60)
    outside = at().plate_mm(10 + 30 - 3, 20 + 40 + 10)  # left of the hole, on the work area
    if w.pixel(*outside) != before:
        raise Failed(f"the work area left of the hole is {w.pixel(*outside)}, not {before}")

    step("SAVE writes test.txt in the working folder, with CR LF line ends")
    lesson.save(["10", "20", "5", "30", "40", "8", "60", "40", "10", "20", "0", "..."],
                "SAVE of hole 1")
    program_folder = os.path.dirname(lesson.program)
    if os.path.exists(os.path.join(program_folder, "test.txt")):
        raise Failed("SAVE wrote test.txt beside the program, not in the working folder")
    time.sleep(0.5)
    left, top, _, height = lesson.geometry
    w.shoot(os.path.join(pictures, f"reduced{suffix}.png"), (left, top, FRAME_RIGHT, height))
    print(f"  picture reduced{suffix}.png", flush=True)

    step("The edits changed, then LOAD puts the saved values back (SAVE again shows them)")
    lesson.edit(at().hole1(0), ["BackSpace", "BackSpace", "abc"])
    lesson.edit(at().hole1(2), ["BackSpace", "7"])
    lesson.edit(at().zedit(), ["BackSpace", "9"])
    lesson.press("LOAD")
    lesson.save(["10", "20", "5", "30", "40", "8", "60", "40", "10", "20", "0", "..."],
                "SAVE after LOAD")

    step("A letter in an origin edit: the error box at once; Continue; the letter stays")
    lesson.edit(at().yorigin(), ["a"])
    box = wait_for("the error box (a window \"perciva\")", lambda: w.window("perciva"), timeout=60)
    print(f"  error box \"perciva\" at {box[1]}", flush=True)
    time.sleep(0.5)
    w.shoot(os.path.join(pictures, f"wine-errorbox{suffix}.png"), box[1])
    w.key("Return")  # Continue is the box's default button
    wait_for("the error box closing", lambda: not w.window("perciva"), timeout=60)
    lesson.expect_alive()
    # The edit holds "20a": Backspace takes the letter away and leaves 20.
    lesson.edit(at().yorigin(), ["BackSpace"])
    lesson.edit(at().xorigin(), ["BackSpace", "2"])
    lesson.save(["12", "20", "5", "30", "40", "8", "62", "40", "12", "20", "0", "..."],
                "SAVE after the letter was rubbed out")
    if w.window("perciva"):
        raise Failed("an error box is open after the letter was rubbed out")

    step("A click on the logo asks the browser to open the guide's page beside the program")
    w.click(*at().slicer(384 + 90, -8 + 50))
    opened = wait_for("the browser asked to open a page",
                      lambda: os.path.exists(lesson.browser) and open(lesson.browser).read().strip(),
                      timeout=60)
    guide = os.path.relpath(os.path.join(program_folder, "guide", "reduced.html"), w.drive_c)
    if "c:/" + guide.replace(" ", "%20") not in opened:
        raise Failed(f"the logo asked the browser to open {opened!r}, not C:/{guide}")
    print(f"  the browser was asked to open {opened}", flush=True)
    lesson.expect_alive()
    others = [g for name in ("perciva", "Form1") for _, g in w.top_windows(name)]
    if others != [lesson.geometry]:
        raise Failed(f"after the logo the program shows {others}, not its window alone")

    step("Closing the window ends the program")
    w.click(*at().at(600, 5))
    w.key("F4", ["Alt_L"])
    try:
        code = w.proc.wait(timeout=60)
    except subprocess.TimeoutExpired:
        raise Failed("closing the window (Alt+F4) did not end the program")
    if code != 0:
        raise Failed(f"the program ended with code {code}")


def main():
    zip_path, pictures = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    language = sys.argv[3] if len(sys.argv) > 3 else None
    suffix = "-" + language.split("_")[0] if language else ""
    os.makedirs(pictures, exist_ok=True)
    if shutil.which("wine") is None:
        print("skipped: wine is not installed")
        sys.exit(SKIP)
    work = tempfile.mkdtemp(prefix="perciva-wine-")
    wine = Wine(work, language)
    try:
        wine.start_x()
        step("A fresh wine prefix")
        if not wine.make_prefix():
            print(f"skipped: wine cannot make a prefix on this machine (its output: {work}/wine.log)")
            tail = open(os.path.join(work, "wine.log"), errors="replace").read()[-2000:]
            print(tail)
            work = None
            sys.exit(SKIP)
        step("The zip unpacked into an empty folder; started from a pupil's folder")
        school = os.path.join(wine.drive_c, "school")
        os.makedirs(school)
        base = unpack(zip_path, school)
        pupil = os.path.join(wine.drive_c, "users", "pupils", "anna")
        os.makedirs(pupil)
        lesson = Lesson(wine, pupil)
        lesson.program = os.path.join(base, "perciva.exe")
        lesson.browser = wine.stand_in_browser()
        wine.start(lesson.program, pupil)
        try:
            run(lesson, pictures, suffix)
        except Failed:
            if wine.x:
                wine.shoot(os.path.join(pictures, "wine-failure.png"), (0, 0) + SCREEN)
                print(f"  the screen: {pictures}/wine-failure.png")
            raise
    except Failed as failure:
        wine.close()
        print(open(os.path.join(work, "wine.log"), errors="replace").read()[-3000:])
        sys.exit(f"FAIL wine lesson: {failure}")
    finally:
        if wine.log and not wine.log.closed:
            wine.close()
        if work:
            shutil.rmtree(work, ignore_errors=True)
    print(f"wine lesson, reduced edition on Windows{' in ' + language if language else ''}:"
          " every step as the guide says")


if __name__ == "__main__":
    main()
