"""The round summary's art: the backdrop, the reward slot, the bingo ball, the reward box, the title ribbon,
the point star and the doubling burst (sheet "Summary")."""

import math

from art import GREEN, PANEL_EDGE, PANEL_FILL, RED, SHADE, WHITE, Canvas, rounded_rect, shaded, star, write_sheet

GOLD = (0xFF, 0xC8, 0x2E)
ORANGE = (0xFF, 0x93, 0x03)
BROWN = (0x9A, 0x5B, 0x24)
NIGHT = (0x1F, 0x14, 0x40)
BLUE = (0x2F, 0x7B, 0xE8)


def disc(centre_x, centre_y, radius):
    return lambda x, y: (x - centre_x) ** 2 + (y - centre_y) ** 2 <= radius**2


def backdrop():
    """A night-blue field brightening towards the bottom; drawn stretched over the screen."""
    width, height = 4, 96
    picture = Canvas(width, height)
    for row in range(height):
        share = row / (height - 1)
        colour = tuple(int(a + (b - a) * share) for a, b in zip(NIGHT, PANEL_FILL))
        picture.paint(lambda x, y, row=row: row <= y < row + 1, colour)
    return picture


def item_slot():
    size = 140
    picture = Canvas(size, size)
    picture.paint(rounded_rect(size, size, 24), PANEL_EDGE)
    picture.paint(lambda x, y: rounded_rect(size - 12, size - 12, 19)(x - 6, y - 6), shaded(PANEL_FILL, 0.8))
    return picture


def bingo_ball():
    size = 120
    picture = Canvas(size, size)
    centre = size / 2
    picture.paint(disc(centre, centre, centre - 1), shaded(RED, SHADE))
    picture.paint(disc(centre, centre - 3, centre - 5), RED)
    picture.paint(disc(centre, centre, 36), WHITE)
    picture.paint(disc(centre - 26, centre - 30, 9), WHITE, opacity=0.5)
    return picture


def reward_box():
    width, height = 120, 104
    picture = Canvas(width, height)
    lid = 40
    picture.paint(lambda x, y: rounded_rect(width - 8, height - lid + 4, 10)(x - 4, y - lid + 4), shaded(BROWN, SHADE))
    picture.paint(lambda x, y: rounded_rect(width - 16, height - lid - 8, 8)(x - 8, y - lid + 2), BROWN)
    picture.paint(lambda x, y: rounded_rect(width, lid, 12)(x, y + 0), ORANGE)
    picture.paint(lambda x, y: 52 <= x <= 68, GOLD)
    picture.paint(lambda x, y: rounded_rect(26, 28, 6)(x - 47, y - 28), GOLD)
    picture.paint(disc(60, 41, 5), BROWN)
    return picture


def title_ribbon():
    width, height = 420, 80
    picture = Canvas(width, height)
    tail = 56

    def tails(x, y):
        top, bottom = 18, height - 2
        notch = ((bottom - top) / 2 - abs(y - (top + bottom) / 2)) * 0.6
        return top <= y <= bottom and (notch <= x <= tail or width - tail <= x <= width - notch)

    picture.paint(tails, shaded(BLUE, SHADE))
    picture.paint(lambda x, y: 6 <= y <= 68 and tail - 16 <= x <= width - tail + 16, BLUE)
    picture.paint(lambda x, y: 10 <= y <= 14 and tail - 8 <= x <= width - tail + 8, WHITE, opacity=0.35)
    return picture


def point_star():
    size = 64
    picture = Canvas(size, size)
    picture.paint(star(32, 34, 31, 14), shaded(GREEN, SHADE))
    picture.paint(star(32, 33, 27, 12), GREEN)
    return picture


def burst():
    """Rays behind a doubled reward."""
    size = 128
    picture = Canvas(size, size)
    centre = size / 2

    def rays(x, y):
        angle = math.atan2(y - centre, x - centre)
        distance = math.hypot(x - centre, y - centre)
        return distance <= centre - 1 and math.cos(angle * 12) > 0.3

    picture.paint(rays, GOLD, opacity=0.7)
    picture.paint(disc(centre, centre, 30), GOLD, opacity=0.5)
    return picture


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "Summary",
        [
            ("Backdrop", backdrop()),
            ("TitleRibbon", title_ribbon()),
            ("ItemSlot", item_slot()),
            ("BingoBall", bingo_ball()),
            ("RewardBox", reward_box()),
            ("Burst", burst()),
            ("Point", point_star()),
        ],
        columns_width=430,
        borders={"ItemSlot": [28, 28, 28, 28]},
    )
