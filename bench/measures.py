#!/usr/bin/env python3
"""Runs every measure of perciva's speed and memory and compares it with its
goal. bench/run builds the programs and starts this in an X server (Xvfb);
see bench/run for the options.

    measures.py [--only a,b] [--reduced REDUCED_BUILD_DIR] BUILD_DIR [--quick]

Prints one line per measure, "name: value (goal)", then a summary line.
Exits 1 when a goal is missed (in quick mode: only when a measure could not
be taken), 0 otherwise.

In-process measures come from the Google Benchmark programs of bench/, each
run in a process of its own; the start-up measures start the real program
and the yardstick windows (bare_window, empty_window) in the X server and
watch them with the X protocol.
"""
import collections
import json
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

LINE_RATE = 11520  # bytes a second at 115200 baud, 8N1


class Failed(Exception):
    """A measure could not be taken."""


class NotMeasurable(Exception):
    """This machine cannot take the measure (reported, never a failure)."""


def benchmark(build, program, name, extra=(), timeout=3600, env=None):
    """Runs the one benchmark called `name` (or matching it, with
    repetitions) of `program` and returns its JSON entries; `env` adds to
    the environment."""
    path = os.path.join(build, "bench", program)
    if not os.path.exists(path):
        raise Failed(f"{program} was not built (is Google Benchmark installed?)")
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        command = [path, f"--benchmark_filter=^{name}(/iterations:[0-9]+)?$",
                   f"--benchmark_out={out.name}", "--benchmark_out_format=json", *extra]
        try:
            run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 timeout=timeout, text=True, errors="replace",
                                 env=dict(os.environ, **(env or {})))
        except subprocess.TimeoutExpired:
            raise Failed(f"{program} {name} ran longer than {timeout} s")
        if run.returncode != 0:
            raise Failed(f"{program} {name} ended with code {run.returncode}: {run.stdout[-400:]}")
        try:
            entries = json.load(open(out.name)).get("benchmarks", [])
        except ValueError:
            entries = []
    if not entries:
        raise Failed(f"{program} has no benchmark {name}")
    for e in entries:
        if e.get("error_occurred"):
            raise Failed(f"{name}: {e.get('error_message')}")
    return entries


def counters(build, program, name, timeout=3600, env=None):
    return benchmark(build, program, name, timeout=timeout, env=env)[0]


def median_time(entries, name, kind="real_time"):
    for e in entries:
        if e["run_name"] == name and e.get("aggregate_name") == "median":
            return e[kind]
    raise Failed(f"no median for {name}")


# Each measure returns (value, detail); its goal is checked by the caller.

def fit_extreme_vs_typical(build, quick, cache):
    extra = ["--benchmark_repetitions=%d" % (3 if quick else 7),
             "--benchmark_report_aggregates_only=true",
             "--benchmark_min_time=%s" % ("0.05" if quick else "0.5")]
    entries = benchmark(build, "slicer_bench", "BM_Fit(Typical|Extreme)Job", extra)
    # CPU time: both runs are all work, and a busy machine stretches only the
    # clock.
    typical = median_time(entries, "BM_FitTypicalJob", "cpu_time")
    extreme = median_time(entries, "BM_FitExtremeJob", "cpu_time")
    return extreme / typical, f"OK on a typical job {typical:.1f} us, near 2^31 {extreme:.1f} us"


def cached(cache, key, take):
    """Two measures come from one run: the first to need it takes it."""
    if key not in cache:
        cache[key] = take()
    return cache[key]


def log_take(build, quick, cache):
    size = 4 if quick else 64
    return cached(cache, "take", lambda: counters(build, "machine_bench", f"BM_LogTake/{size}"))


def log_day(build, quick, cache):
    size = 16 if quick else 330
    return cached(cache, "day", lambda: counters(build, "machine_bench", f"BM_LogDay/{size}"))


def log_rate_vs_line_rate(build, quick, cache):
    c = log_take(build, quick, cache)
    size = 4 if quick else 64
    return (c["bytes_per_second"] / LINE_RATE,
            f"{size} MiB in {c['seconds_whole']:.2f} s, {c['bytes_per_second'] / 1e6:.2f} MB/s")


