#include "mission/GrenadeHandlerScript.h"

#include "mission/ConsumableStock.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(GrenadeHandlerScript)

// Data keys: btnGrenade, filler, grenadeCounterTM, grenadeBlocker; grenadeCounter is replaced by
// the saved "haveGrenades" at creation.
void GrenadeHandlerScript::reflect(ClassBuilder<GrenadeHandlerScript>& c) {
    c.field("grenadeCounter", &GrenadeHandlerScript::grenadeCounter)
        .field("btnGrenade", &GrenadeHandlerScript::btnGrenade)
        .field("filler", &GrenadeHandlerScript::filler)
        .field("grenadeCounterTM", &GrenadeHandlerScript::grenadeCounterTM)
        .field("grenadeBlocker", &GrenadeHandlerScript::grenadeBlocker)
        .op("OnGrenadeClick", &GrenadeHandlerScript::OnGrenadeClick)
        .op("GrenadeProgression", &GrenadeHandlerScript::GrenadeProgression);
}

void GrenadeHandlerScript::onCreated() {
    grenadeCounter = consumable::savedStock(*this, kSavedKey);
    if (grenadeCounter == 0) consumable::showState(btnGrenade, grenadeBlocker, filler, false, 0.0f);
    consumable::showCount(grenadeCounterTM, grenadeCounter);
}

void GrenadeHandlerScript::onFrame() {
    auto* in = world().service<TouchInput>();
    if (!in || !btnGrenade || !in->getButtonDown("Grenade")) return;
    std::string why;
    btnGrenade->scriptClick(why);  // refused while cooling down or empty, as a pointer's would be
}

void GrenadeHandlerScript::OnGrenadeClick() {
    grenadeCounter -= 1;
    consumable::showState(btnGrenade, grenadeBlocker, filler, false, 0.0f);
    if (grenadeCounter > 0) {
        startRoutine(GrenadeProgression());
        // The last grenade of a mission is not taken from the saved stock.
        consumable::takeOneSaved(*this, kSavedKey);
        logInfo("THROW");
    }
    consumable::showCount(grenadeCounterTM, grenadeCounter);
}

TimedRoutine GrenadeHandlerScript::GrenadeProgression() {
    return consumable::coolDown(*this, btnGrenade, grenadeBlocker, filler);
}

}  // namespace fps
