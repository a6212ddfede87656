#!/usr/bin/env python3
"""Writes the computed parts of the mission templates (Python 3 standard library only):

    content/templates/mission/Player.json      the first-person player: its kit's stats and slots
    content/templates/mission/weapons/*.json   one model per kit weapon, built from its kind
    content/templates/mission/DeadPlayer.json  what the player leaves where it fell (solo)
    content/templates/mission/SquadDeadPlayer.json  the same in a team match, without the failed screen
    content/animation/mission/PlayerDeath.json the dead player's clip (it asks for the failed screen)
    content/templates/mission/hud/SquadHud.json  the team match's HUD group: clock, totals, kill feed, points
    content/templates/mission/hud/TDMCompletaionScreen.json  the team match's result screen

    python3 tools/make_mission_templates.py [--content DIR] [--table FILE]

The kit (which weapon sits on which kit index, its kind, model and fire clip) is read from the
weapon table, content/weapons/Weapons.json, which the store reads too.

The HUD is hand-written layout: content/templates/mission/HUD.json and the pieces it composes
under content/templates/mission/hud/, but for the team match's two pieces, whose repeated feed lines
and result rows are computed here. A mission scene instantiates the HUD (named "HUD"), then the
player (named "Player"): the player's health display and slow motion find the HUD by that path.
"""
import argparse
import json
import os

# ---------------------------------------------------------------- palette (r, g, b, a in 0..1)


def rgb(hex_text, alpha=1.0):
    h = hex_text.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [alpha]


RED = rgb("e5483c")

# ---------------------------------------------------------------- the player

GUN_METAL = rgb("5b626b")
GUN_DARK = rgb("383d44")
WOOD = rgb("8a5a32")


# The held gun and hands are drawn after the world over a cleared depth buffer (Camera.kViewModelLayer).
VIEW_MODEL_LAYER = 8
SKIN = rgb("c8956d")
SLEEVE = rgb("3f4a3a")
# Over-bright so the flash glows whatever the scene's light.
FLASH = [2.6, 2.0, 0.8, 0.9]


def shape(name, shape_kind, pos, scale, color, rot=None):
    n = {"name": name, "layer": VIEW_MODEL_LAYER, "position": list(pos), "scale": list(scale)}
    if rot:
        n["rotation"] = list(rot)
    n["components"] = [{"class": "Shape", "shape": shape_kind, "color": color}]
    return n


def hands(grip_z, support):
    """Two hands and forearms: the right on the grip, the left under `support` (x, y, z)."""
    sx, sy, sz = support
    return [
        shape("RightHand", "box", (0.0, -0.1, grip_z - 0.01), (0.075, 0.085, 0.1), SKIN, rot=(-16, 0, 0)),
        shape("RightArm", "box", (0.02, -0.16, grip_z - 0.15), (0.07, 0.07, 0.2), SLEEVE, rot=(-25, -6, 0)),
        shape("LeftHand", "box", (sx, sy, sz), (0.08, 0.06, 0.11), SKIN),
        shape("LeftArm", "box", (sx - 0.07, sy - 0.06, sz - 0.14), (0.07, 0.07, 0.24), SLEEVE, rot=(-15, 30, 0)),
    ]


def flash(z, size):
    """The muzzle flash at the barrel's end, hidden until a shot shows it."""
    n = shape("Flash", "sphere", (0, 0.012, z), (size, size, size * 1.6), FLASH)
    n["active"] = False
    return n


def weapon_model(name, parts):
    """A weapon's template: the model alone, so a store can show it without its firing parts."""
    return {"object": {"name": name, "children": parts}}


# Where a kind of gun rests against the shared weapon root. A handgun is short: left at the long
# guns' place its grip and hands sit below the screen's edge and only the slide's end shows.
HELD_OFFSET = {"pistol": [-0.02, 0.07, 0.1]}


