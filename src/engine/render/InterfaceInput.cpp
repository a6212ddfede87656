#include "engine/render/InterfaceInput.h"

#include <algorithm>

#include "engine/render/FrameRenderer.h"
#include "platform/ScriptInput.h"
#include "platform/World.h"

namespace fps {

namespace {

SceneObject* findActiveNamed(SceneObject& obj, const std::string& name) {
    if (!obj.activeInHierarchy()) return nullptr;
    if (obj.name() == name) return &obj;
    for (SceneObject* c : obj.children())
        if (SceneObject* f = findActiveNamed(*c, name)) return f;
    return nullptr;
}

}  // namespace

InterfaceInput::InterfaceInput(FrameRenderer& renderer) : renderer_(renderer) {}

void InterfaceInput::setViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowW_ = std::max(windowWidth, 1);
    windowH_ = std::max(windowHeight, 1);
    drawableW_ = std::max(drawableWidth, 1);
    drawableH_ = std::max(drawableHeight, 1);
}

bool InterfaceInput::handle(World&, const SDL_Event&) { return false; }

bool InterfaceInput::pressPauseButton(World& world, std::string& why) {
    for (const char* name : kPauseButtonNames)
        for (SceneObject* root : world.roots()) {
            SceneObject* obj = findActiveNamed(*root, name);
            if (!obj) continue;
            for (auto& c : obj->components())
                if (auto* input = dynamic_cast<ScriptInput*>(c.get()); input && c->isActiveAndEnabled()) {
                    std::string refused;
                    if (input->scriptClick(refused)) return true;
                    why = obj->path() + ": " + refused;
                }
        }
    if (why.empty()) why = "no pause button on screen";
    return false;
}

}  // namespace fps
