#!/usr/bin/env python3
"""Draws the mission HUD's icons into content/sprites/ as PNG files, with the drawing helpers of
make_sprites.py (Python 3 standard library only).

    python3 tools/make_hud_sprites.py [--out DIR]

Pause, sound on and off, manual and automatic fire, headshot, health, enemy and clock icons, and
the complete screen's reward icons (grenades, health kits). The output is the same on every run.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sprites import Picture, hex_color, shade  # noqa: E402

WHITE = (255, 255, 255, 255)
SHADOW = (0, 0, 0, 120)
BADGE = hex_color("1c232d", 215)
RIM = hex_color("c9d3df", 200)


def badge(size=64):
    """A round dark button face with a light rim, the base of every round HUD button."""
    p = Picture(size, size)
    c = size / 2
    p.disc(c, c, c - 1, RIM)
    p.disc(c, c, c - 3, BADGE)
    return p


def pause():
    p = badge()
    for x in (22, 36):
        p.rounded(x, 19, x + 7, 45, 2, WHITE)
    return p


def speaker(p, color):
    p.rect(13, 26, 22, 38, color)
    p.polygon([(21, 26), (32, 16), (32, 48), (21, 38)], color)


def sound_on():
    p = badge()
    speaker(p, WHITE)
    for r_out, r_in in ((12, 9), (19, 16)):
        p.ring(32, 32, r_out, r_in, WHITE, keep=lambda x, y: x > 35 and abs(y - 32) < (x - 31) * 1.2)
    return p


def sound_off():
    p = badge()
    speaker(p, shade(WHITE, 0.75))
    red = hex_color("e0483c")
    p.line(38, 24, 52, 40, 2.6, red)
    p.line(52, 24, 38, 40, 2.6, red)
    return p


def bullet(p, x, y, w, h, color):
    """A round: a brass case under a copper tip, standing at (x, y) top-left."""
    tip = hex_color("c8733a")
    p.rect(x, y + h * 0.38, x + w, y + h, color)
    p.rect(x - 1, y + h - 3, x + w + 1, y + h, shade(color, 0.8))
    p.shape(lambda px, py: py >= y and py <= y + h * 0.4 and
            abs(px - (x + w / 2)) <= (w / 2) * math.sqrt(max(0.0, (py - y) / (h * 0.4))), tip,
            (x, y, x + w, y + h * 0.4 + 1))


def fire_manual():
    p = badge()
    bullet(p, 27, 14, 10, 36, hex_color("e3b341"))
    return p


def fire_auto():
    p = badge()
    for x in (15, 27, 39):
        bullet(p, x, 16, 9, 32, hex_color("e3b341"))
    p.rounded(12, 50, 52, 53, 1.5, hex_color("e0483c"))
    return p


def headshot():
    p = Picture(96, 96)
    red = hex_color("e53935")
    p.ring(48, 48, 44, 38, shade(red, 0.6))
    p.ring(48, 48, 42, 40, red)
    p.disc(48, 44, 18, WHITE)  # a head
    p.rounded(36, 52, 60, 66, 5, WHITE)
    for ex in (41, 55):  # eyes
        p.disc(ex, 45, 4.5, shade(red, 0.4))
    for x0, y0, x1, y1 in ((46, 2, 50, 22), (46, 74, 50, 94), (2, 46, 22, 50), (74, 46, 94, 50)):
        p.rect(x0, y0, x1, y1, red)
    return p


def health():
    p = Picture(48, 48)
    p.rounded(2, 2, 46, 46, 9, hex_color("ffffff", 235))
    red = hex_color("d32f2f")
    p.rounded(19, 9, 29, 39, 2, red)
    p.rounded(9, 19, 39, 29, 2, red)
    return p


def enemy():
    p = Picture(48, 48)
    body = hex_color("e0e4ea")
    p.disc(24, 15, 9, body)
    p.rounded(10, 26, 38, 48, 9, body)
    p.rect(13, 11, 35, 13, hex_color("e53935"))  # a red band: the other side
    return p


def clock():
    p = Picture(48, 48)
    p.ring(24, 24, 21, 17, WHITE)
    p.line(24, 24, 24, 12, 2, WHITE)
    p.line(24, 24, 32, 28, 2, WHITE)
    return p


def grenade():
    """The grenades reward: an olive pin grenade with its lever and ring."""
    p = Picture(64, 64)
    olive = hex_color("5d6b35")
    p.disc(31, 39, 19, shade(olive, 0.7))
    p.disc(31, 39, 17, olive)
    for y in (31, 39, 47):  # the body's grooves
        p.rect(16, y, 46, y + 1.5, shade(olive, 0.6))
    p.disc(25, 33, 4, hex_color("8c9b5a", 200))  # a highlight
    steel = hex_color("b8c0c8")
    p.rounded(24, 14, 38, 23, 2, steel)  # the fuse head
    p.polygon([(36, 15), (50, 20), (48, 36), (45, 36), (46, 22), (35, 19)], shade(steel, 0.85))  # the lever
    p.ring(20, 14, 7, 4.5, hex_color("e3b341"))  # the pin's ring
    return p


def health_kit():
    """The health kits reward: a red case with a handle and a white cross."""
    p = Picture(64, 64)
    red = hex_color("c62828")
    handle = shade(red, 0.6)
    p.rounded(19, 8, 45, 13, 2.5, handle)
    p.rect(19, 10, 24, 19, handle)
    p.rect(40, 10, 45, 19, handle)
    p.rounded(4, 17, 60, 58, 7, shade(red, 0.7))
    p.rounded(5, 18, 59, 56, 6, red)
    p.rounded(28, 24, 36, 50, 1.5, WHITE)
    p.rounded(19, 33, 45, 41, 1.5, WHITE)
    return p


def all_sprites():
    return {
        "hud_pause": pause(),
        "hud_sound_on": sound_on(),
        "hud_sound_off": sound_off(),
        "hud_fire_manual": fire_manual(),
        "hud_fire_auto": fire_auto(),
        "hud_headshot": headshot(),
        "hud_health": health(),
        "hud_enemy": enemy(),
        "hud_clock": clock(),
        "hud_grenade": grenade(),
        "hud_health_kit": health_kit(),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "content", "sprites"))
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    icons = all_sprites()
    for name in sorted(icons):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(icons[name].png())
    print(f"{len(icons)} HUD icons written to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
