/*
 * Switches the dancer between holding its weapon and dancing, on calls to ToSetWeapon(). The hand
 * weapon's active flag is the only record of which phase comes next: startDance() hides it and
 * endDance() shows it again. Each phase also starts a real-time volume ramp on the shared music
 * channel, which is looked up afresh at every step.
 */
#include "results/dance/DancePlayerHandler.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/AnimationController.h"
#include "engine/audio/SoundChannel.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "results/dance/CameraSmoothTransitionScript.h"

namespace fps {

FPS_DEFINE_COMPONENT(DancePlayerHandler)

void DancePlayerHandler::reflect(ClassBuilder<DancePlayerHandler>& c) {
    using D = DancePlayerHandler;
    c.field("handweapon", &D::handweapon)
        .field("backDemoweapon", &D::backDemoweapon)
        .field("rnd", &D::rnd)
        .field("danceSFX", &D::danceSFX)
        .field("victoryTagHolder", &D::victoryTagHolder);
    c.op("ToSetWeapon", &D::ToSetWeapon).op("ShowVictoryTag", &D::ShowVictoryTag);
}

SoundChannel* DancePlayerHandler::music() const {
    SoundHandlerScript* board = SoundHandlerScript::Insatnce.get();
    // Falls back to a search of the world when the static reference is empty.
    if (!board) board = world().findLive<SoundHandlerScript>();
    SoundChannel* channel = board ? board->bgSource.get() : nullptr;
    if (!channel) logError(describe() + ": no live sound board with a music channel (bgSource); the dance plays silent");
    return channel;
}

void DancePlayerHandler::ToSetWeapon() {
    // Alternates on the hand weapon: shown means the dance is about to start.
    if (handweapon && handweapon->activeSelf())
        startDance();
    else
        endDance();
}

void DancePlayerHandler::startDance() {
    if (handweapon) handweapon->setActive(false);
    if (backDemoweapon) backDemoweapon->setActive(true);
    if (SoundChannel* channel = music()) {
        // The old track is stopped and the volume zeroed before the clip changes; VolumeRise()
        // then brings the new tune up from its first step.
        channel->stop();
        channel->volume = 0.0f;
        if (rnd >= 0 && size_t(rnd) < danceSFX.size()) {
            channel->clip = danceSFX[size_t(rnd)];
            channel->play();
        } else {
            logError(fmt::format("{}: danceSFX has no entry rnd = {} (it holds {}); no dance tune plays", describe(), rnd,
                                 danceSFX.size()));
        }
    }
    if (AnimationController* anim = gameObject().getComponent<AnimationController>())
        anim->setInteger("DanceID", rnd);
    else
        logError(describe() + ": no AnimationController on the dancer; DanceID is not set");
    startRoutine(VolumeRise());
}

void DancePlayerHandler::endDance() {
    if (backDemoweapon) backDemoweapon->setActive(false);
    if (handweapon) handweapon->setActive(true);
    if (CameraSmoothTransitionScript* camera = world().findLive<CameraSmoothTransitionScript>()) camera->EndView();
    if (AnimationController* anim = gameObject().getComponent<AnimationController>()) anim->setTrigger("rifleIdle");
    startRoutine(VolumeFall());
}

// The ramps set the channel's volume outright: the dance is as loud whatever the saved music volume.
TimedRoutine DancePlayerHandler::VolumeRise() {
    // Starts at 0.1 and adds 0.1 eight times, 1.5 s apart, reaching about 0.9 after 12 s. The
    // channel is fetched again after each wait because it may have gone meanwhile.
    if (SoundChannel* channel = music()) channel->volume = kRampStep;
    for (int i = 0; i < kRampSteps; ++i) {
        co_await waitReal(kRiseInterval);
        if (SoundChannel* channel = music()) channel->volume += kRampStep;
    }
}

TimedRoutine DancePlayerHandler::VolumeFall() {
    for (int i = 0; i < kRampSteps; ++i) {
        co_await waitReal(kFallInterval);
        // From 0.9, eight steps half a second apart end near 0.1 after 4 s. A fall that begins
        // below 0.8 would pass zero, so the floor holds it there.
        if (SoundChannel* channel = music()) channel->volume = std::max(0.0f, channel->volume - kRampStep);
    }
}

void DancePlayerHandler::ShowVictoryTag() {
    if (victoryTagHolder)
        victoryTagHolder->setActive(true);
    else
        logError(describe() + ": victoryTagHolder is not set; no victory tag drops in");
}

}  // namespace fps
