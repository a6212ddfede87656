#include "SoldierBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "Description.h"
#include "Fields.h"
#include "platform/BuildList.h"
#include "JsonWriter.h"
#include "Prop.h"

namespace fps::levelgen {

namespace {

constexpr int kEnemyLayer = 14;
/// Team A's soldiers: the player's guns leave this layer out, team B's brains shoot at it.
constexpr int kAllyLayer = 15;

bool has(const SoldierKind& k, const char* extra) { return std::find(k.extras.begin(), k.extras.end(), extra) != k.extras.end(); }

constexpr const char* kHeadgear[] = {"cap", "helmet", "beret", "hood", "bandana"};
constexpr const char* kGuns[] = {"pistol", "shotgun", "assault", "lmg", "sniper"};
constexpr const char* kExtras[] = {"vest", "pack", "pads", "goggles", "mask", "holster", "pouches"};

template <size_t N>
bool oneOf(const std::string& s, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return s == n; });
}

template <size_t N>
std::string listed(const char* const (&names)[N]) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

/// A text of `names`, or an error naming the key and the choices.
template <size_t N>
std::string choice(const Fields& f, const char* key, const char* const (&names)[N]) {
    std::string v = f.text(key);
    if (!oneOf(v, names)) f.fail(f.value(key), fmt::format("unknown {} '{}' ({})", f.label(key), v, listed(names)));
    return v;
}

/// A limb from `from` to `to` (its object's origin at `from`, pointing down its -Y before the turn).
Prop limb(const std::string& name, V3 from, V3 to, const Rgb& sleeve, const Rgb& skin, double s, int layer) {
    V3 d = to - from;
    const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    d = d * (1.0 / len);
    const double pitch = -deg(std::acos(std::clamp(-d.y, -1.0, 1.0)));
    const double yaw = deg(std::atan2(d.x, d.z));
    Prop arm(name, from);
    arm.rotation = {pitch, yaw, 0};
    const double upper = len * 0.5, lower = len * 0.42;
    arm.box(sleeve, V3{0.13, upper, 0.13} * s, {0, -upper / 2, 0});
    arm.box(sleeve.shade(0.9), V3{0.11, lower, 0.11} * s, {0, -upper - lower / 2, 0});
    arm.box(skin, V3{0.09, 0.1, 0.1} * s, {0, -len + 0.04 * s, 0});
    arm.tag = "HitBox";
    arm.layer = layer;
    return arm;
}

void addGun(Prop& g, const SoldierKind& k, double s) {
    const Rgb m = k.metal, w = k.wood;
    auto box = [&](const Rgb& c, V3 size, V3 at) { g.box(c, size * s, at * s); };
    if (k.gun == "pistol") {
        box(m, {0.05, 0.07, 0.2}, {0, 0.05, 0.06});
        box(m.shade(0.8), {0.045, 0.12, 0.06}, {0, -0.02, -0.01});
    } else if (k.gun == "shotgun") {
        box(m, {0.055, 0.07, 0.42}, {0, 0.03, 0.12});
        box(m.shade(0.85), {0.035, 0.035, 0.42}, {0, 0.06, 0.5});
        box(w, {0.065, 0.06, 0.2}, {0, -0.01, 0.34});   // the pump
        box(w, {0.06, 0.12, 0.3}, {0, -0.02, -0.2});    // the stock
    } else if (k.gun == "assault") {
        box(m, {0.06, 0.1, 0.46}, {0, 0.03, 0.1});
        box(m.shade(0.85), {0.03, 0.03, 0.3}, {0, 0.05, 0.47});
        box(m.shade(0.7), {0.05, 0.18, 0.08}, {0, -0.1, 0.16});  // the magazine
        box(m, {0.05, 0.1, 0.24}, {0, 0.0, -0.22});
        box(m.shade(0.6), {0.03, 0.04, 0.08}, {0, 0.1, 0.06});   // the sight
    } else if (k.gun == "lmg") {
        box(m, {0.1, 0.14, 0.62}, {0, 0.03, 0.18});
        box(m.shade(0.85), {0.05, 0.05, 0.44}, {0, 0.05, 0.7});
        box(w.shade(0.6), {0.13, 0.15, 0.16}, {-0.02, -0.13, 0.16});  // the ammunition box
        box(m, {0.08, 0.12, 0.26}, {0, -0.01, -0.2});
        box(m.shade(0.6), {0.02, 0.14, 0.02}, {0.04, -0.06, 0.8});   // the bipod folded
    } else if (k.gun == "sniper") {
        box(w, {0.06, 0.09, 0.56}, {0, 0.0, 0.12});
        box(m.shade(0.85), {0.028, 0.028, 0.5}, {0, 0.03, 0.64});
        box(m, {0.055, 0.055, 0.3}, {0, 0.1, 0.1});                   // the scope
        box(m.shade(0.5), {0.065, 0.065, 0.03}, {0, 0.1, 0.26});
        box(w.shade(0.9), {0.055, 0.13, 0.24}, {0, -0.02, -0.26});
    } else {
        throw GenError("unknown gun '" + k.gun + "' (pistol, shotgun, assault, lmg, sniper)");
    }
}

