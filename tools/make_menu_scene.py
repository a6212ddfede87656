#!/usr/bin/env python3
"""Writes the main-menu scene content/scenes/MM.json and its computed templates (Python 3 standard library only).

    python3 tools/make_menu_scene.py [--out FILE] [--templates DIR]

The menu composes one template per screen and overlay (content/templates/menu/). The layout ones
(home, settings, loadout, free coins, the leaderboards,
top bar, logo, loading screens) are hand-written files. This tool writes the pieces made from tables: the screens with one widget per
mode, front, level, avatar, flag, language or day (menu/screens/ModeSelection, LevelSelection,
Profile, TeamEnvironment, menu/CountryScreen, LanguageScreen, DailyRewards), together with the
lists their handlers and the hub (MMHandler, in MM.json) need, from the same loops. Change the
data here, run the tool, and commit what it writes; tests/app/ContentTest.cpp checks it is current.
"""
import argparse
import json
import os

from text_keys import text_key

W, H = 1280, 720
TOP_BAR = 84

# Palette.
WHITE = [1, 1, 1, 1]
TEXT = [0.93, 0.95, 0.97, 1]
MUTED = [0.68, 0.73, 0.8, 1]
ACCENT = [0.93, 0.5, 0.16, 1]
GOLD = [1.0, 0.82, 0.3, 1]
PANEL = [0.06, 0.08, 0.11, 0.95]
PANEL_LIGHT = [0.13, 0.16, 0.21, 0.95]
CARD = [0.11, 0.14, 0.19, 0.96]
SHADE = [0.02, 0.03, 0.05, 0.78]
MODAL = [0.13, 0.16, 0.21, 1]  # a prompt's panel: opaque, so nothing of the menu shows through

ENVIRONMENTS = [
    ("HARBOR", "Docks and container stacks at dawn. Hold the pier against the first wave."),
    ("DESERT OUTPOST", "A sun-baked base in the dunes. Long sight lines: keep your head down."),
    ("SNOW BASE", "A research station in a blizzard. Close quarters between the huts."),
    ("JUNGLE CAMP", "Rebel camp under the canopy. Enemies close in from every side."),
    ("RUINED CITY", "Streets of a shelled city. Clear it block by block."),
    ("OIL RIG", "A platform far out at sea. Nowhere to run, nowhere to hide."),
    ("MOUNTAIN FORT", "The enemy's last stronghold above the clouds."),
]
LEVELS = 20
TEAM_FEES = [500, 1000, 1500, 2500, 4000, 7500, 15000]
# Each language shows its own country's flag (flag_1 and flag_2 are the French and German ones).
LANGUAGES = [("ENGLISH", "lang_en"), ("ESPAÑOL", "lang_es"), ("FRANÇAIS", "flag_1"), ("DEUTSCH", "flag_2")]
FLAGS = 16
AVATARS = 8
DAILY = [  # amount, sprite, caption
    (500, "coin", "500 COINS"), (1000, "coin", "1000 COINS"), (1, "crosshair", "CQ16 RIFLE"),
    (10, "star_full", "10 GRENADES"), (1, "crosshair", "THUMPER"), (5, "star_full", "5 MEDKITS"),
    (5000, "coin", "5000 COINS")]

HUB = "/Menu:MMHandler"
SCREENS = "/Menu/Screens"


# ---------------------------------------------------------------- building blocks

def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    anchor_max = anchor_max or anchor_min
    r = {"class": "UiRect"}
    # Only what differs from UiRect's defaults (anchors and pivot at the centre, no offset).
    if tuple(anchor_min) != (0.5, 0.5) or tuple(anchor_max) != (0.5, 0.5):
        r["anchorMin"], r["anchorMax"] = list(anchor_min), list(anchor_max)
    if tuple(pivot) != (0.5, 0.5):
        r["pivot"] = list(pivot)
    if tuple(pos) != (0, 0):
        r["anchoredPosition"] = list(pos)
    r["size"] = list(size)
    return r


def fill(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def node(name, *components, children=None, active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = [c for c in components if c]
    if children:
        o["children"] = children
    return o


def image(sprite="ui_white", color=WHITE, **extra):
    c = {"class": "Image", "sprite": sprite, "color": color}
    c.update(extra)
    return c


def label(text, size=20, color=TEXT, align="MiddleCenter"):
    c = {"class": "Label", "text": text}
    if text_key(text):
        c["textKey"] = text_key(text)
    c.update({"fontSize": size, "color": color, "alignment": align})
    return c


def keyed(text):
    """A label's text override with its string key."""
    return {"text": text, "textKey": text_key(text)} if text_key(text) else {"text": text}


def text_child(text, size=22, color=WHITE, align="MiddleCenter", name="Text"):
    return node(name, fill(), label(text, size, color, align))


def button(name, r, caption, clicks, sprite="btn_normal", size=22, interactable=True, children=None,
           active=True, extra=None):
    b = {"class": "Button", "onClick": clicks}
    if not interactable:
        b["interactable"] = False
    kids = [text_child(caption, size)] if caption else []
    kids += children or []
    return node(name, r, image(sprite), b, *(extra or []), children=kids, active=active)


def panel(name, r, color=PANEL, children=None, active=True, extra=None):
    return node(name, r, image("ui_white", color), *(extra or []), children=children, active=active)


def title(text, y=-TOP_BAR - 26, size=40):
    return node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(900, 56)), label(text, size, WHITE))


def subtitle(text, y=-TOP_BAR - 80):
    return node("Subtitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(1000, 32)), label(text, 19, MUTED))


def back_button(clicks=None):
    return button("BackBtn", rect((0, 0), pivot=(0, 0), pos=(40, 32), size=(200, 64)), "BACK",
                  clicks or [f"{HUB}.BtnBackSFX", f"{HUB}.BtnHomeClick"], sprite="btn_red")


def play_button(name="PlayBtn", caption="PLAY"):
    return button(name, rect((1, 0), pivot=(1, 0), pos=(-40, 32), size=(260, 72)), caption,
                  [f"{HUB}.BtnForwardSFX", f"{HUB}.OnBtnPlayClick"], sprite="btn_green", size=28)


def frame(name, color, thickness=4, active=True):
    """A hollow rectangle over its parent: four strips, so what it frames stays in view."""
    t = thickness
    return node(name, fill(), active=active, children=[
        node("Top", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, t)), image("ui_white", color)),
        node("Bottom", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, t)), image("ui_white", color)),
        node("Left", rect((0, 0), (0, 1), pivot=(0, 0.5), size=(t, 0)), image("ui_white", color)),
        node("Right", rect((1, 0), (1, 1), pivot=(1, 0.5), size=(t, 0)), image("ui_white", color)),
    ])


