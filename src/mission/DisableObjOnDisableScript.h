#pragma once
// Keeps its object hidden once it has been hidden with a parent: every deactivation, its own or
// a parent's, switches the object itself off, so showing the parent again leaves it off.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class DisableObjOnDisableScript : public Component {
    FPS_COMPONENT(DisableObjOnDisableScript)
public:
    void onDeactivated() override;
};

}  // namespace fps
