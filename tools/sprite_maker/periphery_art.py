"""The periphery screens' art: the reward coin, the loading bar and the text field (sheet "Periphery")."""

from art import GREEN, PANEL_EDGE, PANEL_FILL, SHADE, WHITE, Canvas, rounded_rect, shaded, write_sheet

GOLD = (0xFF, 0xC8, 0x3D)
BAR_BACK = (0x1E, 0x14, 0x3C)


def coin():
    size = 96
    picture = Canvas(size, size)
    centre = size / 2

    def disc(radius):
        return lambda x, y: (x - centre) ** 2 + (y - centre) ** 2 <= radius**2

    picture.paint(disc(centre - 1), shaded(GOLD, SHADE))
    picture.paint(disc(centre - 7), GOLD)
    picture.paint(lambda x, y: abs(x - centre) <= 6 and abs(y - centre) <= 22, shaded(GOLD, SHADE))
    return picture


def bar(width, height, colour, edge):
    picture = Canvas(width, height)
    picture.paint(rounded_rect(width, height, height / 2), edge)
    inner = rounded_rect(width - 6, height - 6, (height - 6) / 2)
    picture.paint(lambda x, y: inner(x - 3, y - 3), colour)
    return picture


FIELD_SIZE = 40
FIELD_RADIUS = 12
FIELD_EDGE = 3


def field():
    """A white box with a rounded edge, drawn sliced at any size."""
    picture = Canvas(FIELD_SIZE, FIELD_SIZE)
    picture.paint(rounded_rect(FIELD_SIZE, FIELD_SIZE, FIELD_RADIUS), PANEL_EDGE)
    inner_size = FIELD_SIZE - 2 * FIELD_EDGE
    inner = rounded_rect(inner_size, inner_size, FIELD_RADIUS - FIELD_EDGE)
    picture.paint(lambda x, y: inner(x - FIELD_EDGE, y - FIELD_EDGE), WHITE)
    return picture


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "Periphery",
        [
            ("Coin", coin()),
            ("BarBack", bar(480, 32, BAR_BACK, PANEL_FILL)),
            ("BarFill", bar(480, 32, GREEN, shaded(GREEN, SHADE))),
            ("Field", field()),
        ],
        columns_width=482,
        borders={"Field": [FIELD_RADIUS + 2] * 4},
    )
