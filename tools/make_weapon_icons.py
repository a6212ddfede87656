#!/usr/bin/env python3
"""Draws a side-view icon of every weapon of the kit into content/sprites/ (weapon_<Model>.png), from
the same boxes tools/make_mission_templates.py builds the weapon models of (Python 3 standard
library only).

    python3 tools/make_weapon_icons.py [--out DIR] [--table FILE]

The muzzle points right. Each icon is fitted to its picture, with a light rim so it reads on the dark
shop and inventory buttons. The output is the same on every run.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_mission_templates as models  # noqa: E402
from make_sprites import Picture, hex_color  # noqa: E402

WIDTH, HEIGHT = 128, 64
MARGIN = 5
RIM = hex_color("c9d3df", 235)
RIM_WIDTH = 1.4


def to_rgba(color):
    return tuple(round(c * 255) for c in color[:3]) + (255,)


def side_view(part):
    """The box seen from the side: centre (z, y) and its two half-axes, in model units, y up.
    A box turns about x (pitch) only; a turn of +a tips its front down."""
    x, y, z = part["position"]
    sx, sy, sz = part["scale"]
    pitch = math.radians(part.get("rotation", [0, 0, 0])[0])
    c, s = math.cos(pitch), math.sin(pitch)
    # Local +z (length) and +y (height) after the pitch, as (z, y).
    along = (c * sz / 2, -s * sz / 2)
    up = (s * sy / 2, c * sy / 2)
    return (z, y), along, up


def corners(centre, along, up, grow=0.0):
    """The box's outline; `grow` pushes each side out by that many units."""
    def longer(v):
        n = math.hypot(*v)
        return v if n == 0 else (v[0] * (1 + grow / n), v[1] * (1 + grow / n))
    a, u = longer(along), longer(up)
    cz, cy = centre
    return [(cz + sa * a[0] + su * u[0], cy + sa * a[1] + su * u[1]) for sa, su in ((1, 1), (1, -1), (-1, -1), (-1, 1))]


def icon(parts):
    p = Picture(WIDTH, HEIGHT)
    boxes = [(side_view(part), to_rgba(part["components"][0]["color"])) for part in parts]
    points = [pt for (centre, along, up), _ in boxes for pt in corners(centre, along, up)]
    z0, z1 = min(q[0] for q in points), max(q[0] for q in points)
    y0, y1 = min(q[1] for q in points), max(q[1] for q in points)
    scale = min((WIDTH - 2 * MARGIN) / max(z1 - z0, 1e-6), (HEIGHT - 2 * MARGIN) / max(y1 - y0, 1e-6))
    ox = (WIDTH - (z1 - z0) * scale) / 2
    oy = (HEIGHT - (y1 - y0) * scale) / 2

    def pixels(outline):
        return [(ox + (z - z0) * scale, oy + (y1 - y) * scale) for z, y in outline]

    # The rim first, under every part, so parts that touch share one outline.
    for (centre, along, up), _ in boxes:
        p.polygon(pixels(corners(centre, along, up, RIM_WIDTH / scale)), RIM)
    for (centre, along, up), color in boxes:
        p.polygon(pixels(corners(centre, along, up)), color)
    return p


def drawn_boxes(parts):
    """The model's boxes as a player sees it at rest: hidden parts (the muzzle flash) and other shapes
    are left out."""
    return [p for p in parts if p.get("active", True) and p["components"][0].get("shape") == "box"]


def all_icons():
    """Sprite name → picture, for every model of the kit (the remote bomb included)."""
    return {"weapon_" + name: icon(drawn_boxes(model["object"]["children"])) for name, model in models.weapon_models()}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "sprites"))
    parser.add_argument("--table", default=models.TABLE, help="the weapon table the kit is read from")
    args = parser.parse_args()
    models.KIT = models.kit_from(models.read_table(args.table))
    os.makedirs(args.out, exist_ok=True)
    icons = all_icons()
    for name in sorted(icons):
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(icons[name].png())
    print(f"{len(icons)} weapon icons written to {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
