/*
 * Keeps a flat list of field values tagged with a scene id and writes them into a template copy
 * through reflection. Lookups and writes compare the tag with the open scene, so entries left from
 * an earlier scene have no effect even before the next set prunes them.
 */
#include "platform/TemplateOverrides.h"

#include <algorithm>

#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

void TemplateOverrides::set(const World& world, const std::string& className, const std::string& field, Value value) {
    const int scene = world.currentSceneId();
    // Pruning first lets the loop below match on class and field alone; a leftover entry would
    // otherwise be updated under its old scene id and then ignored by find.
    std::erase_if(entries_, [scene](const Entry& e) { return e.sceneId != scene; });
    for (Entry& e : entries_)
        if (e.className == className && e.field == field) {
            e.value = std::move(value);
            return;
        }
    entries_.push_back({scene, className, field, std::move(value)});
}

const Value* TemplateOverrides::find(const World& world, std::string_view className, std::string_view field) const {
    for (const Entry& e : entries_)
        if (e.sceneId == world.currentSceneId() && e.className == className && e.field == field) return &e.value;
    // A non-null result points into entries_, so don't keep it across a later set.
    return nullptr;
}

namespace {
Component* firstOfClass(SceneObject& obj, const std::string& className) {
    // The object itself is tried before its children, so a component on the root wins over one
    // deeper down.
    if (Component* c = obj.getComponent(className)) return c;
    for (SceneObject* child : obj.children())
        if (Component* c = firstOfClass(*child, className)) return c;
    return nullptr;
}
}  // namespace

void TemplateOverrides::apply(World& world, SceneObject& root, const std::string& templateName) const {
    for (const Entry& e : entries_) {
        if (e.sceneId != world.currentSceneId()) continue;
        // A copy without the class has nothing to receive the value.
        Component* c = firstOfClass(root, e.className);
        if (!c) continue;
        const FieldInfo* f = c->classInfo().field(e.field);
        if (!f || f->readOnly || !f->set(*c, e.value))
            world.log().error(fmt::format("template '{}': override {}.{} = {} does not fit the class", templateName,
                                          e.className, e.field, e.value.describe()));
    }
}

}  // namespace fps
