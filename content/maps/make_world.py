#!/usr/bin/env python3
"""Lays out the world map and writes world.tmx and its tileset village.tsx: the village in the west,
the fields east of it and the dungeon at the far east end, joined by the high street.

Run after content/art/make_art.py (which writes the tileset sheet and its list of names).
The same script always writes the same map: every random choice comes from one seed.
"""

import base64
import math
import os
import random
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, '..', 'art')
WIDTH, HEIGHT = 120, 48
# Columns of the three regions: [start, end).
VILLAGE, FIELDS, DUNGEON = (0, 64), (64, 92), (92, 120)
CELL = 16
GRASS, DIRT, WATER = 0, 1, 2


def read_tileset():
    with open(os.path.join(ART, 'tiles', 'tileset.txt')) as f:
        lines = [line.strip() for line in f if line.strip()]
    header = lines[0].lstrip('# ').split(':')[0].split()
    names = lines[1:]
    return int(header[0]), int(header[1]), names


class World:
    def __init__(self, names):
        self.gid = {name: i + 1 for i, name in enumerate(names)}
        # Terrain is decided at cell corners: (WIDTH + 1) x (HEIGHT + 1), row 0 at the top.
        self.corner = [[GRASS] * (WIDTH + 1) for _ in range(HEIGHT + 1)]
        self.floor = [[0] * WIDTH for _ in range(HEIGHT)]
        self.obstacles = [[0] * WIDTH for _ in range(HEIGHT)]
        self.taken = [[False] * WIDTH for _ in range(HEIGHT)]
        self.rnd = random.Random(2718)

    # ---- terrain
    def paint_corners(self, x0, y0, x1, y1, kind):
        for y in range(max(0, y0), min(HEIGHT, y1) + 1):
            for x in range(max(0, x0), min(WIDTH, x1) + 1):
                self.corner[y][x] = kind

    def path(self, points):
        """A dirt road two corners wide through the given corner points, in straight runs."""
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            self.paint_corners(min(ax, bx), min(ay, by), max(ax, bx) + 1, max(ay, by) + 1, DIRT)

    def pond(self, cx, cy, rx, ry):
        for y in range(HEIGHT + 1):
            for x in range(WIDTH + 1):
                wob = 0.12 * math.sin(x * 0.9) * math.cos(y * 0.7)
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 + wob:
                    self.corner[y][x] = WATER

    def build_floor(self):
        for y in range(HEIGHT):
            for x in range(WIDTH):
                c = (self.corner[y][x], self.corner[y][x + 1], self.corner[y + 1][x], self.corner[y + 1][x + 1])
                self.floor[y][x] = self.gid[self.floor_tile(c)]
                water = sum(1 for k in c if k == WATER)
                if water >= 2:
                    self.obstacles[y][x] = self.gid['block']
                if water:
                    self.taken[y][x] = True
                if DIRT in c:
                    self.taken[y][x] = True

    def floor_tile(self, corners):
        for kind, prefix in ((WATER, 'water'), (DIRT, 'path')):
            if kind in corners:
                return prefix + '_' + ''.join('1' if k == kind else '0' for k in corners)
        roll = self.rnd.random()
        if roll < 0.05:
            return f'flowers_{self.rnd.randrange(3)}'
        return f'grass_{0 if roll < 0.6 else 1 if roll < 0.85 else 2}'

    # ---- things that block
    def free(self, x, y, w, h):
        if x < 0 or y < 0 or x + w > WIDTH or y + h > HEIGHT:
            return False
        return not any(self.taken[y + j][x + i] for j in range(h) for i in range(w))

    def place(self, x, y, prefix, w, h, pad=0):
        if not self.free(x - pad, y - pad, w + 2 * pad, h + 2 * pad) and not self.free(x, y, w, h):
            return False
        if not self.free(x, y, w, h):
            return False
        for j in range(h):
            for i in range(w):
                name = prefix if w == h == 1 else f'{prefix}_{i}_{j}'
                self.obstacles[y + j][x + i] = self.gid[name]
                self.taken[y + j][x + i] = True
        return True

    def house(self, x, y, roof):
        """A 3x3 house, door at the bottom middle; it may stand over the end of its lane."""
        for j in range(3):
            for i in range(3):
                self.taken[y + j][x + i] = False
        self.place(x, y, f'house_{roof}', 3, 3)
        for i in range(-1, 4):  # keep the eaves clear of trees
            for j in range(-1, 3):
                if 0 <= x + i < WIDTH and 0 <= y + j < HEIGHT:
                    self.taken[y + j][x + i] = True

    def fence(self, x0, y0, x1, y1, gate):
        for x in range(x0, x1 + 1):
            for y in (y0, y1):
                if (x, y) != gate and self.free(x, y, 1, 1):
                    self.place(x, y, 'fence_h', 1, 1)
        for y in range(y0 + 1, y1):
            for x in (x0, x1):
                if self.free(x, y, 1, 1):
                    self.place(x, y, 'fence_v', 1, 1)

    def scatter(self, name, count, w=1, h=1, area=(0, 0, WIDTH, HEIGHT), pad=1):
        placed = 0
        for _ in range(count * 20):
            if placed == count:
                break
            x = self.rnd.randrange(area[0], area[2] - w + 1)
            y = self.rnd.randrange(area[1], area[3] - h + 1)
            if self.free(x - pad, y - pad, w + 2 * pad, h + 2 * pad):
                placed += self.place(x, y, name, w, h)

    def forest_edge(self, x0, x1):
        for x in range(x0, x1 - 1, 2):
            for y in (0, HEIGHT - 2):
                self.place(x, y, 'tree', 2, 2)
        for y in range(2, HEIGHT - 2, 2):
            for x in (x0, x1 - 2):
                self.place(x, y, 'tree', 2, 2)
        # A second, broken row makes the edge read as woods rather than a wall.
        for x in range(x0 + 2, x1 - 3, 3):
            for y in (2, HEIGHT - 4):
                if self.rnd.random() < 0.55:
                    self.place(x + self.rnd.randrange(2), y, 'tree', 2, 2)

    def dungeon(self, rooms):
        """Stone floor under the whole region, walls everywhere but the carved rooms and corridors."""
        x0, x1 = DUNGEON
        for y in range(HEIGHT):
            for x in range(x0, x1):
                self.floor[y][x] = self.gid[f'cave_floor_{(x * 3 + y * 5) % 7 // 5}']
                self.obstacles[y][x] = self.gid['cave_wall']
                self.taken[y][x] = True
        for rx, ry, rw, rh in rooms:
            for y in range(ry, ry + rh):
                for x in range(rx, rx + rw):
                    self.obstacles[y][x] = 0
        # Rubble in the rooms' corners reads as old stone rather than an empty box.
        for rx, ry, rw, rh in rooms:
            if rw > 4 and rh > 4:
                for x, y in ((rx, ry), (rx + rw - 1, ry + rh - 1)):
                    self.obstacles[y][x] = self.gid['rock']

    def water_edges(self):
        for y in range(HEIGHT):
            for x in range(WIDTH):
                if self.obstacles[y][x] != self.gid['block']:
                    continue
                c = (self.corner[y][x], self.corner[y][x + 1], self.corner[y + 1][x], self.corner[y + 1][x + 1])
                if c.count(WATER) in (2, 3) and self.rnd.random() < 0.3:
                    self.obstacles[y][x] = self.gid['reeds']
                elif c.count(WATER) == 4 and self.rnd.random() < 0.08:
                    self.obstacles[y][x] = self.gid['lily']


