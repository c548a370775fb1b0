"""The waiting room centre part's art: card-count tile and its selection frame, lock, bet buttons, dark
strips, and the four double-or-nothing game buttons (sheet "ReadingCenter")."""

import math

from art import GREEN, PANEL_EDGE, RED, SHADE, WHITE, Canvas, rounded_rect, shaded, write_sheet

GOLD = (0xFF, 0xC8, 0x2E)
NIGHT = (0x24, 0x18, 0x4A)
TILE = (0x55, 0x3F, 0x9A)
GREY = (0x9A, 0x94, 0xB0)
BLUE = (0x1F, 0x9E, 0xF2)
ORANGE = (0xFF, 0x93, 0x03)


def offset(inside, left, top):
    return lambda x, y: inside(x - left, y - top)


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius**2


def card_tile():
    picture = Canvas(64, 64)
    picture.paint(rounded_rect(64, 64, 14), PANEL_EDGE)
    picture.paint(offset(rounded_rect(58, 58, 11), 3, 3), TILE)
    return picture


def selected_frame():
    picture = Canvas(64, 64)
    outer = rounded_rect(64, 64, 14)
    inner = offset(rounded_rect(54, 54, 10), 5, 5)
    picture.paint(lambda x, y: outer(x, y) and not inner(x, y), GOLD)
    return picture


def lock():
    picture = Canvas(48, 56)
    shackle_outer = circle(24, 22, 15)
    shackle_inner = circle(24, 22, 9)
    picture.paint(lambda x, y: y <= 26 and shackle_outer(x, y) and not shackle_inner(x, y), GREY)
    picture.paint(offset(rounded_rect(40, 30, 6), 4, 24), GOLD)
    picture.paint(circle(24, 37, 4), NIGHT)
    picture.paint(lambda x, y: abs(x - 24) <= 1.6 and 37 <= y <= 46, NIGHT)
    return picture


def round_button(colour, sign):
    size = 64
    picture = Canvas(size, size)
    picture.paint(circle(32, 33, 30), shaded(colour, SHADE))
    picture.paint(circle(32, 30, 29), colour)
    picture.paint(lambda x, y: abs(y - 30) <= 4 and abs(x - 32) <= 16, WHITE)
    if sign == "+":
        picture.paint(lambda x, y: abs(x - 32) <= 4 and abs(y - 30) <= 16, WHITE)
    return picture


def strip():
    picture = Canvas(48, 48)
    picture.paint(rounded_rect(48, 48, 16), NIGHT, opacity=0.85)
    return picture


def game_button(colour):
    picture = Canvas(88, 88)
    picture.paint(circle(44, 46, 42), shaded(colour, SHADE))
    picture.paint(circle(44, 42, 41), colour)
    picture.paint(circle(44, 42, 35), WHITE, opacity=0.22)
    return picture


def coin_game():
    picture = game_button(GOLD)
    picture.paint(circle(44, 42, 22), shaded(GOLD, 0.85))
    picture.paint(circle(44, 42, 17), GOLD)
    picture.paint(lambda x, y: abs(x - 44) <= 3 and abs(y - 42) <= 11, shaded(GOLD, 0.7))
    return picture


def dice_game():
    picture = game_button(RED)
    picture.paint(offset(rounded_rect(44, 44, 9), 22, 20), WHITE)
    for cx, cy in ((32, 30), (44, 42), (56, 54), (56, 30), (32, 54)):
        picture.paint(circle(cx, cy, 4), NIGHT)
    return picture


def wheel_game():
    picture = game_button(BLUE)
    picture.paint(circle(44, 42, 26), WHITE)

    def slice_(x, y):
        angle = math.atan2(y - 42, x - 44)
        return (x - 44) ** 2 + (y - 42) ** 2 <= 23**2 and int((angle + math.pi) / (math.pi / 4)) % 2 == 0

    picture.paint(slice_, ORANGE)
    picture.paint(circle(44, 42, 5), NIGHT)
    return picture


def high_card_game():
    picture = game_button(GREEN)
    picture.paint(offset(rounded_rect(30, 42, 5), 22, 22), shaded(WHITE, 0.8))
    picture.paint(offset(rounded_rect(30, 42, 5), 36, 18), WHITE)
    picture.paint(lambda x, y: abs(x - 51) + abs(y - 39) <= 9, RED)
    return picture


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "ReadingCenter",
        [
            ("CardTile", card_tile()),
            ("Selected", selected_frame()),
            ("Lock", lock()),
            ("Strip", strip()),
            ("BetAdd", round_button(GREEN, "+")),
            ("BetReduce", round_button(RED, "-")),
            ("CoinGame", coin_game()),
            ("DiceGame", dice_game()),
            ("WheelGame", wheel_game()),
            ("HighCardGame", high_card_game()),
        ],
        columns_width=420,
        borders={
            "CardTile": [18, 18, 18, 18],
            "Selected": [18, 18, 18, 18],
            "Strip": [18, 18, 18, 18],
        },
    )