void addHeadgear(Prop& h, const SoldierKind& k, double s) {
    const Rgb c = k.headgear;
    auto at = [&](V3 v) { return v * s; };
    if (k.headgearKind == "cap") {
        h.sphere(c, at({0.265, 0.13, 0.27}), at({0, 0.085, -0.005}));
        h.box(c.shade(0.85), at({0.2, 0.025, 0.11}), at({0, 0.06, 0.15}));
    } else if (k.headgearKind == "helmet") {
        h.sphere(c, at({0.31, 0.22, 0.32}), at({0, 0.07, -0.005}));
        h.box(c.shade(0.85), at({0.32, 0.035, 0.33}), at({0, 0.02, -0.005}));
    } else if (k.headgearKind == "beret") {
        h.sphere(c, at({0.29, 0.09, 0.29}), at({0.03, 0.115, -0.01}));
    } else if (k.headgearKind == "hood") {
        h.sphere(c, at({0.3, 0.33, 0.3}), at({0, 0.03, -0.045}));
        h.box(c.shade(0.8), at({0.34, 0.14, 0.3}), at({0, -0.16, -0.03}));
    } else if (k.headgearKind == "bandana") {
        h.box(c, at({0.252, 0.055, 0.262}), at({0, 0.055, 0}));
        h.box(c.shade(0.85), at({0.06, 0.06, 0.08}), at({0, 0.04, -0.15}));
    } else {
        throw GenError("unknown headgear '" + k.headgearKind + "' (cap, helmet, beret, hood, bandana)");
    }
    if (has(k, "goggles")) h.box(k.metal.shade(0.5), at({0.21, 0.05, 0.04}), at({0, 0.03, 0.125}));
    if (has(k, "mask")) h.box(k.gear.shade(0.6), at({0.2, 0.09, 0.06}), at({0, -0.07, 0.105}));
}

/// The strings tables' key of a shown text, as tools/text_keys.py makes it: its first six words
/// joined by "_" (the name tags are shown in the chosen language).
std::string textKeyOf(const std::string& text) {
    std::string key, word;
    int words = 0;
    auto flush = [&] {
        if (word.empty() || words == 6) return;
        key += (key.empty() ? "" : "_") + word;
        ++words;
        word.clear();
    };
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) word += c;
        else if (c != '\'') flush(), word.clear();
    }
    flush();
    return key;
}

