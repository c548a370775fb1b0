"""The shared widgets' art: panel, buttons and the close icon (sheet "Common")."""

import math

from art import GREEN, PANEL_EDGE, PANEL_FILL, RED, SHADE, WHITE, Canvas, rounded_rect, shaded, write_sheet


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


def write(root):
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
        borders={"Panel": [24, 24, 24, 24]},
    )