def screen(name, children, active=False, extra=None):
    return node(name, fill(), *(extra or []), children=children, active=active)


# ---------------------------------------------------------------- the 3D backdrop

# The demo skirmish behind the screens: a soldier walks a loop round the yard (route points in
# order), stops at each enemy's spot to fight it, switches weapons at three more spots, and after the
# eighth fight every enemy and spot comes back. (x, z) on the ground; the soldier starts at ROUTE[0].
ROUTE = [(0, 0), (0, 24), (16, 24), (16, 0)]
# Spots in the order the soldier meets them: where, the weapon, and the enemy fought there (its
# position, facing, and how it dies) or None for a weapon switch.
SPOTS = [
    ((0, 6), "PDR", ((-8, 8), 90, "animated")),
    ((0, 13), "PDR", ((-7, 16), 110, "headshot")),
    ((0, 19), "SMG", None),
    ((5, 24), "SMG", ((3, 32), 170, "animated")),
    ((11, 24), "SMG", ((12, 33), 190, "ragdoll")),
    ((16, 20), "Carbine", None),
    ((16, 15), "Carbine", ((24, 17), 260, "headshot")),
    ((16, 8), "Carbine", ((23, 5), 290, "animated")),
    ((11, 0), "Carbine", ((10, -8), 0, "ragdoll")),
    ((7, 0), "PDR", None),
    ((3, 0), "PDR", ((2, -7), 10, "animated")),
]
WEAPON_FLAG = {"PDR": "isPDR", "SMG": "isSMG", "Carbine": "isCarbine"}
WEAPON_NEXT = {"PDR": "SMG", "SMG": "Carbine", "Carbine": "PDR"}
SOLDIER = "/DemoSoldier"
DEMO_NAV = {"navAgentRadius": 0.4, "navAgentHeight": 1.8, "navCellSize": 0.3, "navCellHeight": 0.15}


def backdrop():
    def shape(name, kind, pos, color, rot=(0, 0, 0), size=(1, 1, 1), solid=True):
        components = [{"class": "Shape", "shape": kind, "color": color, "size": list(size)}]
        if solid:
            components.append({"class": "BoxCollider", "size": list(size)})
        return {"name": name, "position": list(pos), "rotation": list(rot), "components": components}
    sand = [0.55, 0.5, 0.38, 1]
    wood = [0.6, 0.45, 0.25, 1]
    camera = f"{SOLDIER}/Head/Camera"
    weapons = f"{SOLDIER}:MMPlayerWeaponHandler"
    soldier = {"name": "DemoSoldier", "template": "menu/backdrop/DemoSoldier", "position": [ROUTE[0][0], 0, ROUTE[0][1]],
               "set": {".:PlayerMOvementInMMScript": {"points": [f"/DemoRoute/Point{i}" for i in range(len(ROUTE))]},
                       **{f"./Head/Camera/{w}:MMWeaponsSoundHandler": {"nextWeaponModel": f"./Head/Camera/{WEAPON_NEXT[w]}",
                                                                       "mPlayerWeaponHandler": "."}
                          for w in WEAPON_NEXT}}}
    fights = [i for i, (_, _, e) in enumerate(SPOTS) if e]
    manager = {"name": "DemoManager", "components": [{
        "class": "MMActionManagerScript",
        "weaponsMuzzles": [f"{camera}/{w}/Muzzle" for w in WEAPON_NEXT],
        "headBob": f"{SOLDIER}/Head:Headbobber",
        "agent": f"{SOLDIER}:NavAgent",
        "playerLookAtPoint": [f"/DemoEnemies/Enemy{i}/LookAt" for i in fights],
        "allObj": [f"/DemoEnemies/Enemy{i}" for i in fights] + [f"/DemoSpots/Spot{i}" for i in range(len(SPOTS))]}]}
    spots, enemies, stands = [], [], []
    for i, ((x, z), weapon, enemy) in enumerate(SPOTS):
        action = {WEAPON_FLAG[weapon]: True, "playerWeaponHandler": weapons}
        if enemy:
            action.update({"isFire": True, "enemyHandler": f"/DemoEnemies/Enemy{i}:MMEnemyHandlerScript"})
        else:
            action["isChangeWeapon"] = True
        spots.append({"name": f"Spot{i}", "template": "menu/backdrop/DemoSpot", "position": [x, 0, z],
                      "set": {".:MMPlayerActionTriggererScript": action}})
        if not enemy:
            continue
        (ex, ez), facing, death = enemy
        stands.append({"name": f"Enemy{i}", "position": [ex, 0, ez], "rotation": [0, facing, 0]})
        enemies.append({"name": f"Enemy{i}", "template": "menu/backdrop/DemoEnemy", "position": [ex, 0, ez],
                        "rotation": [0, facing, 0],
                        "set": {".:MMEnemyHandlerScript": {
                            "player": SOLDIER, "playerMuzzle": f"{camera}/{weapon}/Muzzle",
                            "actionTriggerer": f"/DemoSpots/Spot{i}:MMPlayerActionTriggererScript",
                            "mPlayerWeaponHandler": weapons, "playerRepos": f"/DemoStands/Enemy{i}",
                            "isHeadshot": death == "headshot", "isRagdollDie": death == "ragdoll"}}})
    return [
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"class": "Light", "intensity": 1.0}]},
        shape("Ground", "box", (8, -0.5, 12), [0.32, 0.4, 0.3, 1], size=(70, 1, 70)),
        shape("Crate", "box", (-3, 0.5, 3), wood, rot=(0, 25, 0)),
        shape("CrateTop", "box", (-3.1, 1.5, 3.1), wood, rot=(0, 40, 0), size=(0.8, 0.8, 0.8)),
        shape("CrateSide", "box", (-3.5, 0.5, 20), wood, rot=(0, -10, 0)),
        shape("Sandbags", "box", (8, 0.35, 28), sand, rot=(0, -5, 0), size=(4, 0.7, 0.8)),
        shape("Sandbags2", "box", (20, 0.35, 12), sand, rot=(0, 85, 0), size=(4, 0.7, 0.8)),
        shape("Wall", "box", (8, 1.5, 38), [0.42, 0.42, 0.4, 1], size=(40, 3, 0.5)),
        shape("Shed", "box", (8, 1.5, 12), [0.45, 0.4, 0.34, 1], size=(8, 3, 12)),
        shape("Barrel", "capsule", (19, 0.6, -3), [0.55, 0.18, 0.12, 1], size=(0.7, 1.2, 0.7)),
        # A flickering lamp over the shed door and a radar turning on its roof.
        {"name": "Lamp", "position": [3.6, 2.6, 12], "components": [
            {"class": "Shape", "shape": "box", "color": [1.0, 0.86, 0.55, 1], "size": [0.3, 0.12, 0.3]},
            {"class": "Light", "type": "point", "intensity": 1.2, "color": [1.0, 0.86, 0.55, 1], "range": 8},
            {"class": "Lightflicker", "minFlickerIntensity": 0.6, "maxFlickerIntensity": 1.5}]},
        {"name": "Radar", "position": [8, 3.4, 12], "components": [
            {"class": "Shape", "shape": "box", "color": [0.5, 0.52, 0.5, 1], "size": [1.6, 0.5, 0.1]},
            {"class": "TrafficVehicleRotatorScript", "rotations": [0, 1.5, 0]}]},
        {"name": "DemoRoute", "children": [{"name": f"Point{i}", "position": [x, 0, z]} for i, (x, z) in enumerate(ROUTE)]},
        {"name": "DemoStands", "children": stands},
        soldier, manager,
        {"name": "DemoSpots", "children": spots},
        {"name": "DemoEnemies", "children": enemies},
    ]


