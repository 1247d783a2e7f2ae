#!/usr/bin/env python3
"""Draws the world's creatures, harvest nodes, chest and townsfolk as sheets, and their animations.

Run from anywhere: python3 content/art/make_creatures.py. Same palette and light as make_art.py.
A walking creature's sheet has three columns (stand, stride, other stride) and four rows: facing
down, facing left, facing up, and dying (three frames to the fallen pose). Facing right is the left
row turned about the vertical axis by the game, so it is not drawn. Still things (ore, tree, chest,
townsfolk) have one row: whole, struck or open, spent.
"""

import math
import os

from make_art import CELL, blank, mirror, paste, rows_of, shade_blob, outline_shape
from palette import TRANSPARENT, write_png, write_xpm

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'creatures')
ANIM = os.path.join(HERE, '..', 'definitions', 'Animation', 'creatures.xml')
FALLS = os.path.join(HERE, '..', 'templates', 'effects', 'falls')
DOWN, LEFT, UP = 0, 1, 2


def dot(g, x, y, key):
    if 0 <= y < len(g) and 0 <= x < len(g[0]):
        g[y][x] = key


def sink(g, rows):
    """Moves the picture down by `rows`, for a bob or a fall."""
    h = len(g)
    out = blank(len(g[0]), h)
    for y in range(h):
        if 0 <= y - rows < h:
            out[y] = list(g[y - rows])
    return out


def squash(g, keep):
    """Keeps only the lowest `keep` rows' worth of height, pressing the picture down (a fall)."""
    h = len(g)
    out = blank(len(g[0]), h)
    for y in range(h):
        src = int(h - 1 - (h - 1 - y) * h / max(keep, 1))
        if 0 <= src < h:
            out[y] = list(g[src])
    return out


# ---------------------------------------------------------------- slime

def slime(direction, step, ramp='oohhHf'):
    wide = (0.0, 1.2, -0.4)[step]
    rx, ry = 6.0 + wide, 10.0 - 1.5 * wide
    g = shade_blob(16, 16, [(8, 15.5, rx, ry)], ramp)
    ey = int(15 - ry * 0.55)
    if direction == DOWN:
        eyes = (6, 10)
    elif direction == LEFT:
        eyes = (4, 8)
    else:
        eyes = ()
    for ex in eyes:
        dot(g, ex, ey, 'k')
        dot(g, ex, ey + 1, 'k')
        dot(g, ex - 1, ey, 'f')
    return g


def slime_death(frame):
    g = slime(DOWN, 1)
    return squash(g, (11, 6, 3)[frame])


def king_crown(g):
    top = next(y for y in range(16) if any(ch != TRANSPARENT for ch in g[y]))
    for x in range(5, 12):
        dot(g, x, top, 'y')
        dot(g, x, top - 1, 'y' if x % 2 else TRANSPARENT)
    dot(g, 8, top - 2, 'O')
    return g


# ---------------------------------------------------------------- wolf

