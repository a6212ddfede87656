#pragma once
// Small descriptions the generator's tests start from: an environment whose 20 levels are one
// level, a mission frame, five soldier kinds; and the error a call ends in.
#include <fmt/format.h>

#include <functional>
#include <string>

#include "Description.h"
#include "MissionFrame.h"

namespace fps::levelgen::samples {

/// The GenError text `f` throws, or "" when it returns.
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const GenError& e) {
        return e.what();
    }
    return "";
}

/// A deck of 40 × 40 m whose 20 levels are all `level` (one JSON object text).
inline std::string description(const std::string& level) {
    std::string levels;
    for (int i = 0; i < 20; ++i) levels += (i ? ", " : "") + level;
    return fmt::format(R"({{ "scene": "GamePlay_Env_6", "env": 5, "title": "T", "seed": 3, "sky": "#808080", "ambient": "#404040",
        "sun": {{ "rotation": [40, 0, 0], "color": "#ffffff", "intensity": 1 }},
        "palette": {{ "ground": "#555555", "marking": "#eeee00", "rail": "#eeee00", "derrick": "#aa4422", "tank": "#dddddd",
                      "steel": "#777777", "pad": "#335533", "water": "#223344", "flame": "#ff8822", "dark": "#111111",
                      "zone": "#44ee77", "target": "#cc3322", "accents": ["#cc6622", "#2266aa"] }},
        "layout": {{ "kind": "deck", "size": [40, 40] }}, "cover": "steel", "levels": [{}] }})",
                       levels);
}

inline MissionFrame frame() {
    return parseMissionFrame("Mission.json", R"({ "fpCamera": "/Player/Cam",
        "objects": [ { "name": "GameManager", "components": [ { "class": "GameManagerScript" } ] } ] })");
}

/// A kind's weapon block (on one line: the line numbers of the errors tested stay put).
inline const char* const kWeapon =
    R"({"range": 40, "sightRange": 50, "sightAngle": 120, "reactionTime": 0.5, "damage": 30, )"
    R"("pellets": 1, "pelletSpread": 0, "fireInterval": 0.1, "burstShots": 4, "burstPause": 0.6, "magazine": 30, )"
    R"("reloadTime": 2, "baseError": 1.5, "firstSightError": 7, "settleTime": 1.2, "fireClip": "sfx_fire_rifle"})";

/// The five soldier kinds, the first with `firstKindExtra` among its keys.
inline std::string soldiers(const std::string& firstKindExtra) {
    std::string kinds;
    for (int i = 0; i < 5; ++i)
        kinds += fmt::format(R"({}{{ "template": "mission/S{}", "label": "L", "uniform": "#808080", "trousers": "#606060",
            "boots": "#202020", "gear": "#404040", "headgear": "helmet", "headgearColor": "#305030", "gun": "assault", "weapon": {}{} }})",
                             i ? ", " : "", i, kWeapon, i == 0 ? firstKindExtra : "");
    return R"({ "skin": "#c09070", "metal": "#202020", "wood": "#604020", "components": [{"class": "Shared"}], "kinds": [)" + kinds + "] }";
}

}  // namespace fps::levelgen::samples
