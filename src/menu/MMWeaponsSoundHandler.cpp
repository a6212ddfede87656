/*
 * Answers the clip events of one weapon model with sound, muzzle flash and the hand-over to the
 * next model. Fire, reload and ready each read the mute flag at the moment of the call, use the
 * channel found at creation, and then set the muzzle. Muting therefore affects the sound but not
 * the flash.
 */
#include "menu/MMWeaponsSoundHandler.h"

#include "menu/MMPlayerWeaponHandler.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMWeaponsSoundHandler)

// Data keys: fireSfx, readySFX, reloadSFX (clips), muzzle, nextWeaponModel (objects),
// mPlayerWeaponHandler (the soldier's weapons, whose isMuteSFX is honoured). source is taken at
// creation.
void MMWeaponsSoundHandler::reflect(ClassBuilder<MMWeaponsSoundHandler>& c) {
    c.field("fireSfx", &MMWeaponsSoundHandler::fireSfx)
        .field("readySFX", &MMWeaponsSoundHandler::readySFX)
        .field("reloadSFX", &MMWeaponsSoundHandler::reloadSFX)
        .field("muzzle", &MMWeaponsSoundHandler::muzzle)
        .field("nextWeaponModel", &MMWeaponsSoundHandler::nextWeaponModel)
        .field("mPlayerWeaponHandler", &MMWeaponsSoundHandler::mPlayerWeaponHandler)
        .field("source", &MMWeaponsSoundHandler::source);
    c.op("TriggerFireSFX", &MMWeaponsSoundHandler::TriggerFireSFX)
        .op("TriggerReloadSFX", &MMWeaponsSoundHandler::TriggerReloadSFX)
        .op("TriggerReadySFX", &MMWeaponsSoundHandler::TriggerReadySFX)
        .op("SetNextWeapon", &MMWeaponsSoundHandler::SetNextWeapon);
}

void MMWeaponsSoundHandler::onCreated() { source = gameObject().getComponent<SoundChannel>(); }

// Without a weapon handler the model counts as not muted.
bool MMWeaponsSoundHandler::muted() const { return mPlayerWeaponHandler && mPlayerWeaponHandler->isMuteSFX; }

void MMWeaponsSoundHandler::playOnce(const ClipRef& clip, float volume) {
    if (source && clip) source->playOneShot(clip, volume);
}

void MMWeaponsSoundHandler::setMuzzle(bool on) {
    if (muzzle) muzzle->setActive(on);
}

void MMWeaponsSoundHandler::TriggerFireSFX() {
    if (!muted()) playOnce(fireSfx, 0.2f);
    // The muzzle stays lit after the shot until a reload or ready event puts it out, or something
    // outside does.
    setMuzzle(true);
}

void MMWeaponsSoundHandler::TriggerReloadSFX() {
    if (!muted()) playOnce(reloadSFX, 1.0f);
    setMuzzle(false);
}

void MMWeaponsSoundHandler::TriggerReadySFX() {
    if (muted()) {
        // Muted, ready also cuts off what the channel is still playing, which fire and reload do
        // not.
        if (source) source->stop();
    } else {
        playOnce(readySFX, 1.0f);
    }
    setMuzzle(false);
}

void MMWeaponsSoundHandler::SetNextWeapon() {
    logError("HERE");
    // A model with no successor just hides itself.
    if (nextWeaponModel) nextWeaponModel->setActive(true);
    gameObject().setActive(false);
}

}  // namespace fps
