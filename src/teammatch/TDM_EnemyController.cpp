/*
 * Ties a team B soldier's member id to the id its shots report, at creation and on each later
 * change, and hands that id to the live match manager when the component is destroyed.
 */
#include "teammatch/TDM_EnemyController.h"

#include "platform/LiveInstance.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "teammatch/PlayerCompanionHandlerScript.h"

namespace fps {

FPS_DEFINE_COMPONENT(TDM_EnemyController)

// Data keys: companionID (the member id: a team B position, 0 to 3).
void TDM_EnemyController::reflect(ClassBuilder<TDM_EnemyController>& c) {
    c.field("companionID", &TDM_EnemyController::companionID);
    c.op("SetCompanionID", &TDM_EnemyController::SetCompanionID);
}

void TDM_EnemyController::SetCompanionID(int id) {
    companionID = id;
    reportShotsAs(gameObject(), id);
}

// Covers an id that came from the data field, without a SetCompanionID call.
void TDM_EnemyController::onCreated() { reportShotsAs(gameObject(), companionID); }

void TDM_EnemyController::onDestroyed() {
    callOnLive(world(), "DTMManagerScript", "SpawnTeamBCompanion", Value(companionID));
}

}  // namespace fps
