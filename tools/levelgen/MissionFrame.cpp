/*
 * Reads the shared mission description into a MissionFrame, checking the JSON pieces and then
 * keeping them as JSON for the scene builders. Optional parts that are absent keep the defaults of
 * the struct. The order matters: the team match part refers by name to the frame's objects, so
 * those are read first, and its "set" and "children" refer to the names gathered from its "frame"
 * list. The count of directors closes the parse.
 */
#include "MissionFrame.h"

#include <fmt/format.h>

#include <algorithm>

#include "Description.h"
#include "Fields.h"
#include "SceneSettings.h"
#include "platform/BuildList.h"

namespace fps::levelgen {

MissionFrame parseMissionFrame(const std::string& file, const std::string& text) {
    const DescriptionJson doc = DescriptionJson::parse(file, text);
    const Fields j(doc, doc.root());
    MissionFrame f;
    f.file = file;
    checkObjects(doc, j.list("objects"), "\"objects\"");
    f.objects = j.value("objects");
    f.fpCamera = j.text("fpCamera");
    if (j.has("endings")) {
        const Fields endings = j.child("endings");
        // Other keys are refused, so a misspelt ending is not carried along unused. An ending left
        // out is simply absent from f.endings.
        for (auto it = endings.object().begin(); it != endings.object().end(); ++it) {
            if (it.key() != "endzone" && it.key() != "bomb")
                endings.fail(it.value(), fmt::format("{} is not an ending with components (endzone, bomb)", endings.label(it.key().c_str())));
            checkComponents(doc, it.value(), endings.label(it.key().c_str()));
        }
        f.endings = endings.object();
    }
    if (j.has("endzoneScene")) {
        checkObjects(doc, j.list("endzoneScene"), "\"endzoneScene\"");
        f.endzoneScene = j.value("endzoneScene");
    }
    if (j.has("settings")) f.settings = readSceneSettings(j, "settings");
    if (j.has("teamMatch")) {
        const Fields t = j.child("teamMatch");
        TeamMatchFrame& tm = f.teamMatch;
        // Set as soon as the key is present; generate builds the team match scene only when this
        // is true.
        tm.given = true;
        tm.scene = t.text("scene");
        // The name becomes part of the path scenes/NAME.json, so a slash would move the file into
        // a subfolder.
        if (!isUsableContentName(tm.scene) || tm.scene.find('/') != std::string::npos)
            t.fail(t.value("scene"), "\"teamMatch.scene\" must be a scene name, not " + shown(t.value("scene")));
        for (const Json& name : t.list("frame")) {
            if (!name.is_string()) t.fail(name, "\"teamMatch.frame\" must list names of the frame's objects, not " + shown(name));
            // Only the top level of the frame's objects is searched; the name of an object nested
            // under another one is not found.
            const bool known = std::any_of(f.objects.begin(), f.objects.end(), [&](const Json& o) { return o.value("name", "") == name; });
            if (!known) t.fail(name, fmt::format("\"teamMatch.frame\" names {}, which is not one of the frame's \"objects\"", shown(name)));
            tm.keep.push_back(name.get<std::string>());
        }
        if (t.has("set")) {
            const Fields set = t.child("set");
            // Changes may be given only for kept objects: with "frame" listing just "Hud", an
            // entry for "Clock" is refused even if the mission frame has such an object.
            for (auto it = set.object().begin(); it != set.object().end(); ++it) {
                if (std::find(tm.keep.begin(), tm.keep.end(), it.key()) == tm.keep.end())
                    set.fail(it.value(), fmt::format("{} names no object \"teamMatch.frame\" keeps", set.label(it.key().c_str())));
                if (!it.value().is_object()) set.fail(it.value(), fmt::format("{} must be an object of \"set\" entries", set.label(it.key().c_str())));
                checkNumbersFit(doc, it.value(), set.label(it.key().c_str()));
            }
            tm.set = set.object();
        }
        if (t.has("children")) {
            const Fields children = t.child("children");
            // Follows the same rule as "set", but each value here is a list of whole objects to
            // add under the kept one.
            for (auto it = children.object().begin(); it != children.object().end(); ++it) {
                if (std::find(tm.keep.begin(), tm.keep.end(), it.key()) == tm.keep.end())
                    children.fail(it.value(), fmt::format("{} names no object \"teamMatch.frame\" keeps", children.label(it.key().c_str())));
                checkObjects(doc, children.list(it.key().c_str()), children.label(it.key().c_str()));
            }
            tm.children = children.object();
        }
        // "objects" and "holder" are read without asking whether they are there, unlike "set",
        // "children" and "settings", which may be left out.
        checkObjects(doc, t.list("objects"), "\"teamMatch.objects\"");
        tm.objects = t.value("objects");
        checkComponents(doc, t.list("holder"), "\"teamMatch.holder\"");
        tm.holder = t.value("holder");
        if (t.has("settings")) tm.settings = readSceneSettings(t, "settings");
    }
    int directors = 0;
    // Each comparison adds 0 or 1. Components of the top-level objects are counted, those of
    // nested children are not, so a director placed deeper gives a count of 0 and is refused.
    for (const Json& o : f.objects)
        if (o.contains("components"))
            for (const Json& c : o["components"]) directors += c["class"] == "GameManagerScript";
    if (directors != 1) throw GenError(fmt::format("{}: the objects must hold one GameManagerScript (they hold {})", file, directors));
    return f;
}

}  // namespace fps::levelgen
