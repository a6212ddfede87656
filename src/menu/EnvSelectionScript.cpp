#include "menu/EnvSelectionScript.h"

#include "audio/SoundHandlerScript.h"
#include "foundation/MMStats.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(EnvSelectionScript)

// Data keys, one entry per environment button: isSelectedImg, btnBorder, envAmount (fees, 0 to
// 2 000 000); isSelectedOrNot [not chosen, chosen]; notEnoughCoins (the message); playAmount (the
// fee of the next charge, 0); coinText (the label the charge counts down); chargesFee (true;
// false: the fee is checked and not taken).
void EnvSelectionScript::reflect(ClassBuilder<EnvSelectionScript>& c) {
    using E = EnvSelectionScript;
    c.field("isSelectedImg", &E::isSelectedImg)
        .field("btnBorder", &E::btnBorder)
        .field("isSelectedOrNot", &E::isSelectedOrNot)
        .field("envAmount", &E::envAmount)
        .field("notEnoughCoins", &E::notEnoughCoins)
        .field("playAmount", &E::playAmount)
        .field("coinText", &E::coinText)
        .field("chargesFee", &E::chargesFee);
    c.op("BtnOnEnvClick", &E::BtnOnEnvClick).op("AmountTDMReduct", &E::AmountTDMReduct);
}

bool EnvSelectionScript::validEnvironment(int envID) const {
    if (envID >= 0 && size_t(envID) < envAmount.size()) return true;
    logError(describe() + ": environment " + std::to_string(envID) + " is outside the " +
             std::to_string(envAmount.size()) + " team environments");
    return false;
}

void EnvSelectionScript::BtnOnEnvClick(int envID) {
    if (auto* b = SoundHandlerScript::Insatnce.get()) b->BtnClickSFX(0);
    if (!validEnvironment(envID)) return;
    if (store().getInt("haveCoins") < envAmount[size_t(envID)]) {
        if (notEnoughCoins) notEnoughCoins->setActive(true);
        return;
    }
    selectEnvironment(envID);
    logInfo(std::to_string(playAmount) + " Play Amount");
}

void EnvSelectionScript::selectEnvironment(int envID) {
    if (!validEnvironment(envID)) return;
    if (MMStats* st = MMStats::Instance ? MMStats::Instance.get() : world().findLive<MMStats>()) st->selectedEnvID = envID;
    for (size_t i = 0; i < isSelectedImg.size(); ++i) {
        bool chosen = int(i) == envID;
        if (isSelectedImg[i] && isSelectedOrNot.size() >= 2) isSelectedImg[i]->sprite = isSelectedOrNot[chosen ? 1 : 0];
        if (i < btnBorder.size() && btnBorder[i]) btnBorder[i]->setActive(chosen);
    }
    playAmount = envAmount[size_t(envID)];
}

bool EnvSelectionScript::AmountTDMReduct() {
    logInfo("Reducting");
    int balance = store().getInt("haveCoins");
    // The choice was checked against the balance, but the weapon screen's play in squad mode and
    // purchases since then come here unchecked: never charge into a negative balance.
    if (playAmount < 0 || balance < playAmount) {
        if (notEnoughCoins) notEnoughCoins->setActive(true);
        return false;
    }
    if (!chargesFee) return true;
    store().setInt("haveCoins", balance - playAmount);
    if (MMStats* st = MMStats::Instance ? MMStats::Instance.get() : world().findLive<MMStats>())
        st->ReductAmountM(playAmount, coinText);
    return true;
}

}  // namespace fps