Json healthBar(const SoldierKind& k, double s) {
    auto rect = [](Json anchorMin, Json anchorMax, Json pivot, Json pos, Json size) {
        return Json{{"class", "UiRect"}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", pivot}, {"anchoredPosition", pos},
                    {"size", size}};
    };
    Json name = {{"name", "Name"},
                 {"components", Json::array({rect({0, 1}, {1, 1}, {0.5, 1}, {0, -1}, {-8, 15}),
                                             {{"class", "Label"}, {"text", k.label}, {"textKey", textKeyOf(k.label)}, {"fontSize", 13}, {"alignment", "MiddleCenter"},
                                              {"color", Json::array({0.93, 0.95, 0.97, 1})}}})}};
    Json fill = {{"name", "Fill"},
                 {"components", Json::array({rect({0, 0}, {1, 0}, {0.5, 0}, {0, 4}, {-8, 9}),
                                             {{"class", "Image"}, {"sprite", "ui_white"}, {"color", Json::array({0.86, 0.18, 0.14, 1})},
                                              {"fillMethod", "horizontal"}}})}};
    Json frame = {{"name", "Frame"},
                  {"components", Json::array({rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0}),
                                              {{"class", "Image"}, {"sprite", "ui_white"}, {"color", Json::array({0.04, 0.05, 0.07, 0.82})}}})},
                  {"children", Json::array({name, fill})}};
    // World space: the bar of the soldier being hit floats over his head for two seconds, a little
    // under a metre wide. Far off it keeps a small readable size and fades, so it never hides the
    // soldiers nearer the player.
    return {{"name", "HealthBar"}, {"active", false}, {"position", vec3(0, 2.12 * s, 0)},
            {"components", Json::array({{{"class", "Canvas"}, {"sortOrder", 2}, {"worldSpace", true}, {"referenceWidth", 140},
                                         {"referenceHeight", 30}, {"worldWidth", mm(0.9 * s)}, {"minScale", 0.45}, {"maxScale", 1.6},
                                         {"fadeFrom", 20}, {"maxDistance", 40}}})},
            {"children", Json::array({frame})}};
}

}  // namespace

namespace {

/// Team `side`'s members: each a kind in its team's look, listed by member id; team A leaves out the
/// player's position.
std::vector<TeamMember> parseTeam(const DescriptionJson& doc, const Fields& team, const char* key, const SoldierSet& set,
                                  std::set<std::string>& templates, bool skipsPlayer) {
    std::vector<int> wanted;
    for (int id = 0; id < kTeamSize; ++id)
        if (!skipsPlayer || id != kPlayerMemberId) wanted.push_back(id);
    const Json& list = team.list(key);
    std::string ids;
    for (int id : wanted) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    if (list.size() != wanted.size())
        team.fail(list, fmt::format("{} must list the members {} in that order (it lists {})", team.label(key), ids, list.size()));
    std::vector<TeamMember> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const Fields m(doc, list[i], fmt::format("{} member {}", key, i + 1));
        TeamMember member;
        member.companionID = int(m.whole("companionID", 0, kTeamSize - 1));
        if (member.companionID != wanted[i])
            m.fail(m.value("companionID"), fmt::format("{} must list the members {} in that order; entry {} is {}, not {}", team.label(key),
                                                       ids, i + 1, member.companionID, wanted[i]));
        const std::string kind = choice(m, "kind", kKinds);
        member.enemyId = int(std::find_if(std::begin(kKinds), std::end(kKinds), [&](const char* k) { return kind == k; }) - std::begin(kKinds));
        member.kind = set.kinds[size_t(member.enemyId)];
        SoldierKind& k = member.kind;
        k.templateName = m.text("template");
        if (!isUsableContentName(k.templateName) || !isCommentSafe(k.templateName))
            m.fail(m.value("template"), fmt::format("\"template\" {} is not a usable template name", shown(m.value("template"))));
        if (!templates.insert(k.templateName).second)
            m.fail(m.value("template"), fmt::format("\"template\" {} is another soldier's too", shown(m.value("template"))));
        // The team's look over the kind's: what is not given stays the kind's.
        if (m.has("label")) k.label = m.text("label");
        const std::pair<const char*, Rgb*> colours[] = {{"uniform", &k.uniform},   {"trousers", &k.trousers}, {"boots", &k.boots},
                                                        {"gear", &k.gear},         {"headgearColor", &k.headgear}, {"skin", &k.skin}};
        for (const auto& [name, colour] : colours)
            if (m.has(name)) *colour = m.color(name);
        if (m.has("headgear")) k.headgearKind = choice(m, "headgear", kHeadgear);
        out.push_back(std::move(member));
    }
    return out;
}

void parseTeams(const DescriptionJson& doc, const Fields& team, SoldierSet& set, std::set<std::string>& templates) {
    set.bodyLifetime = team.number("bodyLifetime", 0.5, 60);
    set.teamA = parseTeam(doc, team, "teamA", set, templates, true);
    set.teamB = parseTeam(doc, team, "teamB", set, templates, false);
}

}  // namespace