def layout(world):
    # Roads: the high street runs east-west with lanes north and south out of the woods, and a short
    # lane to each house door. Doors face south, so the southern houses are reached around their side.
    world.path([(2, 24), (DUNGEON[0], 24)])
    world.path([(30, 2), (30, 46)])
    world.path([(12, 14), (12, 24)])
    world.path([(20, 14), (20, 24)])
    world.path([(40, 12), (40, 24)])
    world.path([(31, 10), (48, 10)])
    world.path([(12, 32), (12, 34), (16, 34), (16, 24)])
    world.path([(22, 34), (22, 36), (26, 36), (26, 24)])
    world.pond(50, 35, 8, 6)
    world.build_floor()

    for x, y, roof in ((11, 11, 'red'), (19, 11, 'blue'), (39, 9, 'red'), (47, 7, 'blue'), (11, 29, 'blue'),
                       (21, 31, 'red')):
        world.house(x, y, roof)
    world.fence(3, 28, 9, 34, gate=(9, 31))  # a garden west of the lower houses
    world.fence(33, 28, 39, 34, gate=(33, 31))
    world.forest_edge(*VILLAGE)
    world.water_edges()
    for x, y in ((24, 16), (35, 17), (44, 18), (6, 18), (18, 39), (36, 39), (6, 40), (57, 15), (52, 19)):
        world.place(x, y, 'tree', 2, 2)
    world.scatter('bush', 18, area=(2, 2, WIDTH - 2, HEIGHT - 2))
    world.scatter('rock', 8, area=(2, 2, WIDTH - 2, HEIGHT - 2))
    world.scatter('stump', 4, area=(2, 2, WIDTH - 2, HEIGHT - 2))
    world.scatter('fence_post', 2, area=(34, 29, 39, 34), pad=0)
    fields(world)
    world.dungeon(DUNGEON_ROOMS)


