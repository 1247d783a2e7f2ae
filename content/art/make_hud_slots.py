#!/usr/bin/env python3
"""Draws the action bar's quick-slot pictures that the items do not give: the greyed twin of each
potion, shown while it cannot be drunk (none carried, or its cooldown running).

Run from anywhere: python3 content/art/make_hud_slots.py. Reads items/<potion>.xpm and writes
hud/<potion>_off.xpm.
"""

import os

from make_skill_icons import greyed
from palette import PALETTE, TRANSPARENT, write_xpm

HERE = os.path.dirname(os.path.abspath(__file__))

POTIONS = ['small_health_potion', 'small_mana_potion']


def read_xpm(path):
    """The picture's rows in palette keys (the file's colour keys are the palette's own)."""
    with open(path) as f:
        strings = [line.strip().rstrip(',').strip('"') for line in f if line.strip().startswith('"')]
    width, height, colours, _ = (int(v) for v in strings[0].split())
    for entry in strings[1:1 + colours]:
        key, value = entry[0], entry.split()[-1]
        if key != TRANSPARENT and '#' + PALETTE[key][1] != value.lower():
            raise ValueError(f'{path}: key {key!r} is not the palette colour')
    rows = strings[1 + colours:1 + colours + height]
    if len(rows) != height or any(len(row) != width for row in rows):
        raise ValueError(f'{path}: not {width}x{height}')
    return [list(row) for row in rows]


def main():
    for name in POTIONS:
        picture = greyed(read_xpm(os.path.join(HERE, 'items', name + '.xpm')))
        stem = name + '_off'
        write_xpm(os.path.join(HERE, 'hud', stem + '.xpm'), stem, [''.join(row) for row in picture])


if __name__ == '__main__':
    main()
