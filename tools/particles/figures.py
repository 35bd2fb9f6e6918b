"""The built-in particle pictures: white figures on a transparent square, which a layer colours."""

import math
import struct
import zlib

SUBSAMPLES = 3


def glow(x, y):
    return max(0.0, 1 - math.hypot(x, y)) ** 2


def disc(x, y):
    return math.hypot(x, y) <= 1


def ring(x, y):
    return max(0.0, 1 - abs(math.hypot(x, y) - 0.85) / 0.15)


def square(_x, _y):
    return 1


def sparkle(x, y):
    return max(math.sqrt(abs(x)) + math.sqrt(abs(y)) <= 1, glow(x, y))


def star(x, y):
    """Five points, one of them straight up."""
    sector = math.pi / 5
    inner_radius = 0.5
    from_tip = abs((math.atan2(x, -y) + sector) % (2 * sector) - sector)
    along, across = (math.hypot(x, y) * part(from_tip) for part in (math.cos, math.sin))
    return across * (1 - inner_radius * math.cos(sector)) <= (1 - along) * inner_radius * math.sin(sector)


def heart(x, y):
    x, y = x * 1.2, 0.12 - y * 1.2
    return (x * x + y * y - 1) ** 3 <= x * x * y**3


# Each gives the opacity at a point of the square from (-1, -1) to (1, 1), with y downwards.
FIGURES = {figure.__name__: figure for figure in (glow, disc, ring, square, sparkle, star, heart)}


def draw(name, side):
    """The figure as a PNG file of side x side pixels."""
    figure = FIGURES[name]

    def samples(pixel):
        return [2 * (pixel + (i + 0.5) / SUBSAMPLES) / side - 1 for i in range(SUBSAMPLES)]

    rows = bytearray()
    for row in range(side):
        rows.append(0)  # The row is not filtered.
        for column in range(side):
            opacity = sum(figure(x, y) for x in samples(column) for y in samples(row)) / SUBSAMPLES**2
            rows += bytes((255, 255, 255, round(255 * opacity)))
    return encode_png(side, rows)


def encode_png(side, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    bit_depth, rgba = 8, 6
    header = struct.pack(">IIBBBBB", side, side, bit_depth, rgba, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
