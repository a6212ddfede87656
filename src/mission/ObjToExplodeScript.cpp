#include "mission/ObjToExplodeScript.h"

#include "mission/ZoneSwitch.h"

namespace fps {

FPS_DEFINE_COMPONENT(ObjToExplodeScript)

// Data keys: objToExplode (unused), objToEnableOnStart.
void ObjToExplodeScript::reflect(ClassBuilder<ObjToExplodeScript>& c) {
    c.field("objToExplode", &ObjToExplodeScript::objToExplode)
        .field("objToEnableOnStart", &ObjToExplodeScript::objToEnableOnStart)
        .op("ExplodeObjMesh", &ObjToExplodeScript::ExplodeObjMesh);
}

void ObjToExplodeScript::onActivated() { zone::setAll(objToEnableOnStart, true); }

}  // namespace fps
