/*
 * Switches a list of objects on at each activation and, when asked, hands one object to the
 * world's mesh shatterer.
 */
#include "mission/ObjToExplodeScript.h"

#include "kits/shatter/MeshShatter.h"
#include "mission/ZoneSwitch.h"

namespace fps {

FPS_DEFINE_COMPONENT(ObjToExplodeScript)

// Data keys: objToExplode (this object), objToEnableOnStart.
void ObjToExplodeScript::reflect(ClassBuilder<ObjToExplodeScript>& c) {
    c.field("objToExplode", &ObjToExplodeScript::objToExplode)
        .field("objToEnableOnStart", &ObjToExplodeScript::objToEnableOnStart)
        .op("ExplodeObjMesh", &ObjToExplodeScript::ExplodeObjMesh);
}

void ObjToExplodeScript::onActivated() { zone::setAll(objToEnableOnStart, true); }

void ObjToExplodeScript::ExplodeObjMesh() {
    // Chosen at each call, before the dereference: an objToExplode that is empty by then makes
    // this object the one that breaks.
    SceneObject& target = objToExplode ? *objToExplode : gameObject();
    MeshShatter::of(world()).shatter(target);
}

}  // namespace fps