SoldierSet parseSoldiers(const std::string& file, const std::string& src) {
    const DescriptionJson doc = DescriptionJson::parse(file, src);
    const Fields j(doc, doc.root());
    const Json& kinds = j.list("kinds");
    if (kinds.size() != 5)
        j.fail(kinds, "\"kinds\" must list the five soldier kinds by enemy id (pistol, shotgun, assault, boss, rifle)");
    const Rgb skin = j.color("skin");
    const Rgb metal = j.color("metal");
    const Rgb wood = j.color("wood");
    if (j.has("components")) checkComponents(doc, j.value("components"), "\"components\"");
    SoldierSet set;
    std::set<std::string> templates;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Fields kj(doc, kinds[i], fmt::format("kind {} ({})", i, kKinds[i]));
        SoldierKind k;
        k.templateName = kj.text("template");
        // The name becomes a file under content/templates/: the game's rule for a template name,
        // and nothing the comment or another kind's file could be confused with.
        if (!isUsableContentName(k.templateName) || !isCommentSafe(k.templateName))
            kj.fail(kj.value("template"), fmt::format("\"template\" {} is not a usable template name (folders separated by '/', "
                                                      "none empty, '.' or '..', no backslash or control character)",
                                                      shown(kj.value("template"))));
        if (!templates.insert(k.templateName).second)
            kj.fail(kj.value("template"), fmt::format("\"template\" {} is another kind's too", shown(kj.value("template"))));
        k.label = kj.text("label");
        k.uniform = kj.color("uniform");
        k.trousers = kj.color("trousers");
        k.boots = kj.color("boots");
        k.gear = kj.color("gear");
        k.headgear = kj.color("headgearColor");
        k.headgearKind = choice(kj, "headgear", kHeadgear);
        k.gun = choice(kj, "gun", kGuns);
        k.skin = kj.has("skin") ? kj.color("skin") : skin;
        k.metal = metal;
        k.wood = wood;
        if (kj.has("extras"))
            for (const Json& e : kj.list("extras")) {
                if (!e.is_string() || !oneOf(e.get<std::string>(), kExtras))
                    kj.fail(e, fmt::format("\"extras\" must list extras ({}), not {}", listed(kExtras), shown(e)));
                k.extras.push_back(e.get<std::string>());
            }
        k.scale = kj.number("scale", 0.5, 2, 1.0);
        k.health = kj.number("health", 1, kMaxSoldierHealth, 400.0);
        k.weapon = parseSoldierWeapon(kj);
        for (const Fields* list : {&j, &kj}) {
            if (!list->has("components")) continue;
            checkComponents(doc, list->value("components"), kj.label("components"));
            for (const Json& c : list->value("components")) k.components.push_back(c);
        }
        set.kinds.push_back(k);
    }
    if (j.has("teamMatch")) parseTeams(doc, j.child("teamMatch"), set, templates);
    return set;
}