def slot(name, shot, kind=None):
    """The player's copy of a kit weapon: the model's template with the player's firing component."""
    out = {"name": name, "template": "mission/weapons/" + name}
    if kind in HELD_OFFSET:
        out["position"] = HELD_OFFSET[kind]
    out["components"] = [shot]
    return out


# The kit comes from the weapon table (content/weapons/Weapons.json): one entry per slot, by kit
# index, 31 the remote bomb. Each sold weapon's tag sits on exactly one entry, so every tag has one kit
# index by construction; 24 is the carbine a new player starts with.
TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "weapons", "Weapons.json")
BOMB_INDEX = 31


def read_table(path):
    """The table's entries in kit order; a gap, a repeat or a second use of a tag is refused."""
    with open(path) as f:
        text = "".join(line for line in f if not line.lstrip().startswith("//"))
    table = json.loads(text)
    size = table["kitSize"]
    entries = sorted(table["weapons"], key=lambda e: e["kit"])
    if [e["kit"] for e in entries] != list(range(size)):
        raise SystemExit(f"{path}: kit indexes must run 0..{size - 1} once each")
    if size != BOMB_INDEX + 1 or entries[BOMB_INDEX]["kind"] != "bomb":
        raise SystemExit(f"{path}: the last of {BOMB_INDEX + 1} slots is the remote bomb")
    tags = [e["tag"] for e in entries if "tag" in e]
    if len(tags) != len(set(tags)):
        raise SystemExit(f"{path}: a tag names two kit slots")
    return entries


def kit_from(entries):
    """(kind, model name, fire clip) of each gun slot, in kit order; the bomb is added apart."""
    return [(e["kind"], e["model"], e["fireClip"]) for e in entries[:BOMB_INDEX]]


FEEL_KEYS = ("recoil", "kickAngle", "kickTime", "reloadDip", "flashSize", "tracerEvery")


def feel_from(path, entries):
    """Each gun slot's feel: its kind's from the table's "feel", overridden by the entry's own."""
    with open(path) as f:
        table = json.loads("".join(line for line in f if not line.lstrip().startswith("//")))
    by_kind = table.get("feel", {})
    out = []
    for e in entries[:BOMB_INDEX]:
        feel = dict(by_kind.get(e["kind"], {}))
        feel.update(e.get("feel", {}))
        missing = [k for k in FEEL_KEYS if k not in feel]
        if missing:
            raise SystemExit(f"{path}: kit {e['kit']} ({e['kind']}): no feel value for {', '.join(missing)}")
        out.append(feel)
    return out


ENTRIES = read_table(TABLE)
KIT = kit_from(ENTRIES)
FEEL = feel_from(TABLE, ENTRIES)

# damage, force, range, interval, automatic, magazine, reserve, reload, pellets, spread (the view's
# recoil is feel, in the weapon table)
KIND_STATS = {
    "pistol": (34, 40, 80, 0.28, False, 12, 72, 1.3, 1, 0),
    "smg": (18, 30, 70, 0.07, True, 32, 192, 1.6, 1, 0),
    "rifle": (26, 60, 150, 0.11, True, 30, 180, 1.8, 1, 0),
    "shotgun": (12, 40, 40, 0.8, False, 8, 48, 2.2, 8, 5),
    "lmg": (24, 60, 150, 0.09, True, 100, 300, 3.5, 1, 0),
    "sniper": (120, 150, 300, 1.2, False, 5, 30, 2.6, 1, 0),
    "launcher": (300, 900, 120, 1.5, False, 1, 8, 2.8, 1, 0),
}


# The player's guns hit every layer but the companions' ("Ally", 15): team A never hurts itself.
ALLY_LAYER = 15
PLAYER_HIT_MASK = (0xFFFFFFFF & ~(1 << ALLY_LAYER)) - (1 << 32)


