#!/usr/bin/env python3
"""Draws the game's tiles and figures and writes them as XPM, plus the tileset sheet and previews.

Run from anywhere: python3 content/art/make_art.py. Every picture is 16 pixels per cell and uses only
the keys of palette.py. Textures (grass, dirt, water) are drawn by seeded rules so that the same
script always writes the same files; figures are drawn pixel by pixel below.
"""

import math
import os
import random

from palette import TRANSPARENT, write_palette_txt, write_png, write_xpm

HERE = os.path.dirname(os.path.abspath(__file__))
CELL = 16
# Light falls from the upper left, slightly in front: every shaded shape uses it.
LIGHT = (-0.55, -0.65, 0.52)


def blank(w=CELL, h=CELL, fill=TRANSPARENT):
    return [[fill] * w for _ in range(h)]


def rows_of(grid):
    return [''.join(r) for r in grid]


def parse(text):
    return [list(line) for line in text.strip('\n').split('\n')]


def paste(dst, src, x0, y0):
    for y, row in enumerate(src):
        for x, ch in enumerate(row):
            if ch != TRANSPARENT and 0 <= y + y0 < len(dst) and 0 <= x + x0 < len(dst[0]):
                dst[y + y0][x + x0] = ch


def cut(grid, cx, cy):
    return [row[cx * CELL:(cx + 1) * CELL] for row in grid[cy * CELL:(cy + 1) * CELL]]


def mirror(grid):
    return [list(reversed(r)) for r in grid]


# ---------------------------------------------------------------- grass and flowers

def grass(seed):
    rnd = random.Random(seed)
    g = blank(fill='l')
    for _ in range(14):  # dark blades: a pixel with a lighter tip above
        x, y = rnd.randrange(CELL), rnd.randrange(1, CELL)
        g[y][x] = 'G'
        if rnd.random() < 0.6:
            g[y - 1][x] = 'L'
    for _ in range(6):
        x, y = rnd.randrange(CELL), rnd.randrange(CELL)
        g[y][x] = 'L'
    for _ in range(3):  # small tufts
        x, y = rnd.randrange(1, CELL - 1), rnd.randrange(2, CELL)
        g[y][x - 1] = g[y][x + 1] = 'G'
        g[y - 1][x] = 'G'
        g[y - 2][x] = 'L'
    return g


def flowers(seed, petal, centre):
    rnd = random.Random(seed)
    g = grass(seed + 100)
    spots = [(3, 4), (11, 3), (7, 9), (2, 12), (12, 12)]
    for x, y in spots:
        x += rnd.randrange(-1, 2)
        y += rnd.randrange(-1, 2)
        g[y + 1][x] = 'G'  # stem shadow
        for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
            g[y + dy][x + dx] = petal
        g[y][x] = centre
    return g


# ---------------------------------------------------------------- corner-blended terrain
# A terrain tile is named by which of its corners (top-left, top-right, bottom-left, bottom-right)
# are covered; neighbours that agree on their shared corners join without a seam.

def wobble(x, y):
    # Periodic over one cell so that edges meet across tiles.
    t = 2 * math.pi / CELL
    return 0.035 * math.sin(t * 2 * (x + 0.5) + 1.3) + 0.03 * math.sin(t * 3 * (y + 0.5) + 0.4)


def coverage(corners, x, y):
    tl, tr, bl, br = corners
    u = min(max((x + 0.5) / CELL, 0.0), 1.0)
    v = min(max((y + 0.5) / CELL, 0.0), 1.0)
    top = tl + (tr - tl) * u
    bottom = bl + (br - bl) * u
    value = top + (bottom - top) * v
    if 0 < value < 1:
        value += wobble(x, y)
    return value


def terrain(corners, seed, classify):
    base = grass(seed)
    out = blank()
    for y in range(CELL):
        for x in range(CELL):
            out[y][x] = classify(corners, x, y, base[y][x])
    return out