def wolf_side(step):
    g = shade_blob(16, 16, [(7.5, 9.5, 5.5, 3.2), (3.2, 7.2, 2.8, 2.6)], 'rRRe')
    dot(g, 1, 4, 'r')  # ears
    dot(g, 3, 4, 'r')
    dot(g, 2, 7, 'k')  # eye
    dot(g, 0, 8, 'k')  # nose
    legs = ((4, 11), (10, 11)) if step != 1 else ((3, 11), (11, 11))
    if step == 2:
        legs = ((5, 11), (9, 11))
    for lx, ly in legs:
        for y in range(ly + 1, 15):
            dot(g, lx, y, 'r')
            dot(g, lx + 1, y, 'K')
    for x in range(12, 16):  # tail
        dot(g, x, 7 + (x - 12) // 2, 'R')
    outline_shape(g, 'k')
    return g


def wolf_front(direction, step):
    g = shade_blob(16, 16, [(8, 10, 4.5, 4.2), (8, 5.8, 3.4, 3.0)], 'rRRe')
    dot(g, 5, 2, 'r')
    dot(g, 11, 2, 'r')
    if direction == DOWN:
        dot(g, 7, 5, 'k')
        dot(g, 9, 5, 'k')
        dot(g, 8, 7, 'k')
    else:
        for y in range(4, 8):
            dot(g, 8, y, 'r')
    off = (0, 1, -1)[step]
    for lx in (6, 10):
        for y in range(13, 15 + (off if lx == 6 else -off)):
            dot(g, lx, y, 'r')
    outline_shape(g, 'k')
    return g


def wolf(direction, step):
    return wolf_side(step) if direction == LEFT else wolf_front(direction, step)


# ---------------------------------------------------------------- skeleton

def skeleton(direction, step):
    g = blank()
    skull = shade_blob(16, 16, [(8, 4.5, 3.5, 3.2)], 'reef', dither=False)
    paste(g, skull, 0, 0)
    if direction == DOWN:
        dot(g, 7, 4, 'k')
        dot(g, 9, 4, 'k')
        dot(g, 8, 6, 'r')
    elif direction == LEFT:
        dot(g, 6, 4, 'k')
        dot(g, 5, 6, 'r')
    for y in range(8, 12):  # spine and ribs
        dot(g, 8, y, 'e')
        if y % 2 == 0:
            for x in (6, 7, 9, 10):
                dot(g, x, y, 'e')
    arm = (0, 1, -1)[step]
    for y in range(8, 11):
        dot(g, 5, y + (arm if direction != UP else 0), 'e')
        dot(g, 11, y - (arm if direction != UP else 0), 'e')
    legs = {0: (7, 9), 1: (6, 10), 2: (7, 9)}[step]
    for i, lx in enumerate(legs):
        for y in range(12, 16 - (1 if step == 2 and i == 0 else 0)):
            dot(g, lx, y, 'e')
    dot(g, 10, 9, 'D')  # a club in the right hand
    dot(g, 11, 8, 'D')
    outline_shape(g, 'k')
    return g


def bones(frame):
    g = skeleton(DOWN, 0)
    if frame == 0:
        return sink(g, 2)
    g = squash(g, (8, 4)[frame - 1])
    return g


# ---------------------------------------------------------------- still things

def ore(frame):
    g = shade_blob(16, 16, [(8, 10, 6.5, 5), (5, 9, 3, 3.5), (11, 8.5, 3.5, 3.5)], 'rrRe')
    specks = [(5, 9), (9, 7), (11, 11), (7, 12), (12, 8)]
    for i, (x, y) in enumerate(specks):
        if frame == 2 and i % 2:
            continue
        dot(g, x, y, 'y')
    if frame >= 1:
        for i in range(5):
            dot(g, 6 + i, 6 + i, 'k')
    if frame == 2:
        g = squash(g, 7)
    return g


def sapling(frame):
    g = blank()
    crown = shade_blob(16, 16, [(8, 6, 5.5, 5), (5, 8, 3, 3), (11, 8, 3, 3)], 'gGGl')
    shift = (0, 1, 0)[frame]
    if frame < 2:
        paste(g, crown, shift, 0)
    for y in range(10 if frame < 2 else 11, 16):
        for x in (7, 8):
            dot(g, x, y, 'D' if x == 7 else 'd')
    if frame == 2:
        for x in range(5, 11):
            dot(g, x, 11, 'b')
    outline_shape(g, 'k')
    return g


def chest(frame):
    g = blank()
    for y in range(6 if frame == 0 else 8, 15):
        for x in range(2, 14):
            g[y][x] = 'D' if y > 9 else 'd'
    for x in range(2, 14):
        g[10][x] = 'y'
    if frame == 0:
        dot(g, 7, 10, 'k')
        dot(g, 8, 10, 'k')
    else:
        for x in range(2, 14):  # the lid stands open behind
            g[4][x] = 'd'
            g[5][x] = 'D'
        if frame == 1:
            for x in range(4, 12, 2):
                dot(g, x, 8, 'y')
    outline_shape(g, 'k')
    return g


def townsfolk(robe, hair, frame):
    g = blank()
    head = shade_blob(16, 16, [(8, 4.5, 3, 3)], 'Mmm', dither=False)
    paste(g, head, 0, 0)
    for x in range(5, 12):
        dot(g, x, 1 + (frame == 1), hair)
    dot(g, 7, 5, 'k')
    dot(g, 9, 5, 'k')
    body = shade_blob(16, 16, [(8, 12, 4.5, 5)], robe, dither=False)
    for y in range(8, 16):
        for x in range(16):
            if body[y][x] != TRANSPARENT and g[y][x] == TRANSPARENT:
                g[y][x] = body[y][x]
    outline_shape(g, 'k')
    return g


def recolour(g, keys):
    """The same picture with some palette keys swapped for others: a kin of a creature."""
    return [[keys.get(ch, ch) for ch in row] for row in g]


def kin(draw, death, keys, crown=False):
    """A walker drawn like another in other colours, crowned for a king of its kind."""
    def look(g):
        g = recolour(g, keys)
        return king_crown(g) if crown else g
    return (lambda d, s: look(draw(d, s)), lambda f: look(death(f)))


FROST = {'r': 'w', 'R': 'c', 'e': 'C', 'K': 'W'}
EMBER = {'e': 'p', 'f': 'y', 'r': 'o', 'D': 'k'}
DUSK = {'r': 'k', 'R': 'K', 'e': 'r'}
CRYPT = {'e': 'R', 'f': 'e', 'r': 'K', 'D': 'y'}


# ---------------------------------------------------------------- output

def walker_sheet(draw, death):
    sheet = blank(3 * CELL, 4 * CELL)
    for row, direction in enumerate((DOWN, LEFT, UP)):
        for step in range(3):
            paste(sheet, draw(direction, step), step * CELL, row * CELL)
    for frame in range(3):
        paste(sheet, death(frame), frame * CELL, 3 * CELL)
    return sheet


def still_sheet(draw):
    sheet = blank(3 * CELL, CELL)
    for frame in range(3):
        paste(sheet, draw(frame), frame * CELL, 0)
    return sheet


WALKERS = {
    'meadow_slime': (slime, slime_death),
    'slime_king': (lambda d, s: king_crown(slime(d, s, 'wwuuUc')),
                   lambda f: squash(king_crown(slime(DOWN, 1, 'wwuuUc')), (11, 6, 3)[f])),
    'wolf': (wolf, lambda f: squash(wolf(LEFT, 0), (12, 8, 5)[f])),
    'skeleton': (skeleton, bones),
    'bog_slime': (lambda d, s: slime(d, s, 'ggGGLl'), lambda f: squash(slime(DOWN, 1, 'ggGGLl'), (11, 6, 3)[f])),
    'cave_slime': (lambda d, s: slime(d, s, 'KKrrRe'), lambda f: squash(slime(DOWN, 1, 'KKrrRe'), (11, 6, 3)[f])),
    'frost_wolf': kin(wolf, lambda f: squash(wolf(LEFT, 0), (12, 8, 5)[f]), FROST),
    'dire_wolf': kin(wolf, lambda f: squash(wolf(LEFT, 0), (12, 8, 5)[f]), DUSK),
    'ember_skeleton': kin(skeleton, bones, EMBER),
    'crypt_lord': kin(skeleton, bones, CRYPT, crown=True),
}
STILLS = {
    'ore': ore,
    'sapling': sapling,
    'chest': chest,
    'merchant': lambda f: townsfolk('uuU', 'd', min(f, 1)),
    'elder': lambda f: townsfolk('ooO', 'e', min(f, 1)),
    'guard': lambda f: townsfolk('rrR', 'k', min(f, 1)),
    'smith': lambda f: townsfolk('ddD', 'K', min(f, 1)),
    'healer': lambda f: townsfolk('eef', 'y', min(f, 1)),
}


def clip(name, frames, rate, loop=True):
    names = ';'.join(f'creatures/{name}_{i}' for i in frames)
    loop_text = '' if loop else ' loop="false"'
    return f'  <SpriteClip name="{name}_{frames_label(frames)}" frames="{names}" frameRate="{rate}"{loop_text}/>'


def frames_label(frames):
    return '_'.join(str(i) for i in frames)


def walker_animation(name):
    """Idle and walk facing down, sideways and up by LookX and LookY, and the fall while DEAD."""
    rows = {'down': 0, 'side': 1, 'up': 2}
    out = [f'  <!-- {name}: rows down, sideways, up, then the fall. -->']
    for label, row in rows.items():
        base = row * 3
        out.append(f'  <SpriteClip name="{name}_idle_{label}" frames="creatures/{name}_{base}" frameRate="1"/>')
        out.append(f'  <SpriteClip name="{name}_walk_{label}" frames="creatures/{name}_{base + 1};'
                   f'creatures/{name}_{base};creatures/{name}_{base + 2};creatures/{name}_{base}" frameRate="8"/>')
    out.append(f'  <SpriteClip name="{name}_death" frames="creatures/{name}_9;creatures/{name}_10;'
               f'creatures/{name}_11" frameRate="6" loop="false"/>')
    out.append(f'  <AnimatorController name="{name}" defaultState="idle_down">')
    for p, kind in (('MOVING', 'Bool'), ('DEAD', 'Bool'), ('LookX', 'Float'), ('LookY', 'Float')):
        out.append(f'    <AnimatorParameter name="{p}" type="{kind}"/>')
    for label in rows:
        out.append(f'    <AnimatorState name="idle_{label}" clip="{name}_idle_{label}"/>')
        out.append(f'    <AnimatorState name="walk_{label}" clip="{name}_walk_{label}"/>')
    out.append(f'    <AnimatorState name="death" clip="{name}_death"/>')
    out.append('    <AnimatorTransition to="death"><TransitionCondition parameter="DEAD" mode="IsTrue"/>'
               '</AnimatorTransition>')
    facing = {
        'down': [('LookY', 'Less', '-0.5')],
        'up': [('LookY', 'Greater', '0.5')],
        'side': [('LookY', 'Greater', '-0.5'), ('LookY', 'Less', '0.5')],
    }
    for label, conditions in facing.items():
        for state, moving in (('walk', 'IsTrue'), ('idle', 'IsFalse')):
            out.append(f'    <AnimatorTransition to="{state}_{label}">')
            out.append('      <TransitionCondition parameter="DEAD" mode="IsFalse"/>')
            out.append(f'      <TransitionCondition parameter="MOVING" mode="{moving}"/>')
            for p, mode, t in conditions:
                out.append(f'      <TransitionCondition parameter="{p}" mode="{mode}" threshold="{t}"/>')
            out.append('    </AnimatorTransition>')
    out.append('  </AnimatorController>')
    return out


def still_animation(name):
    """Whole while alive, then struck and spent while DEAD; it never walks, but hears the same names."""
    return [
        f'  <SpriteClip name="{name}_whole" frames="creatures/{name}_0" frameRate="1"/>',
        f'  <SpriteClip name="{name}_spent" frames="creatures/{name}_1;creatures/{name}_2" frameRate="4" loop="false"/>',
        f'  <AnimatorController name="{name}" defaultState="whole">',
        '    <AnimatorParameter name="DEAD" type="Bool"/>',
        '    <AnimatorParameter name="MOVING" type="Bool"/>',
        '    <AnimatorParameter name="LookX" type="Float"/>',
        '    <AnimatorParameter name="LookY" type="Float"/>',
        f'    <AnimatorState name="whole" clip="{name}_whole"/>',
        f'    <AnimatorState name="spent" clip="{name}_spent"/>',
        '    <AnimatorTransition to="spent"><TransitionCondition parameter="DEAD" mode="IsTrue"/>'
        '</AnimatorTransition>',
        '    <AnimatorTransition to="whole"><TransitionCondition parameter="DEAD" mode="IsFalse"/>'
        '</AnimatorTransition>',
        '  </AnimatorController>',
    ]


def fall_animation(name, clip_name):
    """The fall on its own, for the effect left where the creature died: one state that plays once."""
    return [
        f'  <AnimatorController name="{name}_fall" defaultState="fall">',
        f'    <AnimatorState name="fall" clip="{clip_name}"/>',
        '  </AnimatorController>',
    ]


def fall_template(name, first_frame):
    """Where the creature died, its fall plays once from the effect pool, then fades away."""
    return '\n'.join([
        f'<!-- Written by content/art/make_creatures.py: the fall of a {name.replace("_", " ")} where it',
        '     died, taken from the effect pool and dressed in the size, facing and hue of the one that fell. -->',
        f'<Object name="Fall_{name}">',
        f'  <SpriteRenderer sprite="creatures/{name}_{first_frame}" sortingLayer="2" lit="true"/>',
        '  <SortByDepth/>',
        f'  <Animator controller="{name}_fall"/>',
        '  <AnimationPooler/>',
        '  <TemporaryGob timer="1.5"/>',
        '</Object>',
    ]) + '\n'


# The still things that are monsters (harvest nodes) fall too; the chest and the townsfolk never do.
FALLING_STILLS = ('ore', 'sapling')


def main():
    os.makedirs(OUT, exist_ok=True)
    sheets = {name: walker_sheet(*draw) for name, draw in WALKERS.items()}
    sheets.update({name: still_sheet(draw) for name, draw in STILLS.items()})
    for name, grid in sheets.items():
        write_xpm(os.path.join(OUT, name + '.xpm'), name, rows_of(grid))
        with open(os.path.join(OUT, name + '.sheet'), 'w') as f:
            f.write(f'{CELL} {CELL}\n')
    lines = ['<!-- Written by content/art/make_creatures.py: the creatures\' clips and controllers. -->',
             '<Definitions>']
    for name in WALKERS:
        lines += walker_animation(name)
    for name in STILLS:
        lines += still_animation(name)
    os.makedirs(FALLS, exist_ok=True)
    falls = [(name, f'{name}_death', 9) for name in WALKERS] + [(n, f'{n}_spent', 1) for n in FALLING_STILLS]
    for name, clip_name, first_frame in falls:
        lines += fall_animation(name, clip_name)
        with open(os.path.join(FALLS, name + '.xml'), 'w') as f:
            f.write(fall_template(name, first_frame))
    lines.append('</Definitions>')
    with open(ANIM, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    preview = os.environ.get('AMBREL_ART_PREVIEW')
    if preview:
        for name, grid in sheets.items():
            write_png(os.path.join(preview, name + '_x6.png'), rows_of(grid), 6)


if __name__ == '__main__':
    main()
