#!/usr/bin/python3
"""The study record in the real program, across three runs: a practice answered wrongly and
the program ended with 終了; the night between made by moving the record's dates back one
day; started again, the grades screen's 弱点と復習 shows the topic ranked with its rate and
one kind due for 今日の復習; a third run that practises first (counting into the player's
row before the record is first used) still reaches the answers of the first. Driven with
keys (xdotool), read over the accessibility bus.

usage: record_check.py PROGRAM_DIR   (PROGRAM_DIR holds tomeril and pdata.yen)
"""
import datetime
import os
import sqlite3
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program_dir = sys.argv[1]
record = os.path.join(program_dir, "tomeril-history.sqlite3")
failures = []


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
            if w.name == name or name in (c.name for c in descendants(w)):
                pump(0.3)
                return w
        pump(0.1)
    raise SystemExit("FAIL: no window %r (shown: %r)" % (name, [w.name for w in shown_windows()]))


def find(window, name=None, role=None):
    for c in descendants(window):
        if (name is None or c.name == name) and (role is None or c.getRoleName() == role) \
                and state(c, pyatspi.STATE_SHOWING):
            return c
    return None


def focused(window):
    found = [c for c in descendants(window) if state(c, pyatspi.STATE_FOCUSED)]
    return found[-1] if found else None


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    pump(0.25)


def until_focused(window, test, step, what):
    for _ in range(30):
        f = focused(window)
        if f is not None and test(f):
            return
        key(step)
    raise SystemExit("FAIL: %s never got the focus" % what)


def menu_item(name):
    menu = wait_window("Tomeril")
    until_focused(menu, lambda f: f.name == name, "Down", name)
    key("Return")


def start():
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_QPA_FONTDIR", None)
    return subprocess.Popen([os.path.join(program_dir, "tomeril")], env=env, cwd=program_dir)


def finish(proc):
    menu_item("終了")
    try:
        if proc.wait(timeout=15) != 0:
            fail("the program ended with %d" % proc.returncode)
    except subprocess.TimeoutExpired:
        fail("the program did not end at 終了")
        proc.kill()


def practise_once():
    """佐藤 chosen, one wrong answer, the practice ended without its review."""
    menu_item("仕訳開始")
    ps = wait_window("プレイヤーセレクト")
    until_focused(ps, lambda f: f.getRoleName() == "combo box", "Tab", "the player list")
    key("Down")
    until_focused(ps, lambda f: f.name == "決定", "Tab", "決定")
    key("Return")
    drill = wait_window("問題")
    # the grid left empty: a wrong answer
    until_focused(drill, lambda f: f.name == "正誤確認", "Tab", "正誤確認")
    key("space")
    end = time.monotonic() + 10
    while find(drill, name="仕訳終了") is None and time.monotonic() < end:
        pump(0.1)
    until_focused(drill, lambda f: f.name == "仕訳終了", "Tab", "仕訳終了")
    key("space")
    ask = wait_window("確認")
    until_focused(ask, lambda f: f.name.startswith("いいえ") or f.name.startswith("No"), "Tab",
                  "いいえ")
    key("space")
    wait_window("プレイ結果")
    key("Return")


def first_run():
    proc = start()
    practise_once()
    finish(proc)


def night():
    """Yesterday's practice: every date of the record one day earlier."""
    db = sqlite3.connect(record)
    back = datetime.timedelta(days=1)
    rows = db.execute("SELECT id, at, day FROM answers").fetchall()
    if len(rows) != 1:
        fail("the record holds %d answers after one answered" % len(rows))
    for i, at, day in rows:
        db.execute("UPDATE answers SET at = ?, day = ? WHERE id = ?",
                   ((datetime.datetime.fromisoformat(at) - back).isoformat(timespec="seconds"),
                    (datetime.date.fromisoformat(day) - back).isoformat(), i))
    for p, k, due in db.execute("SELECT player_id, kind, due FROM schedule").fetchall():
        db.execute("UPDATE schedule SET due = ? WHERE player_id = ? AND kind = ?",
                   ((datetime.date.fromisoformat(due) - back).isoformat(), p, k))
    db.commit()
    db.close()


def second_run():
    proc = start()
    menu_item("成績表示")
    grades = wait_window("成績")
    until_focused(grades, lambda f: f.name == "弱点と復習...", "Tab", "弱点と復習...")
    key("space")
    # the screen names whose record it shows
    weak = wait_window("弱点\u3000- 佐藤 -")
    names = [c.name for c in descendants(weak) if state(c, pyatspi.STATE_SHOWING)]
    if "今日の復習（1問）" not in names:
        fail("no 今日の復習 with one kind due (read: %r)" % names)
    player = [n for n in names if n.startswith("佐藤さんの記録")]
    if not player or "今日の復習 1 問" not in player[0]:
        fail("the player line does not say one kind due: %r" % player)
    table = find(weak, name="分野別の正解率")
    cells = [c.name for c in descendants(table)] if table else []
    # the one topic answered ranks first: its name, 0.0 % in 30 days and in all, 1 answer
    try:
        at = cells.index("0.0%")
        if cells[at + 1] != "0.0%" or cells[at + 2] != "1" or not cells[at - 1]:
            fail("the first topic's row reads %r" % cells[at - 1:at + 4])
        else:
            print("ranked first: %s, %s / %s, %s answer, last seen %s"
                  % tuple(cells[at - 1:at + 4]))
    except (ValueError, IndexError):
        fail("no topic row with its rates (read: %r)" % cells[:20])
    key("Escape")
    grades = wait_window("成績")
    until_focused(grades, lambda f: f.name == "閉じる", "Tab", "閉じる")
    key("space")
    finish(proc)


def third_run():
    proc = start()
    practise_once()
    menu_item("成績表示")
    grades = wait_window("成績")
    until_focused(grades, lambda f: f.name == "弱点と復習...", "Tab", "弱点と復習...")
    key("space")
    weak = wait_window("弱点\u3000- 佐藤 -")
    names = [c.name for c in descendants(weak) if state(c, pyatspi.STATE_SHOWING)]
    player = [n for n in names if n.startswith("佐藤さんの記録")]
    if not player or "解答 2 問" not in player[0]:
        fail("after a practice first, the player line reads %r, not two answers" % player)
    key("Escape")
    grades = wait_window("成績")
    until_focused(grades, lambda f: f.name == "閉じる", "Tab", "閉じる")
    key("space")
    finish(proc)
    db = sqlite3.connect(record)
    players = db.execute("SELECT count(*) FROM players WHERE name = '佐藤'").fetchone()[0]
    db.close()
    if players != 1:
        fail("佐藤 is %d players in the record after three runs" % players)


first_run()
night()
second_run()
third_run()
if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("the record kept across the restarts: the topic ranked, the kind due, one 佐藤")
