#pragma once
// The demo soldier's first-person weapons: each weapon's legacy clip animation plays fire (once or
// looping), reload and hide by an animation id, so spots and enemies can drive them by number.
#include <vector>

#include "engine/animation/ClipAnimation.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MMPlayerWeaponHandler : public Component {
    FPS_COMPONENT(MMPlayerWeaponHandler)
public:
    /// What an animation id asks of a weapon.
    enum AnimId { FireOnce = 0, FireLoop = 1, ReloadOnce = 2, HideOnce = 3 };

    Ref<ClipAnimation> pdrAnimation;
    Ref<ClipAnimation> smgAnimator;
    Ref<ClipAnimation> thumperAnim;
    Ref<ClipAnimation> carbineAnimator;
    Ref<ClipAnimation> scrifleAniamtor;
    /// The demo is silent: no gunshot, death cry or headshot cue (animations and flashes stay).
    bool isMuteSFX = false;
    std::vector<Ref<SceneObject>> weaponsMuzzle;

    void TrigerPDRAnim(int animID);
    void TrigerSMGAnim(int animID);
    void TrigerCarbineAnim(int animID);
    void TrigerThumperAnim(int animID);
    void TrigerScrifleAnim(int animID);
    void DisablingWeaponMuzzle();

private:
    /// Plays `clip` on `anim` with the wrap mode (Default leaves the mode as it is).
    void playClip(ClipAnimation* anim, const char* clip, ClipAnimation::WrapMode wrap);
};

}  // namespace fps
