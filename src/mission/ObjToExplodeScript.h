#pragma once
// A bomb level's target: whenever it is switched on it switches on objToEnableOnStart. The remote
// bomb's demolition end calls ExplodeObjMesh() on it, which is left empty: a visible demolition is
// scripted in the objects it switches on.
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
    void ExplodeObjMesh() {}
};

}  // namespace fps
