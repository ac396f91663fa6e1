"""The real program's GUI thread through a lesson's phases: how late its event
loop comes back, at worst, in each. measures.py runs it twice: on one core
held to a quarter of it (the slowest classroom PC), and unthrottled.

The program (the Release build) runs in the X server bench/run starts, with
the probe library bench/libperciva_stallprobe.so preloaded: a 5 ms timer on
the GUI thread that writes every turn of the event loop to a file (see
stallprobe.cpp). A pseudo-terminal plays the machine. The benchmark presses
keys and moves the pointer through the X server (XTest, with
tests/support/xpupil.py), as a pupil does:

  idle        nothing happens;
  connect     the CONTROL tab shown for the first time, READY, the
              pseudo-terminal's path typed into the port settings, OK;
  line rate   the machine replies at line rate (11,520 bytes a second), the
              LOG shown;
  burst       256 KiB of replies as fast as the program takes them;
  execute     EXECUTE of a 30,000-line job to a pseudo-terminal read as fast
              as it fills: from the press through the Open dialog (the path
              typed, Return) and the question that follows, as so long a
              file is no job SAVE writes ("Send it"), to the last byte on the
              line;
  pick        PICK, the message answered, the pointer moving over the work
              area, two presses, the depth typed;
  log tab     the LOG tab shown after a flood of replies (330 MB in the full
              run, taken with the CPU unthrottled);
  connect vm  READY with the virtual machine, until its window shows.

Reported only, not held to the goal: "start", from the first turn of the
event loop until the program has settled after showing its window (its
start-up's work done; once its window shows, the program gets its dialogs
ready at idle moments: the style's icons one at a turn of the event loop,
then the serial devices read on a worker thread). At the first turn to
another tab ("connect") it draws a file dialog off the screen and drops
it. Text is typed into the dialogs at ten keys a second.

A phase lasts from its first action until at least a fixed time after its
last (1.5 s on the quarter core, 1 s unthrottled) and then until the GUI
thread has settled: the probe's turns of the last 300 ms used less than a
tenth of them. A phase's lateness is the longest gap between two turns of
the probe's timer, less the 5 ms it asks for, over the gaps charged to it:
every gap that touches the phase, and a gap that reaches from one phase into
a later one is charged once, to the later (the earlier had settled before it
ended, so what made the gap long came after). For each phase: the worst
lateness and its 99th percentile on the clock, the GUI thread's CPU time in
the worst gap and the program's other threads' there, that gap less its
waits for a CPU held by others, and the worst lateness with each gap taken
less its own waits. The quarter core is
held to the clock (its quota's throttling is what it measures); the
unthrottled run to the lateness less the waits, as a busy machine's other
programs are not the program's.

The quarter core: a control group with a CPU quota of 2.5 ms every 10 ms,
the program and what it starts pinned to one CPU (its affinity). With cgroup
v2 (/sys/fs/cgroup/cgroup.controllers lists cpu) the group is made under
/sys/fs/cgroup with cpu.max "2500 10000"; with cgroup v1, under
/sys/fs/cgroup/cpu with cpu.cfs_quota_us 2500 and cpu.cfs_period_us 10000.
That needs root; elsewhere the measure is not taken.

To find where a stall comes from: PERCIVA_STALL_KEEP=DIR keeps the probe's
file and the phases' times (CLOCK_MONOTONIC ns) in DIR, and with
PERCIVA_STALL_PERF=1 also a profile of the program (perf record -k mono -g,
or -k mono and PERCIVA_STALL_PERF_ARGS: "--call-graph dwarf -F 400" for
whole stacks, "-e sched:sched_switch --call-graph dwarf" for where the GUI
thread sleeps), whose samples' times (perf script) match the probe's.
"""
import collections
import contextlib
import errno
import fcntl
import math
import os
import select
import shutil
import subprocess
import sys
import tempfile
import termios
import threading
import time
import tty

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from xpupil import Failed, Pupil, wait_for  # noqa: E402

TICK_NS = 5_000_000
QUIET_NS = 300_000_000  # settled: under a tenth of this much of the GUI thread's time used
SETTLE = 60  # seconds: the bound for a phase to settle
VIRTUAL_MACHINE = "Virtual machine (simulator window)"
WAIT = 120  # seconds: a bound for things that must happen, never a measure
TYPING = 0.1  # seconds between keys typed into a dialog

# Failed (from xpupil): the phases could not be run.


class NotMeasurable(Exception):
    """This machine cannot hold the program to a quarter of a core."""


# The quarter core.

CGROUP_V2 = "/sys/fs/cgroup"
CGROUP_V1 = "/sys/fs/cgroup/cpu"


