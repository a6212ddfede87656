/*
 * Stages the victory dance in two parts: activation picks a spot for the level's environment, and
 * ReposPlayer() later hides the HUD and queues the swap. RePosPlayerWithDelay() checks the mission
 * again when the wait is over, since it can be lost in between. The chosen spot is kept in
 * reposPlayer, whose configured value serves as the fallback.
 */
#include "results/dance/PLayerEndDanceHandlerScript.h"

#include <fmt/format.h>

#include "foundation/MMStats.h"
#include "mission/GameManagerScript.h"
#include "mission/UIManagerScript.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(PLayerEndDanceHandlerScript)

void PLayerEndDanceHandlerScript::reflect(ClassBuilder<PLayerEndDanceHandlerScript>& c) {
    using P = PLayerEndDanceHandlerScript;
    c.field("env_1", &P::env_1)
        .field("env_2", &P::env_2)
        .field("env_3", &P::env_3)
        .field("env_4", &P::env_4)
        .field("env_5", &P::env_5)
        .field("env_6", &P::env_6)
        .field("env_7", &P::env_7)
        .field("player", &P::player)
        .field("reposPlayer", &P::reposPlayer)
        .field("objToDisable", &P::objToDisable);
    c.op("ReposPlayer", &P::ReposPlayer).op("RePosPlayerWithDelay", &P::RePosPlayerWithDelay);
}

std::vector<Ref<SceneObject>>* PLayerEndDanceHandlerScript::spots(int envIndex) {
    // Index 0 maps to env_1 and index 6 to env_7. Another environment needs a new list here and in
    // reflect(), and a larger kEnvironments.
    std::vector<Ref<SceneObject>>* lists[kEnvironments] = {&env_1, &env_2, &env_3, &env_4, &env_5, &env_6, &env_7};
    return envIndex >= 0 && envIndex < kEnvironments ? lists[envIndex] : nullptr;
}

void PLayerEndDanceHandlerScript::onActivated() {
    const MMStats* stats = world().findLive<MMStats>();
    if (!stats) {
        logError(describe() + ": no live MMStats; reposPlayer stays as configured");
        return;
    }
    std::vector<Ref<SceneObject>>* list = spots(stats->selectedEnvID);
    // An environment index without a list keeps the configured spot and logs nothing.
    if (!list) return;
    if (list->empty()) {
        // Lists are numbered from 1 and ids from 0, so id 2 is reported as env_3.
        logError(fmt::format("{}: env_{} is empty; reposPlayer stays as configured", describe(), stats->selectedEnvID + 1));
        return;
    }
    // The list size is passed as the upper bound, so the draw has to stay below it: three spots
    // give 0, 1 or 2.
    reposPlayer = (*list)[size_t(random().range(0, int(list->size())))];
}

void PLayerEndDanceHandlerScript::ReposPlayer() {
    logInfo("Player Repos!");
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->DisableUIOnDance();
    invoke("RePosPlayerWithDelay", kSwapDelay);
}

void PLayerEndDanceHandlerScript::RePosPlayerWithDelay() {
    // A mission lost while the swap waited keeps its first-person player and its failed screen.
    if (const GameManagerScript* gm = GameManagerScript::Instance.get(); gm && gm->missionLost()) return;
    SceneObject* dancer = player.get();
    if (!dancer) {
        logError(describe() + ": player is not set; the victory dance is skipped");
        return;
    }
    if (const SceneObject* spot = reposPlayer.get()) {
        // The dancer is placed while the swap is still pending, before it is switched on, so it
        // does not show up at its old position first.
        dancer->setPosition(spot->position());
        dancer->setRotation(spot->rotation());
    } else {
        logError(describe() + ": reposPlayer is not set; the dancer stays where it stands");
    }
    dancer->setActive(true);
    // Reached only once the dancer is on; the early returns above leave these objects as they are.
    for (auto& o : objToDisable)
        if (o) o->setActive(false);
}

}  // namespace fps
