#!/usr/bin/env python3
"""Draws the game's UI sprite sheets and writes them into assets/ as PNG pictures with their sheet files.

Standard library only. The art is plain shapes with soft edges in the game's palette, so that every
picture can be regenerated from this file and reviewed in a diff of the script.

    python3 tools/sprite_maker/make_sprites.py            # writes into the repository's assets/
    python3 tools/sprite_maker/make_sprites.py OUTPUT_DIR # writes into OUTPUT_DIR (same layout)
"""

import json
import math
import struct
import sys
import zlib
from pathlib import Path

SUPERSAMPLING = 4  # samples per pixel along each axis, for smooth edges
PADDING = 2  # transparent pixels between sprites on a sheet

# The palette (RGB), shared with the dauber colours of the game.
RED = (0xF5, 0x43, 0x4B)
GREEN = (0x3D, 0xBF, 0x00)
PANEL_FILL = (0x3B, 0x2A, 0x6B)
PANEL_EDGE = (0x8F, 0x7B, 0xF0)
WHITE = (0xFF, 0xFF, 0xFF)
SHADE = 0.72  # brightness of a button's lower edge


def rounded_rect(width, height, radius):
    """Coverage test of a rectangle with rounded corners, in pixel units."""

    def inside(x, y):
        cx = min(max(x, radius), width - radius)
        cy = min(max(y, radius), height - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius**2

    return inside


def shaded(colour, factor):
    return tuple(int(channel * factor) for channel in colour)


class Canvas:
    """An RGBA picture that shapes are painted onto with supersampled coverage."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]

    def paint(self, inside, colour, left=0, top=0, width=None, height=None):
        """Blends colour over the pixels of the box in proportion to the part that inside() covers."""
        width = self.width if width is None else width
        height = self.height if height is None else height
        step = 1.0 / SUPERSAMPLING
        for row in range(height):
            for column in range(width):
                hits = 0
                for sy in range(SUPERSAMPLING):
                    for sx in range(SUPERSAMPLING):
                        if inside(column + (sx + 0.5) * step, row + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    self._blend(left + column, top + row, colour, hits / SUPERSAMPLING**2)

    def _blend(self, x, y, colour, coverage):
        r, g, b, a = self.pixels[y][x]
        alpha = coverage
        out_alpha = alpha + a / 255 * (1 - alpha)
        if out_alpha == 0:
            return
        mixed = [
            (channel * alpha + old * (a / 255) * (1 - alpha)) / out_alpha
            for channel, old in zip(colour, (r, g, b))
        ]
        self.pixels[y][x] = (*(round(c) for c in mixed), round(out_alpha * 255))

    def blit(self, other, left, top):
        for row in range(other.height):
            self.pixels[top + row][left : left + other.width] = other.pixels[row]

    def png(self):
        raw = b"".join(b"\x00" + bytes(channel for pixel in row for channel in pixel) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (
            b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b"")
        )


def panel():
    picture = Canvas(128, 128)
    picture.paint(rounded_rect(128, 128, 24), PANEL_EDGE)
    inner = rounded_rect(120, 120, 20)
    picture.paint(lambda x, y: inner(x - 4, y - 4), PANEL_FILL)
    return picture


def button(colour):
    picture = Canvas(192, 72)
    picture.paint(rounded_rect(192, 72, 20), shaded(colour, SHADE))
    face = rounded_rect(192, 64, 20)
    picture.paint(face, colour)
    return picture


def close_icon():
    size = 64
    picture = Canvas(size, size)
    centre = size / 2
    picture.paint(lambda x, y: (x - centre) ** 2 + (y - centre) ** 2 <= (centre - 1) ** 2, RED)
    arm, half_width = 15.0, 3.5

    def cross(x, y):
        dx, dy = x - centre, y - centre
        along_a, across_a = (dx + dy) / math.sqrt(2), (dx - dy) / math.sqrt(2)
        return (abs(along_a) <= arm and abs(across_a) <= half_width) or (
            abs(across_a) <= arm and abs(along_a) <= half_width
        )

    picture.paint(cross, WHITE)
    return picture


def write_sheet(folder, name, sprites, columns_width):
    """Packs the sprites on shelves and writes <name>.png and <name>.sheet.json."""
    placed, x, y, shelf = [], 0, 0, 0
    for sprite_name, picture in sprites:
        if x + picture.width > columns_width:
            x, y, shelf = 0, y + shelf + PADDING, 0
        placed.append((sprite_name, picture, x, y))
        x += picture.width + PADDING
        shelf = max(shelf, picture.height)
    sheet = Canvas(columns_width, y + shelf)
    entries = []
    for sprite_name, picture, left, top in placed:
        sheet.blit(picture, left, top)
        entries.append({"name": sprite_name, "rect": [left, top, picture.width, picture.height]})
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"{name}.png").write_bytes(sheet.png())
    lines = ",\n".join("    " + json.dumps(entry) for entry in entries)
    (folder / f"{name}.sheet.json").write_text('{"sprites": [\n' + lines + "\n]}\n")


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets"
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "Common",
        [
            ("Panel", panel()),
            ("ButtonGreen", button(GREEN)),
            ("ButtonRed", button(RED)),
            ("Close", close_icon()),
        ],
        columns_width=516,
    )


if __name__ == "__main__":
    main()
