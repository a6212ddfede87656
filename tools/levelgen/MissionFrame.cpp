/*
 * Checks the shape of the shared mission file and copies its parts into a MissionFrame, stopping
 * at the first wrong one with a GenError that names the file. The objects and the camera are
 * required; endings and settings keep their empty defaults when absent.
 */
#include "MissionFrame.h"

#include <fmt/format.h>

#include "Description.h"

namespace fps::levelgen {

MissionFrame parseMissionFrame(const std::string& file, const std::string& text) {
    Json j = parseJsonFile(file, text);
    MissionFrame f;
    f.file = file;
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        throw GenError(file + ": \"objects\" must list the objects every mission scene starts with");
    f.objects = j["objects"];
    if (!j.contains("fpCamera") || !j["fpCamera"].is_string()) throw GenError(file + ": \"fpCamera\" must name the first-person camera");
    f.fpCamera = j["fpCamera"].get<std::string>();
    if (j.contains("endings")) {
        if (!j["endings"].is_object()) throw GenError(file + ": \"endings\" must map an ending kind to its components");
        f.endings = j["endings"];
    }
    if (j.contains("settings")) {
        if (!j["settings"].is_object()) throw GenError(file + ": \"settings\" must be an object of scene settings");
        f.settings = j["settings"];
    }
    // SceneBuilder writes the soldier templates and level holders into each component of this
    // class: with none they would be lost, with two both would get them.
    int directors = 0;
    for (const Json& o : f.objects)
        if (o.contains("components"))
            for (const Json& c : o["components"]) directors += c.value("class", "") == "GameManagerScript";
    if (directors != 1) throw GenError(fmt::format("{}: the objects must hold one GameManagerScript (they hold {})", file, directors));
    return f;
}

}  // namespace fps::levelgen
