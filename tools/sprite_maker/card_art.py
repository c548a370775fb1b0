"""The bingo card's art: the item icons (sheet "ItemTypes"), the cell and frame themes 1 to 14 ("CardItemColors",
"CardBoxColors"), the daubers by style name ("DaudsIcon"), the cell marks and slot handle ("CardMarks"), the level
backgrounds ("Sprite/GameLevelBG/<level>", small pictures drawn stretched) and the album cards of each level
("Sprite/CardCollect/c<level>", sprites "1" to "9")."""

import colorsys
import math

from art import WHITE, Canvas, rounded_rect, shaded, write_sheet

INK = (0x33, 0x1E, 0x12)
GOLD = (0xFF, 0xC1, 0x07)
LEVELS = range(1, 9)  # the rows of GameLevelConfig and CardCollectConfig
ALBUM_CARDS = 9  # album cards per level
THEMES = range(1, 15)
DAUBERS = ["Classic", "Heart", "Star", "Clover", "Paw", "Flower", "Crown", "Gem"]  # DaubsInfoConfig's names
FRAME = (96, 120)
FRAME_BORDER = 28


def mix(colour, other, amount):
    return tuple(round(a + (b - a) * amount) for a, b in zip(colour, other))


def hue_colour(hue, saturation=0.62, value=0.9):
    return tuple(round(channel * 255) for channel in colorsys.hsv_to_rgb(hue % 1.0, saturation, value))


def theme_colour(theme):
    return hue_colour((theme - 1) / len(THEMES))


# ---- shapes, as coverage tests around a centre (cx, cy) with a size r


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    def inside(x, y):
        hit = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    return inside


def star(cx, cy, r, points=5, inner=0.45):
    corners = []
    for i in range(points * 2):
        radius = r if i % 2 == 0 else r * inner
        angle = math.pi * i / points - math.pi / 2
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return polygon(corners)


def heart(cx, cy, r):
    lobe = r * 0.52
    left, right = disc(cx - lobe * 0.9, cy - r * 0.2, lobe), disc(cx + lobe * 0.9, cy - r * 0.2, lobe)
    point = polygon([(cx - r * 0.95, cy - r * 0.05), (cx + r * 0.95, cy - r * 0.05), (cx, cy + r)])
    return lambda x, y: left(x, y) or right(x, y) or point(x, y)


def gem(cx, cy, r):
    return polygon([(cx - r, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.8), (cx + r * 0.5, cy - r * 0.8),
                    (cx + r, cy - r * 0.3), (cx, cy + r)])


def bolt(cx, cy, r):
    return polygon([(cx + r * 0.2, cy - r), (cx - r * 0.6, cy + r * 0.15), (cx - r * 0.05, cy + r * 0.15),
                    (cx - r * 0.25, cy + r), (cx + r * 0.6, cy - r * 0.2), (cx + r * 0.05, cy - r * 0.2)])


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def box(left, top, width, height, radius=3):
    test = rounded_rect(width, height, radius)
    return lambda x, y: test(x - left, y - top)


def cross(cx, cy, r, half_width):
    def inside(x, y):
        dx, dy = x - cx, y - cy
        a, b = (dx + dy) / math.sqrt(2), (dx - dy) / math.sqrt(2)
        return (abs(a) <= r and abs(b) <= half_width) or (abs(b) <= r and abs(a) <= half_width)

    return inside


# ---- item icons: a disc of the kind's colour with a white figure


def figure(kind, c, r):
    figures = {
        "disc": lambda: disc(c, c, r * 0.55),
        "ring": lambda: ring(c, c, r * 0.62, r * 0.2),
        "star": lambda: star(c, c, r * 0.72),
        "gem": lambda: gem(c, c, r * 0.62),
        "bolt": lambda: bolt(c, c, r * 0.7),
        "heart": lambda: heart(c, c, r * 0.62),
        "chest": lambda: union(box(c - r * 0.62, c - r * 0.45, r * 1.24, r * 0.3),
                               box(c - r * 0.55, c - r * 0.08, r * 1.1, r * 0.6)),
        "map": lambda: polygon([(c - r * 0.65, c - r * 0.5), (c - r * 0.2, c - r * 0.62), (c + r * 0.2, c - r * 0.5),
                                (c + r * 0.65, c - r * 0.62), (c + r * 0.65, c + r * 0.5), (c + r * 0.2, c + r * 0.62),
                                (c - r * 0.2, c + r * 0.5), (c - r * 0.65, c + r * 0.62)]),
        "key": lambda: union(ring(c - r * 0.3, c, r * 0.35, r * 0.14), box(c, c - r * 0.08, r * 0.65, r * 0.16, 1),
                             box(c + r * 0.42, c, r * 0.14, r * 0.3, 1)),
        "cross": lambda: cross(c, c, r * 0.6, r * 0.15),
        "plus": lambda: union(box(c - r * 0.55, c - r * 0.13, r * 1.1, r * 0.26, 2),
                              box(c - r * 0.13, c - r * 0.55, r * 0.26, r * 1.1, 2)),
        "shield": lambda: polygon([(c - r * 0.55, c - r * 0.6), (c + r * 0.55, c - r * 0.6), (c + r * 0.55, c),
                                   (c, c + r * 0.65), (c - r * 0.55, c)]),
        "card": lambda: box(c - r * 0.4, c - r * 0.55, r * 0.8, r * 1.1, 4),
        "bars": lambda: union(*(box(c - r * 0.6 + i * r * 0.45, c - r * 0.5, r * 0.3, r, 2) for i in range(3))),
    }
    return figures[kind]()


