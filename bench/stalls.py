"""The real program's GUI thread through a lesson's phases: how late its event
loop comes back, at worst, in each. measures.py runs it twice: on one core
held to a quarter of it (the slowest classroom PC), and unthrottled.

The program (the Release build) runs in the X server bench/run starts, with
the probe library bench/libperciva_stallprobe.so preloaded: a 5 ms timer on
the GUI thread that writes every turn of the event loop to a file (see
stallprobe.cpp). A pseudo-terminal plays the machine. The benchmark presses
keys and moves the pointer through the X server (XTest), as a pupil does:

  idle        nothing happens;
  line rate   the machine replies at 11,520 bytes a second, the LOG shown;
  burst       256 KiB of replies as fast as the program takes them;
  execute     EXECUTE of a 30,000-line job to a pseudo-terminal read as fast
              as it fills: from the press through the Open dialog (the path
              typed, Return) to the last byte on the line;
  pick        PICK, the message answered, the pointer moving over the work
              area, two presses, the depth typed;
  log tab     the LOG tab shown after a flood of replies (330 MB in the full
              run, taken with the CPU unthrottled);
  connect vm  READY with the virtual machine, until its window shows.

Reported only, not held to the goal: "start", from the first turn of the
event loop until the program has settled after showing its window (its
start-up's work done); "first slicer", the SLICER tab shown for the first
time, after which the program makes the Open dialog that LOAD and EXECUTE
share.

A phase's lateness is the longest gap between two turns of the probe's
timer, less the 5 ms it asks for, over every gap that touches the phase.

The quarter core: a cgroup-v1 CPU controller group with a quota of 2.5 ms
every 10 ms (cpu.cfs_quota_us 2500, cpu.cfs_period_us 10000), the program
and what it starts pinned to one CPU. That needs root and a cgroup-v1 CPU
controller at /sys/fs/cgroup/cpu; elsewhere the measure is not taken.

To find where a stall comes from: PERCIVA_STALL_KEEP=DIR keeps the probe's
file and the phases' times (CLOCK_MONOTONIC ns) in DIR, and with
PERCIVA_STALL_PERF=1 also a profile of the program (perf record -k mono -g),
whose samples' times (perf script) match the probe's.
"""
import fcntl
import os
import select
import shutil
import subprocess
import tempfile
import termios
import threading
import time
import tty

CGROUP_ROOT = "/sys/fs/cgroup/cpu"
# One group per run: two runs at once must not share one quota.
CGROUP = os.path.join(CGROUP_ROOT, f"perciva-bench-{os.getpid()}")
TICK_NS = 5_000_000
LINE_RATE = 11520
VIRTUAL_MACHINE = "Virtual machine (simulator window)"
WAIT = 120  # seconds: a bound for things that must happen, never a measure


class Failed(Exception):
    """The phases could not be run."""


class NotMeasurable(Exception):
    """This machine cannot hold the program to a quarter of a core."""


# The quarter core.

def quarter_core_unavailable():
    """Why the quarter core cannot be had here, or None."""
    if os.geteuid() != 0:
        return "needs root for a cgroup"
    if not os.path.exists(os.path.join(CGROUP_ROOT, "cpu.cfs_quota_us")):
        return f"no cgroup-v1 CPU controller at {CGROUP_ROOT}"
    return None


class QuarterCore:
    """A control group holding its tasks to 2.5 ms of CPU every 10 ms;
    removed on leaving."""

    def __enter__(self):
        os.makedirs(CGROUP, exist_ok=True)
        self._write("cpu.cfs_period_us", 10000)
        self.throttle(True)
        return self

    def throttle(self, on):
        self._write("cpu.cfs_quota_us", 2500 if on else -1)

    def _write(self, name, value):
        with open(os.path.join(CGROUP, name), "w") as f:
            f.write(str(value))

    def join(self):
        """Puts the calling process in the group (run in the child)."""
        with open(os.path.join(CGROUP, "cgroup.procs"), "w") as f:
            f.write(str(os.getpid()))

    def __exit__(self, *exc):
        # What is left (a program still ending, such as the simulator) back
        # to the root group; the group goes once the system lets it go.
        for _ in range(100):
            try:
                with open(os.path.join(CGROUP, "cgroup.procs")) as f:
                    left = f.read().split()
                for pid in left:
                    try:
                        with open(os.path.join(CGROUP_ROOT, "cgroup.procs"), "w") as f:
                            f.write(pid)
                    except OSError:
                        pass
                os.rmdir(CGROUP)
                return
            except FileNotFoundError:
                return
            except OSError:
                time.sleep(0.1)


# The machine's end of the line.

