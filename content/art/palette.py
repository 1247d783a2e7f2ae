"""The one palette every picture of the game is drawn in, and small writers for XPM and PNG.

Each colour has a one-letter key; the art scripts draw with these keys and '.' for transparent.
"""

import struct
import zlib

# key: (name, hex). Ramps run dark to light.
PALETTE = {
    'k': ('outline', '1b1a24'),
    'K': ('shadow', '3b3444'),
    'g': ('leaf dark', '24503a'),
    'G': ('leaf', '3a7d44'),
    'l': ('grass', '5fae4e'),
    'L': ('grass light', '9bd464'),
    'd': ('wood dark', '51321f'),
    'D': ('wood', '7f4f2c'),
    'b': ('dirt', 'b07b47'),
    'B': ('dirt light', 'd3a66c'),
    's': ('sand', 'e6cf92'),
    'S': ('sand light', 'f5eabc'),
    'w': ('water deep', '1d3670'),
    'W': ('water', '2c62ab'),
    'c': ('water light', '4f9bd9'),
    'C': ('foam', 'aee0f2'),
    'r': ('stone dark', '5d5968'),
    'R': ('stone', '8b8796'),
    'e': ('stone light', 'c3bfcb'),
    'o': ('roof dark', '7d2a2e'),
    'O': ('roof', 'b9433a'),
    'p': ('roof light', 'e27356'),
    'y': ('gold', 'f0bd4a'),
    'f': ('white', 'f6f2ea'),
    'm': ('skin', 'e8ab82'),
    'M': ('skin shade', 'b8735a'),
    'u': ('cloth', '33508f'),
    'U': ('cloth light', '5784cf'),
    'h': ('flower', 'd65a8e'),
    'H': ('flower light', 'f29ac0'),
    # Index colours: not shown as they are. The players' shader replaces each by the player's chosen
    # palette entry: red 255, green 0, blue = role * 64 + shade * 16 (shade 0 dark, 1 as chosen, 2 light).
    '1': ('outfit colour 1 dark', 'ff0040'),
    '2': ('outfit colour 1', 'ff0050'),
    '3': ('outfit colour 1 light', 'ff0060'),
    '4': ('outfit colour 2 dark', 'ff0080'),
    '5': ('outfit colour 2', 'ff0090'),
    '6': ('outfit colour 2 light', 'ff00a0'),
    '7': ('skin shade', 'ff00c0'),
    '8': ('skin', 'ff00d0'),
    '9': ('skin light', 'ff00e0'),
}
TRANSPARENT = '.'


def rgba(key):
    if key == TRANSPARENT:
        return (0, 0, 0, 0)
    h = PALETTE[key][1]
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), 255)


def check(rows, name):
    width = len(rows[0])
    for i, row in enumerate(rows):
        if len(row) != width:
            raise ValueError(f'{name}: row {i} is {len(row)} wide, expected {width}')
        for ch in row:
            if ch != TRANSPARENT and ch not in PALETTE:
                raise ValueError(f'{name}: unknown colour key {ch!r} in row {i}')


def write_xpm(path, name, rows):
    check(rows, name)
    used = sorted({ch for row in rows for ch in row})
    out = ['/* XPM */', f'static char *{name}[] = {{',
           f'"{len(rows[0])} {len(rows)} {len(used)} 1",']
    for ch in used:
        colour = 'None' if ch == TRANSPARENT else '#' + PALETTE[ch][1]
        out.append(f'"{ch} c {colour}",')
    out += [f'"{row}",' for row in rows[:-1]] + [f'"{rows[-1]}"', '};', '']
    with open(path, 'w') as f:
        f.write('\n'.join(out))


def write_png(path, rows, scale=1):
    check(rows, path)
    height, width = len(rows) * scale, len(rows[0]) * scale
    raw = bytearray()
    for row in rows:
        line = bytearray([0])
        for ch in row:
            line += bytes(rgba(ch)) * scale
        raw += bytes(line) * scale

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def write_palette_txt(path):
    lines = ['# The game palette: every picture uses only these colours.',
             '# key  hex     name  (key "." is transparent)']
    lines += [f'{k}    #{v[1]}  {v[0]}' for k, v in PALETTE.items()]
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')