# ---------------------------------------------------------------- the top bar and the logo

# ---------------------------------------------------------------- screens

def mode_selection():
    modes = [("SOLO", "SOLO MISSIONS", "Seven fronts, twenty levels each. Clear them alone."),
             ("SQUAD", "SQUAD", "Team deathmatch with bots. First team to 45 kills wins."),
             ("FFA", "FREE FOR ALL", "Every soldier for himself. Coming soon.")]
    cards, marks = [], []
    for i, (key, name, body) in enumerate(modes):
        path = f"{SCREENS}/ModeSelection/Modes/{key}"
        marks.append(path + "/Selected")
        cards.append(button(key, rect((0.5, 0.5), pos=((i - 1) * 340, -10), size=(310, 330)), None,
                            [f"{SCREENS}/ModeSelection:ModeSelectionHandlerScript.OnModeSelectWithID({i})"],
                            sprite="ui_white", children=[
            node("Selected", rect((0, 0), (1, 1), size=(14, 14)), image("ui_white", ACCENT), active=False),
            node("Face", fill(), image("ui_white", CARD)),
            node("Band", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 8)), image("ui_white", [0.2, 0.45, 0.85, 1] if i != 1 else ACCENT)),
            node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(96, 96)),
                 image("icon_%d" % (i * 2 + 1) if i != 2 else "lock")),
            node("Name", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(290, 40)), label(name, 28, WHITE)),
            node("Body", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -198), size=(260, 90)), label(body, 17, MUTED, "UpperCenter")),
        ], extra=None))
    # Make the card face a neutral tint so the orange "Selected" frame shows around it.
    for c in cards:
        c["components"][1]["color"] = [0, 0, 0, 0]
    return screen("ModeSelection", [
        title("SELECT MODE"), subtitle("How do you want to fight today?"),
        node("Modes", fill(), children=cards),
        back_button(), play_button("PlayBtn", "NEXT"),
    ], extra=[{"class": "ModeSelectionHandlerScript", "modeIsSelected": marks}])


