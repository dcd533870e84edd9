#!/usr/bin/env python3
"""Packs PNG images into one Windows .ico file, each image kept as PNG (32 bits per pixel).

    make-ico.py OUT.ico IN.png [IN.png ...]
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG file")
    width, height = struct.unpack(">II", data[16:24])
    return width, height


def main(out, inputs):
    images = [open(path, "rb").read() for path in inputs]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory, payload = b"", b""
    for data in images:
        width, height = png_size(data)
        # 256 is written as 0; 32 bits per pixel, one colour plane.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        payload += data
        offset += len(data)
    with open(out, "wb") as f:
        f.write(header + directory + payload)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
