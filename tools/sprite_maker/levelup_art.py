"""The level-up screen's art: the level star, the title ribbon and the reward slot's disc (sheet "LevelUp")."""

from art import PANEL_EDGE, PANEL_FILL, SHADE, WHITE, Canvas, shaded, star, write_sheet

GOLD = (0xFF, 0xC8, 0x2E)
ORANGE = (0xFF, 0x93, 0x03)
MAGENTA = (0xD9, 0x3A, 0x8C)


def level_star():
    width, height = 220, 210
    picture = Canvas(width, height)
    centre_x, centre_y = width / 2, height * 0.54
    picture.paint(star(centre_x, centre_y, 108, 52), shaded(ORANGE, SHADE))
    picture.paint(star(centre_x, centre_y - 2, 100, 47), GOLD)
    picture.paint(lambda x, y: (x - centre_x) ** 2 + (y - centre_y) ** 2 <= 44**2, ORANGE)
    return picture


def ribbon():
    width, height = 480, 96
    picture = Canvas(width, height)
    tail, band_top, band_bottom = 70, 12, 84

    def tails(x, y):
        top, bottom = band_top + 10, height - 2
        # A swallowtail: the cut is deepest at the tail's middle.
        notch = ((bottom - top) / 2 - abs(y - (top + bottom) / 2)) * 0.6
        in_band = top <= y <= bottom
        return in_band and (notch <= x <= tail or width - tail <= x <= width - notch)

    picture.paint(tails, shaded(MAGENTA, SHADE))
    picture.paint(lambda x, y: band_top <= y <= band_bottom and tail - 20 <= x <= width - tail + 20, MAGENTA)
    picture.paint(lambda x, y: band_top + 4 <= y <= band_top + 8 and tail - 12 <= x <= width - tail + 12, WHITE,
                  opacity=0.35)
    return picture


def slot_back():
    size = 150
    picture = Canvas(size, size)
    centre = size / 2
    picture.paint(lambda x, y: (x - centre) ** 2 + (y - centre) ** 2 <= (centre - 1) ** 2, PANEL_EDGE)
    picture.paint(lambda x, y: (x - centre) ** 2 + (y - centre) ** 2 <= (centre - 7) ** 2, PANEL_FILL)
    return picture


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "LevelUp",
        [("LevelStar", level_star()), ("Ribbon", ribbon()), ("SlotBack", slot_back())],
        columns_width=480,
    )
