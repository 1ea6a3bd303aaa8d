#!/usr/bin/python3
"""The real program as a screen reader meets it: started on a program folder holding a
player file, driven with keys alone (xdotool), every screen read over the accessibility
bus (AT-SPI). Every focusable control must have a name; the judged boxes must say
正解/不正解; the verdict and the menu's highlight must reach the reader as events.

usage: atspi_check.py PROGRAM_DIR   (PROGRAM_DIR holds tomeril and pdata.yen)
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program_dir = sys.argv[1]
failures = []
heard = []  # (event type, role, name) of what the program announced


def fail(why):
    print("FAIL:", why)
    failures.append(why)


def listener(event):
    try:
        heard.append((event.type, event.source.getRoleName(), event.source.name))
    except Exception:  # the object may be gone already
        pass


def pump(seconds):
    """Lets the bus deliver events for a while."""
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


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name.lower() == "tomeril":
            return a
    return None


def shown_windows():
    a = application()
    if a is None:
        return []
    return [w for w in (a.getChildAtIndex(i) for i in range(a.childCount))
            if w is not None and state(w, pyatspi.STATE_SHOWING)]


def wait_window(name, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for w in shown_windows():
            if w.name == name or name in (c.name for c in descendants(w)):
                pump(0.3)
                return w
        pump(0.1)
    fail("no window %r (shown: %r)" % (name, [w.name for w in shown_windows()]))
    return None


def wait_for(what, test, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if test():
            return True
        pump(0.1)
    fail("waited in vain for " + what)
    return False


def find(window, name=None, role=None):
    for c in descendants(window):
        if (name is None or c.name == name) and (role is None or c.getRoleName() == role) \
                and state(c, pyatspi.STATE_SHOWING):
            return c
    return None


def focused_all(window):
    return [c for c in descendants(window) if state(c, pyatspi.STATE_FOCUSED)]


def focused(window):
    # a list's current row stays focused after the list has lost the keys: the last is
    # the one that has them
    found = focused_all(window)
    return found[-1] if found else None


def every_control_named(screen, window):
    if window.getRoleName() not in ("frame", "dialog", "alert") or not window.name.strip():
        fail("%s: the window is a %s named %r" % (screen, window.getRoleName(), window.name))
    count = 0
    for c in descendants(window):
        if state(c, pyatspi.STATE_FOCUSABLE) and state(c, pyatspi.STATE_SHOWING):
            count += 1
            if not c.name.strip():
                fail("%s: a focusable %s has no name" % (screen, c.getRoleName()))
    if count == 0:
        fail("%s: no focusable control seen" % screen)
    print("%s: %d focusable controls, all named" % (screen, count))


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    pump(0.25)


def tab_to(window, test, what):
    for _ in range(30):
        now = focused_all(window)
        if any(test(f) for f in now):
            return True
        key("Tab")
        # one step at a time, however slow the machine: the focus must have moved on
        seen = [(f.getRoleName(), f.name) for f in now]
        wait_for("the focus to leave %r" % seen,
                 lambda: [(f.getRoleName(), f.name) for f in focused_all(window)] != seen, 5)
    fail("Tab never reached %s (focused: %r)"
         % (what, [(f.getRoleName(), f.name) for f in focused_all(window)]))
    return False


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_QPA_FONTDIR", None)
    proc = subprocess.Popen([os.path.join(program_dir, "tomeril")], env=env,
                            cwd=program_dir)
    pyatspi.Registry.registerEventListener(
        listener, "object:property-change:accessible-name", "object:state-changed:focused")
    try:
        walk()
    finally:
        try:
            code = proc.wait(timeout=10)
            if code != 0:
                fail("the program ended with %d" % code)
        except subprocess.TimeoutExpired:
            fail("the program did not end at 終了")
            proc.kill()
    with open(os.path.join(program_dir, "pdata.yen"), "rb") as f:
        if b"\r\n 0 \r\n 1 \r\n 30 \r\n 11 \r\n" not in f.read():
            fail("佐藤's practice (0 right, 1 wrong) is not in the player file")


def walk():
    menu = wait_window("Tomeril")
    if menu is None:
        return
    every_control_named("menu", menu)
    key("Down")
    item = focused(menu)
    if item is None or item.name != "仕訳開始" or item.getRoleName() != "menu item":
        fail("Down does not focus 仕訳開始: %r" % (item and item.name))
    key("Return")

    ps = wait_window("プレイヤーセレクト")
    if ps is None:
        return
    every_control_named("player selection", ps)
    tab_to(ps, lambda f: f.getRoleName() == "combo box", "the player list")
    key("Down")
    tab_to(ps, lambda f: f.name == "決定", "決定")
    key("Return")

    drill = wait_window("問題")
    if drill is None:
        return
    every_control_named("drill", drill)
    for side in ("借方", "貸方"):
        for row in range(1, 5):
            for box in ("勘定科目", "金額"):
                if find(drill, "%s %d行目 %s" % (side, row, box)) is None:
                    fail("drill: no box %s %d行目 %s" % (side, row, box))
    # the grid left empty: wrong in every box
    del heard[:]
    tab_to(drill, lambda f: f.name == "正誤確認", "正誤確認")
    key("space")
    wait_for("the verdict", lambda: find(drill, role="label", name="勘定と金額を間違えています。"))
    pump(0.3)
    for side in ("借方", "貸方"):
        for row in range(1, 5):
            for box in ("勘定科目", "金額"):
                b = find(drill, "%s %d行目 %s" % (side, row, box))
                if b is not None and b.description != "不正解（あなたの解答：空欄）":
                    fail("drill: %s %d行目 %s says %r" % (side, row, box, b.description))
    verdict = find(drill, role="label", name="勘定と金額を間違えています。")
    if verdict is None or verdict.description != "判定":
        fail("drill: the verdict label is not read as the verdict")
    if ("object:property-change:accessible-name", "label", "勘定と金額を間違えています。") \
            not in heard:
        fail("drill: the verdict was not announced (heard %r)" % heard)
    wait_for("the reveal", lambda: find(drill, name="仕訳終了") is not None)
    every_control_named("drill after the reveal", drill)
    tab_to(drill, lambda f: f.name == "仕訳終了", "仕訳終了")
    key("space")

    ask = wait_window("確認")
    if ask is None:
        return
    every_control_named("review question", ask)
    tab_to(ask, lambda f: f.name.startswith("いいえ") or f.name.startswith("No"), "いいえ")
    key("space")

    result = wait_window("プレイ結果")
    if result is None:
        return
    every_control_named("result", result)
    key("Return")

    menu = wait_window("Tomeril")
    key("Down")
    item = focused(menu)
    if item is None or item.name != "成績表示":
        fail("Down does not go on to 成績表示: %r" % (item and item.name))
    key("Return")
    grades = wait_window("成績")
    if grades is None:
        return
    every_control_named("grades", grades)
    chart = find(grades, role="image")
    if chart is None or chart.name != "難易度別正解率" or "Lv1 正解率" not in chart.description:
        fail("grades: the chart is not read with its rates")
    tab_to(grades, lambda f: f.name == "閉じる", "閉じる")
    key("space")

    menu = wait_window("Tomeril")
    key("Down", "Return")
    helpw = wait_window("説明文")
    if helpw is None:
        return
    every_control_named("help", helpw)
    tab_to(helpw, lambda f: f.name == "次のページ", "次のページ")
    key("space")
    every_control_named("help page 2", helpw)
    tab_to(helpw, lambda f: f.name == "終了", "終了")
    key("space")

    wait_window("Tomeril")
    key("Down", "Return")


main()
if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("all screens named")