def shot_caster(kind, clip, feel):
    """A gun's ShotCaster by kind, aiming along the view camera and kicking it."""
    damage, force, range_, interval, automatic, magazine, reserve, reload, pellets, spread = KIND_STATS[kind]
    return {"class": "ShotCaster", "aimFrom": "#camera", "recoilCamera": "#camera:CameraRotator",
            "damage": damage, "force": force, "range": range_, "fireInterval": interval, "isAutomatic": automatic,
            "pellets": pellets, "spread": spread, "magazineSize": magazine, "ammoInMagazine": magazine,
            "reserveAmmo": reserve, "reloadTime": reload, "recoil": feel["recoil"], "fireClip": clip,
            "reloadClip": "sfx_reload", "hitMask": PLAYER_HIT_MASK, "muzzleFlash": "./Flash",
            "kickAngle": feel["kickAngle"], "kickTime": feel["kickTime"], "reloadDip": feel["reloadDip"],
            "tracerEvery": feel["tracerEvery"]}


def long_gun(length, furniture, extras=()):
    """Receiver, handguard, barrel, magazine, grip and stock, scaled to the gun's length."""
    front = length * 0.55
    return [
        shape("Receiver", "box", (0, 0, 0), (0.07, 0.09, length * 0.45), GUN_METAL),
        shape("Handguard", "box", (0, -0.005, front), (0.062, 0.07, length * 0.3), furniture),
        shape("Barrel", "box", (0, 0.012, front + length * 0.3), (0.026, 0.026, length * 0.35), GUN_DARK),
        shape("Grip", "box", (0, -0.09, -length * 0.13), (0.045, 0.11, 0.055), GUN_DARK, rot=(-16, 0, 0)),
        shape("Stock", "box", (0, -0.02, -length * 0.37), (0.058, 0.1, length * 0.28), furniture),
        shape("RearSight", "box", (0, 0.06, -length * 0.1), (0.03, 0.035, 0.05), GUN_DARK),
    ] + list(extras)


def long_gun_held(length, furniture, flash_size, extras=()):
    """A long gun with its hands and its flash at the barrel's end."""
    front = length * 0.55
    return (long_gun(length, furniture, extras) + hands(-length * 0.13, (0, -0.055, front)) +
            [flash(front + length * 0.475 + 0.04, flash_size)])


def gun_parts(kind, variant, feel):
    tint = [WOOD, GUN_DARK, rgb("6b6f4a")][variant % 3]
    size = feel["flashSize"]
    if kind == "pistol":
        return [shape("Slide", "box", (0, 0.03, 0.05), (0.05, 0.06, 0.22), GUN_METAL),
                shape("Grip", "box", (0, -0.07, -0.03), (0.045, 0.14, 0.06), GUN_DARK, rot=(-12, 0, 0))] + \
            hands(-0.02, (-0.035, -0.09, -0.02)) + [flash(0.2, size)]
    if kind == "smg":
        return long_gun_held(0.5, GUN_DARK, size, [shape("Magazine", "box", (0, -0.13, 0.05), (0.04, 0.2, 0.05), GUN_DARK)])
    if kind == "shotgun":
        return long_gun_held(0.9, tint, size, [shape("Pump", "box", (0, -0.05, 0.4), (0.07, 0.06, 0.18), tint)])
    if kind == "lmg":
        return long_gun_held(0.9, GUN_DARK, size, [shape("Box", "box", (0, -0.1, 0.08), (0.11, 0.12, 0.14), rgb("4c5a3a"))])
    if kind == "sniper":
        return long_gun_held(1.0, tint, size, [shape("Scope", "box", (0, 0.1, 0.02), (0.05, 0.05, 0.3), GUN_DARK)])
    if kind == "launcher":
        return [shape("Tube", "box", (0, 0.02, 0.1), (0.11, 0.11, 0.9), rgb("4f5b3c")),
                shape("Grip", "box", (0, -0.09, 0), (0.045, 0.11, 0.055), GUN_DARK, rot=(-16, 0, 0)),
                shape("Warhead", "box", (0, 0.02, 0.62), (0.15, 0.15, 0.16), rgb("6e7a52"))] + \
            hands(0.0, (-0.02, -0.08, 0.3)) + [flash(0.72, size)]
    return long_gun_held(0.7, tint, size, [
        shape("Magazine", "box", (0, -0.1, 0.07), (0.045, 0.14, 0.075), GUN_DARK, rot=(14, 0, 0)),
        shape("FrontSight", "box", (0, 0.05, 0.5), (0.012, 0.05, 0.012), GUN_DARK)])


