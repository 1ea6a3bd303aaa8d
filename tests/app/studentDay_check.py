#!/usr/bin/python3
"""A student's two mornings with the current edition, by keys alone (xdotool), read over
the accessibility bus: the player chosen once is where the selection opens for the drill
and for 模擬試験, whose screens name that player; in the exam set every question opens on
its first debit account and Ctrl+Tab crosses to the credit side; the next morning (the
record's dates moved back one day) the kinds due are offered first and counted on the
drill.

usage: studentDay_check.py PROGRAM_DIR   (PROGRAM_DIR holds tomeril and pdata.yen)
"""
import datetime
import os
import re
import shutil
import sqlite3
import subprocess
import sys

# what a reader and a keyboard user do, shared with the other checks beside this one
from reader import (TAIL, expect_focus, fail, failures, find, key, menu_item, until_focused,
                    wait_for, wait_window)

program_dir = sys.argv[1]
record = os.path.join(program_dir, "tomeril-history.sqlite3")


def start():
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_QPA_FONTDIR", None)
    return subprocess.Popen([os.path.join(program_dir, "tomeril"), "--edition", "current"],
                            env=env, cwd=program_dir)


def finish(proc):
    menu_item("終了")
    try:
        if proc.wait(timeout=15) != 0:
            fail("the program ended with %d" % proc.returncode)
    except subprocess.TimeoutExpired:
        fail("the program did not end at 終了")
        proc.kill()


def end_practice(drill):
    until_focused(drill, lambda f: f.name == "正誤確認", "Tab", "正誤確認")
    key("space")
    wait_for(drill, lambda c: c.name == "仕訳終了", "仕訳終了")
    until_focused(drill, lambda f: f.name == "仕訳終了", "Tab", "仕訳終了")
    key("space")
    ask = wait_window("確認")
    until_focused(ask, lambda f: f.name.startswith("いいえ") or f.name.startswith("No"), "Tab",
                  "いいえ")
    key("space")
    wait_window("プレイ結果" + TAIL)
    key("Return")


def first_morning():
    proc = start()
    menu_item("仕訳開始")
    ps = wait_window("プレイヤーセレクト" + TAIL)
    expect_focus(ps, "決定", "the selection for a practice")
    until_focused(ps, lambda f: f.getRoleName() == "combo box", "Tab", "the player list")
    key("Down")
    until_focused(ps, lambda f: f.name == "決定", "Tab", "決定")
    key("Return")
    drill = wait_window("Tomeril\u3000- 佐藤 -" + TAIL)
    # the grid left empty: a wrong answer, the kind due tomorrow
    end_practice(drill)

    # 模擬試験: the player chosen for the practice, taken with Enter alone
    menu_item("模擬試験")
    ps = wait_window("プレイヤーセレクト" + TAIL)
    expect_focus(ps, "決定", "the selection for 模擬試験")
    key("Return")
    exam = wait_window("模擬試験\u3000- 佐藤 -" + TAIL)
    key("alt+s")
    first = "借方 1行目 勘定科目"
    expect_focus(exam, first, "question 1")
    key("Tab")
    key("Tab")
    key("Tab")
    key("alt+n")
    wait_for(exam, lambda c: c.name == "問題 2／15", "問題 2／15")
    expect_focus(exam, first, "question 2 after 次へ")
    key("ctrl+Tab")
    expect_focus(exam, "貸方 1行目 勘定科目", "Ctrl+Tab from the debit side")
    key("ctrl+Tab")
    expect_focus(exam, first, "Ctrl+Tab from the credit side")
    key("alt+e")
    ask = wait_window("確認")
    if find(ask, lambda c: "まだ解答していない問題が15問あります。" in c.name) is None:
        fail("終了 does not say that 15 questions are blank")
    key("Return")
    result = wait_window("模擬試験\u3000- 佐藤 - 結果 0点／45点" + TAIL)
    if find(result, lambda c: c.name.endswith("－ 未解答")) is None:
        fail("the result does not list the blank questions as 未解答")
    key("alt+m")
    finish(proc)


def night():
    """Yesterday's answers: every date of the record one day earlier."""
    db = sqlite3.connect(record)
    back = datetime.timedelta(days=1)
    for i, at, day in db.execute("SELECT id, at, day FROM answers").fetchall():
        db.execute("UPDATE answers SET at = ?, day = ? WHERE id = ?",
                   ((datetime.datetime.fromisoformat(at) - back).isoformat(timespec="seconds"),
                    (datetime.date.fromisoformat(day) - back).isoformat(), i))
    for p, k, due in db.execute("SELECT player_id, kind, due FROM schedule").fetchall():
        db.execute("UPDATE schedule SET due = ? WHERE player_id = ? AND kind = ?",
                   ((datetime.date.fromisoformat(due) - back).isoformat(), p, k))
    db.commit()
    db.close()


def second_morning():
    proc = start()
    menu_item("仕訳開始")
    ps = wait_window("プレイヤーセレクト" + TAIL)
    expect_focus(ps, "決定", "the next morning's selection")
    key("Return")
    offer = wait_window("今日の復習")
    text = find(offer, lambda c: c.name.startswith("今日の復習 "))
    due = int(re.match(r"今日の復習 (\d+)問", text.name).group(1)) if text else 0
    if due < 1:
        fail("the offer does not count the kinds due (read: %r)" % (text.name if text else None))
    expect_focus(offer, "今日の復習を始める", "the offer")
    key("Return")
    drill = wait_window("Tomeril\u3000- 佐藤 -" + TAIL)
    wait_for(drill, lambda c: c.name == "復習 1／%d" % due, "復習 1／%d" % due)
    print("the next morning: %d kinds due offered first, counted on the drill" % due)
    end_practice(drill)
    finish(proc)


shutil.copy(os.path.join(program_dir, "pdata.yen"), os.path.join(program_dir, "pdata-current.yen"))
first_morning()
night()
second_morning()
if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("the player remembered, the exam set's keys where the student looks, the review first")
