#!/usr/bin/env python3
"""Start the real program in an X server, wait for its window "Form1", check
its size, save a screenshot, close it through the window manager protocol and
check that the program ends with exit code 0.

    smoke.py PROGRAM SCREENSHOT.png     (run under xvfb-run)
"""
import os
import subprocess
import sys
import time

from Xlib import X, display, protocol

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from png import save_png  # noqa: E402


def find_window(d, name):
    def walk(w):
        try:
            if w.get_wm_name() == name:
                return w
            for child in w.query_tree().children:
                found = walk(child)
                if found:
                    return found
        except Exception:
            return None
        return None
    return walk(d.screen().root)


def main():
    program, screenshot = sys.argv[1], sys.argv[2]
    proc = subprocess.Popen([program])
    d = display.Display()
    window = None
    deadline = time.time() + 30
    while window is None and time.time() < deadline:
        if proc.poll() is not None:
            sys.exit(f"the program ended early with code {proc.returncode}")
        window = find_window(d, "Form1")
        time.sleep(0.2)
    if window is None:
        proc.kill()
        sys.exit("no window named Form1 appeared")

    time.sleep(1.0)  # let it paint
    geometry = window.get_geometry()
    size = (geometry.width, geometry.height)
    print("window Form1", size)
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    save_png(screenshot, geometry.width, geometry.height, image.data)

    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    d.flush()
    try:
        code = proc.wait(timeout=20)
    except subprocess.TimeoutExpired:
        proc.kill()
        sys.exit("the program did not end when its window was closed")

    if size != (1437, 723):
        sys.exit(f"window size {size}, expected (1437, 723)")
    if code != 0:
        sys.exit(f"exit code {code}")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
