#!/usr/bin/env python3
"""Packs the Windows build into a zip a student unzips and runs: tomeril.exe, the
DLLs it needs (found by reading the import tables, not by guessing), Qt's Windows
platform and style plugins, the licence texts of what is shipped and a short
read-me. Called by scripts/windows.sh.

The zip is the same byte for byte whenever it is packed from the same build: one time
for every file (SOURCE_DATE_EPOCH, by default the commit's time), the PE headers' time
stamps set to it by strip, the files in a fixed order with fixed attributes."""

import argparse
import os
import subprocess
import sys
import tempfile
import time
import zipfile

TOP = "Tomeril"
PLUGINS = ["platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"]

README = """Tomeril {version}（Windows 64ビット版）
=====================================

日商簿記3級の仕訳を練習するプログラムです。

使い方
------
1. この zip を、自分のフォルダー（たとえば「ドキュメント」）に展開します。
   「Program Files」のような書き込めないフォルダーには置かないでください。
2. Tomeril フォルダーの tomeril.exe をダブルクリックします。
   インストールは要りません。フォルダーごと削除すれば元に戻ります。
3. 成績は tomeril.exe と同じフォルダーの pdata.yen に保存されます。
   フォルダーに書き込めないときは %APPDATA%\\Tomeril に保存されます。
4. 現行の出題範囲（2019年度改定以降）で練習するときは、tomeril-current.cmd を
   ダブルクリックします（tomeril.exe --edition current と同じです）。
   成績は pdata-current.yen に、2000年2月の基準の成績とは別に保存されます。

tomeril.exe にはデジタル署名がありません。初めて起動するときに
Windows（SmartScreen）が確認を求めたら、「詳細情報」から「実行」を選んでください。

同梱しているもの
----------------
- Qt {qt_version}（qtbase）: LGPL-3.0 で配布されています（licenses/qt）。
  Debian のソースパッケージ qt6-base {qt_debian} から、x86_64-w64-mingw32
  向けにビルドしたものです。ソースの入手先:
    apt-get source qt6-base={qt_debian}
    https://snapshot.debian.org/package/qt6-base/{qt_debian_url}/
  Qt6*.dll を同じ版の別のビルドに差し替えて使うこともできます。
- GCC の実行時ライブラリ（libgcc_s_seh-1.dll, libstdc++-6.dll）:
  GPL-3.0 と GCC Runtime Library Exception 3.1（licenses/gcc）。
- mingw-w64 の winpthreads（libwinpthread-1.dll）: licenses/mingw-w64。
- SQLite {sqlite_debian}（学習記録のデータベース、tomeril.exe に組み込み）:
  パブリックドメイン（licenses/sqlite）。Debian のソースパッケージ
  sqlite3 {sqlite_debian} から、x86_64-w64-mingw32 向けにビルドしたものです。
"""

QT_CONF = "[Paths]\r\nPrefix = .\r\nPlugins = .\r\n"

# The second launcher: the current edition. A batch file, since a shortcut (.lnk) holds
# the absolute path of its target and would break once the folder is unzipped elsewhere;
# "start" returns at once, so its console window closes as the program opens.
LAUNCH_CURRENT = '@start "" "%~dp0tomeril.exe" --edition current\r\n'


def imports(path):
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], check=True,
                         capture_output=True, text=True).stdout
    return [line.split("DLL Name:")[1].strip() for line in out.splitlines()
            if "DLL Name:" in line]


def find_dll(name, dirs):
    for d in dirs:
        for entry in os.listdir(d) if os.path.isdir(d) else []:
            if entry.lower() == name.lower():
                return os.path.join(d, entry)
    return None


