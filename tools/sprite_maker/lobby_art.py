"""The lobby's side buttons: their icons and the new-message badge (sheet "Lobby")."""

import math

from art import RED, WHITE, Canvas, shaded, write_sheet

GOLD = (0xFF, 0xC1, 0x07)
SKY = (0x4F, 0xC3, 0xF7)
VIOLET = (0x9C, 0x6A, 0xE8)
SIZE = 64


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def badge():
    picture = Canvas(32, 32)
    picture.paint(disc(16, 16, 15), WHITE)
    picture.paint(disc(16, 16, 12), RED)
    return picture


def friends():
    """Two people, the one behind a little darker."""
    picture = Canvas(SIZE, SIZE)
    for cx, colour in ((40, shaded(SKY, 0.8)), (26, SKY)):
        picture.paint(disc(cx, 22, 10), colour)
        picture.paint(lambda x, y, cx=cx: y >= 38 and (x - cx) ** 2 / 324 + (y - 56) ** 2 / 324 <= 1, colour)
    return picture


def video():
    """A screen with a play mark."""
    picture = Canvas(SIZE, SIZE)
    picture.paint(lambda x, y: 4 <= x <= 60 and 12 <= y <= 52, WHITE)
    picture.paint(lambda x, y: 8 <= x <= 56 and 16 <= y <= 48, VIOLET)

    def play(x, y):
        return x >= 26 and abs(y - 32) <= (44 - x) * 0.6

    picture.paint(play, WHITE)
    return picture


def wheel():
    """A prize wheel of eight segments with a hub."""
    picture = Canvas(SIZE, SIZE)
    centre, radius = SIZE / 2, SIZE / 2 - 3
    picture.paint(disc(centre, centre, radius), WHITE)
    colours = (RED, GOLD, SKY, VIOLET)
    for segment in range(8):
        start = segment * math.pi / 4

        def inside(x, y, start=start):
            angle = (math.atan2(y - centre, x - centre) - start) % (2 * math.pi)
            return angle < math.pi / 4 and (x - centre) ** 2 + (y - centre) ** 2 <= (radius - 3) ** 2

        picture.paint(inside, colours[segment % 4])
    picture.paint(disc(centre, centre, 6), WHITE)
    return picture


def egg():
    """A golden egg with a crack."""
    picture = Canvas(SIZE, SIZE)
    picture.paint(lambda x, y: (x - 32) ** 2 / 484 + (y - 36) ** 2 / (784 if y < 36 else 576) <= 1, GOLD)
    picture.paint(lambda x, y: abs(y - (32 + 5 * abs(((x - 14) / 6) % 2 - 1))) <= 1.4 and 14 <= x <= 50,
                  shaded(GOLD, 0.6))
    return picture


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "Lobby",
        [("Badge", badge()), ("Friends", friends()), ("Video", video()), ("Wheel", wheel()), ("Egg", egg())],
        columns_width=350,
    )
