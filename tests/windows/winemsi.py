#!/usr/bin/env python3
"""The reduced edition's Windows Installer package under wine, as a school
installs it and a class uses it: a fresh wine prefix with nothing installed,
`msiexec /i` of the package with /qn (no questions, as IT deploys it), the
program started through its Start-menu entry, a pupil's plate laid out with
the real pointer and keys (XTest) in Xvfb and saved, the logo clicked, the
window closed, and `msiexec /x` taking the program away again.

    xvfb-run -a -s "-screen 0 1600x1000x24" winemsi.py MSI PUPIL_PLATE [BUILD]

Checked on the way: the program and its guide land in Program Files and the
Start-menu entry beside the other programs; the entry starts the program in
the user's own Documents folder, so SAVE writes test.txt there (and nowhere
else), byte for byte PUPIL_PLATE (tests/support/pupil-plate.txt, the file the
full edition's tests load: so the Windows program's own file is the one the
full edition is shown to take in; where the full edition's tests are built,
in PERCIVA_FULL_BUILD or build/test-full, its LOAD test runs on this very
file); the logo asks the system's browser to
open the guide page installed beside the program (a stand-in browser records
what it is asked); the uninstall leaves nothing of the program, its entry or
its registry key, and the pupil's test.txt, which is theirs, stays. Given
the Windows build folder BUILD, a newer package of the same program is made
from it (tools/windows-msi.sh) and installed over the first before the
uninstall: it replaces it, and Windows lists the program once.
Exits 77, saying why, when wine cannot run here at all.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import winelesson  # noqa: E402
from winelesson import Failed, Layout, Lesson, Wine, step, wait_for  # noqa: E402

SKIP = winelesson.SKIP
# The pupil's plate of tests/support/pupilplate.h: origin, plate Z, then each
# hole's X, Y, X2, Y2, Z.
PLATE = ("10", "20", "5")
HOLES = (("30", "40", "50", "20", "3"), ("100", "60", "40", "30", "2"))
ROW_SHIFT = 30  # NEW of hole 2 moves its row and the buttons down
NEWER_VERSION = "99.0.1"  # the version of the newer package of the upgrade


class Rows(Layout):
    """The reduced frame with both hole rows: hole 2's row and the buttons
    stand 30 pixels lower once it is open."""

    def hole(self, slot, column):
        return self.trou(16 + 64 * column + 28, 40 + ROW_SHIFT * slot + 16)

    def button_below(self, name, shift):
        x, y = self.button(name)
        return x, y + shift


def windows_path(path):
    """A Linux path as Windows programs under wine name it (drive Z: is /)."""
    return "Z:" + path.replace("/", "\\")


def msiexec(wine, *args, what):
    done = subprocess.run(["wine", "msiexec", *args], env=wine.env, stdout=wine.log,
                          stderr=wine.log, timeout=600)
    subprocess.run(["wineserver", "-w"], env=wine.env, timeout=300)
    if done.returncode != 0:
        raise Failed(f"{what}: msiexec {' '.join(args)} ended with code {done.returncode}")


def registry_has(wine, key):
    done = subprocess.run(["wine", "reg", "query", key], env=wine.env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=300)
    return done.returncode == 0


def registry_values(wine, key, name):
    """Every value called `name` under `key` and its subkeys."""
    done = subprocess.run(["wine", "reg", "query", key, "/s"], env=wine.env, capture_output=True,
                          timeout=300)
    text = done.stdout.decode("utf-8", "replace")
    return [line.split("REG_SZ", 1)[1].strip() for line in text.splitlines()
            if line.strip().startswith(name + " ") and "REG_SZ" in line]


def uninstall_entries(wine):
    """The programs Windows' "Apps" list shows, by name."""
    return registry_values(wine, r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                           "DisplayName")


def documents(wine):
    """The user's Documents folder in the prefix (the one that is not
    Public's), as Linux sees it."""
    found = [d for d in glob.glob(os.path.join(wine.drive_c, "users", "*", "Documents"))
             if os.path.basename(os.path.dirname(d)) != "Public"]
    if len(found) != 1:
        raise Failed(f"the prefix has no one user's Documents folder: {found}")
    return os.path.realpath(found[0])


