/*
 * Runs one trigger spot on the soldier's route, from entry to exit. An object tagged "Player"
 * entering while isOnce is clear selects a weapon clip on playerWeaponHandler, wakes the spot's
 * enemy and halts the soldier through MMActionManagerScript. isOnce then blocks further entries
 * until the exit clears it and hides the spot. Neither entry nor exit ends a fire loop; that takes
 * a separate call to StopPlayerFiring.
 */
#include "menu/MMPlayerActionTriggererScript.h"

#include "menu/MMActionManagerScript.h"
#include "menu/MMEnemyHandlerScript.h"
#include "menu/MMPlayerWeaponHandler.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMPlayerActionTriggererScript)

// Data keys: playerWeaponHandler (the soldier's weapons), enemyHandler (this spot's enemy; may be
// empty), isPDR, isSMG, isCarbine (the weapon concerned, at most one), isFire, isChangeWeapon (all
// false). isOnce, agent and player are state.
void MMPlayerActionTriggererScript::reflect(ClassBuilder<MMPlayerActionTriggererScript>& c) {
    c.field("playerWeaponHandler", &MMPlayerActionTriggererScript::playerWeaponHandler)
        .field("enemyHandler", &MMPlayerActionTriggererScript::enemyHandler)
        .field("isPDR", &MMPlayerActionTriggererScript::isPDR)
        .field("isSMG", &MMPlayerActionTriggererScript::isSMG)
        .field("isCarbine", &MMPlayerActionTriggererScript::isCarbine)
        .field("isFire", &MMPlayerActionTriggererScript::isFire)
        .field("isChangeWeapon", &MMPlayerActionTriggererScript::isChangeWeapon)
        .field("isOnce", &MMPlayerActionTriggererScript::isOnce)
        .field("agent", &MMPlayerActionTriggererScript::agent)
        .field("player", &MMPlayerActionTriggererScript::player);
    c.op("StopPlayerFiring", &MMPlayerActionTriggererScript::StopPlayerFiring);
}

void MMPlayerActionTriggererScript::onCreated() {
    // The lookup is not repeated, so the manager's Instance must be set by the time this runs.
    if (MMActionManagerScript* manager = MMActionManagerScript::Instance.get()) {
        agent = manager->agent;
        if (agent) player = &agent->gameObject();
    }
}

void MMPlayerActionTriggererScript::onZoneEnter(SceneObject& other) {
    if (!other.compareTag("Player") || isOnce) return;
    MMPlayerWeaponHandler* weapons = playerWeaponHandler.get();
    // isFire wins when isChangeWeapon is set too, and a fire spot without weapons still goes on to
    // the enemy below.
    if (isFire) {
        if (weapons) {
            if (isPDR) weapons->TrigerPDRAnim(MMPlayerWeaponHandler::FireLoop);
            else if (isSMG) weapons->TrigerSMGAnim(MMPlayerWeaponHandler::FireLoop);
            else if (isCarbine) weapons->TrigerCarbineAnim(MMPlayerWeaponHandler::FireLoop);
        }
    } else if (isChangeWeapon && weapons) {
        // Each weapon takes over from the one before it in the tour.
        if (isSMG) weapons->TrigerPDRAnim(MMPlayerWeaponHandler::HideOnce);
        else if (isCarbine) weapons->TrigerSMGAnim(MMPlayerWeaponHandler::HideOnce);
        else if (isPDR) weapons->TrigerCarbineAnim(MMPlayerWeaponHandler::HideOnce);
    }
    // Runs for fire, switch and plain spots alike; without an enemy the soldier is not stopped.
    if (MMEnemyHandlerScript* enemy = enemyHandler.get()) {
        enemy->startLookAt = true;
        enemy->StartFiring();
        if (MMActionManagerScript* manager = MMActionManagerScript::Instance.get()) manager->StopPlayer();
    }
    // Set even when no clip was played, because the exit ignores a spot whose isOnce is clear.
    isOnce = true;
}

void MMPlayerActionTriggererScript::onZoneExit(SceneObject& other) {
    if (!other.compareTag("Player") || !isOnce) return;
    logInfo("EXIT");
    // Cleared before hiding, so the spot accepts an entry again once it is reactivated.
    isOnce = false;
    gameObject().setActive(false);
}

void MMPlayerActionTriggererScript::StopPlayerFiring() {
    MMPlayerWeaponHandler* weapons = playerWeaponHandler.get();
    if (!weapons) return;
    // Replays the fire clip with wrap mode Once in place of Loop.
    if (isPDR) weapons->TrigerPDRAnim(MMPlayerWeaponHandler::FireOnce);
    else if (isSMG) weapons->TrigerSMGAnim(MMPlayerWeaponHandler::FireOnce);
    else if (isCarbine) weapons->TrigerCarbineAnim(MMPlayerWeaponHandler::FireOnce);
}

}  // namespace fps
