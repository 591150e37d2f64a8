"""The pixels of a PNG file as the program's screenshots are written: 8 bits a channel, RGB or RGBA,
not interlaced."""
import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read(path):
    """(width, height, pixel): pixel(x, y) is the (r, g, b) of a pixel, each 0 to 1."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, packed = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: not 8-bit RGB or RGBA")
        elif kind == b"IDAT":
            packed += body
        pos += 12 + length
    n = 3 if colour == 2 else 4
    raw = zlib.decompress(packed)
    stride = width * n
    rows, above = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        if kind == 1:
            for i in range(n, stride):
                line[i] = (line[i] + line[i - n]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + above[i]) & 255
        elif kind == 3:
            for i in range(stride):
                line[i] = (line[i] + ((line[i - n] if i >= n else 0) + above[i]) // 2) & 255
        elif kind == 4:
            for i in range(stride):
                a, c = (line[i - n], above[i - n]) if i >= n else (0, 0)
                line[i] = (line[i] + _paeth(a, above[i], c)) & 255
        rows.append(line)
        above = line

    def pixel(x, y):
        row, i = rows[y], x * n
        return row[i] / 255, row[i + 1] / 255, row[i + 2] / 255

    return width, height, pixel
