"""The step board's art (sheet "StepBoard"): the three step discs, the door and the default head picture."""

from art import PANEL_EDGE, WHITE, Canvas, shaded, write_sheet

PASSED = (0x3D, 0xBF, 0x00)
CURRENT = (0xFF, 0xC4, 0x2E)
AHEAD = (0x7E, 0x74, 0xA8)
DOOR_FRAME = (0x8A, 0x5A, 0x2B)
DOOR_FILL = (0xC9, 0x84, 0x3C)
KNOB = (0xFF, 0xD2, 0x3F)
SKIN = (0xFF, 0xD7, 0xB0)
HAIR = (0x5A, 0x3A, 0x22)
SHIRT = (0x4A, 0x9B, 0xF0)


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius**2


def step(colour):
    """A round step: a darker rim around a lighter face."""
    size = 64
    canvas = Canvas(size, size)
    canvas.paint(disc(32, 32, 31), shaded(colour, 0.7))
    canvas.paint(disc(32, 30, 27), colour)
    canvas.paint(lambda x, y: disc(26, 22, 9)(x, y), WHITE, opacity=0.25)
    return canvas


def door():
    """An arched wooden door in its frame."""
    width, height = 64, 96

    def arch(inset):
        radius = width / 2 - inset
        return lambda x, y: inset <= x <= width - inset and y >= inset and (
            y >= radius + inset or (x - width / 2) ** 2 + (y - radius - inset) ** 2 <= radius**2
        )

    canvas = Canvas(width, height)
    canvas.paint(arch(0), DOOR_FRAME)
    canvas.paint(arch(6), DOOR_FILL)
    canvas.paint(lambda x, y: abs(x - width / 2) < 1.2 and y > 14, shaded(DOOR_FILL, 0.75))
    canvas.paint(disc(44, 58, 4), KNOB)
    return canvas


def head():
    """The default head picture: a smiling face on a round blue back."""
    size = 64
    canvas = Canvas(size, size)
    canvas.paint(disc(32, 32, 31), PANEL_EDGE)
    canvas.paint(lambda x, y: disc(32, 70, 26)(x, y) and disc(32, 32, 31)(x, y), SHIRT)
    canvas.paint(disc(32, 28, 15), SKIN)
    canvas.paint(lambda x, y: disc(32, 24, 16)(x, y) and y < 20, HAIR)
    canvas.paint(disc(26, 28, 2), HAIR)
    canvas.paint(disc(38, 28, 2), HAIR)
    canvas.paint(lambda x, y: disc(32, 31, 7)(x, y) and not disc(32, 29, 7)(x, y) and y > 32, HAIR)
    return canvas


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "StepBoard",
        [
            ("Pass", step(PASSED)),
            ("Now", step(CURRENT)),
            ("NoPass", step(AHEAD)),
            ("Door", door()),
            ("HeadPic", head()),
        ],
        columns_width=340,
    )
