#include "props/follow_player.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(follow_player)

// Data keys: player (the object followed), cameraHeight (10), cameraDistance (5).
void follow_player::reflect(ClassBuilder<follow_player>& c) { reflectFields(c); }

void follow_player::onFrame() {
    // A destroyed target leaves nothing to follow; a deactivated one still has its last position.
    if (!player) return;
    Vec3 p = player->position();
    logInfo(formatNumber(p.x));
    gameObject().setPosition(Vec3(p.x + cameraDistance, cameraHeight, p.z));
}

}  // namespace fps
