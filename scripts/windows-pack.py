#!/usr/bin/env python3
"""Packs the Windows build into a zip a student unzips and runs: tomeril.exe, the
DLLs it needs (found by reading the import tables, not by guessing), Qt's Windows
platform and style plugins, the licence texts of what is shipped and a short
read-me. With --setup, also the installer of the same files (makensis, from
packaging/windows/tomeril.nsi). Called by scripts/windows.sh.

Both are the same byte for byte whenever they are packed from the same build: one time
for every file (SOURCE_DATE_EPOCH, by default the commit's time), the PE headers' time
stamps set to it by strip, the files in a fixed order with fixed attributes; the
installer's files carry that time too, and are listed to makensis one by one in that
order rather than as a folder read in whatever order the file system gives."""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

TOP = "Tomeril"
# beside the installed program: its records go to the per-user folder (src/app/dataPlace.h)
INSTALLED_MARK_NAME = "installed.txt"
PLUGINS = ["platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"]

README_ZIP = """Tomeril {version}（Windows 64ビット版）
=====================================

日商簿記3級の仕訳を練習するプログラムです。

使い方
------
1. この zip を、自分のフォルダー（たとえば「ドキュメント」）に展開します。
   「Program Files」のような書き込めないフォルダーには置かないでください。
2. Tomeril フォルダーの tomeril-current.cmd をダブルクリックします。
   現行の出題範囲（2019年度改定以降）の問題で練習できます。
   インストールは要りません。フォルダーごと削除すれば元に戻ります。
3. tomeril.exe を直接ダブルクリックすると、2000年2月の基準（旧基準）の問題で
   練習する2000年版が起動します（以前からの Tomeril そのものです）。
4. 成績は tomeril.exe と同じフォルダーに、現行範囲は pdata-current.yen、
   2000年版は pdata.yen として別々に保存されます。
   フォルダーに書き込めないときは %APPDATA%\\Tomeril に保存されます。

tomeril.exe にはデジタル署名がありません。初めて起動するときに
Windows（SmartScreen）が確認を求めたら、「詳細情報」から「実行」を選んでください。

"""

# The installed copy's read-me: the same program and licences, found through the
# Start menu and removed through the system's list of programs.
README_INSTALLED = """Tomeril {version}（Windows 64ビット版）
=====================================

日商簿記3級の仕訳を練習するプログラムです。

使い方
------
1. スタートメニューの「Tomeril（現行範囲）」で、現行の出題範囲（2019年度改定
   以降）の練習が始まります。「Tomeril（2000年版）」は2000年2月の基準です。
2. 成績は %APPDATA%\\Tomeril に保存されます（現行範囲は pdata-current.yen、
   2000年版は pdata.yen）。新しいバージョンをインストールしても残ります。
3. 削除は、Windows の「設定」の「アプリ」（または「プログラムと機能」）から
   Tomeril を選んで行います。%APPDATA%\\Tomeril の成績は削除されません。

"""

SHIPPED = """同梱しているもの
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


INSTALLED_MARK = """この Tomeril はインストーラーで入れたものです。
成績はこのフォルダーではなく %APPDATA%\\Tomeril に保存されます。
"""


def collect(a):
    """The program's files: {name in the folder: source path}, the licences likewise."""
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
    licences = {}
    for entry in sorted(os.listdir(lic)):
        src = os.path.join(lic, entry)
        if os.path.isfile(src) and entry not in ("debian-source-version",
                                                  "LicenseRef-Qt-Commercial.txt"):
            licences[f"licenses/qt/{entry}"] = src
    licences["licenses/gcc/copyright.txt"] = "/usr/share/doc/gcc-mingw-w64-base/copyright"
    licences["licenses/gcc/GPL-3.txt"] = "/usr/share/common-licenses/GPL-3"
    licences["licenses/mingw-w64/copyright.txt"] = "/usr/share/doc/mingw-w64-x86-64-dev/copyright"
    licences["licenses/sqlite/copyright.txt"] = os.path.join(a.sqlite, "licenses",
                                                             "debian-copyright.txt")
    for dest, src in licences.items():
        if not os.path.isfile(src):
            sys.exit(f"windows-pack: licence text {src} is missing")
    return files, licences


def shipped_text(a):
    debver = open(os.path.join(a.qt, "licenses", "debian-source-version")).read().strip()
    sqlite_debver = open(os.path.join(a.sqlite, "licenses", "debian-source-version")).read().strip()
    return SHIPPED.format(qt_version=debver.split("+")[0], qt_debian=debver,
                          qt_debian_url=debver.replace("+", "%2B"), sqlite_debian=sqlite_debver)


def windows_text(text):
    return text.replace("\n", "\r\n").encode("utf-8-sig")


def contents(a, files, tmp, epoch):
    """[(name, bytes)] of the folder a student gets, in the order they are packed; the
    read-me and the launcher come after, as they differ between the zip and the
    installed copy."""
    # the folders of this machine that a file must not name: where Qt was built and
    # installed, and the checkout the program was built from
    machine_paths = sorted({os.path.dirname(os.path.realpath(a.qt)), os.getcwd()})
    # strip writes a PE time stamp: this one rather than the time of packing
    strip_env = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
    out = []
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
        out.append((name, data))
    out.append(("qt.conf", QT_CONF.encode()))
    return out


