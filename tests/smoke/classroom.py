#!/usr/bin/env python3
"""One classroom PC, one account per pupil: the real program under two
ordinary user accounts (never root), each pupil at a desktop of their own (an
X server, a session bus and an accessibility bus of their own), on one
machine line, a real pseudo-terminal whose other end this script plays.

    classroom.py PROGRAM CASE      (run as root: it starts the pupils with
                                    setpriv; exits 77 when it cannot)

CASE is one of
  killed   pupil A connects, jogs, and is killed (SIGKILL): nothing of it is
           left in the temporary folder or the lock folder, and pupil B then
           connects to the same device and a jog's bytes arrive;
  terminated
           the same with SIGTERM;
  abort    pupil A connects, jogs, then presses Abort in a real error box
           (LOAD of a file that is no job): the program ends, nothing of it
           is left in the temporary folder or the lock folder, and pupil B
           connects and a jog's bytes arrive;
  busy     pupil A connects; pupil B's READY on A's device shows the error
           box naming A's perciva and user; A's line keeps working.
  writes   with the school's settings naming the line and the class folder,
           pupil A presses READY and Cancel, jogs (the bytes arrive), LOADs
           a file (the error box, Continue) and presses EXIT: nothing was
           written in A's home folder, in A's temporary folder or anywhere
           in /tmp by A's account.

Each pupil is this script again ("pupil" mode), run as that user, driving
its perciva through the keyboard, the pointer and the accessible tree
(session.py) and answering one command per line.

The checkout may lie where no pupil can enter (root's home, a folder made by
mktemp -d): the pupils run copies of the program and of their scripts, laid
with their homes and their class folder in a folder of the test's own that
every pupil may enter, removed afterwards. The checkout's modes, and those
of the folders above it, are left as they are.
"""
import json
import os
import pwd
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import tty

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
# What a pupil runs besides the program: this script and what it imports,
# as paths under tests/ (the copies keep that layout, so that the imports
# find each other as they do in the checkout).
PUPIL_SCRIPTS = ["smoke/classroom.py", "smoke/session.py", "support/xpupil.py"]
WAIT = 30  # seconds: a bound for things that must happen, never a measure
JOG = b"x,5,"


class Failed(Exception):
    pass


# --- A pupil at their own desktop, as that user. ---------------------------

def pupil(program, folder):
    sys.path.insert(0, HERE)
    import session
    from session import Atspi, walk

    class Pupil(session.Session):
        def box_text(self, words):
            top = self.dialog(words)
            if top is None:
                return None
            for node in walk(top):
                if words in (node.get_name() or ""):
                    return node.get_name()
            return None

    # The temporary folder of this pupil's perciva ($TMPDIR), empty as it
    # starts: what the program leaves behind stays there.
    temporary = tempfile.mkdtemp(prefix="pupil-tmp-")

    s = Pupil(program, extra_env={"TMPDIR": temporary}, cwd=folder)
    reply({"pid": s.proc.pid})
    for line in sys.stdin:
        command, _, argument = line.strip().partition(" ")
        try:
            if command == "connect":
                s.tab("CONTROL")
                s.focus_until("READY")
                s.key("space")
                s.wait_dialog("Serial port settings")
                session.wait_for("the Device field taking the keys", lambda: s.named("Device", "text")
                                 .get_state_set().contains(Atspi.StateType.FOCUSED))
                s.key("End")
                s.key("Home", "Shift_L")
                s.type(argument)
                s.key("Return")
                session.wait_for("the port settings closing", lambda: not s.dialog("Serial port settings"))
                reply({})
            elif command == "box":
                # The open-failure box, read and closed with Continue.
                text = session.wait_for("the open-failure box",
                                        lambda: s.box_text("Could not open device"))
                s.answer_dialog("Could not open device")
                reply({"text": text})
            elif command == "boxes":
                reply({"text": s.box_text("Could not open device")})
            elif command == "jog":
                s.press("Jog X +5 mm")
                reply({})
            elif command == "abort":
                s.tab("SLICER")
                s.press("LOAD")
                s.answer_dialog("hello.tavex", "hello.tavex")
                s.wait_dialog(session.ERROR)
                s.press_in(session.ERROR, "Abort")
                code = s.proc.wait(timeout=WAIT)
                reply({"code": code, "tmp": sorted(os.listdir(temporary))})
            elif command == "ready":
                # READY, then Cancel (Escape) in the port settings: the
                # device the dialog was filled in with opens.
                s.tab("CONTROL")
                s.focus_until("READY")
                s.key("space")
                s.wait_dialog("Serial port settings")
                s.key("Escape")
                session.wait_for("the port settings closing", lambda: not s.dialog("Serial port settings"))
                reply({})
            elif command == "load":
                # LOAD of a file that is no job: the error box, Continue.
                s.tab("SLICER")
                s.press("LOAD")
                s.answer_dialog("hello.tavex", "hello.tavex")
                s.wait_dialog(session.ERROR)
                s.press_in(session.ERROR, "Continue")
                session.wait_for("the error box closing", lambda: not s.dialog(session.ERROR))
                reply({})
            elif command == "exit":
                s.tab("SLICER")
                s.press("EXIT")
                code = s.proc.wait(timeout=WAIT)
                reply({"code": code, "tmp": sorted(os.listdir(temporary))})
            elif command == "left":
                # The program has ended: what it left in the temporary folder.
                reply({"tmp": sorted(os.listdir(temporary))})
            elif command == "quit":
                break
            else:
                raise session.Failed(f"no command {command!r}")
        except session.Failed as failure:
            reply({"failed": str(failure)})
    s.close()
    shutil.rmtree(temporary, ignore_errors=True)


