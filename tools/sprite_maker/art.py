"""Drawing primitives of the sprite maker: supersampled shapes on RGBA pictures, and sheet packing.

Standard library only. Each art module (``*_art.py`` beside this file) draws with these and writes its
sheets through ``write_sheet``.
"""

import json
import math
import struct
import zlib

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

    def paint(self, inside, colour, left=0, top=0, width=None, height=None, opacity=1.0):
        """Blends colour over the pixels of the box in proportion to the part that inside() covers, times
        opacity."""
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
                    self._blend(left + column, top + row, colour, opacity * hits / SUPERSAMPLING**2)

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


def write_sheet(folder, name, sprites, columns_width, borders=None):
    """Packs the sprites on shelves and writes <name>.png and <name>.sheet.json; borders maps a sprite's name
    to its [left, bottom, right, top] edges kept unscaled when it is drawn sliced."""
    borders = borders or {}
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
        entry = {"name": sprite_name, "rect": [left, top, picture.width, picture.height]}
        if sprite_name in borders:
            entry["border"] = borders[sprite_name]
        entries.append(entry)
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"{name}.png").write_bytes(sheet.png())
    lines = ",\n".join("    " + json.dumps(entry) for entry in entries)
    (folder / f"{name}.sheet.json").write_text('{"sprites": [\n' + lines + "\n]}\n")


def star(centre_x, centre_y, outer, inner, points=5):
    """Coverage test of a star with its first point straight up."""
    corners = []
    for step in range(points * 2):
        radius = outer if step % 2 == 0 else inner
        angle = -math.pi / 2 + step * math.pi / points
        corners.append((centre_x + radius * math.cos(angle), centre_y + radius * math.sin(angle)))

    def inside(x, y):
        crossings = False
        for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                crossings = not crossings
        return crossings

    return inside