def write_zip(path, entries, stamp):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(f"{TOP}/{name}", date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)


def pe_time_stamp(data):
    return struct.unpack_from("<I", data, struct.unpack_from("<I", data, 0x3C)[0] + 8)[0]


def nsis_path(name):
    return name.replace("/", "\\")


def write_setup(a, path, entries, epoch, tmp):
    """The installer: the entries staged with the one time, listed for makensis."""
    stage = os.path.join(tmp, "stage")
    os.makedirs(stage)
    install = []
    folders = set()
    current = None
    for name, data in entries:
        dest = os.path.join(stage, "files", name)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        with open(dest, "wb") as f:
            f.write(data)
        os.utime(dest, (epoch, epoch))
        folder = os.path.dirname(name)
        if folder != current:
            install.append('SetOutPath "$INSTDIR%s"' % ("\\" + nsis_path(folder) if folder else ""))
            current = folder
        install.append('File "%s"' % os.path.join(stage, "files", name))
        while folder:
            folders.add(folder)
            folder = os.path.dirname(folder)
    install.append('SetOutPath "$INSTDIR"')
    uninstall = ['Delete "$INSTDIR\\%s"' % nsis_path(name) for name, _ in entries]
    # the deepest first, each only once it is empty
    for folder in sorted(folders, key=lambda f: (-f.count("/"), f)):
        uninstall.append('RMDir "$INSTDIR\\%s"' % nsis_path(folder))
    for listing, lines in (("install.nsh", install), ("uninstall.nsh", uninstall)):
        with open(os.path.join(stage, listing), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
    with open(a.icon, "rb") as f:
        icon = f.read()
    with open(os.path.join(stage, "setup.ico"), "wb") as f:
        f.write(icon)
    nsi = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging",
                       "windows", "tomeril.nsi")
    pe_time = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pe-timestamp.py")
    out = os.path.join(tmp, "setup.exe")
    # the version resource takes four numbers
    version4 = ".".join((a.version.split(".") + ["0"] * 4)[:4])
    run = subprocess.run(["makensis", "-V2", "-NOCD", "-INPUTCHARSET", "UTF8",
                          f"-DVERSION={a.version}", f"-DVERSION4={version4}",
                          f"-DSTAGE={stage}", f"-DOUTFILE={out}",
                          f"-DEPOCH={epoch}", f"-DPETIME={pe_time}", nsi], capture_output=True, text=True)
    if run.returncode != 0:
        sys.stderr.write(run.stdout + run.stderr)
        sys.exit("windows-pack: makensis failed")
    with open(out, "rb") as f:
        data = f.read()
    if pe_time_stamp(data) != epoch & 0xFFFFFFFF:
        sys.exit("windows-pack: the installer's header does not carry the commit's time")
    leaked = [p for p in (tmp, os.getcwd()) if p.encode() in data]
    if leaked:
        sys.exit(f"windows-pack: the installer names a folder of this machine: {leaked}")
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    os.replace(out, path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--qt", required=True)
    ap.add_argument("--sqlite", required=True, help="the prefix of scripts/windows-sqlite.sh")
    ap.add_argument("--runtime", required=True, help="MinGW runtime folders, ':'-separated")
    ap.add_argument("--out", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--setup", help="the installer to make too")
    ap.add_argument("--icon", help="the installer's icon (with --setup)")
    a = ap.parse_args()
    if a.setup and not a.icon:
        sys.exit("windows-pack: --setup needs --icon")

    files, licences = collect(a)
    shipped = shipped_text(a)
    epoch = source_date_epoch(a.exe)
    # a zip's times have no zone: UTC, so that the zip is the same wherever it is packed
    # (and no earlier than 1980, the first a zip can hold)
    stamp = max(time.gmtime(epoch)[:6], (1980, 1, 1, 0, 0, 0))
    licence_entries = []
    for dest, src in sorted(licences.items()):
        with open(src, "rb") as f:
            licence_entries.append((dest, f.read()))

    os.makedirs(os.path.dirname(a.out) or ".", exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        program = contents(a, files, tmp, epoch)
        zip_entries = program + [
            ("tomeril-current.cmd", LAUNCH_CURRENT.encode("ascii")),
            ("README.txt", windows_text(README_ZIP.format(version=a.version) + shipped)),
        ] + licence_entries
        tmp_zip = os.path.join(tmp, "out.zip")
        write_zip(tmp_zip, zip_entries, stamp)
        os.replace(tmp_zip, a.out)
        if a.setup:
            # no launcher: the Start menu has an entry for each edition
            setup_entries = program + [
                (INSTALLED_MARK_NAME, windows_text(INSTALLED_MARK)),
                ("README.txt", windows_text(README_INSTALLED.format(version=a.version)
                                            + shipped)),
            ] + licence_entries
            write_setup(a, a.setup, setup_entries, epoch, tmp)
    print(f"windows-pack: {a.out}: " + ", ".join(sorted(files, key=str.lower)))
    if a.setup:
        print(f"windows-pack: {a.setup}: the same files, installed")


if __name__ == "__main__":
    main()