def level_selection():
    base = f"{SCREENS}/LevelSelection"
    env_buttons = []
    for i, (name, _) in enumerate(ENVIRONMENTS):
        env_buttons.append(button(f"Env_{i + 1}", rect((0, 1), pivot=(0, 1), pos=(0, -i * 56), size=(330, 50)), None,
                                  [f"{HUB}.BtnEnvClickSFX", f"{base}:LevelSelectionHandler.OnEnvClickByID({i})"],
                                  sprite="btn_normal", interactable=False, extra=[{"class": "ShineEffect"}], children=[
            node("Highlight", rect((0, 0), (0, 1), pivot=(0, 0.5), size=(8, 0)), image("ui_white", GOLD), active=False),
            node("Check", rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(30, 30)), image("check_off")),
            node("Name", rect((0, 0.5), pivot=(0, 0.5), pos=(56, 0), size=(220, 40)), label(name, 19, WHITE, "MiddleLeft")),
            node("Lock", rect((1, 0.5), pivot=(1, 0.5), pos=(-12, 0), size=(30, 30)), image("lock")),
        ]))
    levels = []
    cols, tile_w, tile_h, gap = 5, 118, 74, 8
    for i in range(LEVELS):
        r, c = divmod(i, cols)
        levels.append(button(f"Level_{i + 1}", rect((0, 1), pivot=(0, 1), pos=(c * (tile_w + gap), -r * (tile_h + gap)),
                                                    size=(tile_w, tile_h)), None,
                             [f"{HUB}.BtnLevelClicklSFX", f"{base}:LevelSelectionHandler.BtnOnLevelClick({i})"],
                             sprite="btn_disabled", interactable=False, children=[
            frame("Selected", GOLD, 4, active=False),
            node("Number", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -4), size=(110, 40)), label(str(i + 1), 30, WHITE)),
            node("EnvName", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(110, 20)), label("", 11, [1, 1, 1, 0.85])),
            node("Lock", rect((1, 1), pivot=(1, 1), pos=(-4, -4), size=(24, 24)), image("lock")),
        ]))
    env_paths = [f"{base}/EnvList/Env_{i + 1}" for i in range(len(ENVIRONMENTS))]
    level_paths = [f"{base}/Levels/Viewport/Grid/Level_{i + 1}" for i in range(LEVELS)]
    handler = {
        "class": "LevelSelectionHandler",
        "btnLevels": level_paths,
        "btnLocks": [p + "/Lock" for p in level_paths],
        "isSelectedLevels": [p + "/Selected" for p in level_paths],
        "btnLevelSprites": ["btn_disabled", "btn_normal"],
        "levelDesText": [p + "/EnvName:Label" for p in level_paths],
        "envHighter": [p + "/Highlight" for p in env_paths],
        "EnvCheck": [p + "/Check:Image" for p in env_paths],
        "checksSprites": ["check_off", "check_on"],
        "envName": [n for n, _ in ENVIRONMENTS],
        "btnEnv": env_paths,
        "envLocks": [p + "/Lock" for p in env_paths],
        "envText": f"{base}/Levels/Description:Label",
        "envDescription": [d for _, d in ENVIRONMENTS],
        "loadingScreen": "/Menu/LevelLoading",
        "loadingBar": "/Menu/LevelLoading/Bar/Fill:Image",
        "soloEnvStatusTag": ["isEnv_%d" % (i + 1) for i in range(len(ENVIRONMENTS))],
        "soloModeEnvTags": ["Env_%d" % (i + 1) for i in range(len(ENVIRONMENTS))],
        "levelHolderContent": f"{base}/Levels/Viewport/Grid",
    }
    grid_w, grid_h = cols * (tile_w + gap) - gap, 4 * (tile_h + gap) - gap
    return screen("LevelSelection", [
        title("SOLO CAMPAIGN", size=36), subtitle("Choose a front and a level. Clear a level to open the next."),
        node("EnvList", rect((0, 1), pivot=(0, 1), pos=(40, -TOP_BAR - 110), size=(330, 392)), children=env_buttons),
        panel("Levels", rect((1, 1), pivot=(1, 1), pos=(-40, -TOP_BAR - 110), size=(grid_w + 40, grid_h + 96)), PANEL, children=[
            node("Description", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -12), size=(-40, 52)),
                 label("", 17, MUTED, "MiddleLeft")),
            node("Viewport", rect((0, 0), (1, 1), pivot=(0.5, 0), pos=(0, 20), size=(-40, -96)),
                 {"class": "ScrollView", "content": f"{base}/Levels/Viewport/Grid", "horizontal": False}, children=[
                node("Grid", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, grid_h)), children=levels),
            ]),
        ]),
        back_button(), play_button("PlayBtn", "PLAY"),
    ], extra=[handler])


def profile():
    base = f"{SCREENS}/Profile"
    avatars = []
    for i in range(AVATARS):
        r, c = divmod(i, 4)
        avatars.append(button(f"Avatar_{i}", rect((0.5, 1), pivot=(0.5, 1), pos=((c - 1.5) * 130, -90 - r * 130),
                                                 size=(110, 110)), None,
                              [f"{HUB}.BtnNormalSFX", f"{base}:ProfileScreenHandler.OnBtnPlayerIconClick({i})"],
                              sprite="ui_white", children=[
            node("Selected", fill(), image("ui_white", ACCENT), active=False),
            node("Icon", fill(8), image("icon_%d" % i)),
        ]))
    for a in avatars:
        a["components"][1]["color"] = [1, 1, 1, 0.08]
    main = panel("Main", rect((0.5, 0.5), pos=(0, -30), size=(760, 430)), PANEL, children=[
        button("AvatarBtn", rect((0, 1), pivot=(0, 1), pos=(40, -40), size=(170, 170)), None,
               [f"{HUB}.BtnNormalSFX", f"{base}:ProfileScreenHandler.OnBtnMainPlayerIconClick"], sprite="icon_3"),
        node("AvatarCaption", rect((0, 1), pivot=(0, 1), pos=(40, -216), size=(170, 26)), label("TAP TO CHANGE", 14, MUTED)),
        node("NameCaption", rect((0, 1), pivot=(0, 1), pos=(250, -40), size=(300, 28)), label("CALL SIGN", 17, MUTED, "MiddleLeft")),
        node("NameField", rect((0, 1), pivot=(0, 1), pos=(250, -72), size=(460, 56)),
             {"class": "InputField", "characterLimit": 20, "placeholder": "Your name",
              "onValueChanged": [f"{base}:ProfileScreenHandler.UpdateTextLength"]},
             label("", 24, [0.1, 0.12, 0.16, 1], "MiddleLeft")),
        node("Counter", rect((0, 1), pivot=(0, 1), pos=(630, -132), size=(80, 24)), label("0/20", 15, MUTED, "MiddleRight")),
        node("FlagCaption", rect((0, 1), pivot=(0, 1), pos=(250, -170), size=(300, 28)), label("COUNTRY", 17, MUTED, "MiddleLeft")),
        button("FlagBtn", rect((0, 1), pivot=(0, 1), pos=(250, -204), size=(72, 48)), None,
               [f"{HUB}.BtnNormalSFX", "/Menu/CountryScreen:MenuPanel.Show"], sprite="flag_11"),
        node("FlagHint", rect((0, 1), pivot=(0, 1), pos=(336, -204), size=(300, 48)),
             label("tap the flag to change it", 15, MUTED, "MiddleLeft")),
        panel("CoinsBox", rect((0, 0), pivot=(0, 0), pos=(40, 36), size=(320, 64)), PANEL_LIGHT, children=[
            node("CoinIcon", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(40, 40)), image("coin")),
            node("Coins", rect((0, 0.5), pivot=(0, 0.5), pos=(66, 0), size=(240, 40)), label("0", 26, GOLD, "MiddleLeft")),
        ]),
        node("Arrow", rect((0, 1), pivot=(0, 1), pos=(250, -130), size=(250, 30)), image("ui_white", ACCENT),
             {"class": "MenuPanel"}, children=[text_child("SET YOUR CALL SIGN", 15)], active=False),
    ])
    picker = panel("AvatarPicker", rect((0.5, 0.5), pos=(0, -30), size=(620, 430)), PANEL, active=False, children=avatars + [
        node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(500, 44)), label("CHOOSE YOUR AVATAR", 26, WHITE)),
        button("ConfirmBtn", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(220, 58)), "CONFIRM",
               [f"{HUB}.BtnYesSFX", f"{base}:ProfileScreenHandler.OnBtnPlayerIconSureClick"], sprite="btn_green"),
    ])
    handler = {"class": "ProfileScreenHandler", "playerNameIF": f"{base}/Main/NameField:InputField",
               "PlayerNameTag": "/Menu/TopBar/PlayerName:Label", "IFLengthCounter": f"{base}/Main/Counter:Label",
               "avatarScreen": f"{base}/AvatarPicker", "profileScreen": f"{base}/Main",
               "isSelectedPlayerIcon": [f"{base}/AvatarPicker/Avatar_{i}/Selected" for i in range(AVATARS)]}
    return screen("Profile", [title("PROFILE"), main, picker,
                              back_button([f"{base}/Main/Arrow:MenuPanel.Hide", f"{HUB}.BtnBackSFX", f"{HUB}.BtnHomeClick"])],
                  extra=[handler])