def log_growth_64_vs_32(build, quick, cache):
    c = log_take(build, quick, cache)
    size = 4 if quick else 64
    return (c["growth"],
            f"{size} MiB in {c['seconds_whole']:.2f} s, {size // 2} MiB in {c['seconds_half']:.2f} s")


def log_rss_after_day_vs_start(build, quick, cache):
    c = log_day(build, quick, cache)
    mb = 16 if quick else 330
    return (c["rss_ratio"],
            f"{c['rss_start'] / 2**20:.0f} MiB at start, {c['rss_after_replies'] / 2**20:.0f} MiB "
            f"after {mb} MB of replies, {c['rss_after_show'] / 2**20:.0f} MiB with the LOG tab shown")


def log_tab_show_ms_after_day(build, quick, cache):
    c = log_day(build, quick, cache)
    return c["tab_show_ms"], f"after {16 if quick else 330} MB of replies"


def log_max_stall_ms_at_line_rate(build, quick, cache):
    seconds, prefill = (2, 1) if quick else (10, 8)
    c = counters(build, "machine_bench", f"BM_LogStall/{seconds}/{prefill}")
    return (c["longest_gap_ms"],
            f"{seconds} s at line rate after {prefill} MiB, LOG tab shown; GUI thread busy "
            f"{c['longest_gap_cpu_ms']:.1f} ms of it; longest on the clock, with waits for "
            f"a CPU held by other programs: {c['longest_wall_gap_ms']:.1f} ms")


def execute_vs_raw(build, quick, cache):
    size = (256 << 10) if quick else (4 << 20)
    ratios, details = [], []
    for kind, label in ((0, "ordinary lines"), (1, "empty lines")):
        c = counters(build, "machine_bench", f"BM_Execute/{kind}/{size}")
        ratios.append(c["ratio"])
        details.append(f"{label} {c['ratio']:.2f} ({c['execute_seconds']:.3f} s against "
                       f"{c['plain_seconds']:.3f} s)")
    return max(ratios), f"{size >> 10} KiB files: " + "; ".join(details)


def load_long_line_repaint_ms(build, quick, cache):
    length = 400000 if quick else 4000000
    name = f"BM_SlicerRepaintAfterLongLoad/{length}"
    extra = ["--benchmark_repetitions=%d" % (3 if quick else 5),
             "--benchmark_report_aggregates_only=true"]
    repaint = median_time(benchmark(build, "slicer_bench", name, extra), name + "/iterations:10")
    return repaint, f"median of the repaints after LOAD of a {length / 1e6:g} MB line"


def pick_wait_cpu_percent(build, quick, cache):
    wait = 1000 if quick else 3000
    c = counters(build, "pick_wait_bench", f"BM_PickWaitPointerStill/{wait}")
    return 100 * c["cpu_share"], f"{wait / 1000:g} s wait, {c['wakeups_per_s']:.0f} events a second"