def cpu_hierarchy():
    """(version, root) of the control groups' CPU controller; NotMeasurable
    where none can be used."""
    if os.geteuid() != 0:
        raise NotMeasurable("needs root for a cgroup")
    try:
        with open(os.path.join(CGROUP_V2, "cgroup.controllers")) as f:
            unified = "cpu" in f.read().split()
    except OSError:
        unified = False
    if unified:
        try:
            with open(os.path.join(CGROUP_V2, "cgroup.subtree_control")) as f:
                enabled = "cpu" in f.read().split()
        except OSError:
            enabled = False
        if not enabled:
            raise NotMeasurable(f"the cgroup-v2 CPU controller is not enabled for the groups "
                                f"under {CGROUP_V2}")
        return 2, CGROUP_V2
    if os.path.exists(os.path.join(CGROUP_V1, "cpu.cfs_quota_us")):
        return 1, CGROUP_V1
    raise NotMeasurable(f"no CPU controller of cgroup v2 at {CGROUP_V2} or of cgroup v1 at "
                        f"{CGROUP_V1}")


class QuarterCore:
    """A control group holding its tasks to 2.5 ms of CPU every 10 ms;
    removed on leaving."""

    def __init__(self, hierarchy):
        self.version, self.root = hierarchy
        # One group per run: two runs at once must not share one quota.
        self.path = os.path.join(self.root, f"perciva-bench-{os.getpid()}")
        self._made = False

    def __enter__(self):
        try:
            os.makedirs(self.path, exist_ok=True)
            self._made = True
            if self.version == 1:
                self._write("cpu.cfs_period_us", "10000")
            self.throttle(True)
        except OSError as e:
            self._remove()
            if e.errno in (errno.EROFS, errno.EACCES, errno.EPERM):
                raise NotMeasurable(f"cannot make a CPU group at {self.path}: {e.strerror}")
            raise Failed(f"cannot make a CPU group at {self.path}: {e}")
        return self

    def throttle(self, on):
        if self.version == 2:
            self._write("cpu.max", "2500 10000" if on else "max 10000")
        else:
            self._write("cpu.cfs_quota_us", "2500" if on else "-1")

    def _write(self, name, value):
        with open(os.path.join(self.path, name), "w") as f:
            f.write(value)

    def join(self):
        """Puts the calling process in the group (run in the child)."""
        self._write("cgroup.procs", str(os.getpid()))

    def __exit__(self, *exc):
        if self._made and not self._remove():
            print(f"stalls.py: could not remove the CPU group {self.path}", file=sys.stderr)
        return False

    def _remove(self):
        """Removes the group, what is left in it (a program still ending,
        such as the simulator) moved back to the root group first; False
        when the system did not let it go within 10 s."""
        for _ in range(100):
            try:
                with open(os.path.join(self.path, "cgroup.procs")) as f:
                    left = f.read().split()
                for pid in left:
                    try:
                        with open(os.path.join(self.root, "cgroup.procs"), "w") as f:
                            f.write(pid)
                    except OSError:
                        pass
                os.rmdir(self.path)
                return True
            except FileNotFoundError:
                return True
            except OSError:
                time.sleep(0.1)
        return False


# The machine's end of the line.

