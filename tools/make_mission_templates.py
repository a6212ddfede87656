#!/usr/bin/env python3
"""Writes the mission scenes' shared pieces as templates (Python 3 standard library only):

    content/templates/mission/HUD.json         the in-match interface: play HUD, three screens, loading
    content/templates/mission/Player.json      the first-person player with its weapon kit and camera
    content/templates/mission/DeadPlayer.json  what the player leaves where it fell (solo)
    content/templates/mission/SquadDeadPlayer.json  the same in a team match, without the failed screen
    content/animation/mission/PlayerDeath.json the dead player's clip (it asks for the failed screen)

    python3 tools/make_mission_templates.py [--content DIR]

A mission scene instantiates them in this order, after its director: the HUD (named "HUD"), then the
player (named "Player"). The player's health display and slow motion find the HUD by that path. The
pause screen's music and effects sliders call the director on the object "/GameManager".
"""
import argparse
import json
import os

# ---------------------------------------------------------------- palette (r, g, b, a in 0..1)


def rgb(hex_text, alpha=1.0):
    h = hex_text.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [alpha]


PANEL = rgb("10161e", 0.9)
PANEL_EDGE = rgb("2b3645", 0.95)
SHADE = rgb("05080c", 0.66)
WHITE = [1, 1, 1, 1]
MUTED = rgb("a9b4c2")
GOLD = rgb("f0b429")
GREEN = rgb("39b54a")
RED = rgb("e5483c")

DIRECTOR = "/GameManager:GameManagerScript"

# ---------------------------------------------------------------- builders


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=None, anchor_max=None):
    """A UiRect at one anchor point (or stretched between anchor and anchor_max)."""
    r = {"class": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "pivot": list(pivot or anchor), "size": list(size)}
    if pos != (0, 0):
        r["anchoredPosition"] = list(pos)
    return r


