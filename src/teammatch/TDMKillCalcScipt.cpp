#include "teammatch/TDMKillCalcScipt.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(TDMKillCalcScipt)

// Data keys: defaultAmount (50, the first kill's points), damagePointTM (the popup's label),
// gainPoints (the streak so far).
void TDMKillCalcScipt::reflect(ClassBuilder<TDMKillCalcScipt>& c) {
    using T = TDMKillCalcScipt;
    c.field("defaultAmount", &T::defaultAmount).field("damagePointTM", &T::damagePointTM).field("gainPoints", &T::gainPoints);
    c.op("InCreaseDamagepoint", &T::InCreaseDamagepoint).op("AutoDisableText", &T::AutoDisableText);
}

void TDMKillCalcScipt::show(int points) {
    if (damagePointTM) damagePointTM->text = std::to_string(points) + "+";
}

void TDMKillCalcScipt::onActivated() {
    show(defaultAmount);
    gainPoints = defaultAmount;
    invoke("AutoDisableText", kStaySeconds);
}

void TDMKillCalcScipt::onDeactivated() {
    defaultAmount = kPointsPerKill;
    // Hidden some other way (its HUD group went off): a hide left over from this streak would cut
    // the next one short.
    cancelInvoke("AutoDisableText");
}

void TDMKillCalcScipt::InCreaseDamagepoint() {
    cancelInvoke("AutoDisableText");
    gainPoints += kPointsPerKill;
    show(gainPoints);
    invoke("AutoDisableText", kStaySeconds);
}

void TDMKillCalcScipt::AutoDisableText() { gameObject().setActive(false); }

bool TDMKillCalcScipt::raiseFor(World& world) {
    SceneObject* holder = world.findWithTag(kHolderTag);
    SceneObject* popup = holder ? holder->child(0) : nullptr;
    TDMKillCalcScipt* points = popup ? popup->getComponent<TDMKillCalcScipt>() : nullptr;
    if (!points) {
        world.log().write(LogLevel::Error, std::string(holder ? holder->path() + ": the first child of the object tagged \""
                                                              : "no active object is tagged \"") +
                                               kHolderTag + "\"" + (holder ? " carries no TDMKillCalcScipt" : "") +
                                               "; the player's points are not shown");
        return false;
    }
    if (!popup->activeSelf()) popup->setActive(true);
    else points->InCreaseDamagepoint();
    return true;
}

}  // namespace fps
