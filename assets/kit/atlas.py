"""Packs the frames of an animation tightly: each is cut down to what it shows, and equal ones are stored once."""
import struct
import zlib

GREY = 0
RGBA = 6
PIXEL = 4
# Filtering reaches this far beyond the last visible pixel.
MARGIN = 1


def png(size, colour_type, rows):
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows))
    chunks = [b"IHDR" + struct.pack(">IIBBBBB", *size, 8, colour_type, 0, 0, 0), b"IDAT" + pixels, b"IEND"]
    return b"\x89PNG\r\n\x1a\n" + b"".join(
        struct.pack(">I", len(chunk) - 4) + chunk + struct.pack(">I", zlib.crc32(chunk)) for chunk in chunks)


def split(strip, size, count):
    """The rows of each frame, from the RGBA pixels of frames that lie side by side."""
    width, height = size
    cells = [strip[start:start + width * PIXEL] for start in range(0, height * count * width * PIXEL, width * PIXEL)]
    return [cells[index::count] for index in range(count)]


def trim(rows):
    """Where the visible part of a frame begins, and its rows."""
    alphas = {y: row[PIXEL - 1::PIXEL] for y, row in enumerate(rows)}
    visible = {y: alpha for y, alpha in alphas.items() if alpha.strip(b"\0")}
    if not visible:
        return (0, 0), (bytes(PIXEL),)
    left = max(min(len(alpha) - len(alpha.lstrip(b"\0")) for alpha in visible.values()) - MARGIN, 0)
    right = max(len(alpha.rstrip(b"\0")) for alpha in visible.values()) + MARGIN
    top = max(min(visible) - MARGIN, 0)
    return (left, top), tuple(row[left * PIXEL:right * PIXEL] for row in rows[top:max(visible) + 1 + MARGIN])


def pack(strip, size, count):
    """A PNG file, and the frame list of the image resource that puts the frames together again."""
    places = {}
    frames = []
    width = 0
    for (left, top), rows in map(trim, split(strip, size, count)):
        if rows not in places:
            places[rows] = {"x": width, "y": 0, "w": len(rows[0]) // PIXEL, "h": len(rows)}
            width += places[rows]["w"]
        frames.append({**places[rows], "rx": left, "ry": top, "ow": size[0], "oh": size[1]})

    height = max(map(len, places))
    columns = [rows + (bytes(len(rows[0])),) * (height - len(rows)) for rows in places]
    return png((width, height), RGBA, map(b"".join, zip(*columns))), frames