def team_environment():
    base = f"{SCREENS}/TeamEnvironment"
    cards = []
    card_w, gap = 158, 12
    x0 = -(len(ENVIRONMENTS) * (card_w + gap) - gap) / 2 + card_w / 2
    for i, (name, _) in enumerate(ENVIRONMENTS):
        cards.append(button(f"Env_{i + 1}", rect((0.5, 0.5), pos=(x0 + i * (card_w + gap), 0), size=(card_w, 250)), None,
                            [f"{HUB}.BtnEnvClickSFX", f"{base}:EnvSelectionScript.BtnOnEnvClick({i})"],
                            sprite="ui_white", children=[
            node("Border", fill(-4), image("ui_white", GOLD), active=(i == 0)),
            node("Face", fill(), image("ui_white", CARD)),
            node("Number", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -18), size=(140, 50)), label(str(i + 1), 40, WHITE)),
            node("Name", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -74), size=(148, 56)), label(name, 16, WHITE)),
            node("CoinIcon", rect((0.5, 0), pivot=(0.5, 0), pos=(-42, 74), size=(26, 26)), image("coin")),
            node("Fee", rect((0.5, 0), pivot=(0, 0), pos=(-26, 72), size=(90, 30)), label(str(TEAM_FEES[i]), 19, GOLD, "MiddleLeft")),
            node("Check", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(40, 40)), image("check_on" if i == 0 else "check_off")),
        ]))
    for c in cards:
        c["components"][1]["color"] = [0, 0, 0, 0]
    env_paths = [f"{base}/Cards/Env_{i + 1}" for i in range(len(ENVIRONMENTS))]
    message = panel("NotEnoughCoins", rect((0.5, 0.5), pos=(0, 0), size=(520, 250)), PANEL_LIGHT, active=False,
                    extra=[{"class": "MenuPanel"}], children=[
        node("Band", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 6)), image("ui_white", [0.8, 0.22, 0.18, 1])),
        node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -26), size=(480, 40)), label("NOT ENOUGH COINS", 28, WHITE)),
        node("Body", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -74), size=(460, 60)),
             label("This battlefield costs more than you have. Earn coins in missions or watch a video.", 17, MUTED)),
        button("OkBtn", rect((0.5, 0), pivot=(1, 0), pos=(-10, 24), size=(170, 56)), "OK",
               [f"{HUB}.BtnNoSFX", f"{base}/NotEnoughCoins:MenuPanel.Hide"], sprite="btn_red"),
        button("GetCoinsBtn", rect((0.5, 0), pivot=(0, 0), pos=(10, 24), size=(200, 56)), "FREE COINS",
               [f"{base}/NotEnoughCoins:MenuPanel.Hide", f"{HUB}.BtnAdCoinSFX", f"{HUB}.BtnOnFreeCoinsClick"],
               sprite="btn_green", size=20),
    ])
    handler = {"class": "EnvSelectionScript", "isSelectedImg": [p + "/Check:Image" for p in env_paths],
               "btnBorder": [p + "/Border" for p in env_paths], "isSelectedOrNot": ["check_off", "check_on"],
               "envAmount": TEAM_FEES, "notEnoughCoins": f"{base}/NotEnoughCoins", "playAmount": TEAM_FEES[0],
               "coinText": "/Menu/TopBar/CoinPill/Coins:Label"}
    return screen("TeamEnvironment", [
        title("SQUAD: CHOOSE THE BATTLEFIELD", size=34), subtitle("The entry fee is paid when the match is set up."),
        node("Cards", rect((0.5, 0.5), pos=(0, -20), size=(1200, 260)), children=cards),
        back_button(), play_button("PlayBtn", "PLAY"), message,
    ], extra=[handler])


# The squad lobby's bot pool: call sign, flag id, and the kills and deaths the lobby shows for it.
BOTS = [("Havoc", 3, 412, 198), ("Nomad", 7, 285, 240), ("Raptor", 1, 530, 176), ("Specter", 11, 367, 301),
        ("Bishop", 5, 198, 154), ("Kodiak", 9, 644, 322), ("Falcon", 2, 251, 260), ("Warden", 14, 478, 219),
        ("Jackal", 6, 333, 347), ("Onyx", 12, 590, 265), ("Talon", 0, 146, 131), ("Reaper", 15, 701, 388)]
LOBBY_ROWS = 4
TEAM_COLORS = {"A": [0.2, 0.45, 0.85, 1], "B": [0.8, 0.22, 0.18, 1]}


