/*
 * Keeps one selection mark lit and passes the chosen mode number to MMStats, from which
 * GameManagerScript picks the mission's content. Opening the screen takes the same path as a tap,
 * button sound included, with mode 1.
 */
#include "menu/ModeSelectionHandlerScript.h"

#include "audio/SoundHandlerScript.h"
#include "foundation/MMStats.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(ModeSelectionHandlerScript)

// Data keys: modeIsSelected (one mark per mode, by mode number).
void ModeSelectionHandlerScript::reflect(ClassBuilder<ModeSelectionHandlerScript>& c) {
    c.field("modeIsSelected", &ModeSelectionHandlerScript::modeIsSelected)
        .op("OnModeSelectWithID", &ModeSelectionHandlerScript::OnModeSelectWithID);
}

void ModeSelectionHandlerScript::onActivated() { OnModeSelectWithID(1); }

void ModeSelectionHandlerScript::OnModeSelectWithID(int modeID) {
    if (auto* b = SoundHandlerScript::Insatnce.get()) b->BtnClickSFX(0);
    if (modeID >= 0 && size_t(modeID) < modeIsSelected.size()) {
        for (auto& mark : modeIsSelected)
            if (mark) mark->setActive(false);
        if (modeIsSelected[size_t(modeID)]) modeIsSelected[size_t(modeID)]->setActive(true);
    } else {
        logError(describe() + ": mode " + std::to_string(modeID) + " has no mark among " +
                 std::to_string(modeIsSelected.size()));
    }
    // Runs even when no mark fits: with three marks, mode 3 logs an error, leaves the marks as
    // they were and is still stored.
    if (MMStats* st = MMStats::Instance ? MMStats::Instance.get() : world().findLive<MMStats>()) st->selectedMode = modeID;
}

}  // namespace fps
