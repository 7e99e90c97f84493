#!/usr/bin/env python3
"""Draws the program's icon and writes it as app/varnolt.ico.

One 48x48 image, 32 bits per pixel (BGRA with straight alpha) in the classic
BMP-in-ICO layout with its AND mask, so every Windows version that shows a
32-bit icon shows this one. The design is a white beamed pair of notes on a
rounded square with a blue-to-teal gradient. Edges are anti-aliased by
sampling each pixel on a grid and averaging, in premultiplied form so the
colour of a half-covered pixel is not darkened by the transparent outside.

Usage: make_icon.py [OUTPUT.ico] [--preview PREVIEW.png]
The preview is the same image enlarged 8 times, for looking at it; Pillow writes it.
"""

import math
import struct
import sys
from pathlib import Path

SIZE = 48
SAMPLES = 6  # per axis, per pixel

# Rounded square: 2 px margin so the shape does not touch the icon's edge.
SQUARE_MIN, SQUARE_MAX, SQUARE_RADIUS = 2.0, 46.0, 10.0
TOP_COLOUR = (0x2B, 0x6C, 0xE0)     # RGB, blue
BOTTOM_COLOUR = (0x12, 0xB5, 0xA8)  # RGB, teal
NOTE_COLOUR = (0xFF, 0xFF, 0xFF)

# Two note heads (tilted ellipses) joined by stems and a slanted beam.
HEADS = [(17.0, 35.0), (33.0, 31.0)]
HEAD_RX, HEAD_RY, HEAD_TILT = 5.6, 3.9, math.radians(-22)
STEM_WIDTH = 2.6
BEAM_LEFT_TOP, BEAM_RIGHT_TOP, BEAM_THICKNESS = 10.0, 6.0, 5.0


def inside_rounded_square(x, y):
    # Distance to the inner rectangle the corners are rounded around.
    inner_min, inner_max = SQUARE_MIN + SQUARE_RADIUS, SQUARE_MAX - SQUARE_RADIUS
    dx = max(inner_min - x, 0.0, x - inner_max)
    dy = max(inner_min - y, 0.0, y - inner_max)
    return (SQUARE_MIN <= x <= SQUARE_MAX and SQUARE_MIN <= y <= SQUARE_MAX
            and dx * dx + dy * dy <= SQUARE_RADIUS * SQUARE_RADIUS)


def stem_right_edge(head_x):
    # The stem stands on the head's right side, as in engraved notes.
    return head_x + HEAD_RX - 0.6


def beam_top_at(x):
    left, right = stem_right_edge(HEADS[0][0]), stem_right_edge(HEADS[1][0])
    t = (x - left) / (right - left)
    return BEAM_LEFT_TOP + t * (BEAM_RIGHT_TOP - BEAM_LEFT_TOP)


def inside_note(x, y):
    cos_t, sin_t = math.cos(HEAD_TILT), math.sin(HEAD_TILT)
    for head_x, head_y in HEADS:
        u = (x - head_x) * cos_t + (y - head_y) * sin_t
        v = -(x - head_x) * sin_t + (y - head_y) * cos_t
        if (u / HEAD_RX) ** 2 + (v / HEAD_RY) ** 2 <= 1.0:
            return True
        right = stem_right_edge(head_x)
        if right - STEM_WIDTH <= x <= right and beam_top_at(right) <= y <= head_y:
            return True
    beam_left = stem_right_edge(HEADS[0][0]) - STEM_WIDTH
    beam_right = stem_right_edge(HEADS[1][0])
    top = beam_top_at(x)
    return beam_left <= x <= beam_right and top <= y <= top + BEAM_THICKNESS


def background_colour(y):
    t = (y - SQUARE_MIN) / (SQUARE_MAX - SQUARE_MIN)
    t = min(max(t, 0.0), 1.0)
    return tuple(a + (b - a) * t for a, b in zip(TOP_COLOUR, BOTTOM_COLOUR))


def render():
    """Returns rows top to bottom of (r, g, b, a) tuples, 0..255 straight alpha."""
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            red = green = blue = alpha = 0.0  # premultiplied sums
            for sy in range(SAMPLES):
                y = py + (sy + 0.5) * step
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) * step
                    if not inside_rounded_square(x, y):
                        continue
                    colour = NOTE_COLOUR if inside_note(x, y) else background_colour(y)
                    red += colour[0]
                    green += colour[1]
                    blue += colour[2]
                    alpha += 1.0
            if alpha == 0.0:
                row.append((0, 0, 0, 0))
                continue
            row.append((round(red / alpha), round(green / alpha), round(blue / alpha),
                        round(255 * alpha / (SAMPLES * SAMPLES))))
        rows.append(row)
    return rows


def ico_bytes(rows):
    xor_bitmap = bytearray()
    for row in reversed(rows):  # DIBs are stored bottom-up
        for r, g, b, a in row:
            xor_bitmap += bytes((b, g, r, a))
    # AND mask: 1 bit per pixel, set where the pixel is fully transparent, rows padded to 32 bits.
    mask_stride = ((SIZE + 31) // 32) * 4
    and_mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        and_mask += line
    # The header's height counts the XOR and AND bitmaps together, hence twice the size.
    info_header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 32, 0,
                              len(xor_bitmap) + len(and_mask), 0, 0, 0, 0)
    image = info_header + xor_bitmap + and_mask
    directory = struct.pack('<HHH', 0, 1, 1)
    entry_offset = len(directory) + 16
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 32, len(image), entry_offset)
    return directory + entry + image


def write_preview(rows, scale, path):
    """The image enlarged `scale` times as a PNG file, written by Pillow (Debian's python3-pil),
    which only the preview needs."""
    try:
        from PIL import Image
    except ImportError:
        print('make_icon.py: the preview needs Pillow (Debian\'s python3-pil)', file=sys.stderr)
        return False
    pixels = bytes(channel for row in rows for pixel in row for channel in pixel)
    image = Image.frombytes('RGBA', (SIZE, SIZE), pixels)
    image.resize((SIZE * scale, SIZE * scale), Image.Resampling.NEAREST).save(path, 'PNG')
    return True


def main(argv):
    args = list(argv[1:])
    preview = None
    if '--preview' in args:
        index = args.index('--preview')
        if index + 1 >= len(args):
            print('make_icon.py: --preview needs a file name', file=sys.stderr)
            return 2
        preview = Path(args[index + 1])
        del args[index:index + 2]
    if len(args) > 1:
        print(__doc__, file=sys.stderr)
        return 2
    output = Path(args[0]) if args else Path(__file__).resolve().parent.parent / 'app' / 'varnolt.ico'
    rows = render()
    output.write_bytes(ico_bytes(rows))
    print(f'wrote {output}')
    if preview is not None:
        if not write_preview(rows, 8, preview):
            return 1
        print(f'wrote {preview}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
