#include "menu/LiveCall.h"

#include "platform/Reflection.h"
#include "platform/World.h"

namespace fps {

bool callLive(World& world, const std::string& className, const std::string& operation, const Value& arg) {
    const ClassInfo* cls = ClassRegistry::instance().find(className);
    if (!cls) return false;  // the subsystem is not part of this build yet
    Component* c = world.findLive(*cls);
    if (!c) return false;
    return world.callOperation(*c, operation, arg);
}

}  // namespace fps
