"""The lobby's room carousel: a picture per room level (sheet "DatingLevelSprite", sprites "1" to "8", small
pictures drawn stretched on the card's front) and the room card's parts (sheet "DatingCard")."""

import math

from art import PANEL_EDGE, PANEL_FILL, WHITE, Canvas, rounded_rect, shaded, write_sheet

GOLD = (0xFF, 0xC1, 0x07)
INK = (0x24, 0x18, 0x4A)
PICTURE = (102, 135)  # half the card front's size
DESIGN = (116, 136)  # the units the room pictures are drawn in, scaled to PICTURE


def mix(colour, other, amount):
    return tuple(round(a + (b - a) * amount) for a, b in zip(colour, other))


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def below(curve):
    """The part of the picture under the curve y = curve(x)."""
    return lambda x, y: y >= curve(x)


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        d1, d2, d3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)

    return inside


def box(left, top, width, height):
    return lambda x, y: left <= x <= left + width and top <= y <= top + height


# ---- the room pictures: a sky from top to horizon, a light in the sky, a ground and a landmark


def sky(paint, top_colour, bottom_colour):
    bands = 8
    band = DESIGN[1] / bands
    for index in range(bands):
        colour = mix(top_colour, bottom_colour, index / (bands - 1))
        # Each band reaches the bottom, so that the next one's edge blends into it without a seam.
        paint(lambda x, y, top=index * band: y >= top, colour)


def waves(height, amplitude, period, phase=0.0):
    return lambda x: height + amplitude * math.sin(x / period * 2 * math.pi + phase)


def room(level):
    picture = Canvas(*PICTURE)
    scale_x, scale_y = DESIGN[0] / PICTURE[0], DESIGN[1] / PICTURE[1]

    def paint(inside, colour):
        picture.paint(lambda x, y: inside(x * scale_x, y * scale_y), colour)

    if level == 1:  # beach: sun, sea, sand
        sky(paint, (0x4F, 0xC3, 0xF7), (0xB3, 0xE5, 0xFC))
        paint(disc(84, 30, 16), (0xFF, 0xEB, 0x3B))
        paint(below(waves(80, 2, 30)), (0x02, 0x88, 0xD1))
        paint(below(waves(104, 4, 80, 1.0)), (0xFF, 0xE0, 0x82))
        paint(triangle((30, 58), (60, 58), (45, 34)), (0xF5, 0x43, 0x4B))
        paint(box(44, 58, 2, 50), WHITE)
    elif level == 2:  # candy town: lollipops on pink hills
        sky(paint, (0xF8, 0xBB, 0xD0), (0xFC, 0xE4, 0xEC))
        paint(below(waves(96, 6, 60)), (0xEC, 0x40, 0x7A))
        for cx, colour in ((30, (0x7C, 0x4D, 0xFF)), (70, (0xFF, 0xC1, 0x07)), (96, (0x00, 0xBC, 0xD4))):
            paint(box(cx - 1.5, 50, 3, 50), WHITE)
            paint(disc(cx, 46, 14), colour)
            paint(disc(cx, 46, 7), WHITE)
    elif level == 3:  # jungle camp: green hills and a palm
        sky(paint, (0x81, 0xC7, 0x84), (0xDC, 0xED, 0xC8))
        paint(below(waves(84, 8, 70)), (0x38, 0x8E, 0x3C))
        paint(below(waves(104, 5, 45, 2.0)), (0x1B, 0x5E, 0x20))
        paint(box(56, 44, 5, 50), (0x79, 0x55, 0x48))
        for dx in (-18, 0, 18):
            paint(disc(58 + dx, 42 + abs(dx) / 3, 12), (0x2E, 0x7D, 0x32))
        paint(triangle((14, 112), (40, 112), (27, 92)), (0xFF, 0x98, 0x00))
    elif level == 4:  # snow peak: white mountains
        sky(paint, (0x29, 0x79, 0xFF), (0xBB, 0xDE, 0xFB))
        paint(triangle((-10, 120), (58, 24), (126, 120)), (0x90, 0xA4, 0xAE))
        paint(triangle((40, 50), (58, 24), (76, 50)), WHITE)
        paint(triangle((60, 120), (98, 60), (136, 120)), (0x78, 0x90, 0x9C))
        paint(below(waves(112, 3, 40)), WHITE)
    elif level == 5:  # desert oasis: dunes and a pool
        sky(paint, (0xFF, 0x8F, 0x00), (0xFF, 0xE0, 0xB2))
        paint(disc(34, 34, 14), (0xFF, 0xF5, 0x9D))
        paint(below(waves(86, 7, 90)), (0xFF, 0xB7, 0x4D))
        paint(below(waves(104, 5, 60, 2.5)), (0xF5, 0x7C, 0x00))
        paint(lambda x, y: ((x - 70) / 26) ** 2 + ((y - 112) / 7) ** 2 <= 1, (0x29, 0xB6, 0xF6))
    elif level == 6:  # coral reef: bubbles over coral
        sky(paint, (0x00, 0x60, 0x64), (0x26, 0xC6, 0xDA))
        paint(below(waves(112, 3, 50)), (0xFF, 0xE0, 0x82))
        for cx, colour in ((28, (0xFF, 0x70, 0x43)), (62, (0xEC, 0x40, 0x7A)), (94, (0xFF, 0xA7, 0x26))):
            paint(box(cx - 3, 80, 6, 34), colour)
            paint(disc(cx - 8, 80, 7), colour)
            paint(disc(cx + 8, 86, 6), colour)
        for cx, cy, r in ((40, 30, 6), (52, 50, 4), (80, 22, 5), (88, 48, 3)):
            paint(lambda x, y, cx=cx, cy=cy, r=r: r - 1.5 <= math.hypot(x - cx, y - cy) <= r, WHITE)
    elif level == 7:  # haunted manor: a moonlit house
        sky(paint, (0x1A, 0x10, 0x3C), (0x51, 0x2D, 0xA8))
        paint(disc(86, 28, 15), (0xFF, 0xF9, 0xC4))
        paint(disc(80, 24, 13), mix((0x1A, 0x10, 0x3C), (0x51, 0x2D, 0xA8), 0.2))
        paint(below(waves(108, 3, 50)), (0x31, 0x1B, 0x92))
        paint(box(26, 62, 56, 48), (0x45, 0x27, 0xA0))
        paint(triangle((20, 64), (54, 36), (88, 64)), (0x2A, 0x17, 0x6B))
        for left in (34, 62):
            paint(box(left, 74, 10, 12), (0xFF, 0xD5, 0x4F))
    else:  # royal palace: towers and a golden dome
        sky(paint, (0xC6, 0x28, 0x28), (0xFF, 0xCD, 0xD2))
        paint(below(waves(112, 2, 50)), (0x8D, 0x6E, 0x63))
        paint(box(28, 62, 60, 52), (0xFF, 0xF8, 0xE1))
        paint(disc(58, 62, 20), GOLD)
        for left in (16, 88):
            paint(box(left, 50, 12, 64), (0xFF, 0xEC, 0xB3))
            paint(triangle((left - 2, 52), (left + 6, 34), (left + 14, 52)), GOLD)
        paint(box(52, 90, 12, 24), (0x8D, 0x6E, 0x63))
    return picture


