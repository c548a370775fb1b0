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


def spinner():
    """A three-quarter ring whose tail fades out, turned by the wait tip while it waits."""
    size = 96
    picture = Canvas(size, size)
    centre, outer, inner = size / 2, size / 2 - 2, size / 2 - 14
    steps = 24
    for step in range(steps):
        start = step / steps * 1.5 * math.pi
        end = (step + 1) / steps * 1.5 * math.pi

        def arc(x, y, start=start, end=end):
            dx, dy = x - centre, y - centre
            radius = math.hypot(dx, dy)
            angle = math.atan2(dy, dx) % (2 * math.pi)
            return inner <= radius <= outer and start <= angle < end

        picture.paint(arc, WHITE, opacity=0.15 + 0.85 * (step + 1) / steps)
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
            ("Spinner", spinner()),
        ],
        columns_width=516,
        borders={"Panel": [24, 24, 24, 24]},
    )
