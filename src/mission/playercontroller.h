#pragma once
// The first-person player: walks, runs, crouches, jumps and climbs ladders on its capsule mover from
// the touch controls, plays the footstep loops, drives the weapon and head animations, keeps hit
// points with regeneration and fall damage, shows health on the HUD, and turns death into a
// dead-player object (solo) or a report to the match manager (squad match).
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/audio/SoundChannel.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "kits/fpweapons/LookRotator.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class playercontroller : public Component {
    FPS_COMPONENT(playercontroller)
public:
    bool respondstoInput = true;
    Ref<SceneObject> mycamera;
    Ref<SceneObject> reference;
    float jumpHeight = 2.0f;
    float jumpinterval = 1.5f;
    double nextjump = 1.2;
    float maxhitpoints = 1000.0f;
    float hitpoints = 1000.0f;
    float regen = 100.0f;
    Ref<Label> healthtext;
    std::vector<ClipRef> hurtsounds;
    Ref<Image> painflashtexture;
    float alpha = 0.0f;
    Ref<SceneObject> recoilCamera;
    float gravity = 20.0f;
    float rotatespeed = 4.0f;
    float speed = 0.0f;
    float normalspeed = 4.0f;
    float runspeed = 8.0f;
    float crouchspeed = 1.0f;
    float crouchHeight = 1.0f;
    bool crouching = false;
    float normalHeight = 2.0f;
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    float cameranewpositionY = 0.0f;
    Vec3 cameranewposition{0, 0, 0};
    float cameranextposition = 0.0f;
    float dampTime = 2.0f;
    float moveAmount = 0.0f;
    float smoothSpeed = 2.0f;
    Vec3 forward{0, 0, 1};
    Vec3 moveDirection{0, 0, 0};
    Vec3 right{1, 0, 0};
    float movespeed = 0.0f;
    Vec3 localvelocity{0, 0, 0};
    bool climbladder = false;
    Quat ladderRotation{1, 0, 0, 0};
    Vec3 ladderposition{0, 0, 0};
    Vec3 ladderforward{0, 0, 1};
    Vec3 climbdirection{0, 1, 0};
    float climbspeed = 2.0f;
    bool canclimb = true;
    Vec3 addVector{0, 0, 0};
    bool running = false;
    bool canrun = true;
    Ref<SoundChannel> myAudioSource;
    Ref<SoundChannel> myAudioSource2;
    ClipRef walkloop;
    ClipRef runloop;
    ClipRef crouchloop;
    ClipRef climbloop;
    ClipRef jumpclip;
    ClipRef landclip;
    Vec3 targetDirection{0, 0, 0};
    bool canrun2 = true;
    bool hideselectedweapon = false;
    Vec3 targetVelocity{0, 0, 0};
    float falldamage = 0.0f;
    /// Seconds since the player left the ground (double: frame times summed in float drift).
    double airTime = 0.0;
    float falltreshold = 2.0f;
    bool prevGrounded = false;
    TemplateRef Deadplayer;
    TemplateRef TDM_Deadplayer;
    Ref<SceneObject> weaponroot;
    Ref<AnimationController> weaponanimator;
    Ref<SceneObject> head;
    Ref<AnimationController> headanimator;
    /// Layers that block standing up or crouching down.
    int mask = -1;
    Ref<CharacterMover> controller;
    Ref<LookRotator> rotatescript;
    Ref<WeaponInventory> inventory;
    double nextcheck = 0.0;
    Ref<Image> healthBar;
    float playerHealthDiveder = 100.0f;
    Ref<ShotCaster> rFire;
    Ref<AnimationController> crossHair;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    void Damage(float damage);
    void crouchcheck();
    void ToSetRun(bool toSet);

    /// Health in tenths, rounded half to even (985 shows 98, 995 shows 100).
    static int displayedHealth(float hitpoints);

private:
    void keepUpright();
    void climb(float v);
    void walkOrFall(float h, float v, bool grounded);
    void footsteps();
    void die();
    void showHealth();
    void setBoth(const char* parameter, bool value);
    void tellLookClimbing(bool climbing);
};

}  // namespace fps
