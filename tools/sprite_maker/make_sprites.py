#!/usr/bin/env python3
"""Draws the game's UI sprite sheets and writes them into assets/ as PNG pictures with their sheet files.

Standard library only. The art is plain shapes with soft edges in the game's palette, so that every
picture can be regenerated from these files and reviewed in a diff. Each ``*_art.py`` module beside this
script draws one area's sheets; add a new module to ARTS.

    python3 tools/sprite_maker/make_sprites.py            # writes into the repository's assets/
    python3 tools/sprite_maker/make_sprites.py OUTPUT_DIR # writes into OUTPUT_DIR (same layout)
"""

import sys
from pathlib import Path

import card_art
import centre_art
import common_art
import dating_art
import effects_art
import levelup_art
import lobby_art
import login_art
import map_art
import periphery_art
import progress_art
import round_effects_art
import settings_art
import stepboard_art
import topbar_art

ARTS = [
    common_art, periphery_art, card_art, effects_art, login_art, round_effects_art, centre_art, dating_art,
    lobby_art, topbar_art, settings_art, levelup_art, map_art, progress_art, stepboard_art,
]


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets"
    for art in ARTS:
        art.write(root)


if __name__ == "__main__":
    main()