def run(wine, msi, plate_file, work, newer=None):
    program_files = os.path.join(wine.drive_c, "Program Files", "perciva")
    # The Start menu's programs: every user's, or (where wine puts a
    # package's entries) the installing user's.
    start_menus = [os.path.join(wine.drive_c, "ProgramData", "Microsoft", "Windows", "Start Menu",
                                "Programs")]
    start_menus += glob.glob(os.path.join(wine.drive_c, "users", "*", "AppData", "Roaming",
                                          "Microsoft", "Windows", "Start Menu", "Programs"))
    record = wine.stand_in_browser()

    step("msiexec /i the package /qn: installed without a question")
    msiexec(wine, "/i", windows_path(msi), "/qn", what="the install")
    for name in ("perciva.exe", "Qt6Widgets.dll", "platforms/qwindows.dll", "README.txt",
                 "licenses/LGPL-3.0.txt", "guide/reduced.html", "guide/reduced.png",
                 "translations/qtbase_fr.qm"):
        if not os.path.isfile(os.path.join(program_files, name)):
            raise Failed(f"the install left no {name} in C:\\Program Files\\perciva")
    entries = [e for e in (os.path.join(m, "perciva.lnk") for m in start_menus) if os.path.isfile(e)]
    if len(entries) != 1:
        raise Failed(f"the install put {len(entries)} perciva.lnk in the Start menus {start_menus}")
    entry = entries[0]
    names = uninstall_entries(wine)
    if names.count("perciva (reduced edition)") != 1:
        raise Failed(f"Windows lists {names} as installed, not perciva (reduced edition) once")
    docs = documents(wine)
    job = os.path.join(docs, "test.txt")

    step("The Start-menu entry starts perciva; a pupil lays out a plate with two holes")
    elsewhere = os.path.join(work, "elsewhere")  # not the folder the entry names
    os.makedirs(elsewhere)
    subprocess.run(["wine", "start", "/unix", entry], cwd=elsewhere, env=wine.env, stdout=wine.log,
                   stderr=wine.log, timeout=300)
    lesson = Lesson(wine, docs)
    lesson.find_window()
    at = Rows(lesson.at.left, lesson.at.top, lesson.at.title)
    lesson.edit(at.xorigin(), [PLATE[0], "Home", "Delete"])
    lesson.edit(at.yorigin(), [PLATE[1], "Home", "Delete"])
    lesson.edit(at.zedit(), ["BackSpace", PLATE[2]])
    for slot, hole in enumerate(HOLES):
        wine.click(*at.button("NEW"))
        for column, value in enumerate(hole):
            # An edit holds "0" (hole 2's Y2 " 0"): Backspace, then the value;
            # SAVE takes the spaces away.
            lesson.edit(at.hole(slot, column), ["BackSpace", value])
    wine.click(*at.button_below("OK", ROW_SHIFT))

    step("SAVE writes test.txt into the pupil's Documents, the very file the full edition loads")
    wine.click(*at.button_below("SAVE", 0))
    expected = open(plate_file, "rb").read()
    try:
        wait_for("test.txt in Documents", lambda: lesson.read_job() == expected, timeout=60)
    except Failed:
        raise Failed(f"test.txt in Documents holds {lesson.read_job()!r}, not {expected!r}")
    for folder in (program_files, elsewhere):
        if os.path.exists(os.path.join(folder, "test.txt")):
            raise Failed(f"SAVE wrote test.txt into {folder} too")

    full_test = os.path.join(os.environ.get("PERCIVA_FULL_BUILD", os.path.join(HERE, "..", "..", "build",
                                                                               "test-full")),
                             "tests", "jobfile", "tst_jobfile")
    if os.access(full_test, os.X_OK):
        step("The full edition LOADs this test.txt: the same holes, then SAVE writes their job")
        done = subprocess.run([full_test, "loadTakesInAPlateFromTheWindowsEdition"],
                              env=dict(os.environ, QT_QPA_PLATFORM="offscreen", PERCIVA_WINDOWS_PLATE=job),
                              capture_output=True, timeout=300)
        if done.returncode != 0:
            print(done.stdout.decode(errors="replace")[-3000:])
            raise Failed("the full edition did not take in the Windows program's test.txt as its plate")
    else:
        print(f"  (no full edition's test at {full_test}: the file is the one its tests load)", flush=True)

    step("The logo asks the system's browser to open the guide installed beside the program")
    wine.click(*at.slicer(384 + 90, -8 + 50))
    opened = wait_for("the browser asked to open a page",
                      lambda: os.path.exists(record) and open(record).read().strip(), timeout=60)
    if "c:/Program%20Files/perciva/guide/reduced.html" not in opened:
        raise Failed(f"the logo asked the browser to open {opened!r}, "
                     "not C:/Program Files/perciva/guide/reduced.html")
    print(f"  the browser was asked to open {opened}", flush=True)
    others = [g for name in ("perciva", "Form1") for _, g in wine.top_windows(name)]
    if others != [lesson.geometry]:
        raise Failed(f"after the logo the program shows {others}, not its window alone")

    step("Closing the window ends the program")
    # (The program started through its entry is no child of this script:
    # its end is its window gone and wine left with nothing running.)
    wine.click(*at.at(600, 5))
    wine.key("F4", ["Alt_L"])
    wait_for("the window closing", lambda: not wine.window("Form1"), timeout=60)
    try:
        subprocess.run(["wineserver", "-w"], env=wine.env, timeout=120)
    except subprocess.TimeoutExpired:
        raise Failed("wine still runs something two minutes after the window closed")

    if newer:
        step("A newer package installed over it replaces it")
        msiexec(wine, "/i", windows_path(newer), "/qn", what="the upgrade")
        listed = uninstall_entries(wine)
        if listed.count("perciva (reduced edition)") != 1:
            raise Failed(f"after the upgrade Windows lists {listed}, not perciva (reduced edition) once")
        versions = registry_values(wine, r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                                   "DisplayVersion")
        if NEWER_VERSION not in versions:
            raise Failed(f"after the upgrade the installed versions are {versions}, not {NEWER_VERSION}")
        if not os.path.isfile(os.path.join(program_files, "perciva.exe")) or not os.path.isfile(entry):
            raise Failed("after the upgrade the program or its Start-menu entry is missing")
        msi = newer

    step("msiexec /x takes it all away; the pupil's test.txt stays")
    msiexec(wine, "/x", windows_path(msi), "/qn", what="the uninstall")
    if os.path.exists(program_files):
        left = [os.path.relpath(os.path.join(r, n), program_files)
                for r, _, ns in os.walk(program_files) for n in ns]
        raise Failed(f"C:\\Program Files\\perciva is still there after the uninstall: {left}")
    if os.path.exists(entry):
        raise Failed("the Start-menu entry is still there after the uninstall")
    if registry_has(wine, r"HKLM\Software\perciva"):
        raise Failed(r"HKLM\Software\perciva is still there after the uninstall")
    if "perciva (reduced edition)" in uninstall_entries(wine):
        raise Failed("Windows still lists perciva as installed after the uninstall")
    if open(job, "rb").read() != expected:
        raise Failed("the uninstall changed the pupil's test.txt")