def bomb_parts():
    return [shape("Charge", "box", (0, -0.02, 0.12), (0.16, 0.08, 0.12), rgb("5a6b3a")),
            shape("Detonator", "box", (-0.08, 0.02, 0.02), (0.04, 0.1, 0.04), RED)]


def weapon_models():
    """Template name → template, for every weapon of the kit, in kit order."""
    models = [(name, weapon_model(name, gun_parts(kind, i, FEEL[i]))) for i, (kind, name, _) in enumerate(KIT)]
    models.append(("RemoteBomb", weapon_model("RemoteBomb", bomb_parts())))
    return models


def weapons():
    guns = [slot(name, shot_caster(kind, clip, FEEL[i]), kind) for i, (kind, name, clip) in enumerate(KIT)]
    # The message pops up as the charge is set; a bomb that carries one ends the level when it
    # has gone off and reloaded.
    guns.append(slot("RemoteBomb", {"class": "RemoteBomb", "aimFrom": "#camera",
                                    "throwMessage": "Charge set. Fire again to blow it!"}))
    slots = ["./CameraHolder/Main Camera/Weapons/" + g["name"] for g in guns]
    assert len(slots) == BOMB_INDEX + 1
    root = {"name": "Weapons", "position": [0.17, -0.19, 0.3], "rotation": [0, -3, 0],
            "components": [{"class": "AnimationController"}], "children": guns}
    return root, slots


def player():
    weapon_root, slots = weapons()
    camera = {"name": "Main Camera", "id": "camera", "tag": "MainCamera", "position": [0, 1.75, 0],
              "components": [{"class": "Camera", "fieldOfView": 65, "nearClip": 0.05},
                             {"class": "CameraRotator", "minPitch": -75, "maxPitch": 75},
                             {"class": "GrenadeThrower", "throwFrom": ".",
                              # The barrel's flash and bang; the grenade's own blast does the harm.
                              "explosionTemplate": "mission/GrenadeBlast"}],
              "children": [weapon_root]}
    holder = {"name": "CameraHolder", "components": [{"class": "SoundChannel", "volume": 0.6},
                                                      {"class": "Headbobber", "midpoint": 0,
                                                       "footsteps": ["sfx_footstep_1", "sfx_footstep_2"]}],
              "children": [camera]}
    controller = {
        "class": "playercontroller",
        "mycamera": "./CameraHolder/Main Camera",
        "jumpHeight": 6,
        "healthtext": "/HUD/Play/Solo/HealthPanel/Value:Label",
        "healthBar": "/HUD/Play/Solo/HealthPanel/BarFrame/Fill:Image",
        "crossHair": "/HUD/Play/Solo/Crosshair:AnimationController",
        "hurtsounds": ["sfx_hurt_1", "sfx_hurt_2", "sfx_hurt_3"],
        "recoilCamera": "./CameraHolder/Main Camera",
        "myAudioSource": "./LoopAudio:SoundChannel",
        "myAudioSource2": "./ShotAudio:SoundChannel",
        "walkloop": "sfx_step_walk_loop",
        "runloop": "sfx_step_run_loop",
        "crouchloop": "sfx_step_crouch_loop",
        "climbloop": "sfx_climb_loop",
        "jumpclip": "sfx_jump",
        "landclip": "sfx_land",
        "falldamage": 10,
        "Deadplayer": "mission/DeadPlayer",
        "TDM_Deadplayer": "mission/SquadDeadPlayer",
        "weaponroot": "./CameraHolder/Main Camera/Weapons",
        "head": "./Head",
        # Everything but the soldiers (14) and the interface blocks standing up.
        "mask": (0xFFFFFFFF & ~((1 << 14) | (1 << 5) | (1 << 2))) - (1 << 32),
        "rFire": "./CameraHolder/Main Camera/Weapons/Carbine:ShotCaster",
    }
    body = {"name": "Player", "tag": "Player",
            "components": [{"class": "CharacterMover", "center": [0, 1, 0], "height": 2, "radius": 0.4},
                           controller,
                           {"class": "LookRotator"},
                           {"class": "WeaponInventory", "weapons": slots},
                           # Equips by kit index for the level's bomb hand-out and gives the last gun back.
                           {"class": "PlayerControllerWrapperScript"},
                           {"class": "TimeManagerScript", "UIM": "/HUD:UIManagerScript", "player": "."},
                           # What soldiers fight: team A, shot at the chest.
                           {"class": "AiTarget", "team": 0, "aimHeight": 1.3}],
            "children": [holder,
                         {"name": "Head", "position": [0, 1.6, 0], "components": [{"class": "AnimationController"}]},
                         {"name": "LoopAudio", "components": [{"class": "SoundChannel", "volume": 0.45, "loop": True}]},
                         {"name": "ShotAudio", "components": [{"class": "SoundChannel", "volume": 0.8}]}]}
    return {"object": body}