def lobby():
    base = f"{SCREENS}/Lobby"
    row_h, row_gap = 52, 6

    def team(side, x):
        color = TEAM_COLORS[side]
        rows = []
        for r in range(LOBBY_ROWS):
            y = -106 - r * (row_h + row_gap)
            slot = node(f"Slot_{r}", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(500, row_h)),
                        image("ui_white", [1, 1, 1, 0.04]))
            row = node(f"Row_{r}", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(500, row_h)),
                       image("ui_white", PANEL_LIGHT), active=False, children=[
                node("Side", rect((0, 0), (0, 1), pivot=(0, 0.5), size=(6, 0)), image("ui_white", color)),
                node("Flag", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(54, 36)), image("flag_0")),
                node("Name", rect((0, 0.5), pivot=(0, 0.5), pos=(86, 0), size=(230, 40)), label("", 22, WHITE, "MiddleLeft")),
                node("Kills", rect((1, 0.5), pivot=(1, 0.5), pos=(-104, 0), size=(80, 40)), label("0", 22, TEXT)),
                node("Deaths", rect((1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(80, 40)), label("0", 22, MUTED)),
            ])
            rows += [slot, row]
        return panel(f"Team{side}", rect((0.5, 1), pivot=(0.5, 1), pos=(x, -200), size=(540, 338)), PANEL, children=[
            node("Band", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 8)), image("ui_white", color)),
            node("Name", rect((0, 1), pivot=(0, 1), pos=(20, -18), size=(320, 40)),
                 label("YOUR SQUAD" if side == "A" else "ENEMY SQUAD", 26, WHITE, "MiddleLeft")),
            node("PlayerCaption", rect((0, 1), pivot=(0, 1), pos=(106, -70), size=(200, 26)), label("PLAYER", 15, MUTED, "MiddleLeft")),
            node("KillsCaption", rect((1, 1), pivot=(1, 1), pos=(-124, -70), size=(80, 26)), label("KILLS", 15, MUTED)),
            node("DeathsCaption", rect((1, 1), pivot=(1, 1), pos=(-36, -70), size=(80, 26)), label("DEATHS", 15, MUTED)),
        ] + rows)

    def paths(side, part=None, cls=None):
        return [f"{base}/Team{side}/Row_{r}" + (f"/{part}" if part else "") + (f":{cls}" if cls else "")
                for r in range(LOBBY_ROWS)]

    handler = {"class": "TDMPlayersHandlerScript", "flages": ["flag_%d" % i for i in range(FLAGS)],
               "BOTS": [{"playerName": n, "playerFlagSprite": "flag_%d" % f, "playerKills": k, "playerDeaths": d}
                        for n, f, k, d in BOTS]}
    for side in "AB":
        t = side
        handler.update({
            f"team{t}PlayerDataHolder": paths(side), f"team{t}PlayerFlags": paths(side, "Flag", "Image"),
            f"team{t}PlayersName": paths(side, "Name", "Label"), f"team{t}PlayersKills": paths(side, "Kills", "Label"),
            f"team{t}PlayersDeaths": paths(side, "Deaths", "Label")})
    handler.update({"btnStart": f"{base}/StartBtn", "countDown": f"{base}/Countdown/Time:Label"})
    start = button("StartBtn", rect((1, 0), pivot=(1, 0), pos=(-40, 32), size=(260, 72)), "START",
                   [f"{HUB}.BtnForwardSFX", f"{base}:TDMPlayersHandlerScript.BtnStartOnClick"],
                   sprite="btn_green", size=28, active=False)
    return screen("Lobby", [
        title("SQUAD LOBBY", size=36), subtitle("Your squad is assembling."),
        team("A", -290), team("B", 290),
        node("Versus", rect((0.5, 1), pos=(0, -369), size=(40, 60)), label("VS", 26, GOLD)),
        # Above the banner slot at the bottom centre.
        panel("Countdown", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 88), size=(360, 76)), PANEL_LIGHT, children=[
            node("Caption", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -4), size=(340, 24)), label("MATCH STARTS IN", 16, MUTED)),
            node("Time", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 4), size=(340, 44)), label("", 34, GOLD)),
        ]),
        start,
    ], extra=[handler])


# ---------------------------------------------------------------- overlays

def country_screen():
    flags = []
    for i in range(FLAGS):
        r, c = divmod(i, 8)
        flags.append(button(f"Flag_{i}", rect((0.5, 0.5), pos=((c - 3.5) * 92, 24 - r * 74), size=(78, 52)),
                            None, [f"/Menu/CountryScreen:CountrySelectionScreenHandler.OnFlagClick({i})"],
                            sprite="flag_%d" % i))
    # A modal over the whole menu: the shade keeps the home buttons out of reach and out of the
    # way. The flags stay the screen's own children, where the profile and scripts find them.
    return node("CountryScreen", fill(), {"class": "CountrySelectionScreenHandler"},
                {"class": "MenuPanel", "openWhileZero": "MMT"}, children=[
        node("Shade", fill(), image("ui_white", SHADE)),
        panel("Panel", rect((0.5, 0.5), size=(820, 320)), MODAL, children=[
            node("Band", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 6)), image("ui_white", ACCENT)),
            node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(700, 44)),
                 label("WHERE DO YOU FIGHT FROM?", 28, WHITE)),
            node("Hint", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(700, 28)),
                 label("Your flag flies beside your name. Change it later on your profile.", 16, MUTED)),
        ]),
    ] + flags)


def language_screen():
    flags = []
    n = len(LANGUAGES)
    for i, (name, sprite) in enumerate(LANGUAGES):
        flags.append(button(f"Lang_{i}", rect((0.5, 0.5), pos=((i - (n - 1) / 2) * 150, 20), size=(84, 56)), None,
                            [f"{HUB}.BtnOnLanguageFlagClick({i})"], sprite=sprite, children=[
            node("Selected", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -6), size=(60, 5)), image("ui_white", ACCENT), active=False),
        ]))
    return node("LanguageScreen", fill(), {"class": "MenuPanel"}, active=False, children=[
        node("Shade", fill(), image("ui_white", SHADE)),
        panel("Panel", rect((0.5, 0.5), size=(720, 340)), MODAL, children=[
            node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(640, 44)), label("CHOOSE YOUR LANGUAGE", 28, WHITE)),
            node("Flags", fill(), children=flags),
            button("LanguageContinueBtn", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(240, 62)), "CONTINUE",
                   ["/Menu/LanguageScreen:MenuPanel.Hide", f"{HUB}.BtnForwardSFX", f"{HUB}.TriggerMMProfileT"],
                   sprite="btn_green"),
        ]),
    ])


