/*
 * Registers RecoilProbe and exposes dorecoil by name, so messages reach it.
 */
#include "PlayerFixture.h"

namespace fps::test {

FPS_DEFINE_COMPONENT(RecoilProbe)
void RecoilProbe::reflect(ClassBuilder<RecoilProbe>& c) { c.op("dorecoil", &RecoilProbe::dorecoil); }

}  // namespace fps::test