class Machine:
    """The master end of a pseudo-terminal: a thread reads everything the
    program sends (keeping what it is told to keep), and replies go out from
    the caller."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.received = 0
        self.kept = bytearray()
        self.keeping = False
        self._stop = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while not self._stop:
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if not ready:
                continue
            try:
                data = os.read(self.master, 1 << 16)
            except OSError:
                time.sleep(0.01)  # no one has the slave end open
                continue
            self.received += len(data)
            if self.keeping:
                self.kept += data

    def waiting_for_program(self):
        """Bytes sent that the program has not read yet."""
        n = bytearray(4)
        fcntl.ioctl(self.slave, termios.FIONREAD, n)
        return int.from_bytes(n, "little")

    def send(self, data, rate=0):
        """Writes `data` as fast as the line takes it, or `rate` bytes a
        second; returns once the program has read it all."""
        start = time.monotonic()
        sent = 0
        deadline = start + WAIT + (len(data) / rate if rate else len(data) / 50000)
        while sent < len(data):
            if time.monotonic() > deadline:
                raise Failed(f"the program took {sent} of {len(data)} bytes in time")
            end = len(data)
            if rate:
                end = min(end, int((time.monotonic() - start) * rate))
                if end <= sent:
                    time.sleep(0.005)
                    continue
            _, ready, _ = select.select([], [self.master], [], 0.05)
            if ready:
                sent += os.write(self.master, data[sent:min(end, sent + 65536)])
        while self.waiting_for_program():
            if time.monotonic() > deadline:
                raise Failed("the program did not read the replies in time")
            time.sleep(0.01)

    def close(self):
        self._stop = True
        self._reader.join()
        os.close(self.master)
        os.close(self.slave)


def replies(count):
    """`count` numbered replies of 40 bytes, as the machine sends them."""
    return b"".join(b"ok %010d x=135 y=70 z=40 state=ok\r\n" % i for i in range(count))


# The pupil.

KEYSYMS = {"/": "slash", ".": "period", "_": "underscore", "-": "minus", " ": "space",
           "(": "parenleft", ")": "parenright"}
SHIFTED = "_()"


class Pupil:
    def __init__(self):
        from Xlib import display
        self.x = display.Display()

    def key(self, name, *modifiers):
        from Xlib import X, XK
        from Xlib.ext import xtest
        codes = [self.x.keysym_to_keycode(XK.string_to_keysym(m)) for m in modifiers]
        code = self.x.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            raise Failed(f"no key for {name!r}")
        for c in codes + [code]:
            xtest.fake_input(self.x, X.KeyPress, c)
        for c in reversed(codes + [code]):
            xtest.fake_input(self.x, X.KeyRelease, c)
        self.x.sync()

    def type(self, text):
        for ch in text:
            name = KEYSYMS.get(ch, ch)
            if ch.isupper() or ch in SHIFTED:
                self.key(name, "Shift_L")
            else:
                self.key(name)
            time.sleep(0.01)

    def move_to(self, x, y):
        from Xlib import X
        from Xlib.ext import xtest
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        self.x.sync()

    def click_at(self, x, y):
        from Xlib import X
        from Xlib.ext import xtest
        self.move_to(x, y)
        xtest.fake_input(self.x, X.ButtonPress, 1)
        xtest.fake_input(self.x, X.ButtonRelease, 1)
        self.x.sync()

    def shown_window(self, title):
        """A mapped top-level window titled `title` (or starting so)."""
        from Xlib import X

        def find(w, depth):
            try:
                name = w.get_wm_name() or ""
                if name.startswith(title) and w.get_attributes().map_state == X.IsViewable:
                    return w
                if depth < 2:
                    for child in w.query_tree().children:
                        found = find(child, depth + 1)
                        if found:
                            return found
            except Exception:
                return None
            return None
        return find(self.x.screen().root, 0)


def wait_for(what, probe, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.05)
    raise Failed(f"{what} did not happen within {seconds} s")


# The program and its probe.

class Program:
    def __init__(self, build, folder, quarter_core):
        self.probe_path = os.path.join(folder, "probe.txt")
        library = os.path.join(build, "bench", "libperciva_stallprobe.so")
        program = os.path.abspath(os.path.join(build, "perciva"))
        for path in (library, program):
            if not os.path.exists(path):
                raise Failed(f"{path} was not built")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", LD_PRELOAD=os.path.abspath(library),
                   PERCIVA_STALL_PROBE=self.probe_path)
        cpu = max(os.sched_getaffinity(0))

        def confine():
            if quarter_core:
                quarter_core.join()
                os.sched_setaffinity(0, {cpu})
        self.proc = subprocess.Popen([program], env=env, cwd=folder, preexec_fn=confine,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.places = {}
        wait_for("the window showing", self._read_places)

    def _read_places(self):
        if self.proc.poll() is not None:
            raise Failed(f"perciva ended early with code {self.proc.returncode}")
        if not os.path.exists(self.probe_path):
            return False
        places, ready = {}, False
        with open(self.probe_path) as f:
            for line in f:
                words = line.split()
                if words[:1] == ["widget"] and len(words) == 6:
                    places[words[1]] = tuple(int(w) for w in words[2:])
                elif words[:1] == ["ready"] and len(words) == 2:
                    ready = True
                    self.ready_ns = int(words[1])
        if ready:
            self.places = places
        return ready

    def centre(self, name):
        if name not in self.places:
            raise Failed(f"no control {name} in the window")
        x, y, w, h = self.places[name]
        return x + w // 2, y + h // 2

    def has_open(self, path):
        """Whether the program has `path` open."""
        fds = f"/proc/{self.proc.pid}/fd"
        try:
            for fd in os.listdir(fds):
                try:
                    if os.readlink(os.path.join(fds, fd)) == path:
                        return True
                except OSError:
                    pass
        except OSError:
            pass
        return False

    def ticks(self):
        """(end, gap, cpu, wait) of every turn of the probe's timer, in ns."""
        out = []
        with open(self.probe_path) as f:
            for line in f:
                words = line.split()
                if words[:1] == ["tick"] and len(words) == 5:
                    out.append(tuple(int(w) for w in words[1:]))
        return out

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


