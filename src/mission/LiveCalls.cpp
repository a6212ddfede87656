/*
 * Finds components by class name at run time, so callers need not include the target's header; an
 * unregistered class gives the same result as one with no live instance.
 */
#include "mission/LiveCalls.h"

#include "platform/Reflection.h"
#include "platform/World.h"

namespace fps::mission {

Component* liveInstance(const World& world, std::string_view className) {
    const ClassInfo* cls = ClassRegistry::instance().find(std::string(className));
    return cls ? world.findLive(*cls) : nullptr;
}

bool callOnLive(World& world, std::string_view className, const std::string& operation, const Value& arg) {
    Component* c = liveInstance(world, className);
    // False can also come from callOperation itself, so it does not prove that no instance is
    // live.
    return c && world.callOperation(*c, operation, arg);
}

Value fieldOfLive(const World& world, std::string_view className, const std::string& field) {
    Component* c = liveInstance(world, className);
    if (!c) return {};
    const FieldInfo* f = c->classInfo().field(field);
    return f ? f->get(*c) : Value{};
}

}  // namespace fps::mission
