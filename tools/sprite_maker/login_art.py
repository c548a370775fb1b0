"""The login screen's and the lobby's art: backdrop, logo ball, toggle box and tick, progress bar, a blue
button (sheet "Login")."""

from art import GREEN, PANEL_EDGE, PANEL_FILL, SHADE, WHITE, Canvas, rounded_rect, shaded, write_sheet

BLUE = (0x1F, 0x9E, 0xF2)
ORANGE = (0xFF, 0x93, 0x03)
NIGHT = (0x24, 0x18, 0x4A)


def backdrop():
    picture = Canvas(64, 64)
    picture.paint(lambda x, y: True, NIGHT)
    picture.paint(rounded_rect(56, 56, 16), PANEL_FILL, left=4, top=4)
    return picture


def logo_ball():
    size = 160
    picture = Canvas(size, size)
    centre = size / 2
    picture.paint(lambda x, y: (x - centre) ** 2 + (y - centre) ** 2 <= (centre - 2) ** 2, ORANGE)
    picture.paint(lambda x, y: (x - centre) ** 2 + (y - centre) ** 2 <= (centre * 0.62) ** 2, WHITE)
    return picture


def toggle_box():
    picture = Canvas(48, 48)
    picture.paint(rounded_rect(48, 48, 10), PANEL_EDGE)
    inner = rounded_rect(40, 40, 8)
    picture.paint(lambda x, y: inner(x - 4, y - 4), NIGHT)
    return picture


def tick():
    picture = Canvas(40, 40)

    def mark(x, y):
        short = abs((y - 22) - (x - 8)) <= 3.5 and 6 <= x <= 17
        long = abs((y - 28) + (x - 16)) <= 3.5 and 15 <= x <= 35
        return short or long

    picture.paint(mark, GREEN)
    return picture


def bar(colour):
    picture = Canvas(64, 24)
    picture.paint(rounded_rect(64, 24, 12), colour)
    return picture


def button_blue():
    picture = Canvas(192, 72)
    picture.paint(rounded_rect(192, 72, 20), shaded(BLUE, SHADE))
    picture.paint(rounded_rect(192, 64, 20), BLUE)
    return picture


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "Login",
        [
            ("Backdrop", backdrop()),
            ("LogoBall", logo_ball()),
            ("ToggleBox", toggle_box()),
            ("Tick", tick()),
            ("BarBack", bar(NIGHT)),
            ("BarFill", bar(GREEN)),
            ("ButtonBlue", button_blue()),
        ],
        columns_width=420,
        borders={"Backdrop": [20, 20, 20, 20], "BarBack": [12, 12, 12, 12], "BarFill": [12, 12, 12, 12]},
    )