FILL = {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def image(sprite="ui_white", color=None, **extra):
    c = {"class": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def label(text, size=20, color=WHITE, align="MiddleCenter"):
    return {"class": "Label", "text": text, "fontSize": size, "color": color, "alignment": align}


def node(name, components, children=None, active=True, **extra):
    n = {"name": name}
    if not active:
        n["active"] = False
    n.update(extra)
    n["components"] = components
    if children:
        n["children"] = children
    return n


def text_node(name, text, anchor=(0.5, 0.5), size=(300, 40), pos=(0, 0), font=20, color=WHITE,
              align="MiddleCenter", pivot=None):
    return node(name, [rect(anchor, size, pos, pivot), label(text, font, color, align)])


def button(name, text, sprite, on_click, anchor=(0.5, 0.5), size=(180, 58), pos=(0, 0), font=22):
    return node(name, [rect(anchor, size, pos), image(sprite), {"class": "Button", "onClick": on_click}],
                [node("Text", [FILL, label(text, font, WHITE)])])


def panel(name, size, children, pos=(0, 0)):
    """A dark framed box centred on the screen."""
    return node(name, [rect((0.5, 0.5), size, pos), image("ui_white", PANEL_EDGE)],
                [node("Face", [rect((0, 0), (-4, -4), anchor_max=(1, 1), pivot=(0.5, 0.5)), image("ui_white", PANEL)])]
                + children)


def header(title, color, width):
    return node("Header", [rect((0.5, 1), (width - 4, 74), (0, -2), pivot=(0.5, 1)), image("ui_white", color)],
                [node("Title", [FILL, label(title, 36, WHITE)])])


# ---------------------------------------------------------------- the HUD

UP_TO_HUD_FROM_PANEL_CHILD = "../../../.."  # Panel child → Panel → screen → Screens → HUD


def hud_call(op, depth=UP_TO_HUD_FROM_PANEL_CHILD):
    return f"{depth}:UIManagerScript.{op}"


def play_group():
    top_bar = node("TopBar", [rect((0.5, 1), (600, 60), (0, -12)), image("ui_white", PANEL)], [
        text_node("Level", "Level : 1", (0, 0.5), (170, 40), (22, 0), 22, WHITE, "MiddleLeft", pivot=(0, 0.5)),
        node("EnemyIcon", [rect((0.5, 0.5), (34, 34), (-52, 0)), image("hud_enemy")]),
        node("EnemyCounter", [rect((0.5, 0.5), (120, 44), (-28, 0), pivot=(0, 0.5)),
                              label("0/0", 30, WHITE, "MiddleLeft"), {"class": "AnimationController"}]),
        node("ClockIcon", [rect((1, 0.5), (28, 28), (-138, 0)), image("hud_clock", MUTED)]),
        node("Clock", [rect((1, 0.5), (104, 40), (-20, 0), pivot=(1, 0.5)), label("0 : 0", 24, WHITE, "MiddleRight"),
                       {"class": "TimeCalculatorScript", "timerText": ".:Label"}]),
    ])
    pause_btn = node("PauseBtn", [rect((1, 1), (66, 66), (-20, -10)), image("hud_pause"),
                                  {"class": "Button", "onClick": ["../..:UIManagerScript.TriggerScreenWithoutDelay(0)"]}])
    fire_mode = node("FireModeBtn", [rect((1, 1), (66, 66), (-100, -10)), image("hud_fire_manual"),
                                     {"class": "Button", "onClick": ["../..:UIManagerScript.TriggerNormalClick",
                                                                     "../..:UIManagerScript.OnAutoFireClick"]}])
    popup = node("Popup", [rect((0.5, 1), (680, 58), (0, -86)), image("ui_white", PANEL)], [
        node("Accent", [rect((0, 0), (6, 0), anchor_max=(0, 1), pivot=(0, 0.5)), image("ui_white", GOLD)]),
        node("Text", [rect((0, 0), (-40, 0), anchor_max=(1, 1), pivot=(0.5, 0.5)), label("", 22, WHITE)]),
    ], active=False)
    headshot = node("Headshot", [rect((0.5, 0.5), (104, 104), (0, 150)), image("hud_headshot"),
                                 {"class": "AutoDisabler", "time": 1.5}],
                    [text_node("Text", "HEADSHOT!", (0.5, 0), (260, 36), (0, -40), 28, RED)], active=False)
    crosshair = node("Crosshair", [rect((0.5, 0.5), (30, 30)), image("crosshair"), {"class": "CrossHairHandler"},
                                   {"class": "AnimationController"}])
    health = node("HealthPanel", [rect((0, 0), (320, 70), (20, 20)), image("ui_white", PANEL)], [
        node("Icon", [rect((0, 0.5), (42, 42), (14, 0), pivot=(0, 0.5)), image("hud_health")]),
        text_node("Value", "100", (0, 0.5), (90, 36), (66, 11), 30, WHITE, "MiddleLeft", pivot=(0, 0.5)),
        text_node("Caption", "HEALTH", (1, 0.5), (120, 20), (-14, 13), 14, MUTED, "MiddleRight", pivot=(1, 0.5)),
        bar("BarFrame", (238, 14), (66, -15), GREEN, anchor=(0, 0.5), pivot=(0, 0.5)),
    ])
    solo = node("Solo", [FILL], [crosshair, health])
    controls = node("Controls", [FILL], [
        node("FireBtn", [rect((1, 0), (112, 112), (-28, 28)), image("ui_circle", rgb("c8372d", 0.8))],
             [text_node("Text", "FIRE", (0.5, 0.5), (112, 40), (0, 0), 24, WHITE)]),
        text_node("Hints", "WASD move   Shift run   C crouch   Space jump   R reload   Esc pause",
                  (0.5, 0), (900, 24), (0, 14), 15, MUTED),
    ])
    squad = node("SquadHud", [FILL], active=False)
    return node("Play", [FILL], [solo, top_bar, fire_mode, pause_btn, headshot, popup, controls, squad])


def slider_row(name, caption, y, slider):
    return [text_node(name + "Caption", caption, (0.5, 0.5), (200, 34), (-170, y), 22, WHITE, "MiddleLeft"),
            node(name + "Slider", [rect((0.5, 0.5), (320, 30), (110, y)), slider])]


def pause_screen():
    w, h = 620, 500
    body = [header("PAUSED", rgb("1e2a38"), w)]
    body += slider_row("Music", "Music", 130, {"class": "Slider", "minValue": 0, "maxValue": 1, "value": 0.6,
                                               "onValueChanged": [DIRECTOR + ".SetMusic"]})
    body += slider_row("Effects", "Effects", 70, {"class": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
                                                  "onValueChanged": [DIRECTOR + ".SetSound"]})
    body += slider_row("Sensitivity", "Look sensitivity", 10,
                       {"class": "Slider", "minValue": 0.5, "maxValue": 10, "value": 3.5,
                        "onValueChanged": [hud_call("ToSetSensitivity")]})
    body += [text_node("SoundCaption", "Sound", (0.5, 0.5), (200, 34), (-170, -62), 22, WHITE, "MiddleLeft"),
             node("SoundBtn", [rect((0.5, 0.5), (60, 60), (-20, -62)), image("hud_sound_on"),
                               {"class": "Button", "onClick": [hud_call("OnSoundClick(true)")]}])]
    body += [button("ResumeBtn", "RESUME", "btn_green", [hud_call("TriggerNormalClick"), hud_call("BtnOnResumeClick")],
                    pos=(-200, -170)),
             button("RestartBtn", "RESTART", "btn_yellow", [hud_call("TriggerNormalClick"), hud_call("BtnOnRestartClick")],
                    pos=(0, -170)),
             button("MenuBtn", "MENU", "btn_red", [hud_call("TriggerBackOnClick"), hud_call('BtnOnMainClick("MM")')],
                    pos=(200, -170))]
    return node("Pause", [FILL, image("ui_white", SHADE)], [panel("Panel", (w, h), body)], active=False)


def stat_row(name, caption, y, icon, value="0"):
    return [node(name + "Icon", [rect((0.5, 0.5), (30, 30), (-215, y)), image(icon)]),
            text_node(name + "Caption", caption, (0.5, 0.5), (240, 36), (-65, y), 24, MUTED, "MiddleLeft"),
            node(name, [rect((0.5, 0.5), (200, 40), (150, y)), label(value, 30, WHITE, "MiddleRight")])]


def bar(name, size, pos, color, anchor=(0.5, 0.5), pivot=None, fill=1.0):
    """A bar: a light frame, a dark groove and a fill from the left (its Fill child is the image)."""
    return node(name, [rect(anchor, size, pos, pivot), image("ui_white", rgb("dfe5ec", 0.9))], [
        node("Groove", [rect((0, 0), (-4, -4), anchor_max=(1, 1), pivot=(0.5, 0.5)), image("ui_white", rgb("0d1218"))]),
        node("Fill", [rect((0, 0), (-6, -6), anchor_max=(1, 1), pivot=(0.5, 0.5)),
                      image("ui_white", color, fillMethod="horizontal", fillAmount=fill)]),
    ])


def result_screen(name, title, color, buttons):
    w, h = 620, 520
    body = [header(title, color, w)]
    body += stat_row("Kills", "Kills", 120, "hud_enemy")
    body += stat_row("Headshots", "Headshots", 64, "hud_headshot")
    body += stat_row("Time", "Mission time", 8, "hud_clock", "0 : 0")
    body += stat_row("Coins", "Coins earned", -48, "coin")
    body += buttons
    body.append(node("Reward", [rect((0.5, 0.5), (420, 64), (0, -120)), image("ui_white", rgb("1d2633"))], [
        node("Icon", [rect((0, 0.5), (44, 44), (16, 0), pivot=(0, 0.5)), image("ui_white", GOLD)]),
        text_node("Text", "2 Grenades.", (0.5, 0.5), (300, 40), (30, 0), 24, GOLD),
    ], active=False))
    return node(name, [FILL, image("ui_white", SHADE)], [panel("Panel", (w, h), body)], active=False)


def screens():
    restart = lambda x: button("RestartBtn", "RESTART", "btn_yellow",
                               [hud_call("TriggerNormalClick"), hud_call("BtnOnRestartClick")], pos=(x, -200))
    menu = lambda x: button("MenuBtn", "MENU", "btn_red",
                            [hud_call("TriggerBackOnClick"), hud_call('BtnOnMainClick("MM")')], pos=(x, -200))
    nxt = button("NextBtn", "NEXT", "btn_green", [hud_call("TriggerNextOnClick"), hud_call("BtnOnNextClick")],
                 pos=(200, -200))
    complete = result_screen("Complete", "MISSION COMPLETE", rgb("2e8b3e"), [menu(-200), restart(0), nxt])
    failed = result_screen("Failed", "MISSION FAILED", rgb("b23a2e"), [menu(-110), restart(110)])
    return node("Screens", [FILL], [pause_screen(), complete, failed])


def loading_screen():
    return node("Loading", [FILL, image("ui_white", rgb("0b0f15"))], [
        text_node("Title", "LOADING", (0.5, 0.5), (600, 60), (0, 40), 44, WHITE),
        text_node("Tip", "Stay behind cover while you reload.", (0.5, 0.5), (800, 30), (0, -10), 18, MUTED),
        bar("BarFrame", (660, 20), (0, -70), GOLD, fill=0.0),
    ], active=False)


def hud():
    manager = {
        "class": "UIManagerScript",
        "Screens": ["./Screens/Pause", "./Screens/Complete", "./Screens/Failed"],
        "TDMPlayerUI": ["./Play/SquadHud"],
        "controllerUI": ["./Play/Controls"],
        "otherUI": ["./Play"],
        "popupDialog": "./Play/Popup",
        "popupText": "./Play/Popup/Text:Label",
        "popupStayTime": 2.5,
        "soloModeUI": ["./Play/Solo"],
        "btnFire": "./Play/Controls/FireBtn",
        "sensitivityHandler": "./Screens/Pause/Panel/SensitivitySlider:Slider",
        "onOffSprites": ["hud_sound_off", "hud_sound_on"],
        "btnIsMusic": "./Screens/Pause/Panel/SoundBtn:Image",
        "btnIsAutoFire": "./Play/FireModeBtn:Image",
        "loadingScreen": "./Loading",
        "autoFireSprites": ["hud_fire_manual", "hud_fire_auto"],
        "btnAutoFireImage": "./Play/FireModeBtn:Image",
        "crosshairSprites": ["crosshair", "crosshair_target"],
        "crossHair": "./Play/Solo/Crosshair:Image",
        "progressionBar": "./Loading/BarFrame/Fill:Image",
        "rateUsLink": "https://fpsgame.example.org/store",
    }
    return {"object": node("HUD", [{"class": "Canvas", "sortOrder": 10}, FILL, manager],
                           [play_group(), screens(), loading_screen()])}


# ---------------------------------------------------------------- the player

GUN_METAL = rgb("5b626b")
GUN_DARK = rgb("383d44")
WOOD = rgb("8a5a32")


def shape(name, shape_kind, pos, scale, color, rot=None):
    n = {"name": name, "position": list(pos), "scale": list(scale)}
    if rot:
        n["rotation"] = list(rot)
    n["components"] = [{"class": "Shape", "shape": shape_kind, "color": color}]
    return n


def gun(name, shot, parts, active=True):
    g = {"name": name, "components": [shot]}
    if not active:
        g["active"] = False
    g["children"] = parts
    return g


def shot_caster(damage, force, range_, interval, automatic, magazine, reserve, reload, recoil, clip):
    """A gun's ShotCaster, aiming along the view camera and kicking it."""
    return {"class": "ShotCaster", "aimFrom": "#camera", "recoilCamera": "#camera:CameraRotator",
            "damage": damage, "force": force, "range": range_, "fireInterval": interval, "isAutomatic": automatic,
            "magazineSize": magazine, "ammoInMagazine": magazine, "reserveAmmo": reserve, "reloadTime": reload,
            "recoil": recoil, "fireClip": clip, "reloadClip": "sfx_reload"}


# The kit: every slot of the inventory holds a weapon, by kit index. The store's tags sit on the
# indexes the in-match inventory maps them to; 24 is the carbine a new player starts with and 31 the
# remote bomb. (kind, name, fire clip)
KIT = [
    ("pistol", "Pistol", "sfx_fire_pistol"),            # 0  "Pistol_1"
    ("pistol", "Revolver", "sfx_fire_revolver"),        # 1
    ("pistol", "DoublePistol", "sfx_fire_pistol"),      # 2  "DoublePistol"
    ("smg", "Uzi", "sfx_fire_smg"),                     # 3
    ("smg", "MP5", "sfx_fire_smg"),                     # 4
    ("smg", "Vector", "sfx_fire_smg"),                  # 5
    ("smg", "PDR", "sfx_fire_pdr"),                     # 6  "pdr"
    ("rifle", "AK", "sfx_fire_rifle"),                  # 7
    ("rifle", "SpectreM4", "sfx_fire_rifle"),           # 8  "spectreM4"
    ("rifle", "Famas", "sfx_fire_rifle"),               # 9
    ("rifle", "Scar", "sfx_fire_rifle"),                # 10
    ("rifle", "G36", "sfx_fire_rifle"),                 # 11
    ("rifle", "CQ16", "sfx_fire_carbine"),              # 12 "CQ16"
    ("shotgun", "PumpShotgun", "sfx_fire_shotgun"),     # 13
    ("shotgun", "AutoShotgun", "sfx_fire_shotgun"),     # 14
    ("shotgun", "DoubleBarrel", "sfx_fire_shotgun"),    # 15
    ("lmg", "HMG", "sfx_fire_lmg"),                     # 16 "HMG"
    ("lmg", "M249", "sfx_fire_lmg"),                    # 17
    ("sniper", "Marksman", "sfx_fire_sniper"),          # 18
    ("sniper", "BoltAction", "sfx_fire_sniper"),        # 19
    ("launcher", "Thumper", "sfx_fire_thumper"),        # 20 "thumper"
    ("rifle", "Bullpup", "sfx_fire_rifle"),             # 21
    ("sniper", "Sniper", "sfx_fire_sniper"),            # 22 "Sniper"
    ("smg", "CompactSMG", "sfx_fire_smg"),              # 23
    ("rifle", "Carbine", "sfx_fire_carbine"),           # 24 "Carbin"
    ("shotgun", "Breacher", "sfx_fire_shotgun"),        # 25
    ("lmg", "BFG", "sfx_fire_lmg"),                     # 26 "BFG"
    ("sniper", "AntiMateriel", "sfx_fire_sniper"),      # 27
    ("launcher", "RPG", "sfx_fire_rpg"),                # 28 "RPG"
    ("rifle", "BattleRifle", "sfx_fire_rifle"),         # 29
    ("pistol", "Magnum", "sfx_fire_revolver"),          # 30
]
BOMB_INDEX = 31

# damage, force, range, interval, automatic, magazine, reserve, reload, recoil, pellets, spread
KIND_STATS = {
    "pistol": (34, 40, 80, 0.28, False, 12, 72, 1.3, 2.0, 1, 0),
    "smg": (18, 30, 70, 0.07, True, 32, 192, 1.6, 0.7, 1, 0),
    "rifle": (26, 60, 150, 0.11, True, 30, 180, 1.8, 1.1, 1, 0),
    "shotgun": (12, 40, 40, 0.8, False, 8, 48, 2.2, 4.0, 8, 5),
    "lmg": (24, 60, 150, 0.09, True, 100, 300, 3.5, 1.0, 1, 0),
    "sniper": (120, 150, 300, 1.2, False, 5, 30, 2.6, 6.0, 1, 0),
    "launcher": (300, 900, 120, 1.5, False, 1, 8, 2.8, 8.0, 1, 0),
}


# The player's guns hit every layer but the companions' ("Ally", 15): team A never hurts itself.
ALLY_LAYER = 15
PLAYER_HIT_MASK = (0xFFFFFFFF & ~(1 << ALLY_LAYER)) - (1 << 32)


def shot_caster(kind, clip):
    """A gun's ShotCaster by kind, aiming along the view camera and kicking it."""
    damage, force, range_, interval, automatic, magazine, reserve, reload, recoil, pellets, spread = KIND_STATS[kind]
    return {"class": "ShotCaster", "aimFrom": "#camera", "recoilCamera": "#camera:CameraRotator",
            "damage": damage, "force": force, "range": range_, "fireInterval": interval, "isAutomatic": automatic,
            "pellets": pellets, "spread": spread, "magazineSize": magazine, "ammoInMagazine": magazine,
            "reserveAmmo": reserve, "reloadTime": reload, "recoil": recoil, "fireClip": clip,
            "reloadClip": "sfx_reload", "hitMask": PLAYER_HIT_MASK}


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


def gun_parts(kind, variant):
    tint = [WOOD, GUN_DARK, rgb("6b6f4a")][variant % 3]
    if kind == "pistol":
        return [shape("Slide", "box", (0, 0.03, 0.05), (0.05, 0.06, 0.22), GUN_METAL),
                shape("Grip", "box", (0, -0.07, -0.03), (0.045, 0.14, 0.06), GUN_DARK, rot=(-12, 0, 0))]
    if kind == "smg":
        return long_gun(0.5, GUN_DARK, [shape("Magazine", "box", (0, -0.13, 0.05), (0.04, 0.2, 0.05), GUN_DARK)])
    if kind == "shotgun":
        return long_gun(0.9, tint, [shape("Pump", "box", (0, -0.05, 0.4), (0.07, 0.06, 0.18), tint)])
    if kind == "lmg":
        return long_gun(0.9, GUN_DARK, [shape("Box", "box", (0, -0.1, 0.08), (0.11, 0.12, 0.14), rgb("4c5a3a"))])
    if kind == "sniper":
        return long_gun(1.0, tint, [shape("Scope", "box", (0, 0.1, 0.02), (0.05, 0.05, 0.3), GUN_DARK)])
    if kind == "launcher":
        return [shape("Tube", "box", (0, 0.02, 0.1), (0.11, 0.11, 0.9), rgb("4f5b3c")),
                shape("Grip", "box", (0, -0.09, 0), (0.045, 0.11, 0.055), GUN_DARK, rot=(-16, 0, 0)),
                shape("Warhead", "box", (0, 0.02, 0.62), (0.15, 0.15, 0.16), rgb("6e7a52"))]
    return long_gun(0.7, tint, [
        shape("Magazine", "box", (0, -0.1, 0.07), (0.045, 0.14, 0.075), GUN_DARK, rot=(14, 0, 0)),
        shape("FrontSight", "box", (0, 0.05, 0.5), (0.012, 0.05, 0.012), GUN_DARK)])


def weapons():
    guns = [gun(name, shot_caster(kind, clip), gun_parts(kind, i)) for i, (kind, name, clip) in enumerate(KIT)]
    guns.append(gun("RemoteBomb", {"class": "RemoteBomb", "aimFrom": "#camera"}, [
        shape("Charge", "box", (0, -0.02, 0.12), (0.16, 0.08, 0.12), rgb("5a6b3a")),
        shape("Detonator", "box", (-0.08, 0.02, 0.02), (0.04, 0.1, 0.04), RED),
    ]))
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
                             {"class": "GrenadeThrower", "throwFrom": "."}],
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
    # A team match goes on: no failed screen, the music stays; the view from the ground until the
    # match manager places the player again.
    return {"object": {"name": "SquadDeadPlayer", "children": [FALLEN_VIEW]}}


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
        f.write(f"// {comment}\n// Written by tools/make_mission_templates.py: change it there.\n")
        f.write(dumps(data))
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=os.path.join(here, "..", "content"))
    args = parser.parse_args()
    c = args.content
    write(os.path.join(c, "templates/mission/HUD.json"), hud(),
          "The mission HUD: play group, pause / complete / failed screens, the loading screen.")
    write(os.path.join(c, "templates/mission/Player.json"), player(),
          "The first-person player: mover, controller, look, weapons, camera, slow motion.")
    write(os.path.join(c, "templates/mission/DeadPlayer.json"), dead_player(),
          "Left where the player fell: its clip hides the HUD and asks for the failed screen.")
    write(os.path.join(c, "templates/mission/SquadDeadPlayer.json"), squad_dead_player(),
          "Left where the player fell in a team match, until the respawn.")
    write(os.path.join(c, "animation/mission/PlayerDeath.json"), death_clip(),
          "The dead player's clip.")
    print("mission templates written")


if __name__ == "__main__":
    main()