MARK = "classroom: "


def reply(what):
    print(MARK + json.dumps(what), flush=True)


# --- The classroom: the machine's line and the two pupils. ----------------

class Line:
    """The machine: a pseudo-terminal whose device every pupil may open."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        os.chmod(self.path, 0o666)
        os.set_blocking(self.master, False)
        self.received = b""

    def read(self):
        try:
            while True:
                chunk = os.read(self.master, 4096)
                if not chunk:
                    break
                self.received += chunk
        except BlockingIOError:
            pass
        return self.received

    def expect(self, what, expected):
        """Waits for `expected`, then answers as the machine does, which
        ends the pupil's "Waiting for task end"."""
        deadline = time.time() + WAIT
        while time.time() < deadline:
            if self.read() == expected:
                self.received = b""
                os.write(self.master, b"ok\r\n")
                return
            time.sleep(0.1)
        raise Failed(f"{what}: the machine received {self.received!r}, expected {expected!r}")


class Account:
    def __init__(self, uid, gid, name):
        self.uid, self.gid, self.name = uid, gid, name


def two_accounts():
    """Two ordinary accounts: nobody, and the first person's account (else
    a numbered one)."""
    nobody = pwd.getpwnam("nobody")
    a = Account(nobody.pw_uid, nobody.pw_gid, nobody.pw_name)
    people = [p for p in pwd.getpwall() if 1000 <= p.pw_uid < 60000]
    b = Account(people[0].pw_uid, people[0].pw_gid, people[0].pw_name) if people else \
        Account(64999, 64999, "64999")
    return a, b


def class_room():
    """A new folder of the test's own that every pupil may enter, in /tmp:
    the temporary folder every account may reach (the one named by this
    script's $TMPDIR may be one no pupil can enter)."""
    where = tempfile.mkdtemp(prefix="classroom-", dir="/tmp")
    os.chmod(where, 0o755)
    return where


def lay_kit(program, where):
    """Copies of what a pupil runs, in `where`/kit, which every pupil may
    enter and read: the program and the scripts. The program loads nothing
    from its build tree (its Qt and its plugins come from the system); the
    simulator and the guide beside it are left out, as no case opens them.
    Gives (the pupil's script, its program)."""
    kit = os.path.join(where, "kit")

    def lay(source, copy, mode):
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copyfile(source, copy)
        os.chmod(copy, mode)
        return copy

    for script in PUPIL_SCRIPTS:
        lay(os.path.join(TESTS, script), os.path.join(kit, script), 0o644)
    # The program keeps its name: the busy box names it.
    program = lay(program, os.path.join(kit, "bin", os.path.basename(program)), 0o755)
    for folder, _, _ in os.walk(kit):
        os.chmod(folder, 0o755)
    return os.path.join(kit, PUPIL_SCRIPTS[0]), program


