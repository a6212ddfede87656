#pragma once
// A level's static geometry must be what it holds when the scene loads: the navigation mesh is
// baked from that (NavBake) and never rebuilt while the level is played. A level "switches" static
// colliders when an object inside it holding one starts inactive (the level turns it on later: its
// spawners at the enemies' delay, its end zone when cleared) or is named by the level handler's
// lists that turn objects on or off (objEnableOnStart, objDisableOnStart, objToEnableOnAllKills),
// or by a trigger zone's lists (objToEnable, objToDisable, objectToEnable, effect; a
// DisableObjOnTriggerScript's own object).
// Triggers, bodies (a RigidBody on the object) and whatever an agent or a character carries do not
// count: the bake leaves them out anyway. The level object itself is the one the game switches on
// at load, so what it holds at its start is baked, one mesh per level.
#include <functional>
#include <memory>
#include <map>
#include <string>

#include "Json.h"

namespace fps::levelgen {

/// A template's root object by name, or null when there is none.
using TemplateLookup = std::function<const Json*(const std::string& name)>;

/// Throws GenError when `level` (a generated level object) switches a static collider. `at` names
/// the description and the level; `origins` says, by the name of the level's child it sits under,
/// which description key put the object there (a child not listed is the generator's own).
void refuseSwitchedColliders(const Json& level, const std::string& at, const std::map<std::string, std::string>& origins,
                             const TemplateLookup& templates);

/// The same for objects outside the levels that start inactive (`objects`, a scene's root objects
/// as a description gives them): they are switched on during play.
void refuseInactiveColliders(const Json& objects, const std::string& at, const TemplateLookup& templates);

/// Templates by name: the generated ones (content-relative path -> text) first, then the content
/// folder's; parsed once each.
TemplateLookup templatesOf(const std::string& contentDir, const std::map<std::string, std::string>& generated);

/// refuseSwitchedColliders for every level of a generated mission scene, naming `envFile`'s
/// "levels[i]" and the keys of `envFile` and `frameFile` the objects came from.
void refuseSwitchesInScene(const std::string& sceneText, const std::string& envFile, const std::string& frameFile,
                           const TemplateLookup& templates);

}  // namespace fps::levelgen
