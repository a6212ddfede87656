/*
 * Stops the generator with a GenError when play would turn a solid, unmoving collider on or off.
 * At its heart is a recursive search through an object's components, template and children that
 * returns the path of the first such collider. The entry points differ in what they hand to it:
 * objects that start inactive, objects the level handler's lists name, and objects that trigger
 * zones name. Templates come from a lookup that parses and caches them, and the search holds
 * pointers into that cache while it recurses.
 */
#include "SwitchCheck.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <vector>
#include <sstream>

namespace fps::levelgen {

namespace {

const std::set<std::string> kColliders = {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"};

// Looks at the object's own list and nothing deeper; what a template or a child carries has to be
// asked for separately.
bool hasComponent(const Json& object, const std::set<std::string>& classes) {
    if (!object.contains("components")) return false;
    for (const Json& c : object["components"])
        if (c.is_object() && classes.count(c.value("class", ""))) return true;
    return false;
}

/// The path (below `object`, names joined by '/') and class of the first static collider in the
/// object's tree, templates followed; empty when there is none.
std::string firstStaticCollider(const Json& object, const TemplateLookup& templates, const std::string& path,
                                std::string& cls, int depth = 0) {
    // A template that leads back to itself would recurse without end; past this depth the branch
    // counts as holding nothing.
    if (depth > 64 || !object.is_object()) return {};
    // What moves, walks or carries a walker's gear is left out of the mesh, whatever it holds.
    if (hasComponent(object, {"NavAgent", "CharacterMover"})) return {};
    // A RigidBody excuses the colliders beside it on the same object. Children are still searched,
    // so a solid child under a body is found.
    const bool body = hasComponent(object, {"RigidBody"});
    if (object.contains("components") && !body)
        for (const Json& c : object["components"]) {
            if (!c.is_object() || !kColliders.count(c.value("class", ""))) continue;
            if (c.value("isTrigger", false)) continue;
            // Written on a hit and otherwise left alone, so a caller may read it only when the
            // returned path is not empty.
            cls = c.value("class", "");
            return path;
        }
    if (object.contains("template") && object["template"].is_string())
        if (const Json* t = templates(object["template"].get<std::string>())) {
            // An agent in the template exempts the whole instance, including children the instance
            // adds itself.
            if (hasComponent(*t, {"NavAgent", "CharacterMover"})) return {};
            // A copy, because the cached template is shared by its other instances. With the lists
            // joined, a RigidBody added by the instance excuses the template's colliders. The copy
            // keeps the template's own "template" key, so a template based on another is followed
            // by the recursion.
            Json merged = *t;
            // The instance's own components come on top of the template's.
            if (object.contains("components"))
                for (const Json& c : object["components"]) merged["components"].push_back(c);
            // The loop below searches these children from the original; left in the copy they
            // would be gone through twice.
            merged.erase("children");
            std::string inside = firstStaticCollider(merged, templates, path, cls, depth + 1);
            if (!inside.empty()) return inside;
            if (t->contains("children"))
                for (const Json& child : (*t)["children"]) {
                    std::string found =
                        firstStaticCollider(child, templates, path + "/" + child.value("name", "?"), cls, depth + 1);
                    if (!found.empty()) return found;
                }
        }
    if (object.contains("children"))
        for (const Json& child : object["children"]) {
            std::string found = firstStaticCollider(child, templates, path + "/" + child.value("name", "?"), cls, depth + 1);
            if (!found.empty()) return found;
        }
    return {};
}

/// The child of `level` at a handler's relative path ("./EndZone", "./Cover/Cover 1"), or null.
const Json* childAt(const Json& level, const std::string& ref) {
    // A reference in another form gives null, which the callers pass over.
    if (ref.rfind("./", 0) != 0) return nullptr;
    const Json* at = &level;
    size_t from = 2;
    // For "./Cover/Cover 1" the first round finds the slash at 7 and steps into "Cover"; the
    // second starts at 8, finds no slash, steps into "Cover 1" and ends.
    while (from <= ref.size()) {
        size_t slash = ref.find('/', from);
        const std::string name = ref.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // The loop does not stop at a match, so of several children with the same name the last
        // one is taken.
        const Json* next = nullptr;
        if (at->contains("children"))
            for (const Json& c : (*at)["children"])
                if (c.value("name", "") == name) next = &c;
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

// Only the first name of the path counts: "Enemies/Group/Wall" is looked up as "Enemies". A name
// that is not listed adds nothing to the message.
std::string originOf(const std::string& path, const std::map<std::string, std::string>& origins) {
    const std::string top = path.substr(0, path.find('/'));
    auto it = origins.find(top);
    return it == origins.end() ? std::string() : " (from " + it->second + ")";
}

constexpr const char* kWhy =
    "the navigation mesh is baked with what a level holds when it loads and is not rebuilt while it is played: make "
    "it a trigger or give it a RigidBody, or keep it in place from the start";

/// The level's trigger zones switch objects when the player walks in: what they name ("./A/B",
/// relative to the zone) and a self-hiding zone's own object.
void refuseZoneSwitches(const Json& level, const std::string& at, const std::map<std::string, std::string>& origins,
                        const TemplateLookup& templates) {
    // Zone classes and the keys under which each names objects. DisableObjOnTriggerScript names
    // none, but needs its entry to get past the lookup in the walk; its own object is tested there
    // by class name.
    static const std::map<std::string, std::vector<std::string>> kLists = {
        {"TriggerPopUpOnTriggerScript", {"objToEnable", "objToDisable"}},
        {"ObjectEnableOnTriggerScript", {"objectToEnable"}},
        {"TriggerWeaponOnCollisionScript", {"objToEnable", "objToDisable", "effect"}},
        {"DisableObjOnTriggerScript", {}}};
    auto refuse = [&](const Json& o, const std::string& p, const std::string& how) {
        std::string cls;
        std::string found = firstStaticCollider(o, templates, p, cls);
        if (!found.empty())
            throw GenError(fmt::format("{}: {} switches '{}'{} with a solid {} ('{}'); {}", at, how, p, originOf(p, origins), cls,
                                       found, kWhy));
    };
    // `path` runs from the level down and is empty for the level itself.
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& o, const std::string& path) {
        if (o.contains("components"))
            for (const Json& c : o["components"]) {
                auto it = c.is_object() ? kLists.find(c.value("class", "")) : kLists.end();
                if (it == kLists.end()) continue;
                // The search returns its starting path for a collider on the object itself, and an
                // empty result means none was found, so the level needs a non-empty name here.
                const std::string zone = path.empty() ? "." : path;
                if (it->first == "DisableObjOnTriggerScript") refuse(o, zone, "a DisableObjOnTriggerScript zone");
                for (const std::string& key : it->second) {
                    if (!c.contains(key)) continue;
                    // A key may hold one reference or a list; a single one is wrapped so that the
                    // loop serves both.
                    const Json refs = c[key].is_array() ? c[key] : Json::array({c[key]});
                    for (const Json& ref : refs) {
                        if (!ref.is_string()) continue;
                        const Json* target = childAt(o, ref.get<std::string>());
                        if (!target) continue;
                        // The reference is relative to the zone, while messages and originOf need
                        // the path from the level. "./Gate" on the zone "Zones/Door" becomes
                        // "Zones/Door/Gate", whose origin is looked up under "Zones".
                        const std::string rel = ref.get<std::string>().substr(2);
                        refuse(*target, path.empty() ? rel : path + "/" + rel,
                               fmt::format("\"{}\" of the {} at '{}'", key, it->first, zone));
                    }
                }
            }
        if (o.contains("children"))
            for (const Json& child : o["children"]) walk(child, path.empty() ? child.value("name", "?") : path + "/" + child.value("name", "?"));
    };
    walk(level, "");
}

}  // namespace

void refuseSwitchedColliders(const Json& level, const std::string& at, const std::map<std::string, std::string>& origins,
                             const TemplateLookup& templates) {
    // Every object inside the level that starts inactive is turned on by the level later.
    std::function<void(const Json&, const std::string&)> inactive = [&](const Json& o, const std::string& path) {
        // Tests the flags of the children downwards; the level's own "active" is not looked at.
        if (!o.contains("children")) return;
        for (const Json& child : o["children"]) {
            const std::string p = path.empty() ? child.value("name", "?") : path + "/" + child.value("name", "?");
            if (child.value("active", true) == false) {
                std::string cls;
                std::string found = firstStaticCollider(child, templates, p, cls);
                if (!found.empty())
                    throw GenError(fmt::format("{}: '{}'{} starts inactive and is switched on during the level with a "
                                               "solid {} ('{}'); {}",
                                               at, p, originOf(p, origins), cls, found, kWhy));
                // The search has already covered this child's whole tree, so there is no need to
                // go down into it.
                continue;
            }
            inactive(child, p);
        }
    };
    inactive(level, "");
    // Must run before the return below: zones can sit on children, and a level with no components
    // of its own would otherwise leave them unchecked.
    refuseZoneSwitches(level, at, origins, templates);
    if (!level.contains("components")) return;
    for (const Json& c : level["components"]) {
        if (c.value("class", "") != "LevelHandlerScript") continue;
        for (const char* list : {"objEnableOnStart", "objDisableOnStart", "objToEnableOnAllKills"}) {
            if (!c.contains(list) || !c[list].is_array()) continue;
            for (const Json& ref : c[list]) {
                if (!ref.is_string()) continue;
                // The handler sits on the level itself, so its references resolve from there and
                // the path needs no prefix.
                const Json* o = childAt(level, ref.get<std::string>());
                if (!o) continue;
                const std::string p = ref.get<std::string>().substr(2);
                std::string cls;
                std::string found = firstStaticCollider(*o, templates, p, cls);
                if (!found.empty())
                    throw GenError(fmt::format("{}: \"{}\" switches '{}'{} with a solid {} ('{}'); {}", at, list, p,
                                               originOf(p, origins), cls, found, kWhy));
            }
        }
    }
}

// Unlike the level check, this tests the outermost objects' own "active" flag too, and its
// messages name no origin.
void refuseInactiveColliders(const Json& objects, const std::string& at, const TemplateLookup& templates) {
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& o, const std::string& path) {
        const std::string p = path.empty() ? o.value("name", "?") : path + "/" + o.value("name", "?");
        if (o.value("active", true) == false) {
            std::string cls;
            std::string found = firstStaticCollider(o, templates, p, cls);
            if (!found.empty())
                throw GenError(fmt::format("{}: '{}' starts inactive and is switched on during play with a solid {} "
                                           "('{}'); {}",
                                           at, p, cls, found, kWhy));
            return;
        }
        if (o.contains("children"))
            for (const Json& child : o["children"]) walk(child, p);
    };
    for (const Json& o : objects) walk(o, "");
}

// The returned function copies both arguments, so it may outlive them, but it does not see entries
// added to `generated` afterwards. Its copies share one cache through the shared pointer. Map
// entries stay put when others are inserted, so a returned pointer holds through later lookups,
// for as long as some copy of the function lives.
TemplateLookup templatesOf(const std::string& contentDir, const std::map<std::string, std::string>& generated) {
    auto cache = std::make_shared<std::map<std::string, Json>>();
    return [=](const std::string& name) -> const Json* {
        auto it = cache->find(name);
        if (it == cache->end()) {
            const std::string rel = "templates/" + name + ".json";
            std::string text;
            if (auto g = generated.find(rel); g != generated.end()) {
                text = g->second;
            } else {
                // A file that cannot be opened leaves the text empty, which fails to parse and
                // ends as null.
                std::ifstream in(contentDir + "/" + rel, std::ios::binary);
                std::stringstream ss;
                ss << in.rdbuf();
                text = ss.str();
            }
            // Parses without throwing and accepts comments; a failure gives a value that is not an
            // object.
            Json root = Json::parse(text, nullptr, false, true);
            // A failed lookup is stored as well, as a null value, so the same name is not read
            // again.
            it = cache->emplace(name, root.is_object() && root.contains("object") ? root["object"] : Json()).first;
        }
        return it->second.is_object() ? &it->second : nullptr;
    };
}

void refuseSwitchesInScene(const std::string& sceneText, const std::string& envFile, const std::string& frameFile,
                           const TemplateLookup& templates) {
    const Json scene = Json::parse(sceneText, nullptr, false, true);
    if (!scene.is_object() || !scene.contains("objects")) return;
    // Keyed by the names of a level's direct children, since originOf looks up the first part of a
    // path.
    const std::map<std::string, std::string> origins = {
        {"EndZone", "\"endzoneScene\" or \"endings.endzone\" in " + frameFile},
        {"Target", "\"endings.bomb\" in " + frameFile},
        {"Cover", "\"cover\" in " + envFile},
        {"Zones", "the level's \"zones\" in " + envFile},
        {"Enemies", "the level's \"groups\" in " + envFile}};
    // Levels are the children of the root object "SoloLevels"; other root objects are not looked
    // at here.
    for (const Json& o : scene["objects"]) {
        if (o.value("name", "") != "SoloLevels" || !o.contains("children")) continue;
        int index = 0;
        for (const Json& level : o["children"]) {
            // The message gives both counts: the first level is "levels[0]" and level 1.
            refuseSwitchedColliders(level, fmt::format("{}: \"levels[{}]\" (level {})", envFile, index, index + 1), origins,
                                    templates);
            ++index;
        }
    }
}

}  // namespace fps::levelgen
