#!/usr/bin/env python3
"""Sets a PE file's header time stamp to SECONDS (and its checksum, when it has one, to
match), in place. makensis runs it on the installer and on the uninstaller inside it, which
otherwise carry the time its stub was built, not the commit's.

usage: pe-timestamp.py FILE SECONDS"""

import struct
import sys


def checksum(data, at):
    """The PE checksum: 16-bit sums of the file with the checksum field as zero, plus
    the length."""
    total = 0
    padded = data + b"\0" * (len(data) % 2)
    for i in range(0, len(padded), 2):
        if at <= i < at + 4:
            continue
        total += padded[i] | (padded[i + 1] << 8)
        total = (total & 0xFFFF) + (total >> 16)
    total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def main():
    path, seconds = sys.argv[1], int(sys.argv[2])
    with open(path, "rb") as f:
        data = bytearray(f.read())
    if data[:2] != b"MZ":
        sys.exit(f"pe-timestamp: {path} is not a PE file")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"pe-timestamp: {path} is not a PE file")
    struct.pack_into("<I", data, pe + 8, seconds & 0xFFFFFFFF)
    # the optional header follows the 20 bytes of the file header; its checksum at 64
    at = pe + 24 + 64
    if struct.unpack_from("<I", data, at)[0] != 0:
        struct.pack_into("<I", data, at, checksum(bytes(data), at))
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
