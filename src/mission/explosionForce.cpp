#include "mission/explosionForce.h"

#include "engine/physics/Collider.h"
#include "kits/fpweapons/Blast.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(explosionForce)

// Data keys: radius (5), power (200), waitTime (5 s, scaled), damage (150), explodeSounds (two or
// more: the one just played is not picked next), myrotation (degrees); myaudio is the object's
// SoundChannel, found in the first frame.
void explosionForce::reflect(ClassBuilder<explosionForce>& c) {
    c.field("radius", &explosionForce::radius)
        .field("power", &explosionForce::power)
        .field("waitTime", &explosionForce::waitTime)
        .field("damage", &explosionForce::damage)
        .field("myaudio", &explosionForce::myaudio)
        .field("explodeSounds", &explosionForce::explodeSounds)
        .field("myrotation", &explosionForce::myrotation)
        .readOnly<int>("damagedColliders", &explosionForce::damagedColliders);
}

void explosionForce::onFirstFrame() {
    SceneObject& self = gameObject();
    self.setEulerAngles(myrotation);
    myaudio = self.getComponent<SoundChannel>();
    world().destroyAfter(&self, waitTime);
    playSound();

    BlastSettings blast;
    blast.radius = radius;
    blast.power = power;
    blast.damage = damage;
    blast.damageMask = 1 << kEnemyLayer;
    blast.upwardsModifier = 3.0f;
    damaged_ = applyBlast(world(), self.position(), blast, &self, -1, [this](Collider&) { logInfo("On Enemy"); });
}

void explosionForce::playSound() {
    const int n = int(explodeSounds.size());
    if (n == 0) {
        logError(describe() + ": explodeSounds is empty; the explosion is silent");
        return;
    }
    // With two or more, the sound at 0 is the one played last and sits this one out.
    const int i = n == 1 ? 0 : world().random().range(1, n);
    if (myaudio) {
        myaudio->clip = explodeSounds[size_t(i)];
        myaudio->pitch = 0.9f + 0.1f * world().random().value();
        myaudio->play();
    } else {
        logError(describe() + ": no SoundChannel on the explosion; the explosion is silent");
    }
    std::swap(explodeSounds[0], explodeSounds[size_t(i)]);
}

}  // namespace fps