def dialog_rss_kib_per_open(build, quick, cache):
    """The Open dialog in the real window of the X server, with the
    accessibility bus on as on every desktop with a screen reader (the
    bridge keeps a view of every window it was shown); on the offscreen
    platform, without the bus, for comparison."""
    warm, opens = (5, 20) if quick else (20, 300)
    name = f"BM_DialogOpens/{warm}/{opens}"
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
    except (ImportError, ValueError):
        raise Failed("no AT-SPI bindings for Python (python3-gi, gir1.2-atspi-2.0)")
    # The accessibility bus and its registry up first, as on a desktop: the
    # program's bridge comes up once it finds them.
    Atspi.get_desktop(0)
    real = counters(build, "day_bench", name,
                    env={"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    if not real.get("accessibility"):
        raise Failed("the accessibility bridge did not come up in the X server's window")
    offscreen = counters(build, "day_bench", name, env={"QT_QPA_PLATFORM": "offscreen"})
    return (real["kib_per_open"],
            f"{opens} Open dialogs opened and cancelled after {warm} in the real window with "
            f"the accessibility bus: {real['rss_before'] / 2**20:.1f} MiB to "
            f"{real['rss_after'] / 2**20:.1f} MiB; offscreen without it "
            f"{offscreen['kib_per_open']:.2f} KiB per open")


def day_rss_growth_mib(build, quick, cache):
    warm, rounds = (5, 20) if quick else (50, 450)
    c = counters(build, "day_bench", f"BM_SchoolDay/{warm}/{rounds}")
    return (c["growth_mib"],
            f"{warm + rounds} rounds of EXECUTE and LOAD of the worked example through the Open "
            f"dialog and 4 jogs answered by the machine; after the first {warm} "
            f"{c['rss_before'] / 2**20:.1f} MiB, at the end {c['rss_after'] / 2**20:.1f} MiB; "
            f"heap in use +{c['heap_growth_mib']:.2f} MiB, of which the LOG's "
            f"{c['log_lines']:.0f} lines hold {c['log_mib']:.2f} MiB")


QUIET = 0.3  # seconds: settled once its threads used under a tenth of this much
IDLE = 60  # seconds: the idle read comes this long after the settled one
IDLE_QUICK = 5  # in quick mode


def resident(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    raise Failed(f"no resident size for process {pid}")


def cpu_seconds(pid):
    """The CPU time of all the threads of process `pid`."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait_settled(proc, probe_file, program):
    """Waits until the program has settled: its probe (settledprobe.cpp)
    has said that its work done ahead has ended, or that it does none, and
    then its threads used less than a tenth of the last 300 ms. Returns the
    monotonic time it settled."""
    deadline = time.monotonic() + 60
    while True:
        if proc.poll() is not None:
            raise Failed(f"{program} ended early with code {proc.returncode}")
        if time.monotonic() > deadline:
            raise Failed(f"{program}: its work done ahead did not end within 60 s")
        try:
            with open(probe_file) as f:
                words = [line.split()[:2] for line in f]
        except FileNotFoundError:
            words = []
        if ["shown", "none"] in words or any(w[:1] == ["caught-up"] for w in words):
            break
        time.sleep(0.02)
    samples = collections.deque()
    while True:
        now, cpu = time.monotonic(), cpu_seconds(proc.pid)
        samples.append((now, cpu))
        while samples and samples[0][0] < now - QUIET - 0.05:
            samples.popleft()
        first = samples[0]
        if now - first[0] >= QUIET and cpu - first[1] < QUIET / 10:
            return now
        if time.monotonic() > deadline:
            raise Failed(f"{program} did not settle within 60 s")
        time.sleep(0.05)


def first_show(d, damage, proc, program, deadline, quiet=0.3):
    """The time `program`'s window (a top-level window 1000 pixels wide or
    more) was last painted once it was mapped, painted and then quiet for
    `quiet` seconds; Failed if `proc` ends first or nothing shows by
    `deadline` (time.monotonic())."""
    from Xlib import X
    root = d.screen().root
    mapped = last_paint = None
    candidates = set()
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            raise Failed(f"{program} ended early with code {proc.returncode}")
        if not d.pending_events():
            ready, _, _ = select.select([d.fileno()], [], [], quiet if mapped else 1.0)
            if not ready:
                if mapped and last_paint:
                    return last_paint
                continue
        event = d.next_event()
        now = time.monotonic()
        if event.type == X.CreateNotify and event.parent == root and event.width >= 1000:
            candidates.add(event.window.id)
            event.window.damage_create(damage.DamageReportRawRectangles)
        elif event.type == X.MapNotify and event.window.id in candidates and not mapped:
            mapped = now
        elif event.type == d.extension_event.DamageNotify and mapped:
            last_paint = now
    raise Failed(f"{program}: no window shown by its deadline")


def watch_start(program, d, damage, probe, folder, keep=False):
    """Starts `program` with the settled probe `probe` loaded; returns
    {"shown": seconds from exec until its top-level window was mapped and
    painted, "waited": the part of them its main thread spent waiting for a
    CPU that other programs held, "rss_shown": resident bytes then,
    "rss": resident bytes once settled, "settled": seconds from exec until
    then}, and with `keep` the running process as "proc" (else it is
    ended)."""
    probe_file = os.path.join(folder, f"settled-{time.monotonic_ns()}")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", LD_PRELOAD=os.path.abspath(probe),
               PERCIVA_SETTLED_PROBE=probe_file)
    start = time.monotonic()
    proc = subprocess.Popen([program], env=env, cwd=folder, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        last_paint = first_show(d, damage, proc, program, start + 60)
        rss_shown = resident(proc.pid)
        with open(f"/proc/{proc.pid}/task/{proc.pid}/schedstat") as schedstat:
            waited = int(schedstat.read().split()[1]) / 1e9
        settled = wait_settled(proc, probe_file, program)
        taken = {"shown": last_paint - start, "waited": waited, "rss_shown": rss_shown,
                 "rss": resident(proc.pid), "settled": settled - start, "settled_at": settled}
        if keep:
            taken["proc"] = proc
        return taken
    finally:
        if not keep or sys.exc_info()[0] is not None:
            end(proc)


def end(proc):
    proc.terminate()
    try:
        proc.wait(timeout=20)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def x_display():
    """The X server's display, watching its top-level windows, and the
    DAMAGE extension's module."""
    try:
        from Xlib import X, display
        import Xlib.ext.damage as damage
    except ImportError:
        raise Failed("python3-xlib is missing")
    if not os.environ.get("DISPLAY"):
        raise Failed("no X server (bench/run starts Xvfb)")
    d = display.Display()
    if not d.has_extension("DAMAGE"):
        raise Failed("the X server has no DAMAGE extension")
    d.damage_query_version()
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.flush()
    return d, damage


def programs_measured(build, reduced):
    """The programs the start and memory measures start: perciva, the
    yardsticks, and perciva's reduced edition where its build was given."""
    programs = {"perciva": os.path.join(build, "perciva"),
                "bare": os.path.join(build, "bench", "bare_window"),
                "empty": os.path.join(build, "bench", "empty_window")}
    if reduced:
        programs["reduced"] = os.path.join(reduced, "perciva")
    for path in list(programs.values()) + [os.path.join(build, "bench", PROBE)]:
        if not os.path.exists(path):
            raise Failed(f"{path} was not built")
    # (each starts in a folder of its own)
    return {k: os.path.abspath(path) for k, path in programs.items()}


PROBE = "libperciva_settledprobe.so"


def startup(build, quick, cache):
    return cached(cache, "startup", lambda: watch_starts(build, quick, cache["reduced"]))


def watch_starts(build, quick, reduced):
    d, damage = x_display()
    programs = programs_measured(build, reduced)
    probe = os.path.join(build, "bench", PROBE)
    runs = 3 if quick else 9
    results = {k: [] for k in programs}
    with tempfile.TemporaryDirectory() as folder:
        for i in range(runs + 1):  # the first round warms the caches
            for key, path in programs.items():
                taken = watch_start(path, d, damage, probe, folder)
                if i > 0:
                    results[key].append(taken)
    # Time: the fastest start, which a busy machine can only have slowed;
    # memory: the median.
    return {k: {"start": min(r["shown"] - r["waited"] for r in rs),
                "clock": min(r["shown"] for r in rs),
                "rss": statistics.median(r["rss"] for r in rs),
                "rss_shown": statistics.median(r["rss_shown"] for r in rs),
                "settled": statistics.median(r["settled"] for r in rs)}
            for k, rs in results.items()}


def startup_vs_bare_qt(build, quick, cache):
    m = startup(build, quick, cache)
    return (m["perciva"]["start"] / m["bare"]["start"],
            f"fastest of {3 if quick else 9} starts each, less the main thread's waits for a "
            f"CPU held by other programs: perciva {m['perciva']['start'] * 1000:.0f} ms, bare "
            f"window {m['bare']['start'] * 1000:.0f} ms; on the clock "
            f"{m['perciva']['clock'] * 1000:.0f} ms and {m['bare']['clock'] * 1000:.0f} ms; over "
            f"an empty window without text ({m['empty']['start'] * 1000:.0f} ms): "
            f"{m['perciva']['start'] / m['empty']['start']:.2f}")


def mib(n):
    return f"{n / 2**20:.1f} MiB"


def edition_given(cache, edition):
    """The reduced edition is measured only where bench/run was given a
    build of it."""
    if edition == "reduced" and not cache["reduced"]:
        raise NotMeasurable("no build of the reduced edition given (bench/run --reduced DIR)")


def settled_rss(build, quick, cache, edition):
    edition_given(cache, edition)
    m = startup(build, quick, cache)
    p, bare = m[edition], m["bare"]
    return (p["rss"] / bare["rss"],
            f"medians of {3 if quick else 9}, read once settled (its work done ahead ended, as "
            f"its probe said, then its threads quiet for 300 ms; "
            f"{p['settled']:.1f} s after exec): {'perciva' if edition == 'perciva' else 'the reduced edition'} "
            f"{mib(p['rss'])}, bare window {mib(bare['rss'])}; over an empty window without "
            f"text ({mib(m['empty']['rss'])}): {p['rss'] / m['empty']['rss']:.2f}; once shown, "
            f"before the work done ahead: {mib(p['rss_shown'])} against {mib(bare['rss_shown'])}, "
            f"{p['rss_shown'] / bare['rss_shown']:.2f}")


def rss_vs_bare_qt(build, quick, cache):
    return settled_rss(build, quick, cache, "perciva")


def rss_reduced_vs_bare_qt(build, quick, cache):
    return settled_rss(build, quick, cache, "reduced")


def idle(build, quick, cache):
    return cached(cache, "idle", lambda: watch_idle(build, quick, cache["reduced"]))


def watch_idle(build, quick, reduced):
    """Resident bytes of each program IDLE seconds after it settled, all of
    them started one after the other and left idle side by side."""
    d, damage = x_display()
    programs = programs_measured(build, reduced)
    del programs["empty"]
    probe = os.path.join(build, "bench", PROBE)
    wait = IDLE_QUICK if quick else IDLE
    running = {}
    try:
        with tempfile.TemporaryDirectory() as folder:
            for key, path in programs.items():
                running[key] = watch_start(path, d, damage, probe, folder, keep=True)
            last = max(t["settled_at"] for t in running.values())
            time.sleep(max(0, last + wait - time.monotonic()))
            return {k: {"settled": t["rss"], "idle": resident(t["proc"].pid)}
                    for k, t in running.items()}, wait
    finally:
        for t in running.values():
            end(t["proc"])

def idle_rss(build, quick, cache, edition):
    edition_given(cache, edition)
    m, wait = idle(build, quick, cache)
    p, bare = m[edition], m["bare"]
    name = "perciva" if edition == "perciva" else "the reduced edition"
    return (p["idle"] / bare["idle"],
            f"{wait} s idle after settling{' (quick mode: shortened from %d s)' % IDLE if quick else ''}, "
            f"one start each, side by side: {name} {mib(p['idle'])} (settled {mib(p['settled'])}), "
            f"bare window {mib(bare['idle'])} (settled {mib(bare['settled'])})")


def rss_idle_vs_bare_qt(build, quick, cache):
    return idle_rss(build, quick, cache, "perciva")


def rss_idle_reduced_vs_bare_qt(build, quick, cache):
    return idle_rss(build, quick, cache, "reduced")


def stalls(build, quick, cache, throttled):
    try:
        import stalls as lesson
    except ImportError as e:
        raise Failed(f"python3-xlib is missing ({e})")
    example = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support",
                           "worked-example.tavex")
    try:
        phases = lesson.run(build, quick, throttled, example, LINE_RATE)
    except lesson.NotMeasurable as e:
        raise NotMeasurable(str(e))
    except lesson.Failed as e:
        raise Failed(str(e))
    except (OSError, KeyError) as e:
        raise Failed(f"{type(e).__name__}: {e}")
    # Start-up's work is reported, not held to the goal. The quarter core
    # is held to the clock, its quota's throttling being the point; the
    # unthrottled run to each gap less its waits for a CPU that other
    # programs held.
    held = [v for name, v in phases.items() if name != "start"]
    worst = max(v.worst if throttled else v.less_waits for v in held)
    detail = "; ".join(f"{name} {v.worst:.0f} (99% {v.p99:.0f}, worst gap: GUI thread's CPU "
                       f"{v.cpu:.0f}, other threads' {v.others:.0f}, less waits for a CPU "
                       f"{v.worst_less_waits:.0f}; each gap "
                       f"less its waits: worst {v.less_waits:.0f})"
                       for name, v in phases.items())
    held_to = "on the clock" if throttled else "each gap less its waits for a CPU"
    return worst, f"held to the worst {held_to}; worst ms per phase: " + detail


def max_stall_ms_quarter_core(build, quick, cache):
    return stalls(build, quick, cache, True)


def max_stall_ms_unthrottled(build, quick, cache):
    return stalls(build, quick, cache, False)


# name, measure, goal (text), whether the value meets it
MEASURES = [
    ("fit_extreme_vs_typical", fit_extreme_vs_typical, "at most 1.5", lambda v: v <= 1.5),
    ("log_rate_vs_line_rate", log_rate_vs_line_rate, "at least 200", lambda v: v >= 200),
    ("log_growth_64_vs_32", log_growth_64_vs_32, "at most 2.1", lambda v: v <= 2.1),
    ("log_rss_after_day_vs_start", log_rss_after_day_vs_start, "at most 3", lambda v: v <= 3),
    ("log_tab_show_ms_after_day", log_tab_show_ms_after_day, "at most 100", lambda v: v <= 100),
    ("log_max_stall_ms_at_line_rate", log_max_stall_ms_at_line_rate, "at most 30",
     lambda v: v <= 30),
    ("execute_vs_raw", execute_vs_raw, "at most 3 for both", lambda v: v <= 3),
    ("load_long_line_repaint_ms", load_long_line_repaint_ms, "at most 20", lambda v: v <= 20),
    ("pick_wait_cpu_percent", pick_wait_cpu_percent, "at most 1.5", lambda v: v <= 1.5),
    ("dialog_rss_kib_per_open", dialog_rss_kib_per_open, "at most 2", lambda v: v <= 2),
    ("day_rss_growth_mib", day_rss_growth_mib, "at most 3", lambda v: v <= 3),
    ("startup_vs_bare_qt", startup_vs_bare_qt, "at most 1.3", lambda v: v <= 1.3),
    ("rss_vs_bare_qt", rss_vs_bare_qt, "goal 1.10, at most 1.15", lambda v: v <= 1.15),
    ("rss_reduced_vs_bare_qt", rss_reduced_vs_bare_qt, "goal 1.10, at most 1.15",
     lambda v: v <= 1.15),
    ("rss_idle_vs_bare_qt", rss_idle_vs_bare_qt, "goal 1.10, at most 1.15", lambda v: v <= 1.15),
    ("rss_idle_reduced_vs_bare_qt", rss_idle_reduced_vs_bare_qt, "goal 1.10, at most 1.15",
     lambda v: v <= 1.15),
    ("max_stall_ms_quarter_core", max_stall_ms_quarter_core, "at most 50", lambda v: v <= 50),
    ("max_stall_ms_unthrottled", max_stall_ms_unthrottled, "at most 20", lambda v: v <= 20),
]


def main():
    args = sys.argv[1:]
    quick = "--quick" in args
    args = [a for a in args if a != "--quick"]
    only = None
    reduced = None
    while len(args) >= 2 and args[0] in ("--only", "--reduced"):
        if args[0] == "--only":
            only = set(args[1].split(","))
        else:
            reduced = args[1]
        args = args[2:]
    if len(args) != 1:
        sys.exit(__doc__)
    build = args[0]
    cache = {"reduced": reduced}
    missed, failed, unmeasurable = [], [], []
    for name, measure, goal, meets in MEASURES:
        if only and name not in only:
            continue
        try:
            value, detail = measure(build, quick, cache)
        except NotMeasurable as e:
            print(f"{name}: not measurable here ({goal}) [{e}]", flush=True)
            unmeasurable.append(name)
            continue
        except Failed as e:
            print(f"{name}: not measured ({goal}) [{e}]", flush=True)
            failed.append(name)
            continue
        mark = "" if meets(value) else " MISSED"
        shown = f"{value:.3g}" if value < 1000 else f"{value:.0f}"
        print(f"{name}: {shown} ({goal}){mark} [{detail}]", flush=True)
        if mark:
            missed.append(name)
    # Not measurable here is never a failure, but the summary says it.
    aside = f"; not measurable here: {', '.join(unmeasurable)}" if unmeasurable else ""
    if quick:
        if failed:
            print(f"summary (quick mode, goals not enforced): not measured: {', '.join(failed)}"
                  + aside)
            return 1
        print("summary (quick mode, small sizes, goals not enforced): every measure ran"
              + (f"; would miss: {', '.join(missed)}" if missed else "") + aside)
        return 0
    if missed or failed:
        print(f"summary: goals missed: {', '.join(missed + failed)}" + aside)
        return 1
    print("summary: every goal met" + aside)
    return 0

if __name__ == "__main__":
    sys.exit(main())