def daily_rewards():
    tiles = []
    n = len(DAILY)
    for i, (_, sprite, caption) in enumerate(DAILY):
        tiles.append(node(f"Day_{i + 1}", rect((0.5, 0.5), pos=((i - (n - 1) / 2) * 128, 10), size=(118, 170)),
                          image("ui_white", CARD), children=[
            node("Today", fill(-4), image("ui_white", ACCENT), active=False),
            node("Face", fill(), image("ui_white", CARD)),
            node("Day", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(110, 28)), label("DAY %d" % (i + 1), 17, MUTED)),
            node("Prize", rect((0.5, 0.5), pos=(0, 10), size=(56, 56)), image(sprite)),
            node("Caption", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(112, 36)), label(caption, 13, WHITE)),
            node("Claimed", fill(), image("ui_white", [0.05, 0.07, 0.1, 0.7]), active=False, children=[
                node("Check", rect((0.5, 0.5), size=(52, 52)), image("check_on"))]),
        ]))
    # The "today" frame goes behind the tile's face so it shows as a border.
    base = "/Menu/DailyRewards/Panel/Tiles"
    calendar = {"class": "DailyRewardsCalendar", "amounts": [a for a, _, _ in DAILY], "sprites": [s for _, s, _ in DAILY],
                "panel": "/Menu/DailyRewards/Panel",
                "dayImages": [f"{base}/Day_{i + 1}/Prize:Image" for i in range(n)],
                "claimedMarks": [f"{base}/Day_{i + 1}/Claimed" for i in range(n)],
                "todayMarks": [f"{base}/Day_{i + 1}/Today" for i in range(n)],
                "claimButton": "/Menu/DailyRewards/Panel/Box/ClaimBtn:Button", "openOnStart": False}
    return node("DailyRewards", fill(), calendar, {"class": "IntegrationDailyRewards",
                                                   "dailyRewards": "/Menu/DailyRewards:DailyRewardsCalendar"}, children=[
        node("Panel", fill(), active=False, children=[
            node("Shade", fill(), image("ui_white", SHADE)),
            panel("Box", rect((0.5, 0.5), size=(960, 400)), PANEL_LIGHT, children=[
                node("Band", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 6)), image("ui_white", ACCENT)),
                node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(800, 44)), label("DAILY REWARDS", 30, WHITE)),
                node("Body", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -66), size=(800, 28)),
                     label("Come back every day: a new prize waits each day of the week.", 17, MUTED)),
                button("CloseBtn", rect((0.5, 0), pivot=(1, 0), pos=(-12, 24), size=(180, 58)), "LATER",
                       [f"{HUB}.BtnNoSFX", "/Menu/DailyRewards:DailyRewardsCalendar.Close"], sprite="btn_red"),
                button("ClaimBtn", rect((0.5, 0), pivot=(0, 0), pos=(12, 24), size=(220, 58)), "CLAIM",
                       [f"{HUB}.BtnYesSFX", "/Menu/DailyRewards:DailyRewardsCalendar.Claim"], sprite="btn_green"),
            ]),
            node("Tiles", rect((0.5, 0.5), pos=(0, 0), size=(960, 200)), children=tiles),
        ]),
    ])


# ---------------------------------------------------------------- templates

# Lists of calls by name, looked up when they fire: they stay as the scene writes them.
BINDINGS = ("onClick", "onValueChanged")


def _is_ref(key, value):
    return key not in BINDINGS and isinstance(value, str) and value.startswith("/")


def _relative(ref, at):
    """A reference to an object under `at` (or `at` itself) as the template writes it, or None."""
    target, colon, cls = ref.partition(":")
    suffix = colon + cls
    if target == at:
        return "." + suffix
    if target.startswith(at + "/"):
        return "./" + target[len(at) + 1:] + suffix
    return None


def as_template(node, at, name):
    """Cuts the built tree `node` (its scene path `at`) into the template `name`.

    References inside the tree become relative to the component's object. A component of the
    root that points outside the tree stays with the scene, on the instance (the reader puts an
    instance's components after the template's, where the tree had them). Returns the instance
    and the template document."""
    staying = []

    def rewrite(o, path, is_root):
        kept = []
        for c in o.get("components", []):
            refs = {k: v for k, v in c.items() if _is_ref(k, v) or (isinstance(v, list) and any(_is_ref(k, x) for x in v))}
            new = dict(c)
            outside = False
            for k, v in refs.items():
                values = v if isinstance(v, list) else [v]
                rel = [_relative(x, path) for x in values]
                if any(r is None for r in rel):
                    outside = True
                    break
                new[k] = rel if isinstance(v, list) else rel[0]
            if outside:
                assert is_root, f"{path}:{c['class']} points outside the template {name}"
                staying.append(c)
            else:
                assert not (is_root and staying), f"{path}:{c['class']} would move ahead of one that stays in the scene"
                kept.append(new)
        out = {k: v for k, v in o.items() if k not in ("components", "children")}
        out["components"] = kept
        if o.get("children"):
            out["children"] = [rewrite(ch, path + "/" + ch["name"], False) for ch in o["children"]]
        return out

    tree = rewrite(node, at, True)
    instance = {"name": node["name"], "template": name}
    if staying:
        instance["components"] = staying
    return instance, {"object": tree}


# ---------------------------------------------------------------- the scene

# The computed pieces this tool writes as templates: (builder, where the menu holds it, template, what it is).
GENERATED = {
    "ModeSelection": (mode_selection, f"{SCREENS}/ModeSelection", "menu/screens/ModeSelection",
                      "The mode selection screen: one card per mode; the handler marks the chosen one."),
    "LevelSelection": (level_selection, f"{SCREENS}/LevelSelection", "menu/screens/LevelSelection",
                       "The solo campaign screen: the fronts and the level grid, with the lists its handler walks."),
    "Profile": (profile, f"{SCREENS}/Profile", "menu/screens/Profile",
                "The profile screen: call sign, flag, coins and the avatar picker."),
    "TeamEnvironment": (team_environment, f"{SCREENS}/TeamEnvironment", "menu/screens/TeamEnvironment",
                        "The squad battlefield screen: one card per front with its entry fee."),
    "Lobby": (lobby, f"{SCREENS}/Lobby", "menu/screens/Lobby",
              "The squad lobby: both teams' rows (hidden until filled), the countdown and the start button; the bot pool."),
    "CountryScreen": (country_screen, "/Menu/CountryScreen", "menu/CountryScreen",
                      "The country prompt over the whole menu: one button per flag."),
    "LanguageScreen": (language_screen, "/Menu/LanguageScreen", "menu/LanguageScreen",
                       "The language prompt: one flag per language."),
    "DailyRewards": (daily_rewards, "/Menu/DailyRewards", "menu/DailyRewards",
                     "The daily rewards calendar: one tile per day of the week."),
}