class Machine:
    """The master end of a pseudo-terminal: a thread reads everything the
    program sends (keeping it while told to keep), and replies go out from
    the caller."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self._lock = threading.Lock()
        self._kept = bytearray()
        self._keeping = False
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
            with self._lock:
                if self._keeping:
                    self._kept += data

    def keep(self):
        """Keeps what the program sends from now on, and nothing before."""
        with self._lock:
            self._kept = bytearray()
            self._keeping = True

    def kept(self):
        """How many bytes have been kept so far."""
        with self._lock:
            return len(self._kept)

    def stop_keeping(self):
        """Stops keeping; returns what was kept."""
        with self._lock:
            self._keeping = False
            return bytes(self._kept)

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
        self.places = {}
        self.ready_ns = None
        self._seen = {}
        self._ticks = []
        self._offset = 0
        try:
            self.proc = subprocess.Popen([program], env=env, cwd=folder, preexec_fn=confine,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except (OSError, subprocess.SubprocessError) as e:
            raise Failed(f"perciva could not be started: {e}")
        try:
            wait_for("the window showing", self._shown, WAIT)
        except BaseException:
            self.close()
            raise

    def _read_probe(self):
        """Takes in the lines the probe has written since the last call."""
        try:
            with open(self.probe_path, "rb") as f:
                f.seek(self._offset)
                data = f.read()
        except FileNotFoundError:
            return
        whole = data.rfind(b"\n") + 1  # a line still being written waits
        self._offset += whole
        for line in data[:whole].decode(errors="replace").splitlines():
            words = line.split()
            if words[:1] == ["tick"] and len(words) == 6:
                self._ticks.append(tuple(int(w) for w in words[1:]))
            elif words[:1] == ["widget"] and len(words) == 6:
                self._seen[words[1]] = tuple(int(w) for w in words[2:])
            elif words[:1] == ["ready"] and len(words) == 2:
                self.ready_ns = int(words[1])
                self.places = dict(self._seen)

    def _alive(self):
        if self.proc.poll() is not None:
            raise Failed(f"perciva ended early with code {self.proc.returncode}")

    def _shown(self):
        self._alive()
        self._read_probe()
        return self.ready_ns is not None

    def place(self, name):
        """(x, y, width, height) of the control `name` on the screen."""
        if name not in self.places:
            raise Failed(f"no control {name} in the window")
        return self.places[name]

    def centre(self, name):
        x, y, w, h = self.place(name)
        return x + w // 2, y + h // 2

    def settled(self):
        """Whether the GUI thread turned its event loop within the last
        50 ms and used less than a tenth of the last 300 ms."""
        self._alive()
        self._read_probe()
        now = time.monotonic_ns()
        if not self._ticks or now - self._ticks[-1][0] > 50_000_000:
            return False
        cpu = 0
        for end, gap, used, _, _ in reversed(self._ticks):
            cpu += used
            if end - gap <= now - QUIET_NS:
                return cpu < QUIET_NS // 10
        return False  # the probe has not run that long

    def wait_settled(self, name):
        deadline = time.monotonic() + SETTLE
        while not self.settled():
            if time.monotonic() > deadline:
                raise Failed(f"{name} did not settle within {SETTLE} s")
            time.sleep(0.02)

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
        """(end, gap, cpu, wait, others) of every turn of the probe's timer
        so far, in ns."""
        self._read_probe()
        return list(self._ticks)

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
    def __init__(self, program, pupil, machine, line_rate, tail):
        self.p, self.u, self.m = program, pupil, machine
        self.line_rate = line_rate
        self.tail = tail
        self.phases = []  # (name, start, end) in ns

    def phase(self, name, act):
        start = time.monotonic_ns()
        act()
        time.sleep(self.tail)  # at the least; then until what the action left is done
        self.p.wait_settled(name)
        self.phases.append((name, start, time.monotonic_ns()))

    def click(self, name):
        self.u.click_at(*self.p.centre(name))

    def shown_window(self, title):
        """A mapped top-level window titled `title` (or starting so)."""
        return self.u.window(lambda name: name.startswith(title), viewable=True, depth=2)

    def answer(self, title, text=None, tab=False):
        """Waits for the window `title`, types `text` (where its focus is),
        or with `tab` moves the focus to the next button, and presses Return
        until the window is gone."""
        window = wait_for(f"a window {title!r}", lambda: self.shown_window(title), WAIT)
        g = window.get_geometry()
        self.u.move_to(g.x + g.width // 2, g.y + 8)  # the keyboard goes where the pointer is
        time.sleep(0.3)
        if text is not None:
            self.u.key("End")
            self.u.key("Home", "Shift_L")
            # ten keys a second, a fast typist (faster, the keys pile up
            # behind each other as no person's do)
            self.u.type(text, pause=TYPING)
            time.sleep(0.3)
        if tab:
            self.u.key("Tab")
            time.sleep(0.3)
        for _ in range(5):
            self.u.key("Return")
            try:
                wait_for(f"the window {title!r} closing", lambda: not self.shown_window(title), 5)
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
        self.u.move_to(*self.p.centre("tab:INIT"))
        self.phase("idle", lambda: time.sleep(2))

        def connect():
            self.connect(self.m.path)
            wait_for("the program opening the line", lambda: self.p.has_open(self.m.path), 30)
        self.phase("connect", connect)
        self.click("tab:LOG")
        time.sleep(1)
        seconds = 3 if quick else 10
        self.phase("line rate", lambda: self.m.send(replies(seconds * self.line_rate // 40),
                                                    self.line_rate))
        self.phase("burst", lambda: self.m.send(replies((256 << 10) // 40)))

        path, wire = job_file(folder, worked_example, 30000)
        self.phase("first slicer", lambda: self.click("tab:SLICER"))
        time.sleep(1)

        def execute():
            self.m.keep()
            self.click("ToggleBox1")  # EXECUTE
            self.answer("Open", path)
            # so long a file is no job SAVE writes: "Send it", the button
            # after the default Cancel
            self.answer("perciva", tab=True)
            wait_for("the job on the line", lambda: self.m.kept() >= len(wire), WAIT)
        self.phase("execute", execute)
        # Kept until the phase settled: nothing may follow the job.
        if self.m.stop_keeping() != wire:
            raise Failed("EXECUTE sent other bytes than the job's framed lines")

        def pick():
            self.click("Button1")  # PICK
            self.answer("perciva")  # "Now you can pick 2 points on the area"
            x, y, w, h = self.p.place("Shape1")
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

    def flood_then_log(self, quick, quarter_core):
        # The flood itself is no phase: taken at full speed, it only fills
        # the log.
        flood_mb = 16 if quick else 330
        if quarter_core:
            quarter_core.throttle(False)
        self.m.send(replies(flood_mb * 1000000 // 40))
        if quarter_core:
            quarter_core.throttle(True)
        time.sleep(2)
        self.p.wait_settled("the flood")
        self.phase("log tab", lambda: self.click("tab:LOG"))

    def connect_vm(self):
        self.click("tab:CONTROL")
        time.sleep(0.5)
        self.click("Button8")  # DISCONNECT
        time.sleep(1)

        def connect():
            self.click("Button8")  # READY
            self.answer("Serial port settings", VIRTUAL_MACHINE)
            wait_for("the simulator's window", lambda: self.shown_window("Machine simulator"),
                     WAIT)
        self.phase("connect vm", connect)


# A phase's lateness, in ms: the worst and its 99th percentile on the clock;
# the GUI thread's CPU time in the worst gap, the other threads' there, and
# that gap's lateness less its waits for a CPU; the worst lateness with each
# gap less its own waits.
Lateness = collections.namedtuple("Lateness", "worst p99 cpu others worst_less_waits less_waits")


def lateness(ticks, phases):
    """{phase: Lateness} of the probe's `ticks` over `phases` ((name, start,
    end) in ns, in order). Each gap is charged to the last phase it
    touches."""
    charged = {name: [] for name, _, _ in phases}
    for tick in ticks:
        end, gap = tick[0], tick[1]
        for name, start, stop in reversed(phases):
            if end > start and end - gap < stop:
                charged[name].append(tick)
                break
    out = {}
    for name, _, _ in phases:
        gaps = charged[name]
        if not gaps:
            raise Failed(f"the probe saw no turn of the event loop in {name}")
        late = sorted(max(0, gap - TICK_NS) for _, gap, _, _, _ in gaps)
        p99 = late[math.ceil(0.99 * len(late)) - 1]
        _, gap, cpu, wait, others = max(gaps, key=lambda t: t[1])
        less_waits = max(max(0, g - w - TICK_NS) for _, g, _, w, _ in gaps)
        # (the probe reads the two clocks one after the other: a gap where the
        # other threads did nothing can come out a hair below zero)
        out[name] = Lateness(late[-1] / 1e6, p99 / 1e6, cpu / 1e6, max(0, others) / 1e6,
                             max(0, gap - wait - TICK_NS) / 1e6, less_waits / 1e6)
    return out


def run(build, quick, throttled, worked_example, line_rate):
    """Runs the phases, the machine replying at `line_rate` bytes a second in
    "line rate"; returns {phase: Lateness}, the first being "start"
    (reported only)."""
    hierarchy = cpu_hierarchy() if throttled else None
    if not os.environ.get("DISPLAY"):
        raise Failed("no X server (bench/run starts Xvfb)")
    keep = os.environ.get("PERCIVA_STALL_KEEP")
    # In memory where the system has a tmpfs: the probe's writes (and the
    # program's reading of its folder) must not wait for a disk that other
    # programs keep busy.
    memory = "/dev/shm" if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK) else None
    with tempfile.TemporaryDirectory(dir=memory) as folder, contextlib.ExitStack() as stack:
        quarter = stack.enter_context(QuarterCore(hierarchy)) if throttled else None
        program = Program(build, folder, quarter)
        stack.callback(program.close)
        # Its reader thread only now: the program's start forks.
        machine = Machine()
        stack.callback(machine.close)
        if keep and os.environ.get("PERCIVA_STALL_PERF"):
            os.makedirs(keep, exist_ok=True)
            how = os.environ.get("PERCIVA_STALL_PERF_ARGS", "-g -F 2000").split()
            perf = subprocess.Popen(["perf", "record", "-q", "-k", "mono", *how,
                                     "-o", os.path.join(keep, "perf.data"),
                                     "-p", str(program.proc.pid)],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

            def stop_perf():
                perf.send_signal(2)
                perf.wait()
            stack.callback(stop_perf)
        lesson = Lesson(program, Pupil(), machine, line_rate, tail=1.5 if throttled else 1.0)
        try:
            lesson.run(quick, worked_example, folder)
            lesson.flood_then_log(quick, quarter)
            lesson.connect_vm()
        finally:
            if keep:
                os.makedirs(keep, exist_ok=True)
                shutil.copy(program.probe_path, keep)
                with open(os.path.join(keep, "phases.txt"), "w") as f:
                    for name, start, end in lesson.phases:
                        f.write(f"{start} {end} {name}\n")
        return lateness(program.ticks(), [("start", 0, program.ready_ns)] + lesson.phases)
