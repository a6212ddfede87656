/*
 * Registers three test components for reflection and binds their fields and operations to names,
 * so that messages and scene text can reach them by string.
 */
#include "KitFixture.h"

namespace fps::test {

FPS_DEFINE_COMPONENT(KitProbe)
FPS_DEFINE_COMPONENT(ClimberProbe)

void KitProbe::reflect(ClassBuilder<KitProbe>& c) {
    // A sender uses these exact names: "Damage" sent up from a soldier's head ends in
    // KitProbe::Damage.
    c.op("Damage", &KitProbe::Damage).op("DropEnemyGun", &KitProbe::DropEnemyGun);
}

void ClimberProbe::reflect(ClassBuilder<ClimberProbe>& c) {
    c.field("climbladder", &ClimberProbe::climbladder)
        .field("ladderposition", &ClimberProbe::ladderposition)
        .field("ladderforward", &ClimberProbe::ladderforward)
        .field("climbdirection", &ClimberProbe::climbdirection);
}

}  // namespace fps::test

#include "AiFixture.h"

namespace fps::test {

FPS_DEFINE_COMPONENT(HitProbe)

void HitProbe::reflect(ClassBuilder<HitProbe>& c) {
    c.field("hitpoints", &HitProbe::hitpoints)
        .op("Damage", &HitProbe::Damage)
        .op("RecordhitByEnemyID", &HitProbe::RecordhitByEnemyID);
}

}  // namespace fps::test
