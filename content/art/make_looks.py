#!/usr/bin/env python3
"""Draws what players wear over the hero: class armour, hats, skulls, the cape, the knight costume and
the weapons and tools held in hand, and the mounts as ridden, and writes them to looks/ as XPM, with the item icons of the armours and
skulls in items/.

Run from anywhere: python3 content/art/make_looks.py. Every layer is a 16 by 16 picture that lies
exactly over a hero frame (same pivot), facing down, sideways (right; left is drawn mirrored) or up.
Outfit and skin pixels use the index colours of palette.py ('1'..'9'), so the players' shader gives
them each player's chosen colours; metal, leather and wood keep their own.
"""

import os

from palette import TRANSPARENT, write_xpm

HERE = os.path.dirname(os.path.abspath(__file__))
CELL = 16
FACINGS = ('down', 'side', 'up')


def layer(rows):
    """Rows given as (row, first column, text) over a transparent picture."""
    g = [[TRANSPARENT] * CELL for _ in range(CELL)]
    for y, x0, text in rows:
        for i, ch in enumerate(text):
            if ch != ' ':
                g[y][x0 + i] = ch
    return [''.join(r) for r in g]


# Class armour, each in three facings. The torso of the hero spans rows 9..12 (columns 2..13 front
# and back, 5..10 sideways); a robe also covers the legs.
ARMOUR = {
    'warrior': {
        'down': [(8, 3, 'keRk    kRek'), (9, 2, 'kReRk22kReRk'), (10, 3, 'kRk2332kRk'),
                 (11, 4, 'kRR22RRk'), (12, 4, 'kkyyyykk')],
        'side': [(8, 5, 'keRRk'), (9, 5, 'kReRk'), (10, 5, 'kR22k'), (11, 5, 'kRR2k'), (12, 5, 'kyyyk')],
        'up': [(8, 3, 'keRk    kRek'), (9, 2, 'kReRkRRkReRk'), (10, 3, 'kRkRRRRkRk'),
               (11, 4, 'kRRRRRRk'), (12, 4, 'kkRRRRkk')],
    },
    'hunter': {
        'down': [(9, 4, 'kDd55bDk'), (10, 4, 'kDbd5bDk'), (11, 4, 'kDDbd5Dk'), (12, 4, 'kdDDDddk')],
        'side': [(9, 5, 'kDd5k'), (10, 5, 'kbd5k'), (11, 5, 'kDbdk'), (12, 5, 'kdDdk')],
        'up': [(8, 6, 'kddk'), (9, 4, 'kDdDDdDk'), (10, 4, 'kDDdDdDk'), (11, 4, 'kDDDdDDk'), (12, 4, 'kdDDDddk')],
    },
    'mage': {
        'down': [(9, 3, 'k2y3333y2k'), (10, 3, 'k12y33y21k'), (11, 4, 'k122221k'), (12, 4, 'k1y22y1k'),
                 (13, 4, 'k122221k'), (14, 4, 'k112211k'), (15, 4, 'kkkkkkkk')],
        'side': [(9, 5, 'k23yk'), (10, 5, 'k12yk'), (11, 5, 'k122k'), (12, 5, 'k1y2k'), (13, 5, 'k122k'),
                 (14, 4, 'k1122k'), (15, 4, 'kkkkkk')],
        'up': [(8, 4, 'k222222k'), (9, 3, 'k22222222k'), (10, 3, 'k12222221k'), (11, 4, 'k122221k'),
               (12, 4, 'k122221k'), (13, 4, 'k122221k'), (14, 4, 'k112211k'), (15, 4, 'kkkkkkkk')],
    },
    'priest': {
        'down': [(9, 3, 'kffy55yffk'), (10, 3, 'kfefy5fefk'), (11, 4, 'kfe55efk'), (12, 4, 'kfy55yfk'),
                 (13, 4, 'kfe55efk'), (14, 4, 'kkffffkk')],
        'side': [(9, 5, 'kffyk'), (10, 5, 'kefyk'), (11, 5, 'kef5k'), (12, 5, 'kfy5k'), (13, 5, 'kfe5k'),
                 (14, 5, 'kkffk')],
        'up': [(9, 3, 'kffffffffk'), (10, 3, 'kfef55fefk'), (11, 4, 'kfe55efk'), (12, 4, 'kfeffefk'),
               (13, 4, 'kfeffefk'), (14, 4, 'kkffffkk')],
    },
}