def main():
    msi, plate_file = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    build = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    if shutil.which("wine") is None:
        print("skipped: wine is not installed")
        sys.exit(SKIP)
    work = tempfile.mkdtemp(prefix="perciva-winemsi-")
    wine = Wine(work)
    keep = False
    try:
        wine.start_x()
        # A home of its own: wine links the prefix's Documents to the home's.
        home = os.path.join(work, "home")
        os.makedirs(home)
        wine.env["HOME"] = home
        wine.env.pop("XDG_CONFIG_HOME", None)
        step("A fresh wine prefix")
        if not wine.make_prefix():
            print(f"skipped: wine cannot make a prefix on this machine (its output: {work}/wine.log)")
            print(open(os.path.join(work, "wine.log"), errors="replace").read()[-2000:])
            keep = True
            sys.exit(SKIP)
        newer = None
        if build:
            newer = os.path.join(work, f"perciva-reduced-{NEWER_VERSION}-windows-x64.msi")
            subprocess.run(["bash", os.path.join(HERE, "..", "..", "tools", "windows-msi.sh"), build, newer,
                            NEWER_VERSION], check=True, stdout=wine.log, stderr=wine.log, timeout=600)
        try:
            run(wine, msi, plate_file, work, newer)
        except Failed:
            if wine.x:
                shot = os.path.join(work, "failure.png")
                wine.shoot(shot, (0, 0) + winelesson.SCREEN)
                print(f"  the screen: {shot} (the folder is kept)")
                keep = True
            raise
    except Failed as failure:
        wine.close()
        print(open(os.path.join(work, "wine.log"), errors="replace").read()[-3000:])
        sys.exit(f"FAIL wine installer: {failure}")
    finally:
        if wine.log and not wine.log.closed:
            wine.close()
        if not keep:
            shutil.rmtree(work, ignore_errors=True)
    print("wine installer: installed, used by a pupil, and uninstalled as a school does")


if __name__ == "__main__":
    main()