# The dungeon's rooms and corridors (x, y, w, h), row 0 at the top: the hall behind the gate, a passage
# north to the boss's chamber and one south to the lower crypt.
DUNGEON_ROOMS = [(92, 23, 4, 3), (96, 19, 10, 11), (99, 10, 3, 9), (97, 3, 20, 8), (106, 30, 3, 4),
                 (101, 34, 16, 10)]


def fields(world):
    """Open meadows east of the village: a training yard, bushes and rocks, woods at the edges."""
    x0, x1 = FIELDS
    world.forest_edge(x0, x1)
    world.fence(68, 6, 78, 14, gate=(73, 14))  # the training yard, its gate toward the road
    for x, y in ((70, 30), (84, 18), (80, 36), (66, 40), (88, 8)):
        world.place(x, y, 'tree', 2, 2)
    area = (x0 + 2, 2, x1 - 2, HEIGHT - 2)
    world.scatter('bush', 14, area=area)
    world.scatter('rock', 10, area=area)
    world.scatter('stump', 3, area=area)


def csv(grid):
    return '\n' + ',\n'.join(','.join(str(v) for v in row) for row in grid) + '\n'


def b64zlib(grid):
    raw = b''.join(v.to_bytes(4, 'little') for row in grid for v in row)
    return base64.b64encode(zlib.compress(raw, 9)).decode()


OBJECTS = [
    # (kind, name, type, x, y, w, h, extra, properties) in cells, row 0 at the top.
    ('point', 'PlayerSpawn', 'Spawn', 30.5, 25.5, 0, 0, None, {}),
    ('rect', 'Village', 'Zone', 3, 3, 44, 38, None, {'flag': ('int', 64)}),
    ('ellipse', 'Pond', 'Zone', 41, 28, 16, 12, None, {'flag': ('int', 0), 'music': ('string', 'ambient')}),
    ('polygon', 'Meadow', 'Zone', 50, 14, 0, 0, [(0, 0), (10, 0), (10, 10), (2, 12)],
     {'flag': ('int', 1)}),
    ('point', 'SlimeSpawn', 'MonsterSpawn', 55.5, 19.5, 0, 0, None, {'monster': ('string', 'slime'),
                                                                      'count': ('int', 5)}),
    ('rect', 'Well', 'Sign', 31, 25, 1, 1, None, {'text': ('string', 'The village well')}),
    # Zone flags: 1 PvP, 2 training, 8 dungeon, 64 village, 256 merchant, 512 boss.
    ('rect', 'Market', 'Zone', 26, 20, 10, 9, None, {'flag': ('int', 256)}),
    ('rect', 'Fields', 'Zone', 64, 0, 28, 48, None, {'flag': ('int', 1)}),
    ('rect', 'TrainingYard', 'Zone', 68, 6, 11, 9, None, {'flag': ('int', 2)}),
    ('rect', 'Dungeon', 'Zone', 92, 0, 28, 48, None, {'flag': ('int', 8)}),
    ('rect', 'BossChamber', 'Zone', 97, 3, 20, 8, None, {'flag': ('int', 512)}),
    ('point', 'WolfSpawn', 'MonsterSpawn', 82.5, 28.5, 0, 0, None, {'monster': ('string', 'wolf'),
                                                                     'count': ('int', 4)}),
    ('point', 'DummySpawn', 'MonsterSpawn', 73.5, 10.5, 0, 0, None, {'monster': ('string', 'dummy'),
                                                                      'count': ('int', 3)}),
    ('point', 'SkeletonSpawn', 'MonsterSpawn', 108.5, 38.5, 0, 0, None, {'monster': ('string', 'skeleton'),
                                                                          'count': ('int', 6)}),
    ('point', 'BossSpawn', 'MonsterSpawn', 112.5, 6.5, 0, 0, None, {'monster': ('string', 'boss'),
                                                                     'count': ('int', 1)}),
    # The world's events: two doors of the dungeon and where they lead, the fields' flag and PvP chest,
    # a trap in the dungeon's hall and the village board that counts down to the battle royal.
    ('point', 'CryptDoor', 'Door', 116.5, 42.5, 0, 0, None, {'to': ('string', 'BossChamberEntry')}),
    ('point', 'BossChamberEntry', 'Spawn', 107.5, 9.5, 0, 0, None, {}),
    ('point', 'BossExit', 'Door', 116.5, 4.5, 0, 0, None, {'to': ('string', 'VillageReturn')}),
    ('point', 'VillageReturn', 'Spawn', 31.5, 27.5, 0, 0, None, {}),
    ('point', 'FlagSpot', 'Event', 84.5, 20.5, 0, 0, None, {}),
    ('point', 'ChestPvpSpot', 'Event', 86.5, 36.5, 0, 0, None, {}),
    ('point', 'TrapSpot', 'Event', 100.5, 22.5, 0, 0, None, {}),
    ('point', 'BattleRoyalBoard', 'Event', 12.5, 25.5, 0, 0, None, {}),
]


