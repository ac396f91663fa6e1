#!/usr/bin/env python3
"""The classroom tests of a checkout that lies where only root may enter, as
a newcomer's clone in root's home (mode 0700) or in a folder made by
mktemp -d does: the test command must pass there too, not only where every
folder above the checkout happens to be open to all.

    privatecheckout.py SOURCE BUILD PROGRAM CMAKE GENERATOR CTEST NAME

SOURCE is the checkout, BUILD its configured full-edition build tree and
PROGRAM the perciva built there; NAME is this test's own ctest name, left
out of the run inside. In a new folder only root may enter it lays a copy of
the checkout's files (those git knows of, as a clone has them, with the
changes not yet committed), configures a full-edition build tree in that
copy, puts the program built here where that tree keeps its own, and runs
that tree's classroom tests: every one must run and pass.

The program is copied rather than built a second time: built in that copy
it would be the same program, and what these tests ask is whether the
pupils reach what they need from where the checkout lies. Run as root (the
classroom tests start pupils with setpriv); elsewhere it exits 77.
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


class Failed(Exception):
    pass


def checkout_files(source):
    """The checkout's files as a clone has them (with what is not yet
    committed), or, where the source is no git checkout, all but its build
    trees."""
    try:
        listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], check=True, capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    return [name for name in listed.decode().split("\0") if name]


def copy_checkout(source, copy):
    files = checkout_files(source)
    if files is None:
        shutil.copytree(source, copy, symlinks=True, ignore=shutil.ignore_patterns("build", ".git"))
        return
    os.mkdir(copy)
    for name in files:
        origin = os.path.join(source, name)
        if not os.path.lexists(origin):  # removed, not yet committed
            continue
        target = os.path.join(copy, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(origin, target, follow_symlinks=False)


def ran_and_passed(junit):
    """The names of the tests in ctest's JUnit report, and those that did not
    pass (failed, skipped or left out)."""
    try:
        cases = ElementTree.parse(junit).getroot().findall("testcase")
    except (OSError, ElementTree.ParseError) as error:
        raise Failed(f"ctest left no report of the classroom tests: {error}")
    return [c.get("name") for c in cases], [f"{c.get('name')} ({c.get('status')})" for c in cases
                                             if c.get("status") != "run" or c.find("failure") is not None]


def main():
    source, build, program, cmake, generator, ctest, name = sys.argv[1:8]
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        print("SKIP: the classroom tests start pupils with setpriv, which needs root")
        sys.exit(77)
    private = tempfile.mkdtemp(prefix="perciva-private-")
    try:
        mode = os.stat(private)
        if mode.st_uid != 0 or stat.S_IMODE(mode.st_mode) & 0o077:
            raise Failed(f"{private} is open to others (mode {stat.S_IMODE(mode.st_mode):o})")
        checkout = os.path.join(private, "perciva")
        copy_checkout(source, checkout)
        tree = os.path.join(checkout, "build")
        configured = subprocess.run([cmake, "-S", checkout, "-B", tree, "-G", generator,
                                     "-DPERCIVA_EDITION=full", "-DBUILD_TESTING=ON"],
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if configured.returncode != 0:
            print(configured.stdout)
            raise Failed(f"the copy in {checkout} did not configure")
        placed = os.path.join(tree, os.path.relpath(program, build))
        os.makedirs(os.path.dirname(placed), exist_ok=True)
        shutil.copy2(program, placed)
        print(f"the classroom tests of a checkout in {private} (mode 0700, owned by root):", flush=True)
        junit = os.path.join(private, "classroom.xml")
        code = subprocess.run([ctest, "--test-dir", tree, "-R", "^classroom_", "-E", f"^{name}$",
                               "--output-on-failure", "--output-junit", junit]).returncode
        names, not_passed = ran_and_passed(junit)
        if not names:
            raise Failed("the copy's build tree has no classroom test")
        if code != 0 or not_passed:
            raise Failed(f"from {private}: {', '.join(not_passed) or f'ctest ended with {code}'}")
    except Failed as failure:
        sys.exit(f"FAIL: {failure}")
    finally:
        shutil.rmtree(private, ignore_errors=True)
    print(f"the classroom tests pass in a checkout only root may enter: {', '.join(names)}")


if __name__ == "__main__":
    main()
