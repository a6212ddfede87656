/*
 * Registers the probe's methods by name, so that a clip's "operation" text can call them.
 */
#include "AnimationTestWorld.h"

namespace fps::test {

FPS_DEFINE_COMPONENT(EventProbe)

void EventProbe::reflect(ClassBuilder<EventProbe>& c) {
    c.op("Shout", &EventProbe::Shout).op("Say", &EventProbe::Say).op("Count", &EventProbe::Count)
        .op("SwitchOff", &EventProbe::SwitchOff);
}

}  // namespace fps::test