class Desk:
    """A pupil's session, run as that pupil, from the copies in the kit."""

    def __init__(self, kit, account, folder, where, wrap=(), env=()):
        script, program = kit
        self.account = account
        self.home = home = tempfile.mkdtemp(prefix="pupil-home-", dir=where)
        runtime = tempfile.mkdtemp(prefix="pupil-run-", dir=where)
        for own in (home, runtime):
            os.chown(own, account.uid, account.gid)
            os.chmod(own, 0o700)
        env = ["HOME=" + home, "XDG_RUNTIME_DIR=" + runtime, "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
               "USER=" + account.name, "LOGNAME=" + account.name, *env]
        command = [*wrap, "setpriv", f"--reuid={account.uid}", f"--regid={account.gid}", "--clear-groups",
                   "env", "-i", *env,
                   "xvfb-run", "-a", "-s", "-screen 0 1600x1000x24",
                   "dbus-run-session", "--", "/usr/bin/python3", script,
                   "pupil", program, folder]
        # The pupil starts in its class folder: this script's own working
        # folder (the build tree) may be one it cannot enter.
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     start_new_session=True, cwd=folder)
        self.perciva = self.answer("start", 90)["pid"]

    def answer(self, what, seconds=120):
        # The pupil's answer; what else its desktop prints is passed on.
        deadline = time.time() + seconds
        while True:
            ready, _, _ = select.select([self.proc.stdout], [], [], max(0, deadline - time.time()))
            line = self.proc.stdout.readline() if ready else ""
            if not line:
                raise Failed(f"{self.account.name}: no answer to {what}")
            if line.startswith(MARK):
                break
            print(f"  ({self.account.name}) {line.rstrip()}", flush=True)
        told = json.loads(line[len(MARK):])
        if "failed" in told:
            raise Failed(f"{self.account.name}, {what}: {told['failed']}")
        return told

    def do(self, command, seconds=120):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        return self.answer(command, seconds)

    def close(self):
        try:
            if self.proc.poll() is None:
                self.proc.stdin.write("quit\n")
                self.proc.stdin.flush()
                self.proc.wait(timeout=WAIT)
        except Exception:
            pass
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()