# Every kind but None, which lies on no cell and has no icon.
ITEMS = {
    "Coin": (GOLD, "ring"),
    "Diamond": ((0x29, 0xB6, 0xF6), "gem"),
    "Power": ((0xAB, 0x47, 0xBC), "bolt"),
    "Key": ((0xFF, 0xA0, 0x00), "key"),
    "Bingo": ((0xF5, 0x43, 0x4B), "star"),
    "Map": ((0x8D, 0x6E, 0x63), "map"),
    "BetType": ((0x5C, 0x6B, 0xC0), "bars"),
    "Box": ((0xE6, 0x7E, 0x22), "chest"),
    "Xp": ((0x66, 0xBB, 0x6A), "star"),
    "CoinTool": (GOLD, "disc"),
    "XpTool": ((0x43, 0xA0, 0x47), "star"),
    "DiamondTool": ((0x03, 0x9B, 0xE5), "gem"),
    "AutoSelect1": ((0x26, 0xA6, 0x9A), "plus"),
    "AutoSelect2": ((0x26, 0xA6, 0x9A), "bars"),
    "AutoSelect3": ((0x00, 0x89, 0x7B), "bars"),
    "AutoSelect4": ((0x00, 0x69, 0x5C), "bars"),
    "DoubleXp": ((0x7C, 0xB3, 0x42), "plus"),
    "DoubleCoin": ((0xFB, 0xC0, 0x2D), "plus"),
    "RapidyPower": ((0xEC, 0x40, 0x7A), "bolt"),
    "DoubleAllWin": ((0xFF, 0x70, 0x43), "plus"),
    "AddNumber2": ((0x42, 0xA5, 0xF5), "plus"),
    "BackBet": ((0x78, 0x90, 0x9C), "ring"),
    "BingoTool": ((0xE5, 0x39, 0x35), "star"),
    "DaudAnyOne": ((0x8E, 0x24, 0xAA), "disc"),
    "SlotsTool": ((0x5E, 0x35, 0xB1), "bars"),
    "PreventBadBingo": ((0x1E, 0x88, 0xE5), "shield"),
    "HitNumber": ((0xD8, 0x1B, 0x60), "cross"),
    "BasicPower": ((0x9C, 0xCC, 0x65), "bolt"),
    "SuperPower": ((0x29, 0xB6, 0xF6), "bolt"),
    "EpicPower": ((0xAB, 0x47, 0xBC), "bolt"),
    "OtherPower": ((0xFF, 0xA7, 0x26), "bolt"),
    "Card": ((0x5C, 0x6B, 0xC0), "card"),
    "Task": ((0x8D, 0x6E, 0x63), "bars"),
}
ICON = 64


def item_icon(colour, kind):
    picture = Canvas(ICON, ICON)
    c = ICON / 2
    picture.paint(disc(c, c, c - 1), shaded(colour, 0.7))
    picture.paint(disc(c, c - 1.5, c - 4), colour)
    picture.paint(figure(kind, c, c - 6), WHITE)
    return picture


# ---- the card's themes: a cell tile and a frame per theme


def cell_tile(theme):
    picture = Canvas(64, 64)
    colour = theme_colour(theme)
    picture.paint(rounded_rect(64, 64, 12), mix(colour, WHITE, 0.45))
    picture.paint(box(3, 3, 58, 58, 10), mix(colour, WHITE, 0.86))
    return picture


def card_frame(theme):
    width, height = FRAME
    picture = Canvas(width, height)
    colour = theme_colour(theme)
    picture.paint(rounded_rect(width, height, 22), shaded(colour, 0.65))
    picture.paint(box(3, 3, width - 6, height - 8, 20), colour)
    picture.paint(box(10, 16, width - 20, height - 30, 14), mix(colour, WHITE, 0.3))
    return picture


# ---- daubers, white so that the chosen colour tints them