def source_date_epoch(exe):
    """SOURCE_DATE_EPOCH, else the time of the checkout's commit, else the .exe's."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "log", "-1", "--format=%ct"], check=True,
                             capture_output=True, text=True).stdout.strip()
        if out:
            return int(out)
    except (OSError, subprocess.CalledProcessError):
        pass
    return int(os.path.getmtime(exe))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--qt", required=True)
    ap.add_argument("--sqlite", required=True, help="the prefix of scripts/windows-sqlite.sh")
    ap.add_argument("--runtime", required=True, help="MinGW runtime folders, ':'-separated")
    ap.add_argument("--out", required=True)
    ap.add_argument("--version", required=True)
    a = ap.parse_args()

    dll_dirs = [os.path.join(a.qt, "bin")] + a.runtime.split(":")
    files = {"tomeril.exe": a.exe}
    for plugin in PLUGINS:
        src = os.path.join(a.qt, "plugins", plugin)
        if not os.path.isfile(src):
            sys.exit(f"windows-pack: {src} is missing")
        files[plugin] = src
    # Every DLL that the program or a plugin imports and that is not the system's own.
    todo = list(files.values())
    while todo:
        for name in imports(todo.pop()):
            if name.lower() in (k.lower() for k in files):
                continue
            found = find_dll(name, dll_dirs)
            if found:
                files[name] = found
                todo.append(found)

    # Qt's own texts in Japanese (the file is the same on every platform)
    qm = "/usr/share/qt6/translations/qtbase_ja.qm"
    if os.path.isfile(qm):
        files["translations/qtbase_ja.qm"] = qm

    lic = os.path.join(a.qt, "licenses")
    debver = open(os.path.join(lic, "debian-source-version")).read().strip()
    licences = {}
    for entry in sorted(os.listdir(lic)):
        src = os.path.join(lic, entry)
        if os.path.isfile(src) and entry not in ("debian-source-version",
                                                  "LicenseRef-Qt-Commercial.txt"):
            licences[f"licenses/qt/{entry}"] = src
    licences["licenses/gcc/copyright.txt"] = "/usr/share/doc/gcc-mingw-w64-base/copyright"
    licences["licenses/gcc/GPL-3.txt"] = "/usr/share/common-licenses/GPL-3"
    licences["licenses/mingw-w64/copyright.txt"] = "/usr/share/doc/mingw-w64-x86-64-dev/copyright"
    sqlite_debver = open(os.path.join(a.sqlite, "licenses", "debian-source-version")).read().strip()
    licences["licenses/sqlite/copyright.txt"] = os.path.join(a.sqlite, "licenses",
                                                             "debian-copyright.txt")
    for dest, src in licences.items():
        if not os.path.isfile(src):
            sys.exit(f"windows-pack: licence text {src} is missing")

    readme = README.format(version=a.version, qt_version=debver.split("+")[0],
                           qt_debian=debver, qt_debian_url=debver.replace("+", "%2B"),
                           sqlite_debian=sqlite_debver)

    # the folders of this machine that a file of the zip must not name: where Qt was
    # built and installed, and the checkout the program was built from
    machine_paths = sorted({os.path.dirname(os.path.realpath(a.qt)), os.getcwd()})

    epoch = source_date_epoch(a.exe)
    # a zip's times have no zone: UTC, so that the zip is the same wherever it is packed
    # (and no earlier than 1980, the first a zip can hold)
    stamp = max(time.gmtime(epoch)[:6], (1980, 1, 1, 0, 0, 0))
    # strip writes a PE time stamp: this one rather than the time of packing
    strip_env = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
    os.makedirs(os.path.dirname(a.out) or ".", exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        tmp_zip = os.path.join(tmp, "out.zip")
        with zipfile.ZipFile(tmp_zip, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
            def add_bytes(name, data):
                info = zipfile.ZipInfo(f"{TOP}/{name}", date_time=stamp)
                info.compress_type = zipfile.ZIP_DEFLATED
                info.external_attr = 0o644 << 16
                z.writestr(info, data)

            for name in sorted(files, key=str.lower):
                src = files[name]
                if name.lower().endswith((".exe", ".dll")):
                    # no symbols: smaller, and no paths of the build machine inside
                    stripped = os.path.join(tmp, os.path.basename(name))
                    subprocess.run(["x86_64-w64-mingw32-strip", "-o", stripped, src], check=True,
                                   env=strip_env)
                    src = stripped
                with open(src, "rb") as f:
                    data = f.read()
                leaked = [p for p in machine_paths if p.encode() in data]
                if leaked:
                    sys.exit(f"windows-pack: {name} names a folder of this machine: "
                             + ", ".join(leaked))
                add_bytes(name, data)
            add_bytes("qt.conf", QT_CONF.encode())
            add_bytes("tomeril-current.cmd", LAUNCH_CURRENT.encode("ascii"))
            add_bytes("README.txt", readme.replace("\n", "\r\n").encode("utf-8-sig"))
            for dest, src in sorted(licences.items()):
                with open(src, "rb") as f:
                    add_bytes(dest, f.read())
        os.replace(tmp_zip, a.out)
    print(f"windows-pack: {a.out}: " + ", ".join(sorted(files, key=str.lower)))


if __name__ == "__main__":
    main()
