"""The currency bar: its strip, the count pills, the settings and home buttons and the head-picture frame
(sheet "TopBar")."""

import math

from art import GREEN, PANEL_EDGE, PANEL_FILL, WHITE, Canvas, rounded_rect, shaded, write_sheet

GOLD = (0xFF, 0xC1, 0x07)
NIGHT = (0x1E, 0x14, 0x3C)
SIZE = 64


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def strip():
    """The bar's backdrop: a dark band with a light lower edge, stretched over the screen's width."""
    picture = Canvas(64, 64)
    picture.paint(lambda x, y: True, PANEL_EDGE)
    picture.paint(lambda x, y: y < 60, shaded(PANEL_FILL, 0.8))
    return picture


def pill():
    """The dark field behind a count."""
    picture = Canvas(96, 48)
    picture.paint(rounded_rect(96, 48, 24), PANEL_EDGE)
    inner = rounded_rect(92, 44, 22)
    picture.paint(lambda x, y: inner(x - 2, y - 2), NIGHT)
    return picture


def plus():
    """The green mark on a pill that opens the shop."""
    picture = Canvas(32, 32)
    picture.paint(disc(16, 16, 15), shaded(GREEN, 0.72))
    picture.paint(disc(16, 15, 14), GREEN)
    picture.paint(lambda x, y: (abs(x - 16) <= 2.5 and abs(y - 15) <= 9) or (abs(y - 15) <= 2.5 and abs(x - 16) <= 9),
                  WHITE)
    return picture


def gear():
    picture = Canvas(SIZE, SIZE)
    centre = SIZE / 2

    def teeth(x, y):
        dx, dy = x - centre, y - centre
        radius = math.hypot(dx, dy)
        angle = math.atan2(dy, dx)
        tooth = math.cos(8 * angle) > 0.2
        return radius <= (29 if tooth else 23) and radius >= 10

    picture.paint(teeth, WHITE)
    return picture


def home():
    """A house: roof, walls and a door."""
    picture = Canvas(SIZE, SIZE)

    def roof(x, y):
        return 8 <= y <= 32 and abs(x - 32) <= (y - 6) * 1.1

    picture.paint(roof, GOLD)
    picture.paint(lambda x, y: 14 <= x <= 50 and 30 <= y <= 56, WHITE)
    picture.paint(lambda x, y: 27 <= x <= 37 and 40 <= y <= 56, shaded(PANEL_FILL, 0.9))
    return picture


def head_frame():
    """A round frame with a placeholder face, shown until a head picture is set."""
    size = 72
    picture = Canvas(size, size)
    centre = size / 2
    picture.paint(disc(centre, centre, 35), GOLD)
    picture.paint(disc(centre, centre, 31), shaded(PANEL_EDGE, 0.9))
    picture.paint(disc(centre, 28, 10), WHITE)
    picture.paint(lambda x, y: disc(centre, 62, 20)(x, y) and disc(centre, centre, 31)(x, y), WHITE)
    return picture


def level_badge():
    picture = Canvas(40, 28)
    picture.paint(rounded_rect(40, 28, 14), shaded(GOLD, 0.7))
    inner = rounded_rect(36, 24, 12)
    picture.paint(lambda x, y: inner(x - 2, y - 2), GOLD)
    return picture


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "TopBar",
        [
            ("Strip", strip()),
            ("Pill", pill()),
            ("Plus", plus()),
            ("Gear", gear()),
            ("Home", home()),
            ("HeadFrame", head_frame()),
            ("LevelBadge", level_badge()),
        ],
        columns_width=360,
        borders={"Strip": [4, 6, 4, 4], "Pill": [24, 24, 24, 24]},
    )
