"""The puzzle map's art (sheet "MapReward"): the puzzle picture and the tile that covers a missing piece."""

from art import PANEL_EDGE, PANEL_FILL, WHITE, Canvas, rounded_rect, shaded, write_sheet

SKY_TOP = (0x6C, 0xC4, 0xF5)
SKY_LOW = (0xC9, 0xEC, 0xFF)
SUN = (0xFF, 0xD2, 0x3F)
HILL_FAR = (0x7A, 0xCC, 0x5A)
HILL_NEAR = (0x3D, 0xA3, 0x3A)
TRUNK = (0x8A, 0x5A, 0x2B)
LEAVES = (0x2E, 0x8B, 0x2F)
WALL = (0xF6, 0xE3, 0xC0)
ROOF = (0xE0, 0x5A, 0x3C)


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius**2


def paint_in_box(canvas, inside, colour, left, top, width, height):
    """Paints a shape given in the picture's coordinates, testing only the pixels of its box."""
    canvas.paint(lambda x, y: inside(x + left, y + top), colour, left=left, top=top, width=width, height=height)


def picture():
    """A sunny hillside with a house and a tree, drawn at half the puzzle's 600 × 400 and shown stretched."""
    width, height = 300, 200
    canvas = Canvas(width, height)
    for row in range(height):
        share = row / (height - 1)
        colour = tuple(round(top + (low - top) * share) for top, low in zip(SKY_TOP, SKY_LOW))
        canvas.pixels[row] = [(*colour, 255)] * width
    paint_in_box(canvas, disc(240, 44, 24), SUN, 210, 14, 60, 60)
    paint_in_box(canvas, disc(70, 290, 170), HILL_FAR, 0, 110, width, 90)
    paint_in_box(canvas, disc(250, 300, 160), HILL_NEAR, 0, 130, width, 70)
    paint_in_box(canvas, lambda x, y: 150 <= x <= 200 and 120 <= y <= 160, WALL, 148, 118, 56, 44)
    paint_in_box(canvas, lambda x, y: 88 <= y <= 122 and abs(x - 175) <= (y - 88) * 32 / 34, ROOF, 140, 86, 72, 38)
    paint_in_box(canvas, lambda x, y: 168 <= x <= 182 and 138 <= y <= 160, TRUNK, 166, 136, 18, 26)
    paint_in_box(canvas, lambda x, y: 74 <= x <= 84 and 120 <= y <= 160, TRUNK, 72, 118, 14, 44)
    paint_in_box(canvas, disc(79, 108, 22), LEAVES, 56, 84, 48, 48)
    return canvas


def tile():
    """The cover of a missing piece: a panel-coloured square with a light edge and a dot in its middle."""
    size = 64
    canvas = Canvas(size, size)
    canvas.paint(rounded_rect(size, size, 10), PANEL_EDGE)
    inner = rounded_rect(size - 6, size - 6, 8)
    canvas.paint(lambda x, y: inner(x - 3, y - 3), PANEL_FILL)
    paint_in_box(canvas, disc(32, 32, 7), shaded(WHITE, 0.6), 24, 24, 16, 16)
    return canvas


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "MapReward",
        [("Picture", picture()), ("Tile", tile())],
        columns_width=366,
        borders={"Tile": [14, 14, 14, 14]},
    )
