#pragma once
// What every mission scene shares (content/levels/Mission.json): the objects that come before the
// environment (the run's selection, the sound board, the director, the HUD, the player), where the
// first-person camera is, and the components an end zone or a bomb target carries. The generator
// fills in only what depends on the environment: the director's soldier templates and holders, the
// victory dance's stage spots and dance index, and the environment index of the scene's own MMStats.
#include <string>
#include <vector>

#include "Json.h"

namespace fps::levelgen {

/// The team match scene's own part of the frame: which of the frame's objects it keeps, the objects
/// only it has (the match manager, the clock, the result screen), its sky, and the components every
/// environment holder carries (the first placement, whose spawn points and soldiers the generator
/// fills in).
struct TeamMatchFrame {
    bool given = false;
    std::string scene;
    std::vector<std::string> keep;
    /// Changes to a kept object in this scene only, by its name: its template's "set" entries (the
    /// clock's result screen inside the HUD, say).
    Json set = Json::object();
    /// Objects added under a kept object in this scene only, by its name (the result screen in the HUD).
    Json children = Json::object();
    Json objects = Json::array();
    Json holder = Json::array();
    Json settings = Json::object();
};

struct MissionFrame {
    std::string file;
    Json objects = Json::array();
    std::string fpCamera;
    /// Components of an end zone ("endzone") and of a bomb target ("bomb"); absent: not yet playable.
    Json endings = Json::object();
    /// Objects every end zone holds besides its marker (its cut-scene: a character, a camera, a caption).
    Json endzoneScene = Json::array();
    /// Scene settings every mission scene shares (the navigation mesh's); the environment adds its sky.
    Json settings = Json::object();
    TeamMatchFrame teamMatch;
};

MissionFrame parseMissionFrame(const std::string& file, const std::string& text);

}  // namespace fps::levelgen