# The knight's parade costume covers the whole figure, helmet included.
KNIGHT = {
    'down': [(1, 4, 'kkkkkkkk'), (2, 3, 'kReeeeeRk'), (3, 3, 'keRRRRRek'), (4, 3, 'kRkkkkkRk'),
             (5, 3, 'kR8kk8kRk'), (6, 3, 'kRRRRRRRk'), (7, 4, 'kR3333Rk'), (8, 3, 'kkReeRRkk'),
             (9, 2, 'keRe2332eRek'), (10, 2, 'kRkR3333RkRk'), (11, 3, 'kkRR22RRkk'), (12, 4, 'kyyyyyyk'),
             (13, 4, 'kRRRRRRk')],
    'side': [(1, 5, 'kkkkkk'), (2, 4, 'kReeeeRk'), (3, 4, 'kRRRRRek'), (4, 4, 'kRRkkkkk'),
             (5, 4, 'kRRk8k8k'), (6, 4, 'kRRRRRRk'), (7, 5, 'kR33Rk'), (8, 5, 'kReRRk'), (9, 5, 'ke23k'),
             (10, 5, 'kR33k'), (11, 5, 'kR22k'), (12, 5, 'kyyyk'), (13, 5, 'kRRRk')],
    'up': [(1, 4, 'kkkkkkkk'), (2, 3, 'kReeeeeRk'), (3, 3, 'keRRRRRek'), (4, 3, 'kRRRRRRRk'),
           (5, 3, 'kRRRRRRRk'), (6, 3, 'kRRRRRRRk'), (7, 4, 'kRRRRRRk'), (8, 3, 'kkReeRRkk'),
           (9, 2, 'keRe3333eRek'), (10, 2, 'kRkR3333RkRk'), (11, 3, 'kkRR33RRkk'), (12, 4, 'kyyyyyyk'),
           (13, 4, 'kRRRRRRk')],
}

# Hats sit on the hair (rows 0..5).
STRAW_HAT = {
    'down': [(0, 5, 'kkkkkk'), (1, 4, 'ksSSSSsk'), (2, 4, 'kooooook'), (3, 1, 'kkBsssssssssBk'),
             (4, 2, 'kkkkkkkkkkkk')],
    'side': [(0, 5, 'kkkkkk'), (1, 4, 'ksSSSSsk'), (2, 4, 'kooooook'), (3, 2, 'kkBssssssssBk'),
             (4, 3, 'kkkkkkkkkkk')],
    'up': [(0, 5, 'kkkkkk'), (1, 4, 'ksSSSSsk'), (2, 4, 'ksssssk'), (3, 1, 'kkBsssssssssBk'),
           (4, 2, 'kkkkkkkkkkkk')],
}

# A bandana over the hair, in outfit colour 2: a head visual.
BANDANA = {
    'down': [(1, 5, 'kkkkkk'), (2, 4, 'k456654k'), (3, 3, 'k45555554k'), (4, 3, 'kk444444kk')],
    'side': [(1, 5, 'kkkkkk'), (2, 4, 'k556654k'), (3, 3, 'kk5555554k'), (4, 2, 'k4kk44444kk')],
    'up': [(1, 5, 'kkkkkk'), (2, 4, 'k455554k'), (3, 3, 'k45555554k'), (4, 3, 'k4455554k'), (5, 5, 'k44k'),
           (6, 6, 'kk')],
}

# Skulls of the player killers, by level: bone, bone with red eyes, a crowned skull.
def skull(eyes, crown):
    rows = [(0, 5, 'kkkkkk'), (1, 4, 'kfffffek'), (2, 4, f'kf{eyes}ff{eyes}ek'), (3, 4, 'kkfkkfkk'),
            (4, 5, 'kfkfkk')]
    if crown:
        rows = [(0, 4, 'kykyykyk'), (1, 4, 'kyyyyyyk')] + [(y + 1, x, t) for y, x, t in rows[1:]]
    return {f: layer(rows) for f in FACINGS}


SKULLS = {'skull_0': skull('k', False), 'skull_1': skull('O', False), 'skull_2': skull('O', True)}

