#!/usr/bin/env python3
"""Draws the mission HUD's icons into content/sprites/ as PNG files, with the drawing helpers of
make_sprites.py (Python 3 standard library only).

    python3 tools/make_hud_sprites.py [--out DIR]

Pause, sound on and off, manual and automatic fire, headshot, health, enemy and clock icons, and
the complete screen's reward icons (grenades, health kits), the team match's kill-feed gun icons and
its result banners (win, loss, draw). The output is the same on every run.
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


# ---------------------------------------------------------------- the team match

def gun_icon(parts):
    """A kill-feed gun: a white side view, muzzle to the right, on a 96×36 transparent strip.
    `parts` are (kind, points or box) in that strip's pixels."""
    p = Picture(96, 36)
    for kind, geometry in parts:
        if kind == "box":
            p.rounded(*geometry, 1.5, WHITE)
        else:
            p.polygon(geometry, WHITE)
    return p


FEED_GUNS = {
    "pistol": [("box", (30, 9, 66, 17)), ("poly", [(32, 16), (43, 16), (40, 30), (31, 30)])],
    "smg": [("box", (16, 11, 70, 19)), ("box", (70, 13, 82, 16)), ("box", (44, 18, 50, 32)),
            ("poly", [(24, 18), (32, 18), (29, 28), (22, 28)]), ("box", (6, 12, 17, 17))],
    "rifle": [("box", (20, 11, 72, 18)), ("box", (72, 13, 90, 15.5)), ("poly", [(46, 17), (53, 17), (56, 30), (50, 31)]),
              ("poly", [(30, 17), (37, 17), (34, 28), (27, 28)]), ("poly", [(4, 12), (21, 11), (21, 19), (4, 24)]),
              ("box", (34, 7, 44, 11))],
    "shotgun": [("box", (24, 11, 90, 16)), ("box", (50, 16, 70, 21)), ("poly", [(30, 15), (37, 15), (34, 26), (27, 26)]),
                ("poly", [(4, 12), (25, 11), (25, 17), (4, 23)])],
    "sniper": [("box", (22, 13, 76, 19)), ("box", (76, 14.5, 93, 17)), ("box", (34, 5, 58, 10)), ("box", (44, 9, 48, 13)),
               ("poly", [(32, 18), (39, 18), (36, 29), (29, 29)]), ("poly", [(3, 13), (23, 13), (23, 20), (3, 26)])],
    "launcher": [("box", (8, 10, 88, 20)), ("poly", [(88, 8), (95, 11), (95, 19), (88, 22)]),
                 ("poly", [(40, 19), (47, 19), (45, 31), (38, 31)]), ("box", (52, 19, 57, 27))],
}

# Block letters for the banners: strokes on a 4×6 grid per letter, (x0, y0, x1, y1) each.
LETTERS = {
    "V": [(0, 0, 2, 6), (2, 6, 4, 0)],
    "I": [(2, 0, 2, 6)],
    "C": [(4, 0, 0, 0), (0, 0, 0, 6), (0, 6, 4, 6)],
    "T": [(0, 0, 4, 0), (2, 0, 2, 6)],
    "O": [(0, 0, 4, 0), (4, 0, 4, 6), (4, 6, 0, 6), (0, 6, 0, 0)],
    "R": [(0, 6, 0, 0), (0, 0, 4, 0), (4, 0, 4, 3), (4, 3, 0, 3), (1.5, 3, 4, 6)],
    "Y": [(0, 0, 2, 3), (4, 0, 2, 3), (2, 3, 2, 6)],
    "D": [(0, 0, 0, 6), (0, 0, 3, 0), (3, 0, 4, 1.5), (4, 1.5, 4, 4.5), (4, 4.5, 3, 6), (3, 6, 0, 6)],
    "E": [(4, 0, 0, 0), (0, 0, 0, 6), (0, 6, 4, 6), (0, 3, 3, 3)],
    "F": [(4, 0, 0, 0), (0, 0, 0, 6), (0, 3, 3, 3)],
    "A": [(0, 6, 2, 0), (2, 0, 4, 6), (1, 3.6, 3, 3.6)],
    "W": [(0, 0, 1, 6), (1, 6, 2, 2.5), (2, 2.5, 3, 6), (3, 6, 4, 0)],
}


def banner(word, color):
    """A ribbon in the result's colour with the word in white block letters."""
    p = Picture(440, 96)
    p.polygon([(0, 14), (28, 14), (20, 48), (28, 82), (0, 82), (12, 48)], shade(color, 0.6))
    p.polygon([(440, 14), (412, 14), (420, 48), (412, 82), (440, 82), (428, 48)], shade(color, 0.6))
    p.rounded(24, 6, 416, 90, 8, shade(color, 0.75))
    p.rounded(28, 10, 412, 86, 6, color)
    cell, gap, height = 9.0, 22.0, 54.0
    unit = height / 6
    width = len(word) * 4 * unit * 0.75 + (len(word) - 1) * gap
    x = 220 - width / 2
    for ch in word:
        for x0, y0, x1, y1 in LETTERS[ch]:
            p.line(x + x0 * unit * 0.75, 21 + y0 * unit, x + x1 * unit * 0.75, 21 + y1 * unit, cell / 2, WHITE)
        x += 4 * unit * 0.75 + gap
    return p


def team_match_sprites():
    out = {f"hud_feed_{name}": gun_icon(parts) for name, parts in FEED_GUNS.items()}
    out["hud_tdm_win"] = banner("VICTORY", hex_color("2e8b3e"))
    out["hud_tdm_loss"] = banner("DEFEAT", hex_color("b53a30"))
    out["hud_tdm_draw"] = banner("DRAW", hex_color("4f6a86"))
    return out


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
        **team_match_sprites(),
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
