#!/usr/bin/env python3
"""What mozc makes of every account name's reading.

Types each reading (from tomeril_readings) into mozc through mozc_emacs_helper, converts
it with one Space as a student would, and prints the lines of the table of offers
(src/quest/accountSlips.cpp) for every first conversion that is not the name. Nothing is
committed, so mozc learns nothing between the names. Needs Debian's emacs-mozc-bin;
mozc_server refuses to run as root, so under root it runs as the user nobody:

    cmake --build build --target tomeril_readings
    python3 tools/mozcSlips.py build/tools/tomeril_readings
"""
import os
import re
import subprocess
import sys
import tempfile


def helper():
    home = tempfile.mkdtemp(prefix="mozc-")
    os.makedirs(os.path.join(home, ".config"))
    cmd = ["env", "HOME=" + home, "mozc_emacs_helper"]
    if os.geteuid() == 0:
        subprocess.run(["chown", "-R", "nobody", home], check=True)
        cmd = ["runuser", "-u", "nobody", "--"] + cmd
    return subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                            encoding="utf-8", bufsize=1)


class Mozc:
    def __init__(self):
        self.p = helper()
        self.p.stdout.readline()  # the greeting
        self.n = 0
        self.session = re.search(r"emacs-session-id \. (\d+)", self.send("CreateSession")).group(1)

    def send(self, *words):
        self.n += 1
        self.p.stdin.write("(%d %s)\n" % (self.n, " ".join(words)))
        return self.p.stdout.readline()

    def key(self, k):
        return self.send("SendKey", self.session, k)

    def convert(self, romaji):
        for c in romaji.replace("'", ""):
            self.key(str(ord(c)))
        out = self.key("space")
        preedit = out[out.find("(preedit"):]
        preedit = preedit[:preedit.find("(all-candidate-words")]
        text = "".join(re.findall(r'\(value \. "([^"]*)"\)', preedit))
        self.key("escape")
        self.key("escape")
        return text


def main():
    lines = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True,
                           encoding="utf-8").stdout.splitlines()
    mozc = Mozc()
    seen = set()
    for line in lines:
        name, reading, romaji = line.split("\t")
        got = mozc.convert(romaji)
        if got and got != name and (got, name) not in seen:
            seen.add((got, name))
            print('    {u"%s", u"%s"}, // %s' % (got, name, reading))


if __name__ == "__main__":
    main()