def dirt_pixel(corners, x, y, grass_pixel):
    v = coverage(corners, x, y)
    if v < 0.5:
        near = max(coverage(corners, x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        return 'G' if near >= 0.5 else grass_pixel  # grass darkens where it meets the path
    edge = min(coverage(corners, x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    if edge < 0.5:
        return 'D'
    h = (x * 7 + y * 13 + (x * y) % 5) % 23
    if h == 0:
        return 'D'
    if h in (3, 11):
        return 'B'
    if h == 17 and y < CELL - 1:
        return 'd'
    return 'b'


def water_pixel(corners, x, y, grass_pixel):
    v = coverage(corners, x, y)
    if v < 0.36:
        return grass_pixel
    if v < 0.44:
        return 's' if (x + y) % 3 else 'S'
    if v < 0.5:
        return 'B'
    if v < 0.56:
        return 'C'
    if v < 0.66:
        return 'c'
    # Short light dashes drawn on a diagonal lattice read as ripples.
    if y % 8 == 3 and (x + 3) % 16 in (0, 1, 2):
        return 'c'
    if y % 8 == 7 and (x + 9) % 16 in (0, 1, 2, 3):
        return 'c'
    if y % 8 == 4 and (x + 3) % 16 in (1, 2):
        return 'w'
    return 'W'


def corner_sets():
    for bits in range(1, 16):
        corners = tuple((bits >> (3 - i)) & 1 for i in range(4))
        yield ''.join(str(c) for c in corners), corners


# ---------------------------------------------------------------- shaded round shapes

def shade_blob(w, h, circles, ramp, outline='k', dither=True):
    """Union of circles (cx, cy, r) or ellipses (cx, cy, rx, ry) lit from LIGHT; ramp runs dark to light."""
    g = blank(w, h)
    lx, ly, lz = LIGHT
    norm = math.sqrt(lx * lx + ly * ly + lz * lz)
    for y in range(h):
        for x in range(w):
            best = None
            for shape in circles:
                cx, cy, rx = shape[:3]
                ry = shape[3] if len(shape) > 3 else rx
                nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                d = math.hypot(nx, ny)
                if d <= 1 and (best is None or 1 - d > best[0]):
                    best = (1 - d, nx, ny)
            if best is None:
                continue
            _, nx, ny = best
            nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
            light = (nx * lx + ny * ly + nz * lz) / norm
            level = (light + 0.35) / 1.35 * (len(ramp) - 0.01)
            if dither and (x + y) % 2 == 0:
                level += 0.25
            g[y][x] = ramp[int(min(max(level, 0), len(ramp) - 1))]
    outline_shape(g, outline)
    return g


def outline_shape(g, key):
    h, w = len(g), len(g[0])
    marks = []
    for y in range(h):
        for x in range(w):
            if g[y][x] != TRANSPARENT:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if 0 <= x + dx < w and 0 <= y + dy < h and g[y + dy][x + dx] not in (TRANSPARENT, key):
                    marks.append((x, y))
                    break
    for x, y in marks:
        g[y][x] = key


def tree():
    g = blank(32, 32)
    trunk = parse('''
...kkkkkk...
..kdDDDbdk..
..kdDDbbdk..
..kdDDDbdk..
..kdDDDbdk..
.kkdDDDbdkk.
kddDDDDDbddk
kkkkkkkkkkkk
''')
    paste(g, trunk, 10, 24)
    canopy = shade_blob(32, 28, [(16, 12, 11), (9, 16, 7.5), (23, 16, 7.5), (16, 19, 8), (12, 8, 7),
                                 (20, 8, 7)], 'gGlL')
    # Leaf clumps: small bright arcs on the lit side.
    for x, y in ((10, 7), (17, 5), (8, 14), (14, 11), (21, 11), (12, 18), (19, 16), (24, 15)):
        if canopy[y][x] not in (TRANSPARENT, 'k'):
            canopy[y][x] = 'L' if x + y < 28 else 'l'
            if canopy[y + 1][x - 1] not in (TRANSPARENT, 'k'):
                canopy[y + 1][x - 1] = 'G'
            if canopy[y + 1][x + 1] not in (TRANSPARENT, 'k'):
                canopy[y + 1][x + 1] = 'G'
    paste(g, canopy, 0, 0)
    # Shadow of the canopy on the trunk's top.
    for x in range(12, 20):
        if g[27][x] in 'Db':
            g[27][x] = 'd'
    return g


def bush():
    g = shade_blob(16, 16, [(8, 9.5, 6), (4.5, 11, 3.8), (11.5, 11, 3.8), (8, 6.5, 4)], 'gGlL')
    for x, y in ((6, 5), (9, 7), (4, 10), (12, 10)):
        g[y][x] = 'L'
    for x, y in ((7, 9), (11, 12)):
        g[y][x] = 'h'
    return g


def rock():
    g = shade_blob(16, 16, [(8, 9.5, 5.5), (5, 11, 3.5), (11, 11.5, 3.5)], 'rRe', dither=False)
    for x, y in ((6, 8), (7, 9), (10, 11), (11, 12)):  # cracks
        if g[y][x] not in (TRANSPARENT, 'k'):
            g[y][x] = 'r'
    g[7][6] = 'f'
    return g


def stump():
    return parse('''
................
................
................
................
................
................
................
....kkkkkkk.....
...kbBBBBBbk....
...kBbDDDbBk....
...kbBBBBBbk....
...kdDDDDbDk....
...kdDDbDDbk....
..kkdDDDDbDkk...
..kddkdDDdkddk..
...kk.kkkk.kk...
''')


# ---------------------------------------------------------------- houses and fences

def house(roof):
    """Three cells wide and three tall: a shingled roof over a timber front with a door and windows."""
    dark, mid, light = roof
    g = blank(48, 48)
    # Roof: rows 2..29, eaves overhang one pixel each side.
    for y in range(2, 30):
        for x in range(1, 47):
            band = (y - 2) // 4
            ch = mid
            if (y - 2) % 4 == 3:
                ch = dark  # shingle row shadow
            elif (x + band * 3) % 6 == 0:
                ch = dark  # gaps between shingles
            elif (y - 2) % 4 == 0 and (x + band * 3) % 6 in (1, 2):
                ch = light
            g[y][x] = ch
    for x in range(0, 48):
        g[1][x] = 'k'
        g[30][x] = 'k'
    for y in range(1, 31):
        g[y][0] = g[y][47] = 'k'
    for x in range(1, 47):  # ridge highlight and eave shadow
        g[2][x] = light
        g[29][x] = dark
    # Chimney.
    chimney = parse('''
kkkkkk
keRRrk
kRRRrk
kRrRrk
''')
    paste(g, chimney, 34, 0)
    # Front wall: plank rows between beams.
    for y in range(31, 47):
        for x in range(2, 46):
            g[y][x] = 'B' if (y - 31) % 4 else 'b'
            if x in (2, 45) or y == 31:
                g[y][x] = 'D'
    for y in range(31, 47):
        g[y][1] = g[y][46] = 'k'
        for x in (15, 32):
            g[y][x] = 'D'
    for x in range(1, 47):
        g[47][x] = 'k'
        g[32][x] = 'K' if g[32][x] in 'Bb' else g[32][x]  # shadow under the eave
    door = parse('''
.kkkkkkkk.
kdDDDDDDdk
kdDbDDbDdk
kdDbDDbDdk
kdDbDDbDdk
kdDDDDyDdk
kdDbDDbDdk
kdDbDDbDdk
kdDbDDbDdk
kdDDDDDDdk
kddddddddk
''')
    paste(g, door, 19, 36)
    window = parse('''
kkkkkkkk
kdddddd.
kdCcdCcd
kdcWdcWd
kdddddd.
kdcWdcWd
kdWWdWWd
kdddddd.
kDDDDDDk
''')
    for wx in (6, 35):
        paste(g, window, wx, 35)
        g[35][wx + 7] = 'k'
        for y in range(36, 44):
            g[y][wx + 7] = 'k' if y in (36, 43) else 'd'
    # Flower box under each window.
    for wx in (6, 35):
        for x in range(wx, wx + 8):
            g[44][x] = 'h' if x % 2 else 'G'
    return g


def fence_h():
    return parse('''
................
................
................
................
..kk........kk..
.kBbk......kBbk.
kkkBkkkkkkkkBkkk
BBBBBBBBBBBBBBBB
bbkbbbbbbbbbkbbb
kkkBkkkkkkkkBkkk
BBBBBBBBBBBBBBBB
bbkbbbbbbbbbkbbb
kkkbkkkkkkkkbkkk
.kDbk......kDbk.
.kDbk......kDbk.
..kk........kk..
''')


def fence_v():
    return parse('''
......kk........
.....kBbk.......
.....kBbk.......
.....kDbk.......
.....kDbk.......
.....kBbk.......
.....kDbk.......
.....kBbk.......
.....kBbk.......
.....kDbk.......
.....kDbk.......
.....kBbk.......
.....kDbk.......
.....kBbk.......
.....kDbk.......
.....kDbk.......
''')


def fence_post():
    return parse('''
................
................
................
................
......kk........
.....kBbk.......
.....kBbk.......
.....kBbk.......
.....kDbk.......
.....kBbk.......
.....kDbk.......
.....kBbk.......
.....kDbk.......
.....kDbk.......
.....kDbk.......
......kk........
''')


def reeds():
    return parse('''
................
.....k......k...
....kDk....kDk..
....kDk....kDk..
....kdk.k..kdk..
.....Gk.kG..G...
.....G.kGk..G...
..k..G..Gk..G...
.kGk.Gl.G..lG...
.kG..lG.G.lG..k.
..Gl..G.Gl.G.kG.
..lG..G.lG.G.Gk.
...G..l..G.GlG..
...GlCGCCGCCGC..
..CCCCCCCCCCCC..
................
''')


def lily():
    return parse('''
................
................
................
.....kkkk.......
...kkGlLlkk.....
..kGlLLllGGk....
..kGlllGGGgk....
..kgGGG.kkk.....
...kggGk........
....kkk....kk...
..........kHHk..
.........kHffHk.
.........kHHHHk.
..........kGGk..
...........kk...
................
''')


# ---------------------------------------------------------------- figures

HERO_DOWN = '''
................
.....kkkkkk.....
....kdDDDDdk....
...kdDbDDDDdk...
...kDbDDDDDDk...
...kDmmmmmmDk...
...kmfkmmfkmk...
...kmmmmmmmmk...
....kMmmmmMk....
...kkuUUUUukk...
..kmkuUUUUukmk..
..kMkuuUUuukMk..
...kkdyyyydkk...
....kuuuuuuk....
....kuk..kuk....
....kkk..kkk....
'''

HERO_UP = '''
................
.....kkkkkk.....
....kdDDDDdk....
...kdDbDDDDdk...
...kDbDDDDDDk...
...kDDDDDDDDk...
...kDDDDDDDdk...
...kdDDDDDDdk...
....kddddddk....
...kkuUUUUukk...
..kmkuUuuUukmk..
..kMkuuuuuukMk..
...kkdddddkkk...
....kuuuuuuk....
....kuk..kuk....
....kkk..kkk....
'''

HERO_RIGHT = '''
................
.....kkkkkk.....
....kdDDDDDk....
...kdDDbDDDDk...
...kDDDDbDDDk...
...kDDDmmmmmk...
...kDDmmmfkmk...
...kdDmmmmmmk...
....kdMmmmMk....
.....kuUUUk.....
.....kuUmmk.....
.....kuUMMk.....
.....kdyyyk.....
.....kuuuuk.....
.....kuk.k......
.....kkk........
'''

# Leg rows (rows 13..15) for the walk cycle, per facing.
LEGS_FRONT = [
    ['....kuuuuuuk....', '....kuk..kuk....', '....kkk..kkk....'],
    ['....kuuuuuuk....', '....kuk..kkk....', '....kkk.........'],
    ['....kuuuuuuk....', '....kuk..kuk....', '....kkk..kkk....'],
    ['....kuuuuuuk....', '....kkk..kuk....', '.........kkk....'],
]
LEGS_SIDE = [
    ['.....kuuuuk.....', '.....kuk.k......', '.....kkk........'],
    ['....kuuuuuk.....', '...kuk..kuk.....', '...kkk..kkk.....'],
    ['.....kuuuuk.....', '.....kukk.......', '.....kkk........'],
    ['.....kuuuuuk....', '....kuk..kuk....', '....kkk..kkk....'],
]
# Arms swing with the legs on the front and back views: shift the hand a row.
ARM_ROWS = (10, 11)


def hero_frame(base, legs, step):
    g = parse(base)
    for i, row in enumerate(legs):
        g[13 + i] = list(row)
    if step in (1, 3) and base is not HERO_RIGHT:
        side = 2 if step == 1 else 13
        other = 13 if step == 1 else 2
        g[ARM_ROWS[1]][side] = 'k'  # this hand swings back, out of view
        g[ARM_ROWS[0]][side] = 'M'
        g[ARM_ROWS[1] + 1][other] = 'k'  # the other hand swings forward, one row lower
        g[ARM_ROWS[1]][other] = 'm'
    if step in (1, 3):
        # On each stride the body drops a pixel onto the spread legs.
        g = [list('.' * CELL)] + g[0:13] + g[14:16]
    return g


# The hero is drawn in index colours: skin, the tunic in outfit colour 1, the trousers in outfit
# colour 2, so that every player's choices show. Rows from 13 down are the legs.
HERO_INDEX_BODY = {'m': '8', 'M': '7', 'u': '1', 'U': '2'}
HERO_INDEX_LEGS = {'m': '8', 'M': '7', 'u': '5', 'U': '6'}


def hero_index_colours(g):
    return [[(HERO_INDEX_LEGS if y >= 13 else HERO_INDEX_BODY).get(ch, ch) for ch in row]
            for y, row in enumerate(g)]


def hero_sheet():
    """Rows: down, left, right, up. Columns: stand, stride, pass, other stride."""
    right = [hero_frame(HERO_RIGHT, LEGS_SIDE[i], i) for i in range(4)]
    rows = [
        [hero_frame(HERO_DOWN, LEGS_FRONT[i], i) for i in range(4)],
        [mirror(f) for f in right],
        right,
        [hero_frame(HERO_UP, LEGS_FRONT[i], i) for i in range(4)],
    ]
    sheet = blank(4 * CELL, 4 * CELL)
    for r, frames in enumerate(rows):
        for c, frame in enumerate(frames):
            paste(sheet, hero_index_colours(frame), c * CELL, r * CELL)
    return sheet


def slime_frame(squash):
    """A jelly dome; `squash` flattens and widens it for the second idle frame."""
    rx, ry = 6.0 + squash, 10.0 - 1.5 * squash
    g = shade_blob(16, 16, [(8, 15.5, rx, ry)], 'oohhHf')
    for x in range(16):
        if g[14][x] != TRANSPARENT:
            g[15][x] = 'k'
    ey = int(15 - ry * 0.55)
    for ex in (6, 10):
        g[ey][ex] = g[ey + 1][ex] = 'k'
        g[ey][ex - 1] = 'f'
    g[ey + 2][7] = g[ey + 2][8] = g[ey + 2][9] = 'o'  # a small smile
    return g


def slime_sheet():
    sheet = blank(2 * CELL, CELL)
    paste(sheet, slime_frame(0.0), 0, 0)
    paste(sheet, slime_frame(1.2), CELL, 0)
    return sheet


# ---------------------------------------------------------------- output

def all_tiles():
    tiles = [('grass_0', grass(1)), ('grass_1', grass(2)), ('grass_2', grass(3)),
             ('flowers_0', flowers(4, 'h', 'y')), ('flowers_1', flowers(5, 'f', 'y')),
             ('flowers_2', flowers(6, 'H', 'h'))]
    for name, corners in corner_sets():
        tiles.append((f'path_{name}', terrain(corners, 7, dirt_pixel)))
    for name, corners in corner_sets():
        tiles.append((f'water_{name}', terrain(corners, 8, water_pixel)))
    t = tree()
    tiles += [('tree_0_0', cut(t, 0, 0)), ('tree_1_0', cut(t, 1, 0)),
              ('tree_0_1', cut(t, 0, 1)), ('tree_1_1', cut(t, 1, 1))]
    tiles += [('bush', bush()), ('rock', rock()), ('stump', stump()), ('reeds', reeds()),
              ('lily', lily()), ('fence_h', fence_h()), ('fence_v', fence_v()),
              ('fence_post', fence_post()), ('block', blank())]
    for label, roof in (('house_red', 'oOp'), ('house_blue', 'wuU')):
        h = house(roof)
        for cy in range(3):
            for cx in range(3):
                tiles.append((f'{label}_{cx}_{cy}', cut(h, cx, cy)))
    # The dungeon's stone floor and walls, last so that the village's tile ids stay as they are.
    tiles += [('cave_floor_0', cave_floor(41)), ('cave_floor_1', cave_floor(42)), ('cave_wall', cave_wall())]
    return tiles


def cave_floor(seed):
    """Worn flagstones: four slabs with dark joints, speckled light and dark."""
    rnd = random.Random(seed)
    g = blank(fill='R')
    for i in range(CELL):
        g[7][i] = g[15][i] = 'r'
        g[i][7 if i < 8 else 11] = 'r'
        g[i][15] = 'r'
    for _ in range(18):
        x, y = rnd.randrange(CELL), rnd.randrange(CELL)
        if g[y][x] == 'R':
            g[y][x] = 'e' if rnd.random() < 0.5 else 'K'
    return g


def cave_wall():
    """Dark bricks in offset courses, lit a little along their top edges."""
    g = blank(fill='r')
    for y in range(CELL):
        course = y // 4
        for x in range(CELL):
            if y % 4 == 3 or (x + (4 if course % 2 else 0)) % 8 == 7:
                g[y][x] = 'K'
            elif y % 4 == 0:
                g[y][x] = 'R'
    for x in range(CELL):
        g[15][x] = 'k'
    return g


TILESET_COLUMNS = 8


def main():
    tiles_dir = os.path.join(HERE, 'tiles')
    chars_dir = os.path.join(HERE, 'characters')
    os.makedirs(tiles_dir, exist_ok=True)
    os.makedirs(chars_dir, exist_ok=True)
    write_palette_txt(os.path.join(HERE, 'palette.txt'))

    tiles = all_tiles()
    for name, grid in tiles:
        write_xpm(os.path.join(tiles_dir, name + '.xpm'), name, rows_of(grid))
    # One sheet of every tile, in the order listed in tileset.txt, for the map.
    rows = (len(tiles) + TILESET_COLUMNS - 1) // TILESET_COLUMNS
    sheet = blank(TILESET_COLUMNS * CELL, rows * CELL)
    for i, (_, grid) in enumerate(tiles):
        paste(sheet, grid, (i % TILESET_COLUMNS) * CELL, (i // TILESET_COLUMNS) * CELL)
    write_png(os.path.join(tiles_dir, 'tileset.png'), rows_of(sheet))
    with open(os.path.join(tiles_dir, 'tileset.txt'), 'w') as f:
        f.write(f'# {CELL} {TILESET_COLUMNS}: tile size and columns of tileset.png; then one name a tile\n')
        f.write('\n'.join(name for name, _ in tiles) + '\n')

    for name, grid, frame_w, frame_h in (('hero', hero_sheet(), CELL, CELL),
                                        ('slime', slime_sheet(), CELL, CELL)):
        write_xpm(os.path.join(chars_dir, name + '.xpm'), name, rows_of(grid))
        with open(os.path.join(chars_dir, name + '.sheet'), 'w') as f:
            f.write(f'{frame_w} {frame_h}\n')

    preview = os.environ.get('AMBREL_ART_PREVIEW')
    if preview:  # a scaled picture to look at while drawing; not kept in the tree
        write_png(os.path.join(preview, 'tileset_x4.png'), rows_of(sheet), 4)
        write_png(os.path.join(preview, 'hero_x6.png'), rows_of(hero_sheet()), 6)
        write_png(os.path.join(preview, 'slime_x6.png'), rows_of(slime_sheet()), 6)


if __name__ == '__main__':
    main()
