#!/usr/bin/env python3
"""The Windows program's start under wine, beside a caption window built with
the same Qt for Windows and started with the same DLLs: bench/bare_window.cpp
built by the Windows build (its target bare_window), put into the program's
own folder of the unpacked zip.

    wine_start.py ZIP BARE_WINDOW_EXE [--rounds N]

Both start in one fresh, private wine prefix whose wineserver is kept
running, in an X server of its own (Xvfb, its display chosen by the server:
-displayfd), one after the other, N rounds (5 by default), perciva first in
odd rounds and the caption window first in even ones, after one round that
only warms the caches. A start lasts from the exec of wine until the
program's top-level window is mapped and painted (the last paint before
300 ms without one), less the time its main thread stood ready while other
programs held the CPU (its schedstat); each program's median is printed, and
their ratio:

    wine_start_vs_bare_qt: 1.05 (goal at most 1.10) [...]

Reported, not enforced: the exit status is 0 once measured, 1 when the
measure could not be taken, 77 when wine cannot run here.
"""
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

from measures import cpu_seconds, first_show

SKIP = 77
SCREEN = "1600x1000x24"
QUIET = 0.3  # seconds without a paint: shown


class Failed(Exception):
    pass


def start_x(folder):
    """An X server of its own: (process, display name)."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN,
                               "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    deadline = time.monotonic() + 30
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read], [], [], max(0, deadline - time.monotonic()))
        if not ready:
            server.kill()
            raise Failed("Xvfb did not start within 30 s")
        chunk = os.read(read, 16)
        if not chunk:
            raise Failed("Xvfb ended as it started")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


class Wine:
    """A fresh prefix and its wineserver, kept running between the starts."""

    def __init__(self, folder, x_display):
        self.env = dict(os.environ, WINEPREFIX=os.path.join(folder, "prefix"),
                        WINEDLLOVERRIDES="mscoree,mshtml=", WINEDEBUG="-all",
                        DISPLAY=x_display)
        self.log = open(os.path.join(folder, "wine.log"), "w")
        done = subprocess.run(["wine", "wineboot", "--init"], env=self.env, stdout=self.log,
                              stderr=self.log, timeout=600)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=300)
        drive_c = os.path.join(self.env["WINEPREFIX"], "drive_c")
        if done.returncode != 0 or not os.path.isdir(os.path.join(drive_c, "windows")):
            raise Failed("wineboot could not make a prefix")
        # As the lesson's prefix: the fonts a Windows computer has.
        fonts = os.path.join(drive_c, "windows", "Fonts")
        os.makedirs(fonts, exist_ok=True)
        if os.path.isdir("/usr/share/wine/fonts"):
            for name in os.listdir("/usr/share/wine/fonts"):
                shutil.copy(os.path.join("/usr/share/wine/fonts", name), fonts)
        # One wineserver for every start: a persistent one, until -k.
        self.server = subprocess.Popen(["wineserver", "-f", "-p"], env=self.env,
                                       stdout=self.log, stderr=self.log)
        time.sleep(0.5)

    def start(self, program, cwd):
        return subprocess.Popen(["wine", program], cwd=cwd, env=self.env, stdout=self.log,
                                stderr=self.log)

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        try:
            self.server.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()
        self.log.close()


def waits(pid):
    """Seconds the main thread of process `pid` stood ready to run while
    other programs held the CPU."""
    with open(f"/proc/{pid}/task/{pid}/schedstat") as schedstat:
        return int(schedstat.read().split()[1]) / 1e9


def watch(d, damage, wine, program, cwd):
    """(seconds from the exec of wine until `program`'s window was mapped,
    painted and then quiet, the part of them its main thread waited for a
    CPU that other programs held, the CPU time its threads used by then). wine runs the program in the process it
    was started as."""
    start = time.monotonic()
    proc = wine.start(program, cwd)
    try:
        last_paint = first_show(d, damage, proc, program, start + 120, QUIET)
        return last_paint - start, waits(proc.pid), cpu_seconds(proc.pid)
    finally:
        proc.kill()
        proc.wait()
        # The program gone from the server too before the next starts.
        time.sleep(0.5)


def unpack(zip_path, folder):
    with zipfile.ZipFile(zip_path) as z:
        z.extractall(folder)
    tops = os.listdir(folder)
    if len(tops) != 1:
        raise Failed(f"the zip should hold one folder, not {tops}")
    return os.path.join(folder, tops[0])


def measure(zip_path, bare_exe, rounds):
    from Xlib import X, display
    import Xlib.ext.damage as damage
    with tempfile.TemporaryDirectory() as folder:
        server, name = start_x(folder)
        wine = None
        try:
            d = display.Display(name)
            # A window that wine made and took down before its DAMAGE was
            # asked for is no error of the measure's.
            d.set_error_handler(lambda error, request: None)
            if not d.has_extension("DAMAGE"):
                raise Failed("the X server has no DAMAGE extension")
            d.damage_query_version()
            d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
            d.flush()
            wine = Wine(folder, name)
            base = unpack(zip_path, os.path.join(folder, "school"))
            # Beside perciva.exe: the same Qt DLLs, the same plugins.
            shutil.copy(bare_exe, os.path.join(base, "bare_window.exe"))
            pupil = os.path.join(folder, "pupil")
            os.makedirs(pupil)
            programs = {"perciva": os.path.join(base, "perciva.exe"),
                        "bare": os.path.join(base, "bare_window.exe")}
            times = {k: [] for k in programs}
            for i in range(rounds + 1):  # the first round warms the caches
                order = list(programs) if i % 2 else list(reversed(list(programs)))
                for key in order:
                    shown, waited, cpu = watch(d, damage, wine, programs[key], pupil)
                    if i > 0:
                        times[key].append((shown - waited, shown, cpu))
            return times
        finally:
            if wine:
                wine.close()
            server.terminate()
            server.wait()


def main():
    args = sys.argv[1:]
    rounds = 5
    if len(args) == 4 and args[2] == "--rounds":
        rounds = int(args[3])
        args = args[:2]
    if len(args) != 2:
        sys.exit(__doc__)
    zip_path, bare_exe = (os.path.abspath(a) for a in args)
    for tool in ("wine", "wineserver", "Xvfb"):
        if shutil.which(tool) is None:
            print(f"wine_start_vs_bare_qt: not measurable here [{tool} is not installed]")
            return SKIP
    try:
        times = measure(zip_path, bare_exe, rounds)
    except ImportError as e:
        print(f"wine_start_vs_bare_qt: not measured (goal at most 1.10) [python3-xlib: {e}]")
        return 1
    except (Failed, OSError, subprocess.SubprocessError) as e:
        print(f"wine_start_vs_bare_qt: not measured (goal at most 1.10) [{e}]")
        return 1
    # Each start less its main thread's waits for a CPU that other programs
    # held: on a shared machine those are not the program's.
    p = statistics.median(t[0] for t in times["perciva"])
    b = statistics.median(t[0] for t in times["bare"])

    def ms(taken):
        return ", ".join(f"{t[0] * 1000:.0f}" for t in taken)
    print(f"wine_start_vs_bare_qt: {p / b:.2f} (goal at most 1.10) [medians of {rounds} starts "
          f"each, alternating, one wineserver kept running, less the main thread's waits for a "
          f"CPU held by other programs: perciva.exe {p * 1000:.0f} ms ({ms(times['perciva'])}), "
          f"the caption window with the same DLLs {b * 1000:.0f} ms ({ms(times['bare'])}); on "
          f"the clock {statistics.median(t[1] for t in times['perciva']) * 1000:.0f} ms and "
          f"{statistics.median(t[1] for t in times['bare']) * 1000:.0f} ms; the program's CPU "
          f"time by then {statistics.median(t[2] for t in times['perciva']) * 1000:.0f} ms and "
          f"{statistics.median(t[2] for t in times['bare']) * 1000:.0f} ms]", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
