"""The settings and rules dialogs' art: the off state of a switch, the call-speed slider and the page dots
of the rules (sheet "Settings")."""

from art import GREEN, PANEL_EDGE, SHADE, WHITE, Canvas, rounded_rect, shaded, write_sheet

GREY = (0x8C, 0x8A, 0x99)
TRACK = (0x24, 0x19, 0x45)
GOLD = (0xFF, 0xD3, 0x4D)


def switch_off():
    picture = Canvas(192, 72)
    picture.paint(rounded_rect(192, 72, 20), shaded(GREY, SHADE))
    picture.paint(rounded_rect(192, 64, 20), GREY)
    return picture


def bar(colour):
    picture = Canvas(48, 24)
    picture.paint(rounded_rect(48, 24, 12), colour)
    return picture


def knob():
    size = 48
    picture = Canvas(size, size)
    centre = size / 2

    def disc(radius):
        return lambda x, y: (x - centre) ** 2 + (y - centre) ** 2 <= radius**2

    picture.paint(disc(centre - 1), shaded(GREEN, SHADE))
    picture.paint(disc(centre - 6), WHITE)
    return picture


def dot(colour):
    size = 24
    picture = Canvas(size, size)
    centre = size / 2
    picture.paint(lambda x, y: (x - centre) ** 2 + (y - centre) ** 2 <= (centre - 2) ** 2, colour)
    return picture


def write(root):
    write_sheet(
        root / "Sprite" / "AtlasSprite",
        "Settings",
        [
            ("SwitchOff", switch_off()),
            ("SliderTrack", bar(TRACK)),
            ("SliderFill", bar(GREEN)),
            ("SliderKnob", knob()),
            ("PageDot", dot(PANEL_EDGE)),
            ("PageDotOn", dot(GOLD)),
        ],
        columns_width=256,
        borders={"SliderTrack": [12, 12, 12, 12], "SliderFill": [12, 12, 12, 12]},
    )