namespace {

/// The figure with its health, capsule, death animation, sound, agent, target and brain, its parts
/// on `layer`; the callers add what its side needs.
Json soldierRoot(const SoldierKind& k, int enemyId, int layer, int team) {
    const double s = k.scale;
    auto at = [&](double x, double y, double z) { return V3{x, y, z} * s; };

    Prop body("Body", {});
    body.tag = "HitBox";
    body.layer = layer;
    for (double x : {-0.11, 0.11}) {
        body.box(k.boots, at(0.17, 0.13, 0.28), at(x, 0.065, 0.03));
        body.box(k.trousers, at(0.16, 0.8, 0.2), at(x, 0.52, 0));
    }
    body.box(k.trousers, at(0.4, 0.16, 0.24), at(0, 0.92, 0));
    body.box(k.gear.shade(0.7), at(0.42, 0.06, 0.26), at(0, 1.0, 0));
    body.box(k.uniform, at(0.44, 0.52, 0.26), at(0, 1.27, 0));
    body.box(k.skin, at(0.11, 0.09, 0.11), at(0, 1.56, 0));
    if (has(k, "vest")) {
        body.box(k.gear, at(0.47, 0.4, 0.3), at(0, 1.3, 0.005));
        for (double x : {-0.13, 0.0, 0.13}) body.box(k.gear.shade(0.85), at(0.1, 0.12, 0.05), at(x, 1.17, 0.17));
    }
    if (has(k, "pouches")) body.box(k.gear, at(0.34, 0.1, 0.08), at(0, 1.0, 0.14));
    if (has(k, "pack")) body.box(k.gear.shade(0.9), at(0.34, 0.44, 0.17), at(0, 1.3, -0.21));
    if (has(k, "pads")) {
        for (double x : {-0.28, 0.28}) body.box(k.gear, at(0.2, 0.12, 0.26), at(x, 1.52, 0));
    }
    if (has(k, "holster")) body.box(k.gear, at(0.08, 0.16, 0.12), at(0.25, 0.9, 0));

    Prop head("Head", at(0, 1.69, 0));
    head.tag = "Headshot";
    head.layer = layer;
    head.collide = Prop::Collide::None;
    head.sphere(k.skin, at(0.24, 0.27, 0.25));
    for (double x : {-0.05, 0.05}) head.box(Rgb{0.08, 0.07, 0.06}, at(0.035, 0.025, 0.02), at(x, 0.025, 0.118));
    addHeadgear(head, k, s);
    head.components.push_back({{"class", "SphereCollider"}, {"radius", mm(0.155 * s)}, {"center", vec3(0, 0.01 * s, 0)}});

    // Both hands on the gun: the grip in the right hand, the fore-end or the other side of a pistol in the left.
    const bool pistol = k.gun == "pistol", lmg = k.gun == "lmg";
    const V3 grip = pistol ? V3{0.05, 1.3, 0.5} : lmg ? V3{0.2, 1.12, 0.34} : V3{0.12, 1.24, 0.42};
    const V3 fore = pistol ? V3{-0.01, 1.27, 0.47} : lmg ? V3{0.04, 1.12, 0.68} : V3{0.06, 1.27, 0.66};
    Prop armR = limb("ArmR", at(0.27, 1.47, 0), grip * s, k.uniform, k.skin, s, layer);
    Prop armL = limb("ArmL", at(-0.27, 1.47, 0), fore * s, k.uniform, k.skin, s, layer);

    Prop gun("Gun", grip * s);
    gun.tag = "HitBox";
    gun.layer = layer;
    addGun(gun, k, s);
    gun.components.push_back({{"class", "RigidBody"}, {"mass", 3}, {"isKinematic", true}});

    Json root = {{"name", k.templateName.substr(k.templateName.rfind('/') + 1)}, {"layer", layer}};
    root["components"] = Json::array({
        {{"class", "AiHealth"}, {"health", mm(k.health)}, {"maxHealth", mm(k.health)}},
        // The standing capsule is a trigger: rays pass it and meet the tagged parts.
        {{"class", "CapsuleCollider"}, {"isTrigger", true}, {"radius", mm(0.36 * s)}, {"height", mm(1.86 * s)}, {"center", vec3(0, 0.93 * s, 0)}},
        // Health sets its "Die" trigger: the whole soldier tips over backwards about his heels and stays down.
        {{"class", "AnimationController"}, {"controller", "mission/SoldierDeath"}},
        // Its own gunfire.
        {{"class", "SoundChannel"}, {"volume", 0.9}},
        {{"class", "NavAgent"}, {"radius", mm(0.36 * s)}, {"height", mm(1.86 * s)}, {"speed", 3.6}, {"angularSpeed", 360},
         {"acceleration", 12}},
        // Shots go for the chest.
        {{"class", "AiTarget"}, {"team", team}, {"aimHeight", mm(1.25 * s)}},
    });
    Json brain = {{"class", "AiBrain"}, {"weaponKind", enemyId}, {"eyeHeight", mm(1.65 * s)}, {"muzzle", "./Gun"},
                  {"fireClip", k.weapon.fireClip}};
    if (team != 1) brain["team"] = team;
    for (const auto& [key, value] : k.weapon.fields) brain[key] = mm(value);
    root["components"].push_back(brain);
    for (const Json& c : k.components) root["components"].push_back(c);
    root["children"] = Json::array({body.toJson(), head.toJson(), armR.toJson(), armL.toJson(), gun.toJson()});
    return root;
}

/// The health bar's wrapper, second on the root as the solo soldiers have always had it.
void addWrapper(Json& root, const SoldierKind& k) {
    auto& components = root["components"];
    components.insert(components.begin() + 1, Json{{"class", "EnemyWrapperScript"}, {"HBCanvas", "./HealthBar"},
                                                   {"hBar", "./HealthBar/Frame/Fill:Image"}, {"enemyWeapon", "./Gun"}, {"Enemy", "."}});
    root["children"].push_back(healthBar(k, k.scale));
}

/// A companion's name tag: the member's flag and name over his head, always shown, in world space.
Json nameTag(double s) {
    auto rect = [](Json anchorMin, Json anchorMax, Json pivot, Json pos, Json size) {
        return Json{{"class", "UiRect"}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"pivot", pivot}, {"anchoredPosition", pos},
                    {"size", size}};
    };
    Json flag = {{"name", "Flag"},
                 {"components", Json::array({rect({0, 0.5}, {0, 0.5}, {0, 0.5}, {4, 0}, {30, 20}),
                                             {{"class", "Image"}, {"sprite", "ui_white"}, {"color", Json::array({1, 1, 1, 1})}}})}};
    Json name = {{"name", "Name"},
                 {"components", Json::array({rect({0, 0}, {1, 1}, {0.5, 0.5}, {18, 0}, {-42, 0}),
                                             {{"class", "Label"}, {"text", ""}, {"fontSize", 16}, {"alignment", "MiddleCenter"},
                                              {"color", Json::array({0.62, 0.86, 1, 1})}}})}};
    Json frame = {{"name", "Frame"},
                  {"components", Json::array({rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0}),
                                              {{"class", "Image"}, {"sprite", "ui_white"}, {"color", Json::array({0.04, 0.08, 0.14, 0.7})}}})},
                  {"children", Json::array({flag, name})}};
    // Over the head like the enemies' bars, a little higher and always on, so a companion is told
    // from a foe at a glance; far off it keeps a readable size.
    return {{"name", "NameTag"}, {"position", vec3(0, 2.3 * s, 0)},
            {"components", Json::array({{{"class", "Canvas"}, {"sortOrder", 2}, {"worldSpace", true}, {"referenceWidth", 160},
                                         {"referenceHeight", 26}, {"worldWidth", mm(1.0 * s)}, {"minScale", 0.8}, {"maxScale", 1.6},
                                         {"fadeFrom", 30}, {"maxDistance", 60}}})},
            {"children", Json::array({frame})}};
}

}  // namespace

