#!/usr/bin/env python3
"""Draws the PvP state button's four shields as XPM: peaceful, no players, defensive and open war.

Run from anywhere: python3 content/art/make_pvp_icons.py. Each shield is one shape in the state's ramp
with the state's mark on it; the dark outline runs around the shape, light falls from the upper left.
"""

import os

from palette import write_xpm

HERE = os.path.dirname(os.path.abspath(__file__))

# The shield: 1 dark, 2 mid, 3 light, 4 the mark.
SHIELD = [
    '................',
    '..kkkkkkkkkkkk..',
    '.k332222222221k.',
    '.k322222222221k.',
    '.k322222222221k.',
    '.k322222222221k.',
    '.k222222222221k.',
    '.k222222222211k.',
    '.k222222222211k.',
    '..k2222222221k..',
    '..k2222222211k..',
    '...k22222221k...',
    '....k222221k....',
    '.....k2211k.....',
    '......kkkk......',
    '................',
]

# Marks drawn over the shield, by rows and columns of 4s.
MARKS = {
    'dove': [(4, 6), (4, 7), (5, 5), (5, 6), (5, 7), (5, 8), (5, 9), (6, 6), (6, 7), (6, 8), (7, 7)],
    'bar': [(r, c) for r in (6, 7) for c in range(4, 12)],
    'half': [(r, c) for r in range(3, 12) for c in (7, 8)],
    'swords': [(3 + i, 3 + i) for i in range(8)] + [(3 + i, 12 - i) for i in range(8)],
}

STATES = [
    ('pvp_0', 'gGL', 'f', 'dove'),
    ('pvp_1', 'wWc', 'f', 'bar'),
    ('pvp_2', 'DbS', 'k', 'half'),
    ('pvp_3', 'oOp', 'y', 'swords'),
]


def draw(ramp, mark_key, mark):
    rows = [list(row) for row in SHIELD]
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch in '123':
                rows[r][c] = ramp['123'.index(ch)]
    for r, c in MARKS[mark]:
        if rows[r][c] not in '.k':
            rows[r][c] = mark_key
    return [''.join(row) for row in rows]


def main():
    out = os.path.join(HERE, 'hud')
    os.makedirs(out, exist_ok=True)
    for name, ramp, mark_key, mark in STATES:
        write_xpm(os.path.join(out, name + '.xpm'), name, draw(ramp, mark_key, mark))


if __name__ == '__main__':
    main()
