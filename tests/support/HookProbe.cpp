/*
 * Exposes the probe's fields and operations to reflection by name, and holds the single journal
 * that all probes append to.
 */
#include "support/HookProbe.h"

namespace fps::test {

FPS_DEFINE_COMPONENT(HookProbe)

void HookProbe::reflect(ClassBuilder<HookProbe>& c) {
    c.field("label", &HookProbe::label).field("recordFrames", &HookProbe::recordFrames).field("hits", &HookProbe::hits)
        .field("lastFloat", &HookProbe::lastFloat).op("Hit", &HookProbe::Hit).op("Damage", &HookProbe::Damage);
}

std::vector<std::string>& HookProbe::journal() {
    // Created on the first call and kept until the program ends.
    static std::vector<std::string> j;
    return j;
}

}  // namespace fps::test