FALLEN_VIEW = {"name": "Camera", "tag": "MainCamera", "position": [0, 0.35, 0], "rotation": [-8, 0, 72],
               "components": [{"class": "Camera", "fieldOfView": 65, "nearClip": 0.05}]}


def dead_player():
    return {"object": {
        "name": "DeadPlayer",
        "components": [{"class": "PlayerDyingHandlerScript"},
                       {"class": "ClipAnimation", "clips": ["mission/PlayerDeath"], "clip": "death",
                        "playAutomatically": True, "unscaledTime": True}],
        "children": [FALLEN_VIEW]}}


def squad_dead_player():
    # A team match goes on: no failed screen, the music stays; the view from the ground and the
    # seconds to the return until the match manager places the player again (it removes this by
    # its tag).
    overlay = {"name": "RespawnOverlay",
               "components": [{"class": "Canvas", "sortOrder": 20}, full_rect(),
                              {"class": "TDMPlayerSpawnHandler", "timerText": "./Panel/Count:Label",
                               "defaultCountDownAmount": 5}],
               "children": [ui("Panel", rect_c(300, 124, 0, 70), [plate(PANEL)], [
                   ui("Caption", rect_c(280, 34, 0, 32), [label("RESPAWNING IN", 22, MUTED, key="RESPAWNING_IN")]),
                   ui("Count", rect_c(120, 64, 0, -18), [label("5", 52, WHITE)])])]}
    return {"object": {"name": "SquadDeadPlayer", "tag": "DeadPlayer", "children": [FALLEN_VIEW, overlay]}}


# ---------------------------------------------------------------- the team match's HUD pieces

WHITE = [1, 1, 1, 1]
MUTED = [0.663, 0.706, 0.761, 1.0]
DARK = [0.063, 0.086, 0.118, 0.9]
PANEL = [0.169, 0.212, 0.271, 0.95]
TEAM_A = rgb("2f6fb5", 0.95)
TEAM_B = rgb("b53a30", 0.95)
POINTS = rgb("f2c14e")
# The feed's icons and the result banners, drawn by tools/make_hud_sprites.py.
FEED_GUNS = ["hud_feed_pistol", "hud_feed_smg", "hud_feed_rifle", "hud_feed_shotgun", "hud_feed_sniper",
             "hud_feed_launcher"]
BANNERS = ["hud_tdm_win", "hud_tdm_loss", "hud_tdm_draw"]
FEED_LINES = 3
ROWS_PER_TEAM = 4
FEED_SECONDS = 3