# The phases.

def frame(job):
    """Each line of the job with its comma, as the machine receives it."""
    lines = job.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return b"".join(line + b"," for line in lines)


def job_file(folder, worked_example, lines):
    with open(worked_example, "rb") as f:
        example = f.read().split(b"\n")
    if example and example[-1] == b"":
        example.pop()
    job = b"".join(example[i % len(example)] + b"\n" for i in range(lines))
    path = os.path.join(folder, "long-job.tavex")
    with open(path, "wb") as f:
        f.write(job)
    return path, frame(job)


class Lesson:
    def __init__(self, program, pupil, machine, tail):
        self.p, self.u, self.m = program, pupil, machine
        self.tail = tail
        self.phases = []  # (name, start, end) in ns

    def phase(self, name, act):
        start = time.monotonic_ns()
        act()
        time.sleep(self.tail)  # what the action left to do, done
        self.phases.append((name, start, time.monotonic_ns()))

    def click(self, name):
        self.u.click_at(*self.p.centre(name))

    def answer(self, title, text=None, gone=None, tab=False):
        """Waits for the window `title`, types `text` (where its focus is),
        or with `tab` moves the focus to the next button, and presses Return
        until the window is gone."""
        window = wait_for(f"a window {title!r}", lambda: self.u.shown_window(title))
        g = window.get_geometry()
        self.u.move_to(g.x + g.width // 2, g.y + 8)  # the keyboard goes where the pointer is
        time.sleep(0.3)
        if text is not None:
            self.u.key("End")
            self.u.key("Home", "Shift_L")
            self.u.type(text)
            time.sleep(0.3)
        if tab:
            self.u.key("Tab")
            time.sleep(0.3)
        for _ in range(5):
            self.u.key("Return")
            try:
                wait_for(f"the window {title!r} closing", lambda: not self.u.shown_window(title), 5)
                return
            except Failed:
                pass
        raise Failed(f"the window {title!r} stays up")

    def connect(self, device):
        self.click("tab:CONTROL")
        time.sleep(0.3)
        self.click("Button8")  # READY
        self.answer("Serial port settings", device)

    def run(self, quick, worked_example, folder):
        flood_mb = 16 if quick else 330
        self.u.move_to(*self.p.centre("tab:INIT"))
        self.phase("idle", lambda: time.sleep(2))

        self.connect(self.m.path)
        wait_for("the program opening the line", lambda: self.p.has_open(self.m.path), 30)
        self.click("tab:LOG")
        time.sleep(1)
        seconds = 3 if quick else 10
        self.phase("line rate", lambda: self.m.send(replies(seconds * LINE_RATE // 40), LINE_RATE))
        self.phase("burst", lambda: self.m.send(replies((256 << 10) // 40)))

        path, wire = job_file(folder, worked_example, 30000)
        # Reported only: the first show of the SLICER tab, after which the
        # program makes the Open dialog of LOAD and EXECUTE.
        self.phase("first slicer", lambda: self.click("tab:SLICER"))
        time.sleep(1)

        def execute():
            self.m.received = 0
            self.m.kept = bytearray()
            self.m.keeping = True
            self.click("ToggleBox1")  # EXECUTE
            self.answer("Open", path)
            # so long a file is no job SAVE writes: "Send it", the button
            # after the default Cancel
            self.answer("perciva", tab=True)
            wait_for("the job on the line", lambda: self.m.received >= len(wire))
            self.m.keeping = False
            if bytes(self.m.kept) != wire:
                raise Failed("EXECUTE sent other bytes than the job's framed lines")
        self.phase("execute", execute)

        def pick():
            self.click("Button1")  # PICK
            self.answer("perciva")  # "Now you can pick 2 points on the area"
            x, y, w, h = self.p.places["Shape1"]
            end = time.monotonic() + (1 if quick else 3)
            i = 0
            while time.monotonic() < end:
                self.u.move_to(x + 20 + (i * 3) % (w // 2), y + 20 + (i * 2) % (h // 2))
                i += 1
                time.sleep(0.008)
            self.u.click_at(x + 40, y + 30)
            time.sleep(0.2)
            self.u.click_at(x + 120, y + 90)
            self.answer("Depth", "3")
        self.phase("pick", pick)

        self.click("tab:CONTROL")
        time.sleep(0.5)
        return flood_mb

    def flood_then_log(self, flood_mb, quarter_core):
        # The flood itself is no phase: taken at full speed, it only fills
        # the log.
        if quarter_core:
            quarter_core.throttle(False)
        self.m.send(replies(flood_mb * 1000000 // 40))
        if quarter_core:
            quarter_core.throttle(True)
        time.sleep(2)
        self.phase("log tab", lambda: self.click("tab:LOG"))

    def connect_vm(self):
        self.click("tab:CONTROL")
        time.sleep(0.5)
        self.click("Button8")  # DISCONNECT
        time.sleep(1)

        def connect():
            self.click("Button8")  # READY
            self.answer("Serial port settings", VIRTUAL_MACHINE)
            wait_for("the simulator's window", lambda: self.u.shown_window("Machine simulator"))
        self.phase("connect vm", connect)


def lateness(program, phases):
    """For each phase: (worst lateness, 99th percentile, the GUI thread's CPU
    time in the worst gap, the worst gap less the waits for a CPU), in ms."""
    ticks = program.ticks()
    out = {}
    for name, start, end in phases:
        touching = [t for t in ticks if t[0] > start and t[0] - t[1] < end]
        if not touching:
            raise Failed(f"the probe saw no turn of the event loop in {name}")
        late = sorted(max(0, gap - TICK_NS) for _, gap, _, _ in touching)
        worst = max(touching, key=lambda t: t[1])
        p99 = late[min(len(late) - 1, int(len(late) * 0.99))]
        busy = max(max(0, gap - wait - TICK_NS) for _, gap, _, wait in touching)
        out[name] = (late[-1] / 1e6, p99 / 1e6, worst[2] / 1e6, busy / 1e6)
    return out


def run(build, quick, throttled, worked_example):
    """Runs the phases; returns {phase: (worst, p99, cpu, busy)} in ms, the
    first being "start" (reported only)."""
    if throttled:
        why = quarter_core_unavailable()
        if why:
            raise NotMeasurable(why)
    if not os.environ.get("DISPLAY"):
        raise Failed("no X server (bench/run starts Xvfb)")
    try:
        import Xlib.ext.xtest  # noqa: F401
    except ImportError:
        raise Failed("python3-xlib is missing")
    with tempfile.TemporaryDirectory() as folder:
        quarter = QuarterCore() if throttled else None
        if quarter:
            quarter.__enter__()
        machine = Machine()
        program = None
        keep = os.environ.get("PERCIVA_STALL_KEEP")
        perf = None
        try:
            program = Program(build, folder, quarter)
            if keep and os.environ.get("PERCIVA_STALL_PERF"):
                perf = subprocess.Popen(["perf", "record", "-q", "-k", "mono", "-g", "-F", "2000",
                                         "-o", os.path.join(keep, "perf.data"),
                                         "-p", str(program.proc.pid)],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            lesson = Lesson(program, Pupil(), machine, tail=1.5 if throttled else 1.0)
            try:
                flood_mb = lesson.run(quick, worked_example, folder)
                lesson.flood_then_log(flood_mb, quarter)
                lesson.connect_vm()
            finally:
                if keep:
                    os.makedirs(keep, exist_ok=True)
                    shutil.copy(program.probe_path, keep)
                    with open(os.path.join(keep, "phases.txt"), "w") as f:
                        for name, start, end in lesson.phases:
                            f.write(f"{start} {end} {name}\n")
            return lateness(program, [("start", 0, program.ready_ns)] + lesson.phases)
        finally:
            if perf:
                perf.send_signal(2)
                perf.wait()
            if program:
                program.close()
            machine.close()
            if quarter:
                quarter.__exit__(None, None, None)