# ---- the card's parts


def frame(edge, fill):
    picture = Canvas(96, 96)
    picture.paint(rounded_rect(96, 96, 22), edge)
    inner = rounded_rect(86, 86, 18)
    picture.paint(lambda x, y: inner(x - 5, y - 5), fill)
    return picture


def padlock():
    picture = Canvas(64, 72)
    picture.paint(lambda x, y: 13 <= math.hypot(x - 32, y - 30) <= 20 and y <= 34, (0xCF, 0xD8, 0xDC))
    body = rounded_rect(48, 38, 8)
    picture.paint(lambda x, y: body(x - 8, y - 32), GOLD)
    picture.paint(disc(32, 48, 5), INK)
    picture.paint(box(30, 48, 4, 12), INK)
    return picture


def arrow():
    picture = Canvas(64, 96)
    picture.paint(rounded_rect(64, 96, 22), shaded(PANEL_EDGE, 0.8))
    picture.paint(triangle((22, 24), (48, 48), (22, 72)), WHITE)
    return picture


def round_button(mark):
    size = 52
    picture = Canvas(size, size)
    picture.paint(disc(26, 26, 25), shaded(GOLD, 0.75))
    picture.paint(disc(26, 25, 22), GOLD)
    picture.paint(mark, INK)
    return picture


def info_mark(x, y):
    return (x - 26) ** 2 + (y - 15) ** 2 <= 16 or (23 <= x <= 29 and 21 <= y <= 38)


def back_mark(x, y):
    head = triangle((12, 26), (26, 13), (26, 39))(x, y)
    shaft = 24 <= x <= 40 and 22 <= y <= 30
    return head or shaft


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "DatingLevelSprite",
        [(str(level), room(level)) for level in range(1, 9)],
        columns_width=4 * (PICTURE[0] + 2),
    )
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "DatingCard",
        [
            ("CardFrame", frame(GOLD, PANEL_FILL)),
            ("RulerFrame", frame(PANEL_EDGE, INK)),
            ("Lock", padlock()),
            ("Arrow", arrow()),
            ("Tip", round_button(info_mark)),
            ("Back", round_button(back_mark)),
        ],
        columns_width=420,
        borders={"CardFrame": [24, 24, 24, 24], "RulerFrame": [24, 24, 24, 24]},
    )
