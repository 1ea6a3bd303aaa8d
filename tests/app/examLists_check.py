#!/usr/bin/python3
"""The exam set's account boxes as a screen reader meets them on the real program, the
reader turned on as one does (the accessibility bus's ScreenReaderEnabled): a box whose
list was opened on the first question, then left shut, lists over the bus on every later
question that question's own accounts, as a box never opened does; and the list object the
reader kept from the first question counts the current question's entries, moving on by
次へ, back by 前へ and through the question list.

usage: examLists_check.py PROGRAM_DIR   (PROGRAM_DIR holds tomeril and pdata.yen)
"""
import os
import subprocess
import sys
import time

# what a reader and a keyboard user do, shared with the other checks beside this one
from reader import (TAIL, expect_focus, fail, failures, find, key, menu_item, pump,
                    shown_windows, until_focused, wait_for, wait_window)

program_dir = sys.argv[1]


def start():
    subprocess.run(["busctl", "--user", "set-property", "org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Status", "ScreenReaderEnabled", "b", "true"], check=True)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    env.pop("QT_QPA_FONTDIR", None)
    return subprocess.Popen([os.path.join(program_dir, "tomeril"), "--edition", "current"],
                            env=env, cwd=program_dir)


def listed(box):
    """The entries of the box's list as the reader gets them."""
    for i in range(box.childCount):
        c = box.getChildAtIndex(i)
        if c is not None and c.getRoleName() == "list":
            return [c.getChildAtIndex(j).name for j in range(c.childCount)]
    return None


def walk():
    menu_item("模擬試験")
    ps = wait_window("プレイヤーセレクト" + TAIL)
    until_focused(ps, lambda f: f.name == "決定", "Tab", "決定")
    key("Return")
    exam = None
    end = time.monotonic() + 15
    while exam is None and time.monotonic() < end:
        exam = next((w for w in shown_windows() if w.name.startswith("模擬試験")), None)
        pump(0.1)
    if exam is None:
        raise SystemExit("FAIL: no exam window")
    key("alt+s")
    opened, never = "借方 1行目 勘定科目", "借方 2行目 勘定科目"
    expect_focus(exam, opened, "question 1")
    key("alt+Down")
    pump(0.5)
    box = find(exam, lambda c: c.name == opened)
    lists = [box.getChildAtIndex(i) for i in range(box.childCount)]
    held = next((c for c in lists if c is not None and c.getRoleName() == "list"), None)
    if held is None:
        raise SystemExit("FAIL: the opened box has no list")
    first = listed(box)
    key("Down")
    key("Return")

    seen = set()

    def check(where):
        pump(0.3)
        a = listed(find(exam, lambda c: c.name == opened))
        b = listed(find(exam, lambda c: c.name == never))
        seen.add(tuple(b or ()))
        if a != b:
            fail("%s: the box opened on question 1 lists %r, a box never opened %r"
                 % (where, a, b))
        if held.childCount != len(b or []):
            fail("%s: the list kept from question 1 counts %d entries, the question has %d"
                 % (where, held.childCount, len(b or [])))

    for q in range(2, 9):
        key("alt+n")
        wait_for(exam, lambda c: c.name == "問題 %d／15" % q, "問題 %d／15" % q)
        check("question %d" % q)
    for _ in range(3):
        key("alt+b")
        check("back by 前へ")
    key("alt+l")
    for _ in range(6):
        key("Down")
        check("down the question list")
    # the walk must have met another list than the first question's, or it showed nothing
    if not any(list(s) != first for s in seen):
        fail("every question offered the first question's accounts: nothing was checked")


proc = start()
try:
    walk()
finally:
    proc.kill()
if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("each account box lists its own question's accounts")