# The red cape: behind the body facing down, over it facing up.
CAPE = {
    'down': [(8, 2, 'koo'), (9, 1, 'koOk'), (10, 1, 'kOOk'), (11, 1, 'kOpk'), (12, 1, 'koOk'),
             (13, 1, 'kkk'), (8, 11, 'ook'), (9, 11, 'kOok'), (10, 11, 'kOOk'), (11, 11, 'kpOk'),
             (12, 11, 'kOok'), (13, 12, 'kkk')],
    'side': [(9, 3, 'kook'), (10, 2, 'kOOok'), (11, 2, 'kOpOk'), (12, 2, 'kOOOk'), (13, 2, 'kkkkk')],
    'up': [(8, 4, 'kkoooook'), (9, 3, 'koOOOOOok'), (10, 3, 'kOOpOOOOk'), (11, 3, 'kOOOpOOOk'),
           (12, 3, 'kOOOOOpOk'), (13, 3, 'koOOOOOok'), (14, 4, 'kkkkkkk')],
}

# Held in hand, in their own colours, one picture per facing. Facing down the weapon is in the right
# hand (lower left of the picture) and the shield on the left arm; facing up the two change sides and
# are seen from behind, partly hidden by the body; sideways (facing right, mirrored for left) the
# weapon is held out in front and the shield hangs on the far arm behind the body.
def mirror(rows):
    """The same rows seen from the other side: each row reversed about the picture's middle."""
    return [(y, CELL - x0 - len(text), text[::-1]) for y, x0, text in rows]


SWORD_DOWN = [(4, 1, 'k'), (5, 0, 'kek'), (6, 0, 'kek'), (7, 0, 'kek'), (8, 0, 'kek'), (9, 0, 'kek'),
              (10, 0, 'kyyk'), (11, 1, 'kdk'), (12, 1, 'kk')]
SHIELD_DOWN = [(9, 11, 'kkkk'), (10, 10, 'kRyyRk'), (11, 10, 'kRyoRk'), (12, 10, 'kRooRk'), (13, 11, 'kRRk'),
               (14, 12, 'kk')]
# The back of the shield: its wooden boards and the strap across them.
SHIELD_BACK = [(9, 11, 'kkkk'), (10, 10, 'kdDDdk'), (11, 10, 'kbbbbk'), (12, 10, 'kdDDdk'), (13, 11, 'kddk'),
               (14, 12, 'kk')]
BOW_DOWN = [(4, 1, 'kk'), (5, 0, 'kDk'), (6, 0, 'kDke'), (7, 0, 'kD e'), (8, 0, 'kD e'), (9, 0, 'kD e'),
            (10, 0, 'kDke'), (11, 0, 'kDk'), (12, 1, 'kk')]
WAND_DOWN = [(5, 0, 'kck'), (6, 0, 'kCk'), (7, 1, 'k'), (8, 1, 'D'), (9, 1, 'D'), (10, 1, 'd'), (11, 1, 'd')]
MACE_DOWN = [(5, 0, 'kkkk'), (6, 0, 'kRek'), (7, 0, 'kRRk'), (8, 0, 'kkkk'), (9, 1, 'D'), (10, 1, 'D'),
             (11, 1, 'd'), (12, 1, 'k')]

HELD = {
    # Side-on, the hand is at columns 8 and 9 of rows 10 and 11: what it holds reaches out from there.
    'sword': {
        'down': SWORD_DOWN,
        'side': [(5, 14, 'kk'), (6, 13, 'kek'), (7, 12, 'kek'), (8, 11, 'kek'), (9, 10, 'kyek'),
                 (10, 10, 'kyyk'), (11, 10, 'kk')],
        'up': mirror(SWORD_DOWN),
    },
    'shield': {
        'down': SHIELD_DOWN,
        'side': [(8, 3, 'kk'), (9, 2, 'kRk'), (10, 2, 'kyk'), (11, 2, 'kok'), (12, 2, 'kRk'), (13, 3, 'kk')],
        'up': mirror(SHIELD_BACK),
    },
    'bow': {
        'down': BOW_DOWN,
        'side': [(8, 12, 'kk'), (9, 11, 'ekDk'), (10, 11, 'e Dk'), (11, 11, 'e  Dk'), (12, 11, 'e Dk'),
                 (13, 11, 'ekDk'), (14, 12, 'kk')],
        'up': mirror(BOW_DOWN),
    },
    'wand': {
        'down': WAND_DOWN,
        'side': [(5, 12, 'kck'), (6, 12, 'kCk'), (7, 13, 'k'), (8, 12, 'D'), (9, 12, 'D'), (10, 11, 'd'),
                 (11, 10, 'd')],
        'up': mirror(WAND_DOWN),
    },
    'mace': {
        'down': MACE_DOWN,
        'side': [(5, 12, 'kkkk'), (6, 12, 'kRek'), (7, 12, 'kRRk'), (8, 12, 'kkkk'), (9, 13, 'D'), (10, 12, 'D'),
                 (11, 11, 'd'), (12, 10, 'k')],
        'up': mirror(MACE_DOWN),
    },
}
# The harvest tools show the picture of the tool item worn, one for every facing.
TOOLS = {
    'pick': [(5, 0, 'kkkkk'), (6, 0, 'kReRk'), (7, 1, 'kDk'), (8, 2, 'D'), (9, 2, 'D'), (10, 2, 'd'),
             (11, 2, 'k')],
    'axe': [(5, 0, 'kk'), (6, 0, 'kRek'), (7, 0, 'kRek'), (8, 0, 'kkDk'), (9, 2, 'D'), (10, 2, 'd'),
            (11, 2, 'k')],
}


