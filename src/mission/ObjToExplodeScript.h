#pragma once
// A bomb level's target: whenever it is switched on it switches on objToEnableOnStart. The remote
// bomb's demolition end calls ExplodeObjMesh() on it: objToExplode (this object when not set)
// breaks into fragments and its shapes and colliders go, so the target no longer stands.
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ObjToExplodeScript : public Component {
    FPS_COMPONENT(ObjToExplodeScript)
public:
    Ref<SceneObject> objToExplode;
    std::vector<Ref<SceneObject>> objToEnableOnStart;

    void onActivated() override;
    void ExplodeObjMesh();
};

}  // namespace fps