def dauber(name):
    size = 60
    picture = Canvas(size, size)
    c, r = size / 2, size / 2 - 2
    shapes = {
        "Classic": lambda: disc(c, c, r),
        "Heart": lambda: heart(c, c + 1, r),
        "Star": lambda: star(c, c + 2, r),
        "Clover": lambda: union(*(disc(c + r * 0.42 * dx, c + r * 0.42 * dy, r * 0.5)
                                  for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))),
        "Paw": lambda: union(disc(c, c + r * 0.3, r * 0.5),
                             *(disc(c + r * 0.62 * math.cos(a), c - r * 0.15 + r * 0.62 * math.sin(a), r * 0.24)
                               for a in (-2.6, -1.95, -1.2, -0.55))),
        "Flower": lambda: union(disc(c, c, r * 0.35),
                                *(disc(c + r * 0.58 * math.cos(a), c + r * 0.58 * math.sin(a), r * 0.38)
                                  for a in (i * math.tau / 6 for i in range(6)))),
        "Crown": lambda: polygon([(c - r, c + r * 0.6), (c - r, c - r * 0.5), (c - r * 0.5, c), (c, c - r * 0.8),
                                  (c + r * 0.5, c), (c + r, c - r * 0.5), (c + r, c + r * 0.6)]),
        "Gem": lambda: gem(c, c, r),
    }
    picture.paint(shapes[name](), WHITE)
    return picture


# ---- cell marks and the slot handle


def number_tip():
    picture = Canvas(64, 64)
    picture.paint(ring(32, 32, 31, 6), (0xFF, 0xD5, 0x4F))
    return picture


def missed_mark():
    picture = Canvas(64, 64)
    picture.paint(ring(32, 32, 30, 5), (0xF5, 0x43, 0x4B))
    picture.paint(cross(32, 32, 20, 3.5), (0xF5, 0x43, 0x4B))
    return picture


def slot_hand():
    picture = Canvas(24, 160)
    picture.paint(box(6, 0, 12, 160, 5), (0x90, 0xA4, 0xAE))
    picture.paint(box(9, 0, 4, 160, 2), (0xCF, 0xD8, 0xDC))
    return picture


def slot_hand_ball():
    picture = Canvas(48, 48)
    picture.paint(disc(24, 24, 23), (0xB7, 0x1C, 0x1C))
    picture.paint(disc(22, 22, 19), (0xF5, 0x43, 0x4B))
    picture.paint(disc(16, 15, 6), mix((0xF5, 0x43, 0x4B), WHITE, 0.6))
    return picture


# ---- level backgrounds and album cards


def level_background(level):
    """A soft vertical gradient in the level's hues: smooth when drawn stretched over the screen."""
    width, height = 16, 128
    picture = Canvas(width, height)
    top, bottom = hue_colour(0.08 * level + 0.55, 0.55, 0.55), hue_colour(0.08 * level + 0.62, 0.7, 0.25)
    for row in range(height):
        colour = mix(top, bottom, row / (height - 1))
        picture.pixels[row] = [(*colour, 255)] * width
    return picture


def album_card(level, index):
    picture = Canvas(48, 64)
    colour = hue_colour(0.11 * level, 0.5, 0.85)
    picture.paint(rounded_rect(48, 64, 8), shaded(colour, 0.65))
    picture.paint(box(3, 3, 42, 58, 6), colour)
    kinds = ["star", "heart", "gem", "ring", "disc", "bolt", "chest", "map", "shield"]
    shape = figure(kinds[(index + level) % len(kinds)], 24, 18)
    picture.paint(lambda x, y: shape(x, y - 6), WHITE)
    picture.paint(lambda x, y: any(disc(12 + 8 * i, 52, 2.5)(x, y) for i in range(min(index, 4))), WHITE)
    return picture


def write(root):
    atlas = root / "Sprite" / "AtlasSprite"
    write_sheet(atlas, "ItemTypes", [(name, item_icon(*look)) for name, look in ITEMS.items()], columns_width=528)
    write_sheet(atlas, "CardItemColors", [(str(theme), cell_tile(theme)) for theme in THEMES], columns_width=462)
    border = [FRAME_BORDER] * 4
    write_sheet(atlas, "CardBoxColors", [(str(theme), card_frame(theme)) for theme in THEMES], columns_width=686,
                borders={str(theme): border for theme in THEMES})
    write_sheet(atlas, "DaudsIcon", [(name, dauber(name)) for name in DAUBERS], columns_width=496)
    write_sheet(atlas, "CardMarks", [("NumberTip", number_tip()), ("Missed", missed_mark()),
                                     ("SlotHand", slot_hand()), ("SlotHandBall", slot_hand_ball())], columns_width=216)
    backgrounds = root / "Sprite" / "GameLevelBG"
    backgrounds.mkdir(parents=True, exist_ok=True)
    for level in LEVELS:
        (backgrounds / f"{level}.png").write_bytes(level_background(level).png())
    for level in LEVELS:
        write_sheet(root / "Sprite" / "CardCollect", f"c{level}",
                    [(str(index), album_card(level, index)) for index in range(1, ALBUM_CARDS + 1)], columns_width=250)
