#include "MissionFrame.h"

#include <fmt/format.h>

#include "Description.h"
#include "Fields.h"
#include "SceneSettings.h"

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
    int directors = 0;
    for (const Json& o : f.objects)
        if (o.contains("components"))
            for (const Json& c : o["components"]) directors += c["class"] == "GameManagerScript";
    if (directors != 1) throw GenError(fmt::format("{}: the objects must hold one GameManagerScript (they hold {})", file, directors));
    return f;
}

}  // namespace fps::levelgen
