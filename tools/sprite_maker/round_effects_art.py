"""The claim effects' art on a card: title banners, cup and rank ball, broken heart, tip panel and glows
(sheet "RoundEffects")."""

import math

from art import RED, SHADE, WHITE, Canvas, rounded_rect, shaded, write_sheet

GOLD = (0xFF, 0xC8, 0x2E)
GOLD_DARK = (0xC7, 0x8A, 0x10)
BLUE = (0x2E, 0x7B, 0xF0)
PURPLE = (0x6A, 0x3F, 0xC8)
DARK = (0x22, 0x16, 0x3A)


def glow(colour, size=128, rings=12):
    """A soft round light, brightest in the middle."""
    picture = Canvas(size, size)
    centre = size / 2
    for ring in range(rings):
        radius = centre * (1 - ring / rings)
        picture.paint(
            lambda x, y, r=radius: (x - centre) ** 2 + (y - centre) ** 2 <= r * r, colour, opacity=0.09
        )
    return picture


def banner(colour):
    """A rounded ribbon with a darker rim, drawn sliced behind a title."""
    picture = Canvas(96, 48)
    picture.paint(rounded_rect(96, 48, 18), shaded(colour, SHADE))
    inner = rounded_rect(90, 40, 15)
    picture.paint(lambda x, y: inner(x - 3, y - 3), colour)
    return picture


def cup():
    """A trophy: bowl, handles, stem and base."""
    size = 96
    picture = Canvas(size, size)
    cx = size / 2

    def bowl(x, y):
        return 14 <= y <= 58 and abs(x - cx) <= 30 - max(0, y - 36) * 0.9

    def handles(x, y):
        for side in (-1, 1):
            hx, hy = cx + side * 31, 30
            d = math.hypot(x - hx, y - hy)
            if 7 <= d <= 12 and (x - hx) * side >= 0:
                return True
        return False

    def stem(x, y):
        return 58 <= y <= 74 and abs(x - cx) <= 6

    def base(x, y):
        return 74 <= y <= 86 and abs(x - cx) <= 22

    picture.paint(lambda x, y: bowl(x, y) or handles(x, y) or stem(x, y) or base(x, y), GOLD_DARK)
    picture.paint(lambda x, y: bowl(x + 3, y + 1) and bowl(x - 3, y + 1) and y >= 16, GOLD)
    picture.paint(lambda x, y: 20 <= y <= 44 and 0 <= x - (cx - 20) <= 5, WHITE, opacity=0.5)
    return picture


def ball(colour, size=48):
    picture = Canvas(size, size)
    centre = size / 2
    picture.paint(lambda x, y: (x - centre) ** 2 + (y - centre) ** 2 <= (centre - 1) ** 2, shaded(colour, SHADE))
    picture.paint(lambda x, y: (x - centre) ** 2 + (y - centre + 2) ** 2 <= (centre - 4) ** 2, colour)
    picture.paint(lambda x, y: (x - centre + 7) ** 2 + (y - centre + 9) ** 2 <= 16, WHITE, opacity=0.6)
    return picture


def broken_heart():
    """A red heart split by a zigzag crack."""
    size = 96
    picture = Canvas(size, size)
    cx = size / 2

    def heart(x, y):
        u = (x - cx) / 40
        v = (48 - y) / 40
        return (u * u + v * v - 1) ** 3 - u * u * v**3 <= 0

    def crack(x, y):
        zig = cx + (4 if int(y / 12) % 2 == 0 else -4) * ((y % 12) / 6 - 1)
        return abs(x - zig) <= 2.5

    picture.paint(lambda x, y: heart(x, y + 4), shaded(RED, SHADE))
    picture.paint(lambda x, y: heart(x, y + 6) and not crack(x, y), RED)
    return picture


def tip_panel():
    picture = Canvas(64, 32)
    picture.paint(rounded_rect(64, 32, 12), DARK, opacity=0.85)
    return picture


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "RoundEffects",
        [
            ("LightGold", glow(GOLD)),
            ("LightRed", glow(RED)),
            ("Cup", cup()),
            ("BlueBall", ball(BLUE)),
            ("Banner", banner(PURPLE)),
            ("BannerRed", banner(RED)),
            ("HeartBroken", broken_heart()),
            ("TipPanel", tip_panel()),
        ],
        columns_width=360,
        borders={"Banner": [20, 20, 20, 20], "BannerRed": [20, 20, 20, 20], "TipPanel": [14, 14, 14, 14]},
    )
