#!/usr/bin/env python3
"""Turns a TOML description of particle effects into a particle file. docs/particles.md describes both."""

import argparse
import re
import struct
import sys
import tomllib
from pathlib import Path

sys.dont_write_bytecode = True
import figures  # noqa: E402

MAGIC = b"PYRO"
VERSION = 0x24000
PNG_SIGNATURE = b"\x89PNG"
FIGURE_SIDE = 64
MAX_SUB_EMITTER_DEPTH = 8

# The curves that have a meaning, in file order.
EMITTER_CURVES = ["areaWidth", "areaHeight", "offsetX", "offsetY"]
LAYER_CURVES = [
    "rate", "life", "speed", "direction", "spread", "size", "spin", "rotation",
    "lifeVariation", "speedVariation", "sizeVariation", "spinVariation", "rotationVariation",
    "sizeOverLife", "alphaOverLife", "gravity", "wind", "drag",
]
EMITTER_KEYS = {"name", "duration", "repeats", "roundArea", "layer", *EMITTER_CURVES}
LAYER_KEYS = {"shape", "additive", "sourceAlpha", "burst", "frameRate", "randomFrame", "alignToMotion", "color",
              "emitter", *LAYER_CURVES}


class DescriptionError(Exception):
    pass


def require(condition, problem):
    if not condition:
        raise DescriptionError(problem)


def check_keys(table, known, what):
    require(isinstance(table, dict), f"{what} must be a table")
    unknown = sorted(set(table) - known)
    require(not unknown, f"unknown key in {what}: {', '.join(unknown)}")


def words(*values):
    return struct.pack(f"<{len(values)}I", *values)


def floats(*values):
    require(all(isinstance(value, (int, float)) for value in values), f"expected numbers, not {list(values)}")
    return struct.pack(f"<{len(values)}f", *values)


def unused(word_count):
    return bytes(4 * word_count)


def string(text):
    data = text.encode()
    if len(data) < 0xFF:
        return struct.pack("<B", len(data)) + data
    if len(data) < 0xFFFE:
        return struct.pack("<BH", 0xFF, len(data)) + data
    return struct.pack("<BHI", 0xFF, 0xFFFF, len(data)) + data


def records(items):
    items = list(items)
    return words(len(items)) + b"".join(items)


def timed_keys(value):
    """(time, value) pairs from a constant, a list of evenly spaced values or a list of pairs."""
    values = value if isinstance(value, list) else [value]
    if all(isinstance(item, list) for item in values):
        require(all(len(item) == 2 for item in values), f"expected [time, value] pairs, not {value}")
        return values
    return [(index / max(len(values) - 1, 1), item) for index, item in enumerate(values)]


def curves(count, table=None, names=()):
    """A run of curves. It starts with those that are named; the others are empty."""
    values = [table.get(name, []) for name in names] + [[]] * (count - len(names))
    return b"".join(records(floats(*key) + unused(5) for key in timed_keys(value)) + unused(1) for value in values)


def rgb(color):
    require(isinstance(color, str) and re.fullmatch("#[0-9a-fA-F]{6}", color), f'expected "#RRGGBB", not {color}')
    return [channel / 255 for channel in bytes.fromhex(color[1:])]


def color_keys(value):
    return records(floats(time, *rgb(color)) + unused(1) for time, color in timed_keys(value)) + unused(2)


class FileWriter:
    def __init__(self, picture_folder):
        self.picture_folder = picture_folder
        self.shape_ids = {}  # By the tuple of their frames' names, in order of first use.

    def file(self, description):
        check_keys(description, {"emitter"}, "the description")
        emitters = records(self.top_emitter(emitter) for emitter in description.get("emitter", []))
        shapes = records(self.shape(*entry) for entry in self.shape_ids.items())
        no_meshes, trailer = unused(4), unused(13)
        return MAGIC + words(VERSION) + no_meshes + shapes + emitters + trailer

    def shape(self, frame_names, shape_id):
        pictures = [self.picture(name) for name in frame_names]
        frames = b"".join(words(len(picture)) + picture + unused(2) for picture in pictures)
        return words(len(pictures)) + string("") + words(shape_id) + frames + unused(2) + bytes(2)

    def picture(self, name):
        if name in figures.FIGURES:
            return figures.draw(name, FIGURE_SIDE)
        data = (self.picture_folder / name).read_bytes()
        require(data.startswith(PNG_SIGNATURE), f"{name} is not a PNG file")
        return data

    def top_emitter(self, emitter):
        require(isinstance(emitter, dict) and isinstance(emitter.get("name"), str), "every [[emitter]] needs a name")
        try:
            return self.emitter(emitter, 0)
        except DescriptionError as error:
            raise DescriptionError(f"emitter {emitter['name']}: {error}") from None

    def emitter(self, emitter, depth):
        check_keys(emitter, EMITTER_KEYS, "an emitter")
        require(depth <= MAX_SUB_EMITTER_DEPTH, "sub-emitters are nested too deeply")
        return b"".join([
            curves(15, emitter, EMITTER_CURVES),
            floats(emitter.get("duration", 1)), unused(1),
            curves(1),
            records(self.layer(layer, depth) for layer in emitter.get("layer", [])),
            string(emitter.get("name", "")), unused(4),
            words(bool(emitter.get("repeats"))), unused(1),
            words(bool(emitter.get("roundArea"))), unused(3),
            curves(3), unused(2),
        ])

    def layer(self, layer, depth):
        check_keys(layer, LAYER_KEYS, "a layer")
        has_shape, no_mesh_references = True, unused(1)
        return b"".join([
            words(has_shape, self.shape_id(layer.get("shape", "glow"))),
            string(""),
            words(bool(layer.get("additive"))),
            floats(layer.get("burst", 0), layer.get("frameRate", 0)), unused(2),
            words(bool(layer.get("randomFrame")) | bool(layer.get("alignToMotion")) << 1),
            color_keys(layer.get("color", [])),
            curves(23, layer, LAYER_CURVES), unused(2),
            curves(3),
            records(self.emitter(emitter, depth + 1) for emitter in layer.get("emitter", [])), unused(4),
            curves(9),
            no_mesh_references,
            words(bool(layer.get("sourceAlpha", True))), unused(1),
            curves(3), unused(2),
        ])

    def shape_id(self, shape):
        frame_names = tuple(shape) if isinstance(shape, list) else (shape,)
        require(all(isinstance(name, str) for name in frame_names), f"expected picture names, not {shape}")
        return self.shape_ids.setdefault(frame_names, len(self.shape_ids) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("description", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--pictures", type=Path, help="the folder of the PNG files (default: the description's)")
    arguments = parser.parse_args()

    try:
        description = tomllib.loads(arguments.description.read_text(encoding="utf-8"))
        data = FileWriter(arguments.pictures or arguments.description.parent).file(description)
        arguments.output.parent.mkdir(parents=True, exist_ok=True)
        arguments.output.write_bytes(data)
    except (DescriptionError, tomllib.TOMLDecodeError, OSError) as error:
        sys.exit(f"{arguments.description}: {error}")


if __name__ == "__main__":
    main()
