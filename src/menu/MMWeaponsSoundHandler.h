#pragma once
// One weapon model of the demo soldier: its clips' events sound the shot, reload and ready, flash
// the muzzle, and hand over to the next weapon model.
#include "engine/audio/SoundChannel.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MMPlayerWeaponHandler;

class MMWeaponsSoundHandler : public Component {
    FPS_COMPONENT(MMWeaponsSoundHandler)
public:
    ClipRef fireSfx;
    ClipRef readySFX;
    ClipRef reloadSFX;
    Ref<SceneObject> muzzle;
    Ref<SceneObject> nextWeaponModel;
    Ref<MMPlayerWeaponHandler> mPlayerWeaponHandler;
    /// Taken at creation.
    Ref<SoundChannel> source;

    void TriggerFireSFX();
    void TriggerReloadSFX();
    void TriggerReadySFX();
    void SetNextWeapon();

    void onCreated() override;

private:
    bool muted() const;
    void playOnce(const ClipRef& clip, float volume);
    void setMuzzle(bool on);
};

}  // namespace fps
