#pragma once
// A generic survivor marker: whatever object carries it survives scene loads, once.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class DontDestroyObjectScript : public Component {
    FPS_COMPONENT(DontDestroyObjectScript)
public:
    static Ref<DontDestroyObjectScript> Instance;
    void onCreated() override;
};

}  // namespace fps