std::string buildSoldierTemplate(const SoldierKind& k, int enemyId) {
    // Solo soldiers are team B.
    Json root = soldierRoot(k, enemyId, kEnemyLayer, 1);
    addWrapper(root, k);
    std::string out = fmt::format(
        "// Enemy id {} ({}): a soldier of primitives for the director's Enemies list. Written by tools/levelgen from\n"
        "// content/levels/Soldiers.json: change that and run the tool, do not edit here.\n",
        enemyId, kKinds[enemyId]);
    return out + JsonWriter().write(Json{{"object", root}}) + "\n";
}

std::string buildTeamSoldierTemplate(const TeamMember& m, Side side, double bodyLifetime) {
    const SoldierKind& k = m.kind;
    const bool teamA = side == Side::TeamA;
    Json root = soldierRoot(k, m.enemyId, teamA ? kAllyLayer : kEnemyLayer, teamA ? 0 : 1);
    // The body goes a few seconds after death; its removal starts the member's respawn.
    root["components"][0]["bodyLifetime"] = mm(bodyLifetime);
    if (teamA) {
        root["components"].push_back({{"class", "PlayerCompanionHandlerScript"}, {"companionID", m.companionID},
                                      {"companionFlag", "./NameTag/Frame/Flag:Image"}, {"companionName", "./NameTag/Frame/Name:Label"}});
        root["children"].push_back(nameTag(k.scale));
    } else {
        addWrapper(root, k);
        root["components"].push_back({{"class", "TDM_EnemyController"}, {"companionID", m.companionID}});
    }
    std::string out = fmt::format(
        "// Team {} member {} ({}): a soldier of the team match, by member id. Written by tools/levelgen from\n"
        "// content/levels/Soldiers.json: change that and run the tool, do not edit here.\n",
        teamA ? "A" : "B", m.companionID, kKinds[m.enemyId]);
    return out + JsonWriter().write(Json{{"object", root}}) + "\n";
}

}  // namespace fps::levelgen