def running(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(") ")[1][0] != "Z"
    except FileNotFoundError:
        return False


def locks_of(line):
    """Lock files of the line's device in the lock folder (other tests of
    the machine may keep lock files of their own devices there meanwhile)."""
    device = "LCK.." + line.path[len("/dev/"):].replace("/", "_")
    return [name for name in os.listdir("/run/lock") if name == device]


def connect_and_jog(desk, line):
    desk.do("connect " + line.path)
    desk.do("jog")
    try:
        line.expect(f"{desk.account.name}'s jog", JOG)
    except Failed as failure:
        box = desk.do("boxes").get("text")
        raise Failed(f"{failure}; the box up: {box!r}" if box else str(failure))


def ended_by(signal_number):
    """Pupil A connects, jogs and is ended by the signal; nothing of A's is
    left in /tmp or /run/lock, and pupil B connects and jogs."""
    def case(kit, a, b, folder, where, line):
        desk_a = Desk(kit, a, folder, where)
        try:
            connect_and_jog(desk_a, line)
            os.kill(desk_a.perciva, signal_number)
            deadline = time.time() + WAIT
            while running(desk_a.perciva) and time.time() < deadline:
                time.sleep(0.1)
            if running(desk_a.perciva):
                raise Failed(f"{a.name}'s perciva still runs {WAIT} s after "
                             f"{signal.Signals(signal_number).name}")
            left = desk_a.do("left")["tmp"]
            locks = locks_of(line)
        finally:
            desk_a.close()
        problems = [f"left in its temporary folder: {left}"] if left else []
        problems += [f"left in /run/lock: {locks}"] if locks else []
        if problems:
            raise Failed(f"after {signal.Signals(signal_number).name} " + "; ".join(problems))
        desk_b = Desk(kit, b, folder, where)
        try:
            connect_and_jog(desk_b, line)
        finally:
            desk_b.close()
        print(f"{a.name}'s perciva ended by {signal.Signals(signal_number).name} while connected, leaving "
              f"nothing; {b.name} connected and jogged")
    return case


def case_abort(kit, a, b, folder, where, line):
    desk_a = Desk(kit, a, folder, where)
    try:
        connect_and_jog(desk_a, line)
        ended = desk_a.do("abort")
        locks = locks_of(line)
    finally:
        desk_a.close()
    problems = []
    if ended["tmp"]:
        problems.append(f"left in its temporary folder: {ended['tmp']}")
    if locks:
        problems.append(f"left in /run/lock: {locks}")
    if problems:
        raise Failed(f"after Abort (exit code {ended['code']}) " + "; ".join(problems))
    desk_b = Desk(kit, b, folder, where)
    try:
        connect_and_jog(desk_b, line)
    finally:
        desk_b.close()
    print(f"abort: {a.name}'s perciva ended by Abort (exit code {ended['code']}) leaving nothing; "
          f"{b.name} connected and jogged")


def case_busy(kit, a, b, folder, where, line):
    desk_a = Desk(kit, a, folder, where)
    desk_b = None
    try:
        connect_and_jog(desk_a, line)
        desk_b = Desk(kit, b, folder, where)
        desk_b.do("connect " + line.path)
        text = desk_b.do("box")["text"]
        expected = (f"Could not open device {line.path}\nAnother program has the device open: perciva "
                    f"(process {desk_a.perciva}) of the user \"{a.name}\". Close perciva there, or choose "
                    f"another device.")
        if text != expected:
            raise Failed(f"{b.name}'s box says {text!r}, expected {expected!r}")
        # A's line keeps working, and nothing of B's reached the machine.
        desk_a.do("jog")
        line.expect(f"{a.name}'s jog after {b.name}'s READY", JOG)
    finally:
        if desk_b:
            desk_b.close()
        desk_a.close()
    print(f"busy: {b.name}'s READY told {text!r}; {a.name}'s line kept working")


# What the pupil's desktop itself keeps in /tmp while it runs (the X server,
# xvfb-run, the session bus, this script's own temporary folder): perciva
# writes none of these.
DESKTOP_FILES = re.compile(r"\.X\d+-lock|\.X11-unix(/X\d+)?|server-\d+\.xkm|xvfb-run\.\w+(/Xauthority)?"
                           r"|dbus-\w+|pupil-tmp-\w+")


def case_writes(kit, a, b, folder, where, line):
    """A pupil's session writes nothing of perciva's: not in the home folder,
    not in the temporary folder, nowhere in /tmp. The session has a /tmp of
    its own (a mount namespace), so that what other programs write in the
    machine's /tmp meanwhile does not count."""
    private = tempfile.mkdtemp(prefix="pupil-slash-tmp-")
    os.chmod(private, 0o1777)
    seen = os.path.join(private, os.path.basename(where))  # the classroom, seen inside
    os.mkdir(seen)
    wrap = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
            'mount --bind "$1" "$2" && mount --rbind "$3" /tmp && shift 3 && exec "$@"',
            "sh", where, seen, private]
    if subprocess.run([*wrap, "true"], stderr=subprocess.DEVNULL).returncode != 0:
        shutil.rmtree(private, ignore_errors=True)
        print("SKIP: a /tmp of the pupil's own needs mount namespaces (unshare --mount)")
        sys.exit(77)
    # The school's settings, where Qt's system scope reads them: the line is
    # the device the port dialog offers, the class folder the dialogs' first.
    school = os.path.join(where, "xdg")
    os.makedirs(os.path.join(school, "perciva"))
    with open(os.path.join(school, "perciva", "perciva.conf"), "w") as f:
        f.write(f"[school]\ndevice={line.path}\nfolder={folder}\n")
    for path in (school, os.path.join(school, "perciva")):
        os.chmod(path, 0o755)
    os.chmod(os.path.join(school, "perciva", "perciva.conf"), 0o644)
    try:
        desk = Desk(kit, a, folder, where, wrap, ["XDG_CONFIG_DIRS=" + school])
        try:
            desk.do("ready")
            desk.do("jog")
            line.expect(f"{a.name}'s jog on the school's device", JOG)
            desk.do("load")
            ended = desk.do("exit")
        finally:
            desk.close()
        problems = []
        if ended["code"] != 0:
            problems.append(f"EXIT ended it with code {ended['code']}")
        if ended["tmp"]:
            problems.append(f"written in its temporary folder: {ended['tmp']}")
        written = sorted(os.path.relpath(os.path.join(f, n), desk.home)
                         for f, folders, files in os.walk(desk.home) for n in folders + files)
        if written:
            problems.append(f"written in its home folder: {written}")
        in_tmp = sorted(os.path.relpath(os.path.join(f, n), private)
                        for f, folders, files in os.walk(private) if f != seen
                        for n in folders + files if os.path.join(f, n) != seen)
        in_tmp = [name for name in in_tmp if not DESKTOP_FILES.fullmatch(name)]
        if in_tmp:
            problems.append(f"written in /tmp: {in_tmp}")
        if problems:
            raise Failed("; ".join(problems))
    finally:
        shutil.rmtree(private, ignore_errors=True)
    print(f"writes: {a.name}'s perciva connected to the school's device, jogged, loaded and ended by "
          f"EXIT, writing nothing in its home folder or /tmp")


def main():
    if sys.argv[1] == "pupil":
        pupil(sys.argv[2], sys.argv[3])
        return
    program, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        print("SKIP: starting pupils under their own accounts needs root and setpriv")
        sys.exit(77)
    a, b = two_accounts()
    line = Line()
    where = class_room()
    try:
        kit = lay_kit(program, where)
        # The class folder: a file that is no job, for the error box.
        folder = os.path.join(where, "class")
        os.mkdir(folder)
        os.chmod(folder, 0o755)
        with open(os.path.join(folder, "hello.tavex"), "w") as f:
            f.write("hello\nworld\n")
        os.chmod(os.path.join(folder, "hello.tavex"), 0o644)
        {"killed": ended_by(signal.SIGKILL), "terminated": ended_by(signal.SIGTERM), "abort": case_abort,
         "busy": case_busy, "writes": case_writes}[case](kit, a, b, folder, where, line)
    except Failed as failure:
        sys.exit(f"FAIL {case}: {failure}")
    finally:
        shutil.rmtree(where, ignore_errors=True)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
