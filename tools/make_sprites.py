#!/usr/bin/env python3
"""Draws the interface sprites into content/sprites/ as PNG files (Python 3 standard library only).

    python3 tools/make_sprites.py [--out DIR]

Flags flag_0 … flag_15, the language flags lang_en and lang_es, avatar icons icon_0 … icon_7, button backgrounds, a coin, a lock, stars,
check marks, crosshairs, a white square and a white disc. The output is the same on every run, so
the committed PNGs change only when this file does.
"""
import argparse
import math
import os
import struct
import zlib

SUPERSAMPLE = 4  # subsamples per pixel side: smooth edges without an image library


class Picture:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.px = [list(fill) for _ in range(width * height)]

    def shape(self, inside, color, box=None):
        """Blends `color` over every pixel by the share of its subsamples for which inside(x, y)
        holds; x and y are in pixels, y down. `box` (x0, y0, x1, y1) limits the work."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        n = SUPERSAMPLE
        offsets = [(i + 0.5) / n for i in range(n)]
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = sum(1 for oy in offsets for ox in offsets if inside(px + ox, py + oy))
                if hits:
                    self.blend(px, py, color, hits / (n * n))

    def blend(self, x, y, color, coverage):
        r, g, b, a = color
        a = a / 255.0 * coverage
        dst = self.px[y * self.width + x]
        da = dst[3] / 255.0
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            dst[i] = round((c * a + dst[i] * da * (1 - a)) / out_a)
        dst[3] = round(out_a * 255)

    def rect(self, x0, y0, x1, y1, color):
        self.shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, color, (x0, y0, x1, y1))

    def disc(self, cx, cy, r, color):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color, (cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r_out, r_in, color, keep=lambda x, y: True):
        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            return r_in * r_in <= d <= r_out * r_out and keep(x, y)
        self.shape(inside, color, (cx - r_out, cy - r_out, cx + r_out, cy + r_out))

    def rounded(self, x0, y0, x1, y1, radius, color):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
        self.shape(inside, color, (x0, y0, x1, y1))

    def polygon(self, points, color):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(lambda x, y: point_in_polygon(x, y, points), color, (min(xs), min(ys), max(xs), max(ys)))

    def line(self, ax, ay, bx, by, half_width, color):
        def inside(x, y):
            return segment_distance(x, y, ax, ay, bx, by) <= half_width
        pad = half_width + 1
        self.shape(inside, color, (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad, max(ay, by) + pad))

    def png(self):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)  # filter: none
            for x in range(self.width):
                raw.extend(bytes(self.px[y * self.width + x]))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)  # 8-bit RGBA
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def point_in_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def star_points(cx, cy, r_out, r_in, tips=5):
    pts = []
    for i in range(tips * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / tips
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def hex_color(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


def shade(color, factor):
    return tuple(min(255, max(0, round(c * factor))) for c in color[:3]) + (color[3],)


# ---------------------------------------------------------------- flags (48 × 32)

FLAG_W, FLAG_H = 48, 32

# Each flag: a kind and its colours. Country-like, not any country's exact flag.
FLAGS = [
    ("vertical", ["169b62", "ffffff", "ff883e"]),
    ("vertical", ["0055a4", "ffffff", "ef4135"]),
    ("horizontal", ["000000", "dd0000", "ffce00"]),
    ("horizontal", ["ffffff", "0039a6", "d52b1e"]),
    ("horizontal", ["ffffff", "dc143c"]),
    ("horizontal", ["0057b7", "ffd700"]),
    ("vertical", ["009e49", "fcd116", "ce1126"]),
    ("horizontal", ["ff9933", "ffffff", "138808"]),
    ("disc", ["ffffff", "bc002d"]),
    ("disc", ["006a4e", "f42a41"]),
    ("cross", ["c8102e", "ffffff"]),
    ("cross", ["006aa7", "fecc00"]),
    ("vertical", ["ae1c28", "ffffff", "21468b"]),
    ("star", ["da251d", "ffff00"]),
    ("horizontal", ["21468b", "ffffff", "ae1c28"]),
    ("triangle", ["0038a8", "ce1126", "ffffff"]),
]

# Languages whose country flag is not among the above.
LANGUAGE_FLAGS = {
    "lang_en": ("cross", ["ffffff", "c8102e"]),
    "lang_es": ("horizontal", ["aa151b", "f1bf00", "f1bf00", "aa151b"]),
}


def flag(kind, colors):
    p = Picture(FLAG_W, FLAG_H)
    c = [hex_color(x) for x in colors]
    if kind == "vertical":
        step = FLAG_W / len(c)
        for i, col in enumerate(c):
            p.rect(i * step, 0, (i + 1) * step, FLAG_H, col)
    elif kind == "horizontal":
        step = FLAG_H / len(c)
        for i, col in enumerate(c):
            p.rect(0, i * step, FLAG_W, (i + 1) * step, col)
    elif kind == "disc":
        p.rect(0, 0, FLAG_W, FLAG_H, c[0])
        p.disc(FLAG_W * 0.45, FLAG_H / 2, FLAG_H * 0.3, c[1])
    elif kind == "cross":
        p.rect(0, 0, FLAG_W, FLAG_H, c[0])
        p.rect(13, 0, 19, FLAG_H, c[1])
        p.rect(0, 13, FLAG_W, 19, c[1])
    elif kind == "star":
        p.rect(0, 0, FLAG_W, FLAG_H, c[0])
        p.polygon(star_points(12, 10, 7, 2.8), c[1])
    elif kind == "triangle":
        p.rect(0, 0, FLAG_W, FLAG_H / 2, c[0])
        p.rect(0, FLAG_H / 2, FLAG_W, FLAG_H, c[1])
        p.polygon([(0, 0), (FLAG_W * 0.45, FLAG_H / 2), (0, FLAG_H)], c[2])
    # A thin dark edge keeps white flags visible on white panels.
    edge = (0, 0, 0, 70)
    p.rect(0, 0, FLAG_W, 1, edge)
    p.rect(0, FLAG_H - 1, FLAG_W, FLAG_H, edge)
    p.rect(0, 1, 1, FLAG_H - 1, edge)
    p.rect(FLAG_W - 1, 1, FLAG_W, FLAG_H - 1, edge)
    return p


# ---------------------------------------------------------------- avatar icons (64 × 64)

ICONS = [
    ("3b82f6", "f1c27d", "3d2b1f"),
    ("ef4444", "e0ac69", "111111"),
    ("10b981", "c68642", "2b1d0e"),
    ("f59e0b", "ffdbac", "b55239"),
    ("8b5cf6", "8d5524", "111111"),
    ("14b8a6", "f1c27d", "6b4423"),
    ("64748b", "e0ac69", "d4a017"),
    ("ec4899", "c68642", "1f1f1f"),
]


def icon(background, skin, hair):
    p = Picture(64, 64)
    bg, sk, hr = hex_color(background), hex_color(skin), hex_color(hair)
    p.disc(32, 32, 31, bg)
    inside_badge = lambda x, y: (x - 32) ** 2 + (y - 32) ** 2 <= 31 * 31
    # Shoulders: the lower part of a wide disc, kept inside the badge.
    p.shape(lambda x, y: inside_badge(x, y) and (x - 32) ** 2 / 1.0 + (y - 66) ** 2 <= 24 * 24, shade(bg, 0.55))
    p.disc(32, 27, 12, sk)
    p.shape(lambda x, y: (x - 32) ** 2 + (y - 25) ** 2 <= 13 * 13 and y < 21, hr, (19, 12, 45, 21))
    p.ring(32, 32, 31, 29, shade(bg, 0.7))
    return p


# ---------------------------------------------------------------- buttons (128 × 48)

BUTTONS = {
    "btn_normal": "2f6fd6",
    "btn_pressed": "1f4c95",
    "btn_disabled": "8a8f98",
    "btn_green": "2e9e4f",
    "btn_red": "c8372d",
    "btn_yellow": "e0a81e",
}


def button(color):
    p = Picture(128, 48)
    c = hex_color(color)
    p.rounded(0, 0, 128, 48, 12, shade(c, 0.65))
    p.rounded(2, 2, 126, 46, 10, c)
    p.rounded(4, 4, 124, 22, 8, shade(c, 1.18)[:3] + (110,))
    return p


# ---------------------------------------------------------------- small icons

def coin():
    p = Picture(48, 48)
    p.disc(24, 24, 23, hex_color("b8860b"))
    p.disc(24, 24, 20, hex_color("ffd700"))
    p.ring(24, 24, 16, 14, hex_color("daa520"))
    p.rect(22, 14, 26, 34, hex_color("daa520"))
    p.disc(17, 15, 3, (255, 255, 255, 150))
    return p


def lock():
    p = Picture(48, 48)
    metal = hex_color("9aa3ad")
    p.ring(24, 20, 12, 8, metal, keep=lambda x, y: y <= 20)
    p.rect(12, 19, 16, 24, metal)
    p.rect(32, 19, 36, 24, metal)
    p.rounded(8, 22, 40, 46, 4, hex_color("d4a017"))
    p.disc(24, 31, 4, hex_color("3a2a00"))
    p.rect(22.5, 32, 25.5, 40, hex_color("3a2a00"))
    return p


def star(full):
    p = Picture(48, 48)
    outer = star_points(24, 25, 22, 9)
    gold = hex_color("ffc107")
    if full:
        p.polygon(outer, shade(gold, 0.8))
        p.polygon(star_points(24, 25, 18, 7.4), gold)
    else:
        inner = star_points(24, 25, 17, 6.9)
        p.shape(lambda x, y: point_in_polygon(x, y, outer) and not point_in_polygon(x, y, inner), hex_color("9e9e9e"))
    return p


def check(on):
    p = Picture(48, 48)
    p.rounded(4, 4, 44, 44, 6, hex_color("5f6b7a"))
    p.rounded(7, 7, 41, 41, 4, hex_color("2e9e4f") if on else hex_color("f4f6f8"))
    if on:
        white = (255, 255, 255, 255)
        p.line(14, 25, 21, 32, 3, white)
        p.line(21, 32, 34, 16, 3, white)
    return p


def crosshair():
    p = Picture(64, 64)
    dark, white = (0, 0, 0, 140), (255, 255, 255, 255)
    for color, grow in ((dark, 1.0), (white, 0.0)):
        for x0, y0, x1, y1 in ((31, 6, 33, 24), (31, 40, 33, 58), (6, 31, 24, 33), (40, 31, 58, 33)):
            p.rect(x0 - grow, y0 - grow, x1 + grow, y1 + grow, color)
        p.disc(32, 32, 2 + grow, color)
    return p


def crosshair_target():
    p = Picture(64, 64)
    p.ring(32, 32, 22, 17, (0, 0, 0, 140))
    p.ring(32, 32, 21, 18, (255, 255, 255, 255))
    p.disc(32, 32, 3, (0, 0, 0, 140))
    p.disc(32, 32, 2, (255, 255, 255, 255))
    return p


def white_square():
    return Picture(4, 4, (255, 255, 255, 255))


def white_disc():
    p = Picture(64, 64)
    p.disc(32, 32, 32, (255, 255, 255, 255))
    return p


def all_sprites():
    sprites = {}
    for i, (kind, colors) in enumerate(FLAGS):
        sprites[f"flag_{i}"] = flag(kind, colors)
    for name, (kind, colors) in LANGUAGE_FLAGS.items():
        sprites[name] = flag(kind, colors)
    for i, colors in enumerate(ICONS):
        sprites[f"icon_{i}"] = icon(*colors)
    for name, color in BUTTONS.items():
        sprites[name] = button(color)
    sprites.update({
        "coin": coin(),
        "lock": lock(),
        "star_full": star(True),
        "star_empty": star(False),
        "check_on": check(True),
        "check_off": check(False),
        "crosshair": crosshair(),
        "crosshair_target": crosshair_target(),
        "ui_white": white_square(),
        "ui_circle": white_disc(),
    })
    return sprites


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "sprites"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    sprites = all_sprites()
    for name, picture in sorted(sprites.items()):
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(picture.png())
    print(f"{len(sprites)} sprites written to {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
