#include "mission/HealthKitHandlerScript.h"

#include "mission/ConsumableStock.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(HealthKitHandlerScript)

// Data keys: btnHealthKit, filler, healthKitCounterTM, healthFullMessage, playerHandler (the live
// playercontroller when not set),
// amountToAdd (0); healthKitCounter (the saved "haveHealthKit") and statsHolder (the live MMStats)
// are set at creation.
void HealthKitHandlerScript::reflect(ClassBuilder<HealthKitHandlerScript>& c) {
    using H = HealthKitHandlerScript;
    c.field("healthKitCounter", &H::healthKitCounter)
        .field("btnHealthKit", &H::btnHealthKit)
        .field("filler", &H::filler)
        .field("healthKitCounterTM", &H::healthKitCounterTM)
        .field("healthFullMessage", &H::healthFullMessage)
        .field("playerHandler", &H::playerHandler)
        .field("statsHolder", &H::statsHolder)
        .field("amountToAdd", &H::amountToAdd)
        .op("OnHealthKitClick", &H::OnHealthKitClick)
        .op("HealthKitProgression", &H::HealthKitProgression)
        .op("HealthAddOn", &H::HealthAddOn);
}

void HealthKitHandlerScript::onCreated() {
    statsHolder = world().findLive<MMStats>();
    healthKitCounter = consumable::savedStock(*this, kSavedKey);
    // The kit button has no cover: off and empty says it all.
    if (healthKitCounter == 0) consumable::showState(btnHealthKit, {}, filler, false, 0.0f);
    consumable::showCount(healthKitCounterTM, healthKitCounter);
}

void HealthKitHandlerScript::onFrame() {
    auto* in = world().service<TouchInput>();
    if (!in || !btnHealthKit || !in->getButtonDown("HealthKit")) return;
    std::string why;
    btnHealthKit->scriptClick(why);
}

void HealthKitHandlerScript::OnHealthKitClick() {
    // The HUD comes before the player in a mission scene: the player is looked up when first needed.
    if (!playerHandler) playerHandler = world().findLive<playercontroller>();
    if (!playerHandler) {
        logError(describe() + ": playerHandler is not set; no kit used");
        return;
    }
    // Only exact equality: health a fraction above full (regeneration) still takes a kit.
    if (playerHandler->hitpoints == playerHandler->maxhitpoints) {
        if (healthFullMessage) healthFullMessage->setActive(true);
        return;
    }
    healthKitCounter -= 1;
    startRoutine(HealthAddOn());
    consumable::showState(btnHealthKit, {}, filler, false, 0.0f);
    if (healthKitCounter > 0) {
        startRoutine(HealthKitProgression());
        logInfo("Used HealthKit");
        // The last kit of a mission is not taken from the saved stock.
        consumable::takeOneSaved(*this, kSavedKey);
    }
    consumable::showCount(healthKitCounterTM, healthKitCounter);
}

TimedRoutine HealthKitHandlerScript::HealthKitProgression() {
    return consumable::coolDown(*this, btnHealthKit, {}, filler);
}

TimedRoutine HealthKitHandlerScript::HealthAddOn() {
    for (int step = 0; step < kHealSteps; ++step) {
        co_await waitReal(0.001);
        playercontroller* player = playerHandler.get();
        if (!player) co_return;
        const int mode = statsHolder ? statsHolder->selectedMode : -1;
        // The limit is tested before the step, so the last step may go past it.
        if (mode == 0) {
            amountToAdd = 100.0f;
            if (player->hitpoints >= 1000.0f) co_return;
        } else if (mode == 1) {
            amountToAdd = 50.0f;
            if (player->hitpoints >= 150.0f) co_return;
        }
        player->hitpoints += amountToAdd;
    }
}

}  // namespace fps
