#include "menu/MMActionManagerScript.h"

#include "menu/MMPlayerWeaponHandler.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMActionManagerScript)

Ref<MMActionManagerScript> MMActionManagerScript::Instance;

// Data keys: weaponsMuzzles (objects), headBob (the soldier's head-bob component), agent (his
// NavAgent), playerLookAtPoint (objects, one per stop, 8 or more), allObj (objects reactivated per
// tour), rotatePointID (0: the first stop). doRotate is state.
void MMActionManagerScript::reflect(ClassBuilder<MMActionManagerScript>& c) {
    c.field("weaponsMuzzles", &MMActionManagerScript::weaponsMuzzles)
        .field("headBob", &MMActionManagerScript::headBob)
        .field("agent", &MMActionManagerScript::agent)
        .field("playerLookAtPoint", &MMActionManagerScript::playerLookAtPoint)
        .field("allObj", &MMActionManagerScript::allObj)
        .field("rotatePointID", &MMActionManagerScript::rotatePointID)
        .field("doRotate", &MMActionManagerScript::doRotate);
    c.op("StopPlayer", &MMActionManagerScript::StopPlayer)
        .op("StartPlayer", &MMActionManagerScript::StartPlayer)
        .op("SetPlayerStart", &MMActionManagerScript::SetPlayerStart)
        .op("activeAllObj", &MMActionManagerScript::activeAllObj)
        .op("DisablingMuzzle", &MMActionManagerScript::DisablingMuzzle);
}

void MMActionManagerScript::onCreated() {
    Instance = this;
    weaponHandler_ = world().findLive<MMPlayerWeaponHandler>();
}

void MMActionManagerScript::StopPlayer() {
    doRotate = true;
    logInfo("Stop Player");
    if (headBob) headBob->setEnabled(false);
    if (agent) {
        agent->setStopped(true);
        agent->updateRotation = false;
        agent->updateUpAxis = false;
    }
}

SceneObject* MMActionManagerScript::currentLookPoint() const {
    if (playerLookAtPoint.empty()) return nullptr;
    // A stop past the end of the list (a stop soon after the eighth, a tour without allObj, a start
    // index beyond the list) takes the point it wraps to.
    int n = int(playerLookAtPoint.size());
    int i = ((rotatePointID % n) + n) % n;
    return playerLookAtPoint[size_t(i)].get();
}

void MMActionManagerScript::onPhysicsTick() {
    if (!agent || agent->updateRotation || !doRotate) return;
    SceneObject* point = currentLookPoint();
    MMPlayerWeaponHandler* aim = weaponHandler_.get();
    if (!point || !aim) return;
    SceneObject& o = aim->gameObject();
    Vec3 to = point->position() - o.position();
    if (glm::length(to) < 1e-6f) return;
    o.setRotation(slerp(o.rotation(), lookRotation(to), 0.4f));
}

void MMActionManagerScript::StartPlayer() {
    doRotate = false;
    rotatePointID += 1;
    logInfo("Start Player");
    if (agent) agent->setStopped(false);
    if (headBob) headBob->setEnabled(true);
    DisablingMuzzle();
    invoke("SetPlayerStart", 0.8);
    if (rotatePointID > kStopsPerTour - 1) invoke("activeAllObj", 2.5);
    DisablingMuzzle();
}

void MMActionManagerScript::SetPlayerStart() {
    DisablingMuzzle();
    if (agent) {
        agent->updateRotation = true;
        agent->updateUpAxis = true;
    }
}

void MMActionManagerScript::activeAllObj() {
    if (allObj.empty()) return;
    for (const Ref<SceneObject>& o : allObj)
        if (o) o->setActive(true);
    rotatePointID = 0;
}

void MMActionManagerScript::DisablingMuzzle() {
    for (const Ref<SceneObject>& m : weaponsMuzzles)
        if (m) m->setActive(false);
}

}  // namespace fps
