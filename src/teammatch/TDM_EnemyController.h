#pragma once
// On every team B soldier: its member id. Its removal (the dead body going) asks the match manager
// for a respawn.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TDM_EnemyController : public Component {
    FPS_COMPONENT(TDM_EnemyController)
public:
    int companionID = 0;

    /// Writes companionID as the id the soldier's own shots report.
    void SetCompanionID(int id);

    void onCreated() override;
    void onDestroyed() override;
};

}  // namespace fps
