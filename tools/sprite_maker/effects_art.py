"""The round's effects and the called-numbers board: the countdown figures, the album-card frame, the
reward dialog's ribbon and slots, the tool effects (sheet "GameEffects") and the board's column balls
(sheet "CallNumberBoard")."""

import math

from art import PANEL_EDGE, PANEL_FILL, WHITE, Canvas, rounded_rect, shaded, write_sheet

GOLD = (0xFF, 0xD5, 0x4F)
GOLD_EDGE = (0x8A, 0x4B, 0x00)
DIAMOND = (0x4F, 0xC3, 0xF7)
DIAMOND_EDGE = (0x0D, 0x47, 0xA1)
# The column colours of the board, B to O (the first five dauber colours of the game).
COLUMN_COLOURS = [(0xF5, 0x43, 0x4B), (0xFF, 0x93, 0x03), (0x1F, 0x9E, 0xF2), (0x3D, 0xBF, 0x00), (0xA6, 0x4D, 0xFF)]

# Strokes of the countdown figures in a 100 x 130 box: ("line", x0, y0, x1, y1) or
# ("arc", cx, cy, radius, from_degrees, to_degrees), angles clockwise from +x with y downward.
FIGURE_STROKES = {
    "1": [("line", 52, 18, 52, 112), ("line", 52, 18, 32, 38)],
    "2": [("arc", 50, 46, 28, 180, 390), ("line", 74.2, 60, 24, 110), ("line", 24, 110, 80, 110)],
    "3": [("arc", 50, 40, 23, 200, 450), ("arc", 50, 87, 26, -90, 160)],
}
FIGURE_BOX = (100, 130)
FIGURE_MARGIN = 8


def _distance_to_line(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    along = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (x0 + along * dx), py - (y0 + along * dy))


def _distance_to_arc(px, py, cx, cy, radius, start, end):
    angle = math.degrees(math.atan2(py - cy, px - cx))
    while angle < start:
        angle += 360
    if angle <= end:
        return abs(math.hypot(px - cx, py - cy) - radius)
    ends = [(cx + radius * math.cos(math.radians(a)), cy + radius * math.sin(math.radians(a))) for a in (start, end)]
    return min(math.hypot(px - x, py - y) for x, y in ends)


def _strokes(strokes, half_width, left, top):
    def inside(x, y):
        px, py = x - left, y - top
        for stroke in strokes:
            kind, *values = stroke
            distance = _distance_to_line(px, py, *values) if kind == "line" else _distance_to_arc(px, py, *values)
            if distance <= half_width:
                return True
        return False

    return inside


def figure(digit):
    width, height = FIGURE_BOX
    picture = Canvas(width + 2 * FIGURE_MARGIN, height + 2 * FIGURE_MARGIN)
    strokes = FIGURE_STROKES[digit]
    picture.paint(_strokes(strokes, 15, FIGURE_MARGIN, FIGURE_MARGIN), GOLD_EDGE)
    picture.paint(_strokes(strokes, 10, FIGURE_MARGIN, FIGURE_MARGIN), GOLD)
    # A highlight along the strokes, shifted up and left.
    picture.paint(_strokes(strokes, 3, FIGURE_MARGIN - 2, FIGURE_MARGIN - 3), WHITE)
    return picture


def card_frame():
    picture = Canvas(120, 168)
    picture.paint(rounded_rect(120, 168, 14), GOLD_EDGE)
    outer = rounded_rect(112, 160, 11)
    picture.paint(lambda x, y: outer(x - 4, y - 4), GOLD)
    inner = rounded_rect(100, 148, 8)
    picture.paint(lambda x, y: inner(x - 10, y - 10), PANEL_FILL)
    return picture


def ribbon():
    picture = Canvas(160, 48)
    picture.paint(rounded_rect(160, 48, 12), shaded(COLUMN_COLOURS[0], 0.7))
    face = rounded_rect(160, 42, 12)
    picture.paint(face, COLUMN_COLOURS[0])
    return picture


