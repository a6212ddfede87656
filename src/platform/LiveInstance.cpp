/*
 * Finds a component by class name and reads, writes or calls its members by name through the
 * reflection registry, reporting a missing class, instance or field as null or false.
 */
#include "platform/LiveInstance.h"

#include "platform/Reflection.h"
#include "platform/World.h"

namespace fps {

Component* liveInstance(World& world, const std::string& className) {
    const ClassInfo* cls = ClassRegistry::instance().find(className);
    return cls ? world.findLive(*cls) : nullptr;
}

bool callOnLive(World& world, const std::string& className, const std::string& operation, const Value& arg) {
    Component* c = liveInstance(world, className);
    if (!c) return false;
    return world.callOperation(*c, operation, arg);
}

bool readField(const Component& c, const std::string& field, Value& out) {
    const FieldInfo* f = c.classInfo().field(field);
    // out keeps its old value when the class has no such field.
    if (!f) return false;
    out = f->get(c);
    return true;
}

bool writeField(Component& c, const std::string& field, const Value& value) {
    const FieldInfo* f = c.classInfo().field(field);
    return f && f->set(c, value);
}

}  // namespace fps
