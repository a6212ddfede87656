#include "teammatch/PlayerCompanionHandlerScript.h"

#include "kits/ai/AiTarget.h"
#include "platform/LiveInstance.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(PlayerCompanionHandlerScript)

// Data keys: companionID (the member id: a team A position other than the player's 1),
// companionFlag (image over the soldier), companionName (label over the soldier).
void PlayerCompanionHandlerScript::reflect(ClassBuilder<PlayerCompanionHandlerScript>& c) {
    using M = PlayerCompanionHandlerScript;
    c.field("companionID", &M::companionID)
        .field("companionFlag", &M::companionFlag)
        .field("companionName", &M::companionName);
    c.op("ToSetCompanionName", &M::ToSetCompanionName)
        .op("ToSetCompanionFlag", &M::ToSetCompanionFlag)
        .op("SetCompanionID", &M::SetCompanionID);
}

void reportShotsAs(SceneObject& soldier, int id) {
    if (AiTarget* target = soldier.getComponentInChildren<AiTarget>(true)) target->shooterId = id;
}

void PlayerCompanionHandlerScript::ToSetCompanionName(std::string name) {
    if (companionName) companionName->text = std::move(name);
}

void PlayerCompanionHandlerScript::ToSetCompanionFlag(SpriteRef flagSprite) {
    if (companionFlag) companionFlag->overrideSprite = std::move(flagSprite);
}

void PlayerCompanionHandlerScript::SetCompanionID(int id) {
    companionID = id;
    reportShotsAs(gameObject(), id);
}

void PlayerCompanionHandlerScript::onCreated() { reportShotsAs(gameObject(), companionID); }

// The body going is what brings the companion back (a scene unload finds no live manager).
void PlayerCompanionHandlerScript::onDestroyed() {
    callOnLive(world(), "DTMManagerScript", "SpawnTeamACompanion", Value(companionID));
}

}  // namespace fps
