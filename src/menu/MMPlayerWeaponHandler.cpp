/*
 * Turns a weapon method and an animation number into a named clip with a wrap mode. Each Triger
 * method switches on AnimId and passes its choice to playClip, which does the playing and
 * tolerates a missing weapon. No record is kept of which weapon is in use, so callers pick the
 * method that matches it. Only the wrap mode carries over from one call to the next, on the
 * animation itself.
 */
#include "menu/MMPlayerWeaponHandler.h"

#include "menu/MMActionManagerScript.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMPlayerWeaponHandler)

// Data keys: pdrAnimation, smgAnimator, thumperAnim, carbineAnimator, scrifleAniamtor (each weapon's
// ClipAnimation), isMuteSFX (false), weaponsMuzzle (muzzle-flash objects).
void MMPlayerWeaponHandler::reflect(ClassBuilder<MMPlayerWeaponHandler>& c) {
    c.field("pdrAnimation", &MMPlayerWeaponHandler::pdrAnimation)
        .field("smgAnimator", &MMPlayerWeaponHandler::smgAnimator)
        .field("thumperAnim", &MMPlayerWeaponHandler::thumperAnim)
        .field("carbineAnimator", &MMPlayerWeaponHandler::carbineAnimator)
        .field("scrifleAniamtor", &MMPlayerWeaponHandler::scrifleAniamtor)
        .field("isMuteSFX", &MMPlayerWeaponHandler::isMuteSFX)
        .field("weaponsMuzzle", &MMPlayerWeaponHandler::weaponsMuzzle);
    c.op("TrigerPDRAnim", &MMPlayerWeaponHandler::TrigerPDRAnim)
        .op("TrigerSMGAnim", &MMPlayerWeaponHandler::TrigerSMGAnim)
        .op("TrigerCarbineAnim", &MMPlayerWeaponHandler::TrigerCarbineAnim)
        .op("TrigerThumperAnim", &MMPlayerWeaponHandler::TrigerThumperAnim)
        .op("TrigerScrifleAnim", &MMPlayerWeaponHandler::TrigerScrifleAnim)
        .op("DisablingWeaponMuzzle", &MMPlayerWeaponHandler::DisablingWeaponMuzzle);
}

using Wrap = ClipAnimation::WrapMode;

void MMPlayerWeaponHandler::playClip(ClipAnimation* anim, const char* clip, Wrap wrap) {
    // A weapon the scene does not carry has nothing to play.
    if (!anim) return;
    // Set before play so the clip starts under the requested mode, which then stays on the
    // animation until another call changes it.
    if (wrap != Wrap::Default) anim->setWrapMode(wrap);
    anim->play(clip);
}

// For example, id 1 plays "PDRfire" looping and id 0 plays the same clip once, while an id outside
// 0 to 3, such as 7, leaves the current clip alone.
void MMPlayerWeaponHandler::TrigerPDRAnim(int animID) {
    switch (animID) {
    case FireOnce: playClip(pdrAnimation.get(), "PDRfire", Wrap::Once); break;
    case FireLoop: playClip(pdrAnimation.get(), "PDRfire", Wrap::Loop); break;
    case ReloadOnce: playClip(pdrAnimation.get(), "PDRreload", Wrap::Once); break;
    case HideOnce: playClip(pdrAnimation.get(), "PDRhide", Wrap::Once); logInfo("PDR Hide!"); break;
    default: break;
    }
}

void MMPlayerWeaponHandler::TrigerSMGAnim(int animID) {
    switch (animID) {
    case FireOnce:
        // A single shot also ends a loop, so the listed flashes are put out first; otherwise one
        // lit during the loop could stay on.
        DisablingWeaponMuzzle();
        playClip(smgAnimator.get(), "smgfire_1", Wrap::Once);
        break;
    case FireLoop: playClip(smgAnimator.get(), "smgfire_1", Wrap::Loop); break;
    case ReloadOnce: playClip(smgAnimator.get(), "smgreload_1", Wrap::Once); break;
    case HideOnce: playClip(smgAnimator.get(), "smghide_1", Wrap::Once); logInfo("PDR Hide!"); break;
    default: break;
    }
}

void MMPlayerWeaponHandler::TrigerCarbineAnim(int animID) {
    switch (animID) {
    case FireOnce: playClip(carbineAnimator.get(), "carbineFire", Wrap::Once); break;
    case FireLoop: playClip(carbineAnimator.get(), "carbineFire", Wrap::Loop); break;
    case ReloadOnce: playClip(carbineAnimator.get(), "carbineReload", Wrap::Once); break;
    // TrigerScrifleAnim plays this same clip on the same animation, so a renamed clip must be
    // changed in both places.
    case HideOnce: playClip(carbineAnimator.get(), "carbineHide", Wrap::Once); logInfo("PDR Hide!"); break;
    default: break;
    }
}

// FireLoop depends on the call before it: after a FireOnce, which sets Once, the fire clip runs
// under Once, because playClip skips setWrapMode for Default.
void MMPlayerWeaponHandler::TrigerThumperAnim(int animID) {
    switch (animID) {
    case FireOnce: playClip(thumperAnim.get(), "thumperfire_1", Wrap::Once); break;
    // The looping fire keeps whatever wrap mode the launcher had.
    case FireLoop: playClip(thumperAnim.get(), "thumperfire_1", Wrap::Default); break;
    case ReloadOnce: playClip(thumperAnim.get(), "thumperreload2", Wrap::Once); break;
    case HideOnce: playClip(thumperAnim.get(), "thumperHide_1", Wrap::Once); logInfo("PDR Hide!"); break;
    default: break;
    }
}

void MMPlayerWeaponHandler::TrigerScrifleAnim(int animID) {
    switch (animID) {
    case FireOnce:
        // The flashes are put out through the manager here, not through this object's own list;
        // with no manager the shot still plays.
        if (MMActionManagerScript* manager = MMActionManagerScript::Instance.get()) manager->DisablingMuzzle();
        playClip(scrifleAniamtor.get(), "SCrifleFire_1", Wrap::Once);
        break;
    case FireLoop: playClip(scrifleAniamtor.get(), "SCrifleFire_1", Wrap::Loop); break;
    case ReloadOnce: playClip(scrifleAniamtor.get(), "SCrifleReload_1", Wrap::Once); break;
    case HideOnce:
        // The scoped rifle has no hide clip of its own: it hides with the carbine's.
        logInfo("Scarifle Hide!");
        // Needs carbineAnimator to be set, whatever scrifleAniamtor holds; without it only the log
        // line results.
        playClip(carbineAnimator.get(), "carbineHide", Wrap::Once);
        break;
    default: break;
    }
}

// Only switches flashes off, and skips empty entries in the list.
void MMPlayerWeaponHandler::DisablingWeaponMuzzle() {
    for (const Ref<SceneObject>& m : weaponsMuzzle)
        if (m) m->setActive(false);
}

}  // namespace fps
