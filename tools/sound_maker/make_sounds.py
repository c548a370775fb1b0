#!/usr/bin/env python3
"""Synthesises the game's sound clips and number voices and writes them into assets/Sound/ as WAV files.

Standard library only. Every clip is a short sequence of soft-edged tones (8 kHz, 8-bit mono) so that the
files stay tiny and can be regenerated from this file and reviewed in a diff of the script.

    python3 tools/sound_maker/make_sounds.py            # writes into the repository's assets/
    python3 tools/sound_maker/make_sounds.py OUTPUT_DIR # writes into OUTPUT_DIR (same layout)
"""

import math
import sys
import wave
from pathlib import Path

SAMPLE_RATE = 8000
VOLUME = 0.5  # of full scale
FADE_SECONDS = 0.01  # rise and fall of each tone, against clicks
SILENCE = 0.0  # a rest in a melody

# Each effect: (frequency in Hz or SILENCE, seconds) steps, named by the clip's asset name.
EFFECTS = {
    "bingo": [(523, 0.08), (659, 0.08), (784, 0.08), (1047, 0.16)],
    "broke": [(220, 0.05), (180, 0.05), (140, 0.1)],
    "collect_now": [(880, 0.06), (1175, 0.1)],
    "click": [(1000, 0.03)],
    "daub": [(700, 0.05)],
    "daub_coin": [(1319, 0.05), (1568, 0.08)],
    "daub_chest": [(392, 0.06), (523, 0.08)],
    "daub_wrong": [(200, 0.12)],
    "double_xp": [(659, 0.06), (880, 0.06), (659, 0.06), (880, 0.1)],
    "menu_close": [(660, 0.04), (440, 0.06)],
    "menu_open": [(440, 0.04), (660, 0.06)],
    "level_up": [(523, 0.08), (659, 0.08), (784, 0.08), (1047, 0.08), (1319, 0.16)],
    "open_chest": [(330, 0.06), (440, 0.06), (880, 0.12)],
    "powerup_use": [(600, 0.05), (900, 0.05), (1200, 0.08)],
    "power_light": [(1500, 0.05), (SILENCE, 0.03), (1500, 0.05)],
    "puzzle_fly": [(800, 0.04), (1000, 0.04), (1200, 0.04)],
    "reward": [(988, 0.05), (1319, 0.1)],
    "round_over": [(523, 0.12), (392, 0.12), (262, 0.2)],
    "bad_bingo": [(300, 0.1), (200, 0.18)],
    "double_card": [(750, 0.04), (SILENCE, 0.02), (750, 0.04)],
    "double_coin": [(1800, 0.03), (1600, 0.03), (1800, 0.05)],
    "double_dice": [(400, 0.03), (SILENCE, 0.02), (450, 0.03), (SILENCE, 0.02), (500, 0.05)],
    "double_wheel": [(600, 0.03), (650, 0.03), (700, 0.03), (750, 0.05)],
    "double_lose": [(392, 0.1), (330, 0.1), (262, 0.18)],
    "double_win": [(523, 0.07), (784, 0.07), (1047, 0.14)],
    "daub_powerup": [(900, 0.04), (1350, 0.06)],
    "dropbox": [(500, 0.05), (350, 0.08)],
    "daily_spin": [(500, 0.04), (600, 0.04), (700, 0.04), (800, 0.04), (900, 0.08)],
    "powerup_charge": [(400, 0.05), (500, 0.05), (600, 0.05)],
    "go123": [(440, 0.1), (SILENCE, 0.1), (440, 0.1), (SILENCE, 0.1), (880, 0.2)],
    "makephoto": [(2000, 0.02), (SILENCE, 0.02), (1200, 0.04)],
    "rank": [(659, 0.06), (784, 0.06), (988, 0.12)],
}

# The looping music: a calm four-bar tune.
MUSIC = {
    "background": [(262, 0.25), (330, 0.25), (392, 0.25), (330, 0.25), (294, 0.25), (349, 0.25), (440, 0.25),
                   (349, 0.25), (330, 0.25), (392, 0.25), (494, 0.25), (392, 0.25), (262, 0.5), (SILENCE, 0.5)],
}

# Number voices: the column's pitch, then a pitch rising with the number.
COLUMNS = "bingo"
NUMBERS_PER_COLUMN = 15
COLUMN_BASE_HZ = 330
COLUMN_STEP_HZ = 110
NUMBER_BASE_HZ = 600
NUMBER_STEP_HZ = 20
VOICE_STEP_SECONDS = 0.08


def tone(frequency, seconds):
    count = int(SAMPLE_RATE * seconds)
    fade = max(1, int(SAMPLE_RATE * FADE_SECONDS))
    samples = bytearray()
    for index in range(count):
        envelope = min(1.0, index / fade, (count - 1 - index) / fade)
        value = 0.0 if frequency == SILENCE else math.sin(2 * math.pi * frequency * index / SAMPLE_RATE)
        samples.append(int(128 + 127 * VOLUME * envelope * value))
    return bytes(samples)


def write_clip(path, steps):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as clip:
        clip.setnchannels(1)
        clip.setsampwidth(1)
        clip.setframerate(SAMPLE_RATE)
        clip.writeframes(b"".join(tone(frequency, seconds) for frequency, seconds in steps))


def number_voices():
    for column, letter in enumerate(COLUMNS):
        for offset in range(NUMBERS_PER_COLUMN):
            number = column * NUMBERS_PER_COLUMN + offset + 1
            steps = [(COLUMN_BASE_HZ + column * COLUMN_STEP_HZ, VOICE_STEP_SECONDS), (SILENCE, 0.02),
                     (NUMBER_BASE_HZ + number * NUMBER_STEP_HZ, VOICE_STEP_SECONDS)]
            yield f"{letter}{number}", steps


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets"
    sound = root / "Sound"
    for name, steps in {**EFFECTS, **MUSIC}.items():
        write_clip(sound / f"{name}.wav", steps)
    for name, steps in number_voices():
        write_clip(sound / "numbers" / f"{name}.wav", steps)


if __name__ == "__main__":
    main()
