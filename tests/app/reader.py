"""What a screen reader and a keyboard user do with the real program, for the checks
beside this file: windows and controls read over the accessibility bus (pyatspi), keys
sent with xdotool, and the failures gathered for the check's end.
"""
import subprocess
import time

import pyatspi
from gi.repository import GLib

failures = []
TAIL = "（現行範囲）"


def fail(why):
    print("FAIL:", why)
    failures.append(why)


def pump(seconds):
    end = time.monotonic() + seconds
    ctx = GLib.MainContext.default()
    while time.monotonic() < end:
        while ctx.pending():
            ctx.iteration(False)
        time.sleep(0.02)


def state(obj, s):
    try:
        return obj.getState().contains(s)
    except Exception:
        return False


def descendants(obj):
    for i in range(obj.childCount):
        c = obj.getChildAtIndex(i)
        if c is None:
            continue
        yield c
        yield from descendants(c)


def shown_windows():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name.lower() == "tomeril":
            return [w for w in (a.getChildAtIndex(j) for j in range(a.childCount))
                    if w is not None and state(w, pyatspi.STATE_SHOWING)]
    return []


def wait_window(name, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for w in shown_windows():
            if w.name == name:
                pump(0.3)
                return w
        pump(0.1)
    raise SystemExit("FAIL: no window %r (shown: %r)" % (name, [w.name for w in shown_windows()]))


def find(window, test):
    for c in descendants(window):
        if state(c, pyatspi.STATE_SHOWING) and test(c):
            return c
    return None


def wait_for(window, test, what, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        c = find(window, test)
        if c is not None:
            return c
        pump(0.1)
    raise SystemExit("FAIL: %s never showed" % what)


def focused(window, seconds=3):
    end = time.monotonic() + seconds
    while True:
        found = [c for c in descendants(window) if state(c, pyatspi.STATE_FOCUSED)]
        if found or time.monotonic() > end:
            return found[-1] if found else None
        pump(0.1)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    pump(0.3)


def until_focused(window, test, step, what):
    for _ in range(30):
        f = focused(window, 0)
        if f is not None and test(f):
            return
        key(step)
    raise SystemExit("FAIL: %s never got the focus" % what)


def expect_focus(window, name, where):
    end = time.monotonic() + 3
    while time.monotonic() < end:
        f = focused(window, 0)
        if f is not None and f.name == name:
            return
        pump(0.1)
    f = focused(window, 0)
    fail("%s: the focus is on %r, not %r" % (where, f.name if f else None, name))


def menu_item(name):
    menu = wait_window("Tomeril" + TAIL)
    until_focused(menu, lambda f: f.name == name, "Down", name)
    key("Return")