def slot():
    picture = Canvas(64, 64)
    picture.paint(rounded_rect(64, 64, 12), PANEL_EDGE)
    inner = rounded_rect(58, 58, 10)
    picture.paint(lambda x, y: inner(x - 3, y - 3), shaded(PANEL_FILL, 1.35))
    return picture


def disc(size, colour, edge):
    """A ball: its colour inside a darker edge, with a light rim along the top that leaves the middle clear
    for a number."""
    picture = Canvas(size, size)
    centre = size / 2

    def within(radius):
        return lambda x, y: (x - centre) ** 2 + (y - centre) ** 2 <= radius**2

    picture.paint(within(centre - 1), edge)
    picture.paint(within(centre - 4), colour)
    inner, outer = within(centre - 7), within(centre - 4)
    picture.paint(lambda x, y: y < centre * 0.7 and outer(x, y) and not inner(x, y), tint(colour, 0.45))
    return picture


def tint(colour, amount):
    """The colour mixed with white by amount (0 to 1)."""
    return tuple(round(channel + (255 - channel) * amount) for channel in colour)


def coin_burst():
    size = 80
    picture = Canvas(size, size)
    centre = size / 2

    def rays(x, y):
        angle = math.atan2(y - centre, x - centre)
        reach = math.hypot(x - centre, y - centre)
        return reach <= centre - 1 and math.cos(8 * angle) > 0.6

    picture.paint(rays, GOLD)
    coin = disc(52, GOLD, GOLD_EDGE)
    picture.blit(coin, 14, 14)
    return picture


def diamond():
    size = 80
    picture = Canvas(size, size)

    def gem(x, y, shrink):
        top, mid, bottom = 12 + shrink, 30, 70 - shrink
        half = 30 - shrink
        if top <= y <= mid:
            return abs(x - 40) <= half * (0.55 + 0.45 * (y - top) / (mid - top))
        if mid < y <= bottom:
            return abs(x - 40) <= half * (bottom - y) / (bottom - mid)
        return False

    picture.paint(lambda x, y: gem(x, y, 0), DIAMOND_EDGE)
    picture.paint(lambda x, y: gem(x, y, 4), DIAMOND)
    picture.paint(lambda x, y: 22 <= y <= 30 and abs(x - 34) <= 8 - (y - 22) / 2, WHITE)
    return picture


def bolt():
    size = 80
    picture = Canvas(size, size)
    points = [(46, 6), (18, 44), (38, 44), (30, 74), (62, 32), (42, 32), (52, 6)]

    def inside_polygon(x, y, polygon):
        hit = False
        for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    picture.paint(
        lambda x, y: any(
            inside_polygon(x + dx, y + dy, points) for dx, dy in ((0, 0), (2.5, 0), (-2.5, 0), (0, 2.5), (0, -2.5))
        ),
        GOLD_EDGE,
    )
    picture.paint(lambda x, y: inside_polygon(x, y, points), GOLD)
    return picture


def board_cell():
    picture = Canvas(44, 30)
    picture.paint(rounded_rect(44, 30, 8), shaded(PANEL_FILL, 1.25))
    return picture


def write(root):
    atlas = root / "Sprite" / "AtlasSprite"
    write_sheet(
        atlas,
        "GameEffects",
        [
            ("Figure3", figure("3")),
            ("Figure2", figure("2")),
            ("Figure1", figure("1")),
            ("CardFrame", card_frame()),
            ("Ribbon", ribbon()),
            ("RewardSlot", slot()),
            ("CoinBurst", coin_burst()),
            ("Diamond", diamond()),
            ("Bolt", bolt()),
        ],
        columns_width=512,
        borders={"CardFrame": [16, 16, 16, 16], "RewardSlot": [14, 14, 14, 14], "Ribbon": [14, 10, 14, 8]},
    )
    write_sheet(
        atlas,
        "CallNumberBoard",
        [(f"Ball{column + 1}", disc(36, colour, shaded(colour, 0.6))) for column, colour in enumerate(COLUMN_COLOURS)]
        + [("Cell", board_cell())],
        columns_width=256,
        borders={"Cell": [8, 8, 8, 8]},
    )
