/*
 * Gives all ZoneProbe components one shared journal, created empty on first use.
 */
#include "PhysicsTestWorld.h"

namespace fps::test {

FPS_DEFINE_COMPONENT(ZoneProbe)
void ZoneProbe::reflect(ClassBuilder<ZoneProbe>&) {}

std::vector<std::string>& ZoneProbe::journal() {
    static std::vector<std::string> j;
    return j;
}

}  // namespace fps::test