def full_rect():
    return {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def rect(anchor, pivot, w, h, x, y):
    return {"class": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "size": [w, h], "anchoredPosition": [x, y]}


def rect_c(w, h, x=0, y=0):
    """Centred on its parent's centre."""
    return rect((0.5, 0.5), (0.5, 0.5), w, h, x, y)


def plate(color, sprite="ui_white"):
    return {"class": "Image", "sprite": sprite, "color": color}


def label(text, size, color, align="MiddleCenter", key=None):
    out = {"class": "Label", "text": text}
    if key:
        out["textKey"] = key
    out.update({"fontSize": size, "color": color, "alignment": align})
    return out


def ui(name, rect_, components=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [rect_] + list(components)
    if children:
        n["children"] = list(children)
    return n


def match_bar():
    """Team A's total, the clock, team B's total, where the solo top bar sits (the match hides that)."""
    def total(name, color, anchor, pivot, x):
        return ui(name, rect(anchor, pivot, 110, 48, x, 0), [plate(color)],
                  [ui("Kills", full_rect(), [label("0", 32, WHITE)])])
    clock = ui("Clock", rect_c(280, 44), [label("Time Left: 20:00:000", 22, WHITE),
                                          # The match length; the scene names the result screen.
                                          {"class": "TDMTimeHandlerScript", "timerText": ".:Label", "time": 600}])
    return ui("MatchBar", rect((0.5, 1), (0.5, 1), 520, 60, 0, -12), [plate(DARK)],
              [total("TeamA", TEAM_A, (0, 0.5), (0, 0.5), 6), clock, total("TeamB", TEAM_B, (1, 0.5), (1, 0.5), -6)])


def feed_line(i):
    # Killer right-aligned against the icon, victim left-aligned after it; each line hides itself.
    return ui(f"Line_{i}", rect((0.5, 1), (0.5, 1), 400, 36, 0, -40 * i),
              [plate([0.063, 0.086, 0.118, 0.8]), {"class": "AutoDisabler", "time": FEED_SECONDS}], [
                  ui("Killer", rect((0, 0.5), (0, 0.5), 156, 32, 8, 0), [label("", 19, rgb("9cc7ff"), "MiddleRight")]),
                  ui("Gun", rect_c(64, 24, 0, 0), [{"class": "Image", "sprite": FEED_GUNS[0]}]),
                  ui("Victim", rect((1, 0.5), (1, 0.5), 156, 32, -8, 0), [label("", 19, rgb("ff9c94"), "MiddleLeft")]),
              ], active=False)


def kill_feed():
    lines = [f"./Line_{i}" for i in range(FEED_LINES)]
    handler = {"class": "KillGuiHandler", "killHolder": lines,
               "killBy": [p + "/Killer:Label" for p in lines], "killPerson": [p + "/Victim:Label" for p in lines],
               "gunsVectorImage": [p + "/Gun:Image" for p in lines], "gunsVector": FEED_GUNS}
    return ui("KillFeed", rect((1, 1), (1, 1), 400, 40 * FEED_LINES, -20, -160), [handler],
              [feed_line(i) for i in range(FEED_LINES)])


def points_popup():
    # The popup must stay the holder's first child: the kill credit shows it by that place.
    popup = ui("Points", full_rect(), [plate([0.063, 0.086, 0.118, 0.8]),
                                       {"class": "TDMKillCalcScipt", "damagePointTM": "./Text:Label"}],
               [ui("Text", full_rect(), [label("50+", 34, POINTS)])], active=False)
    holder = ui("PointAdder", rect_c(150, 50, 0, 110), [], [popup])
    holder["tag"] = "PointAdderHolder"
    return holder


def squad_hud():
    return {"object": {"name": "SquadHud", "active": False, "components": [full_rect()],
                       "children": [match_bar(), kill_feed(), points_popup()]}}


def result_rows(team, x, color):
    """A team's column: its header with the total, the captions and four hidden rows."""
    header = ui(f"Team{team}", rect_c(470, 54, x, 170), [plate(color)], [
        ui("Caption", rect((0, 0.5), (0, 0.5), 300, 44, 16, 0),
           [label(f"TEAM {team}", 26, WHITE, "MiddleLeft", key=f"TEAM_{team}")]),
        ui("Total", rect((1, 0.5), (1, 0.5), 120, 44, -16, 0), [label("0", 34, WHITE, "MiddleRight")])])
    captions = [
        ui(f"Player{team}Caption", rect_c(220, 30, x - 60, 122), [label("PLAYER", 18, MUTED, "MiddleLeft", key="PLAYER")]),
        ui(f"Kills{team}Caption", rect_c(80, 30, x + 98, 122), [label("KILLS", 18, MUTED, key="KILLS")]),
        ui(f"Deaths{team}Caption", rect_c(90, 30, x + 186, 122), [label("DEATHS", 18, MUTED, key="DEATHS")])]
    rows = []
    for k in range(ROWS_PER_TEAM):
        rows.append(ui(f"Row{team}_{k}", rect_c(470, 50, x, 70 - 56 * k), [plate(DARK)], [
            ui("Flag", rect((0, 0.5), (0, 0.5), 42, 28, 12, 0), [{"class": "Image", "sprite": "flag_0"}]),
            ui("Name", rect((0, 0.5), (0, 0.5), 170, 40, 64, 0), [label("", 22, WHITE, "MiddleLeft")]),
            ui("Kills", rect_c(80, 40, 98, 0), [label("0", 24, WHITE)]),
            ui("Deaths", rect_c(90, 40, 186, 0), [label("0", 24, MUTED)])], active=False))
    return [header] + captions + rows


def result_screen():
    def row_refs(team, part):
        return [f"./Panel/Row{team}_{k}{part}" for k in range(ROWS_PER_TEAM)]
    handler = {"class": "TDMVictoryDefeatScript",
               "taG": "./Panel/Banner:Image", "tagsSprites": BANNERS,
               "teamAtotalKills": "./Panel/TeamA/Total:Label", "teamBtotalKills": "./Panel/TeamB/Total:Label"}
    for team, low in (("A", "a"), ("B", "b")):
        handler[f"Team{team}ListHolder"] = row_refs(team, "")
        handler[f"team{team}PlayersName"] = row_refs(team, "/Name:Label")
        handler[f"team{team}Playerskill"] = row_refs(team, "/Kills:Label")
        handler[f"team{team}PlayersDeaths"] = row_refs(team, "/Deaths:Label")
        handler[f"Team{team}PlayerFlags"] = row_refs(team, "/Flag:Image")
    handler.update({"timer": "./Panel/Countdown:Label", "counter": 10,
                    "loadingScreen": "./Loading", "loadingBar": "./Loading/BarFrame/Fill:Image"})
    panel = ui("Panel", rect_c(1000, 620), [plate(PANEL)], [
        ui("Face", {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "size": [-4, -4]},
           [plate(DARK)]),
        ui("Banner", rect_c(440, 96, 0, 250), [{"class": "Image", "sprite": BANNERS[0]}]),
        *result_rows("A", -250, TEAM_A),
        *result_rows("B", 250, TEAM_B),
        # The way back to the menu beside the next match (the HUD's own button for it, as on the
        # solo result screens); the countdown sits between them. Named as a back button, so Esc
        # presses it too.
        ui("BackBtn", rect_c(200, 64, -300, -200), [
            {"class": "Image", "sprite": "btn_red"},
            {"class": "Button", "onClick": ["../../..:UIManagerScript.TriggerBackOnClick",
                                            "../../..:UIManagerScript.BtnOnMainClick(\"MM\")"]}],
           [ui("Text", full_rect(), [label("MENU", 24, WHITE, key="MENU")])]),
        ui("Countdown", rect_c(180, 50, -40, -200), [label("10 Sec.", 28, WHITE)]),
        ui("NextBtn", rect_c(300, 64, 230, -200), [
            {"class": "Image", "sprite": "btn_green"}, {"class": "Button", "onClick": ["../..:TDMVictoryDefeatScript.BtnNextTDMMatch"]}],
           [ui("Text", full_rect(), [label("NEXT MATCH", 24, WHITE, key="NEXT_MATCH")])])])
    # The banner's clip runs in real time (the screen stops the match) and calls the slide and slam
    # cues on the handler beside it.
    banner_clip = {"class": "AnimationController", "controller": "mission/ResultBanner", "unscaledTime": True}
    return {"object": {"name": "TDMCompletaionScreen", "active": False,
                       "components": [full_rect(), plate([0.02, 0.031, 0.047, 0.72]), handler, banner_clip],
                       "children": [panel, {"name": "Loading", "template": "mission/hud/LoadingScreen"}]}}




def banner_clip():
    # Slides in from the left with a tilt, lands with a small bounce and settles on its spot in the panel.
    return {"parameters": {}, "states": [{"name": "Enter", "clip": {
        "length": 1.0,
        "curves": [{"path": "Panel/Banner",
                    "position": [[0, -900, 250, 0], [0.3, 0, 250, 0], [0.38, 0, 236, 0], [0.48, 0, 250, 0], [1.0, 0, 250, 0]],
                    "rotation": [[0, 0, 0, 10], [0.3, 0, 0, -3], [0.48, 0, 0, 0], [1.0, 0, 0, 0]]}],
        "events": [{"time": 0.0, "operation": "TriggerTDMSlide"}, {"time": 0.3, "operation": "TriggerTDMSlam"}]}}],
        "default": "Enter"}


def death_clip():
    # The fall: the rest of the HUD goes at once, the failed screen a moment later, in real time so
    # slow motion cannot hold it back.
    return {"clips": {"death": {"length": 2.5, "loop": False, "events": [
        {"time": 0.1, "operation": "HideOtherUI"},
        {"time": 2.0, "operation": "TriggerMissionFailedScreen"}]}}}


def dumps(value, indent=0, width=110):
    """JSON with each list or object on one line when it fits, expanded when it does not."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {dumps(v, indent + 2, width)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, data, comment):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        for line in comment.splitlines():
            f.write(f"// {line}\n")
        f.write("// Written by tools/make_mission_templates.py: change it there.\n")
        f.write(dumps(data))
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(here, "..", "content"))
    parser.add_argument("--table", default=TABLE, help="the weapon table the kit is read from")
    args = parser.parse_args()
    global KIT
    KIT = kit_from(read_table(args.table))
    c = args.content
    write(os.path.join(c, "templates/mission/Player.json"), player(),
          "The first-person player: mover, controller, look, weapons, camera, slow motion.\n"
          "Each kit slot is the weapon's model (templates/mission/weapons/) with the player's ShotCaster.")
    for name, model in weapon_models():
        write(os.path.join(c, f"templates/mission/weapons/{name}.json"), model,
              f"The {name} model, as the player holds it (the kit slot adds how it fires).")
    write(os.path.join(c, "templates/mission/DeadPlayer.json"), dead_player(),
          "Left where the player fell: its clip hides the HUD and asks for the failed screen.")
    write(os.path.join(c, "templates/mission/SquadDeadPlayer.json"), squad_dead_player(),
          "Left where the player fell in a team match, until the respawn.")
    write(os.path.join(c, "templates/mission/hud/SquadHud.json"), squad_hud(),
          "What a team match adds to the play group; hidden in a solo mission. The scene names the\n"
          "clock's result screen and points the match manager's totals at MatchBar/TeamA|TeamB/Kills.")
    write(os.path.join(c, "templates/mission/hud/TDMCompletaionScreen.json"), result_screen(),
          "The team match's result screen, hidden until the match ends. The scene gives it the match\n"
          "manager (dtmManager) and the match interface it hides (objToDisable).")
    write(os.path.join(c, "animation/mission/ResultBanner.json"), banner_clip(),
          "The team match result's banner: slides in, lands (TriggerTDMSlide, TriggerTDMSlam).")
    write(os.path.join(c, "animation/mission/PlayerDeath.json"), death_clip(),
          "The dead player's clip.")
    print("mission templates written")


if __name__ == "__main__":
    main()