def mount(dark, mid, light, ears):
    """A four-legged mount seen from the side, facing right, 24 by 16: the rider sits on its back."""
    w, h = 24, 16
    g = [[TRANSPARENT] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            body = ((x - 10.5) / 8.5) ** 2 + ((y - 8) / 3.2) ** 2 <= 1
            neck = 16 <= x <= 19 and 3 <= y <= 8 and x - 16 >= (8 - y) * 0.3
            head = ((x - 19.5) / 3) ** 2 + ((y - 3.5) / 2) ** 2 <= 1
            legs = y > 9 and y < 15 and any(x in (c, c + 1) for c in (4, 7, 14, 17))
            tail = 0 <= x <= 2 and 6 <= y <= 10 and (x + y) % 2 == 0
            if body or neck or head or legs or tail:
                g[y][x] = dark if legs or tail or y >= 10 else (light if y <= 5 else mid)
    g[1][18], g[1][20] = ears, ears
    g[3][20] = 'k'  # the eye
    # Outline every filled pixel's empty neighbours.
    out = [row[:] for row in g]
    for y in range(h):
        for x in range(w):
            if g[y][x] != TRANSPARENT:
                continue
            near = [(y + dy, x + dx) for dy, dx in ((0, 1), (1, 0), (0, -1), (-1, 0))]
            if any(0 <= yy < h and 0 <= xx < w and g[yy][xx] not in (TRANSPARENT, 'k') for yy, xx in near):
                out[y][x] = 'k'
    return [''.join(r) for r in out]


# Item icons show the layers in fixed colours: the index keys become ordinary palette keys.
ICON_COLOURS = str.maketrans({'1': 'o', '2': 'O', '3': 'p', '4': 'w', '5': 'W', '6': 'c', '7': 'M', '8': 'm',
                              '9': 'm'})
ICONS = {'warrior_plate': 'armour_warrior_down', 'hunter_jerkin': 'armour_hunter_down',
         'mage_robe': 'armour_mage_down', 'priest_vestment': 'armour_priest_down', 'skull_0': 'skull_0_down',
         'skull_1': 'skull_1_down', 'skull_2': 'skull_2_down', 'bandana': 'bandana_down'}


def main():
    out = os.path.join(HERE, 'looks')
    os.makedirs(out, exist_ok=True)
    pictures = {}
    for cls, facings in ARMOUR.items():
        for f in FACINGS:
            pictures[f'armour_{cls}_{f}'] = layer(facings[f])
    for f in FACINGS:
        pictures[f'knight_{f}'] = layer(KNIGHT[f])
        pictures[f'straw_hat_{f}'] = layer(STRAW_HAT[f])
        pictures[f'red_cape_{f}'] = layer(CAPE[f])
        pictures[f'bandana_{f}'] = layer(BANDANA[f])
    for name, facings in SKULLS.items():
        for f in FACINGS:
            pictures[f'{name}_{f}'] = facings[f]
    for name, facings in HELD.items():
        for f in FACINGS:
            pictures[f'held_{name}_{f}'] = layer(facings[f])
    for name, rows in TOOLS.items():
        pictures[f'held_{name}'] = layer(rows)
    pictures['mount_brown_horse'] = mount('d', 'b', 'B', 'd')
    pictures['mount_grey_wolf'] = mount('r', 'R', 'e', 'r')
    for name, rows in sorted(pictures.items()):
        write_xpm(os.path.join(out, name + '.xpm'), name, rows)
    items = os.path.join(HERE, 'items')
    for icon, picture in sorted(ICONS.items()):
        write_xpm(os.path.join(items, icon + '.xpm'), icon, [r.translate(ICON_COLOURS) for r in pictures[picture]])


if __name__ == '__main__':
    main()