def objects_xml():
    out = ['  <objectgroup id="3" name="Objects">']
    for i, (kind, name, typ, x, y, w, h, points, props) in enumerate(OBJECTS, start=1):
        attrs = f'id="{i}" name="{name}" type="{typ}" x="{x * CELL:g}" y="{y * CELL:g}"'
        if kind in ('rect', 'ellipse'):
            attrs += f' width="{w * CELL:g}" height="{h * CELL:g}"'
        body = []
        if props:
            body.append('   <properties>')
            for key, (ptype, value) in props.items():
                body.append(f'    <property name="{key}" type="{ptype}" value="{value}"/>')
            body.append('   </properties>')
        if kind == 'point':
            body.append('   <point/>')
        elif kind == 'ellipse':
            body.append('   <ellipse/>')
        elif kind == 'polygon':
            pts = ' '.join(f'{px * CELL:g},{py * CELL:g}' for px, py in points)
            body.append(f'   <polygon points="{pts}"/>')
        if body:
            out += [f'  <object {attrs}>'] + body + ['  </object>']
        else:
            out.append(f'  <object {attrs}/>')
    out.append('  </objectgroup>')
    return '\n'.join(out)


def write_tsx(size, columns, names):
    rows = (len(names) + columns - 1) // columns
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<tileset version="1.10" name="village" tilewidth="{size}" tileheight="{size}" '
           f'tilecount="{len(names)}" columns="{columns}">',
           f' <image source="../art/tiles/tileset.png" width="{columns * size}" height="{rows * size}"/>']
    for i, name in enumerate(names):
        out.append(f' <tile id="{i}"><properties><property name="name" value="{name}"/></properties></tile>')
    out.append('</tileset>\n')
    with open(os.path.join(HERE, 'village.tsx'), 'w') as f:
        f.write('\n'.join(out))


def write_tmx(world):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="1.10" orientation="orthogonal" renderorder="right-down" width="{WIDTH}" '
           f'height="{HEIGHT}" tilewidth="{CELL}" tileheight="{CELL}" infinite="0" nextlayerid="4" '
           f'nextobjectid="{len(OBJECTS) + 1}">',
           ' <tileset firstgid="1" source="village.tsx"/>',
           f' <layer id="1" name="Floor" width="{WIDTH}" height="{HEIGHT}">',
           f'  <data encoding="base64" compression="zlib">{b64zlib(world.floor)}</data>',
           ' </layer>',
           f' <layer id="2" name="Obstacles" width="{WIDTH}" height="{HEIGHT}">',
           f'  <data encoding="csv">{csv(world.obstacles)}</data>',
           ' </layer>',
           objects_xml(),
           '</map>\n']
    with open(os.path.join(HERE, 'world.tmx'), 'w') as f:
        f.write('\n'.join(out))


def write_preview(world, path):
    import sys
    sys.path.insert(0, ART)
    import make_art
    from palette import write_png
    tiles = [grid for _, grid in make_art.all_tiles()]
    canvas = [['.'] * (WIDTH * CELL) for _ in range(HEIGHT * CELL)]
    for layer in (world.floor, world.obstacles):
        for y in range(HEIGHT):
            for x in range(WIDTH):
                if layer[y][x]:
                    make_art.paste(canvas, tiles[layer[y][x] - 1], x * CELL, y * CELL)
    write_png(path, [''.join(r) for r in canvas], 2)


def main():
    size, columns, names = read_tileset()
    world = World(names)
    layout(world)
    write_tsx(size, columns, names)
    write_tmx(world)
    preview = os.environ.get('AMBREL_ART_PREVIEW')
    if preview:
        write_preview(world, os.path.join(preview, 'world_x2.png'))


if __name__ == '__main__':
    main()
