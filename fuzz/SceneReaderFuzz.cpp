// Scene and template files as the game reads them: any bytes are parsed, every object is built
// (quietly: no component hook runs, the fields of every registered class are set), the settings and
// the navigation settings are read, and the same text is built once more as a template, so a
// template that names itself meets the cycle check. The shipped templates are on hand by name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/navigation/NavMeshSettings.h"
#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"
#include "platform/SceneFile.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fps::registerAllComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fps;
    const std::string text(reinterpret_cast<const char*>(data), size);
    World world;
    world.scenes().setContentDir(FPS_CONTENT_DIR);
    std::string error;
    if (auto doc = parseSceneDocument("Fuzz.json", text, error)) {
        NavMeshSettings::fromScene(sceneDocumentSettings(world, *doc), "Fuzz", world.log());
        buildSceneDocument(world, *doc, nullptr);
    }
    if (TemplateRef t = world.scenes().addTemplateFromText("Fuzz", text)) t->build(world, nullptr);
    return 0;
}