def hand_written(name, folder="menu"):
    """A piece of layout kept as a template file of its own (content/templates/menu/...)."""
    return {"name": name, "template": f"{folder}/{name}"}


def scene(templates):
    """The scene; fills `templates` (name → (document, comment)) with the computed pieces it instantiates."""
    def generated(key):
        build, at, name, comment = GENERATED[key]
        instance, doc = as_template(build(), at, name)
        templates[name] = (doc, comment)
        return instance

    screens = [hand_written("Home", "menu/screens"), generated("ModeSelection"), generated("LevelSelection"),
               hand_written("Settings", "menu/screens"), hand_written("Weapons", "menu/screens"), generated("Profile"),
               hand_written("FreeCoins", "menu/screens"), generated("TeamEnvironment"),
               generated("Lobby"),
               hand_written("Leaderboards", "menu/screens")]
    screen_paths = [f"{SCREENS}/{s['name']}" for s in screens]
    hub = {
        "class": "MMHandler",
        "sensitivityHandler": f"{SCREENS}/Settings/Panel/Sensitivity/Slider:Slider",
        "coinsCounter": "/Menu/TopBar/CoinPill/Coins:Label",
        "loadingScreen": "/Menu/LoadingScreen",
        "screen": screen_paths,
        "logo": "/Menu/Logo",
        "flagsSprites": ["flag_%d" % i for i in range(FLAGS)],
        "selectedPlayerFlag": "/Menu/TopBar/Flag:Image",
        "profileFlag": f"{SCREENS}/Profile/Main/FlagBtn:Image",
        "playerNameTag": "/Menu/TopBar/PlayerName:Label",
        "playerIcons": ["icon_%d" % i for i in range(AVATARS)],
        "playerMIcon": "/Menu/TopBar/AvatarBtn:Image",
        "playerProfileIcon": f"{SCREENS}/Profile/Main/AvatarBtn:Image",
        "flagsSprites_": [s for _, s in LANGUAGES],
        "flagsName": [n for n, _ in LANGUAGES],
        "btnFlags": [f"/Menu/LanguageScreen/Panel/Flags/Lang_{i}" for i in range(len(LANGUAGES))],
        "mmFlagImage": f"{SCREENS}/Settings/Panel/Language/Flag:Image",
        "selectedImage": [f"/Menu/LanguageScreen/Panel/Flags/Lang_{i}/Selected" for i in range(len(LANGUAGES))],
        "flagNameT": f"{SCREENS}/Settings/Panel/Language/Name:Label",
        "languageSelectionScreen": "/Menu/LanguageScreen",
        "bgSource": "/SoundBoard/BGSource:SoundChannel",
        "sfxSource": "/SoundBoard/SFXSource:SoundChannel",
        "musicSlider": f"{SCREENS}/Settings/Panel/Music/Slider:Slider",
        "sfxSlider": f"{SCREENS}/Settings/Panel/Sound/Slider:Slider",
        "playerKills": "/Menu/TopBar/Kills:Label",
        "playerHeadshots": "/Menu/TopBar/Headshots:Label",
        "arrow": f"{SCREENS}/Profile/Main/Arrow",
        "coinTextProfile": f"{SCREENS}/Profile/Main/CoinsBox/Coins:Label",
        "multiModeT": f"{SCREENS}/Home/TeamHint",
    }
    menu = node("Menu", {"class": "Canvas"}, fill(), hub, children=[
        node("Screens", fill(), children=screens),
        hand_written("TopBar"), hand_written("Logo"), generated("CountryScreen"), generated("LanguageScreen"),
        generated("DailyRewards"), hand_written("LoadingScreen"), hand_written("LevelLoading"),
    ])
    objects = [
        {"name": "GameplayStatistic", "components": [{"class": "GameplayStatistic", "isCleared": False}]},
        # A direct load of the menu still has ads; beside the surviving manager this copy removes itself.
        {"name": "AdCalls", "components": [{"class": "AdCalls"}]},
        # The sound board before MMStats: MMStats looks the board up as it comes to life.
        {"name": "SoundBoard", "template": "SoundBoard"},
        {"name": "MMStats", "components": [{"class": "MMStats",
                                            "envSceneName": ["GamePlay_Env_%d" % (i + 1) for i in range(7)]}]},
        {"name": "MMTutorial", "components": [{"class": "MMTutorial"}]},
    ] + backdrop() + [menu]
    return {"settings": {"sky": "#2a3b52", **DEMO_NAV}, "objects": objects}


def dump(value, indent=0):
    """JSON with one component or small value per line, so the file reads like the hand-written scenes."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 150 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list) and all(isinstance(v, str) for v in value):
        lines, line = [], ""
        for v in value:
            item = json.dumps(v, ensure_ascii=False)
            if line and len(pad) + len(line) + len(item) + 2 > 150:
                lines.append(line.rstrip())
                line = ""
            line += item + ", "
        lines.append(line.rstrip(", "))
        return "[\n" + ",\n".join(pad + l.rstrip(",") for l in lines) + "\n" + " " * indent + "]"
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dump(v, indent + 2) for v in value) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


HEADER = """// The main menu. Written by tools/make_menu_scene.py: change that and run it, do not edit here.
// The survivors come first (seeding, the sound board, MMStats, the menu tutorial), so the hub finds
// them when it comes to life; then the 3D backdrop and the menu canvas with its ten screens, each a
// template under templates/menu/ (the layout ones hand-written, the computed ones written by the tool).
"""

WRITTEN = "// Written by tools/make_menu_scene.py: change that and run it, do not edit here.\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(here, "..", "content", "scenes", "MM.json"))
    ap.add_argument("--templates", default=os.path.join(here, "..", "content", "templates"),
                    help="where the computed menu templates go (menu/...)")
    args = ap.parse_args()
    templates = {}
    text = HEADER + dump(scene(templates)) + "\n"
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    for name, (doc, comment) in templates.items():
        path = os.path.join(args.templates, name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write("// " + comment + "\n" + WRITTEN + dump(doc) + "\n")


if __name__ == "__main__":
    main()
