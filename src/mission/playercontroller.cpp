/*
 * Runs the player's whole frame in one fixed order: heading, input, movement mode, death, camera,
 * the move itself, landing, regeneration and HUD. climb and walkOrFall turn the input axes into
 * targetDirection; moveDirection then carries the result, in units per second, to the single call
 * that moves the capsule. Its y part lives on from frame to frame, which is how gravity builds up,
 * while walking rewrites x and z each time. Damage just lowers hitpoints; the next frame's death
 * step acts on it. Ground contact is read twice, before the move to choose the mode and after it
 * to detect take-off and landing.
 */
#include "mission/playercontroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/SoundHandlerScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/view/Camera.h"
#include "foundation/MMStats.h"
#include "platform/LiveInstance.h"
#include "mission/UIManagerScript.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(playercontroller)

// Data keys (defaults): respondstoInput (true), mycamera, jumpHeight (2), jumpinterval (1.5),
// nextjump (1.2), maxhitpoints (1000), hitpoints (1000), regen (100/s), healthtext, hurtsounds (2 or
// more), painflashtexture, alpha, recoilCamera, gravity (20), rotatespeed (4), normalspeed (4),
// runspeed (8), crouchspeed (1), crouchHeight (1), normalHeight (2), camerahighposition (1.75),
// cameralowposition (0.9), dampTime (2), moveAmount, smoothSpeed, climbspeed (2), myAudioSource
// (loops), myAudioSource2 (one-shots), walkloop, runloop, crouchloop, climbloop, jumpclip, landclip,
// falldamage (0), falltreshold (2 s), Deadplayer, TDM_Deadplayer, weaponroot, head, mask (layers
// above the player that block crouching and standing; all), healthBar, playerHealthDiveder (100),
// rFire, crossHair. The ladder zone writes climbladder, ladderposition, ladderforward and
// climbdirection; the rest is the controller's own state, readable by scripts.
void playercontroller::reflect(ClassBuilder<playercontroller>& c) {
    c.field("respondstoInput", &playercontroller::respondstoInput)
        .field("mycamera", &playercontroller::mycamera)
        .field("reference", &playercontroller::reference)
        .field("jumpHeight", &playercontroller::jumpHeight)
        .field("jumpinterval", &playercontroller::jumpinterval)
        .field("nextjump", &playercontroller::nextjump)
        .field("maxhitpoints", &playercontroller::maxhitpoints)
        .field("hitpoints", &playercontroller::hitpoints)
        .field("regen", &playercontroller::regen)
        .field("healthtext", &playercontroller::healthtext)
        .field("hurtsounds", &playercontroller::hurtsounds)
        .field("painflashtexture", &playercontroller::painflashtexture)
        .field("alpha", &playercontroller::alpha)
        .field("recoilCamera", &playercontroller::recoilCamera)
        .field("gravity", &playercontroller::gravity)
        .field("rotatespeed", &playercontroller::rotatespeed)
        .field("speed", &playercontroller::speed)
        .field("normalspeed", &playercontroller::normalspeed)
        .field("runspeed", &playercontroller::runspeed)
        .field("crouchspeed", &playercontroller::crouchspeed)
        .field("crouchHeight", &playercontroller::crouchHeight)
        .field("crouching", &playercontroller::crouching)
        .field("normalHeight", &playercontroller::normalHeight)
        .field("camerahighposition", &playercontroller::camerahighposition)
        .field("cameralowposition", &playercontroller::cameralowposition)
        .field("cameranewpositionY", &playercontroller::cameranewpositionY)
        .field("cameranewposition", &playercontroller::cameranewposition)
        .field("cameranextposition", &playercontroller::cameranextposition)
        .field("dampTime", &playercontroller::dampTime)
        .field("moveAmount", &playercontroller::moveAmount)
        .field("smoothSpeed", &playercontroller::smoothSpeed)
        .field("forward", &playercontroller::forward)
        .field("moveDirection", &playercontroller::moveDirection)
        .field("right", &playercontroller::right)
        .field("movespeed", &playercontroller::movespeed)
        .field("localvelocity", &playercontroller::localvelocity)
        .field("climbladder", &playercontroller::climbladder)
        .field("ladderRotation", &playercontroller::ladderRotation)
        .field("ladderposition", &playercontroller::ladderposition)
        .field("ladderforward", &playercontroller::ladderforward)
        .field("climbdirection", &playercontroller::climbdirection)
        .field("climbspeed", &playercontroller::climbspeed)
        .field("canclimb", &playercontroller::canclimb)
        .field("addVector", &playercontroller::addVector)
        .field("running", &playercontroller::running)
        .field("canrun", &playercontroller::canrun)
        .field("myAudioSource", &playercontroller::myAudioSource)
        .field("myAudioSource2", &playercontroller::myAudioSource2)
        .field("walkloop", &playercontroller::walkloop)
        .field("runloop", &playercontroller::runloop)
        .field("crouchloop", &playercontroller::crouchloop)
        .field("climbloop", &playercontroller::climbloop)
        .field("jumpclip", &playercontroller::jumpclip)
        .field("landclip", &playercontroller::landclip)
        .field("targetDirection", &playercontroller::targetDirection)
        .field("canrun2", &playercontroller::canrun2)
        .field("hideselectedweapon", &playercontroller::hideselectedweapon)
        .field("targetVelocity", &playercontroller::targetVelocity)
        .field("falldamage", &playercontroller::falldamage)
        .field("airTime", &playercontroller::airTime)
        .field("falltreshold", &playercontroller::falltreshold)
        .field("prevGrounded", &playercontroller::prevGrounded)
        .field("Deadplayer", &playercontroller::Deadplayer)
        .field("TDM_Deadplayer", &playercontroller::TDM_Deadplayer)
        .field("weaponroot", &playercontroller::weaponroot)
        .field("weaponanimator", &playercontroller::weaponanimator)
        .field("head", &playercontroller::head)
        .field("headanimator", &playercontroller::headanimator)
        .field("mask", &playercontroller::mask)
        .field("controller", &playercontroller::controller)
        .field("rotatescript", &playercontroller::rotatescript)
        .field("inventory", &playercontroller::inventory)
        .field("nextcheck", &playercontroller::nextcheck)
        .field("healthBar", &playercontroller::healthBar)
        .field("playerHealthDiveder", &playercontroller::playerHealthDiveder)
        .field("rFire", &playercontroller::rFire)
        .field("crossHair", &playercontroller::crossHair);
    c.op("Damage", &playercontroller::Damage)
        .op("crouchcheck", &playercontroller::crouchcheck)
        .op("ToSetRun", &playercontroller::ToSetRun);
}

namespace {

/// A direction of length 1, or zero for a vector too short to have one.
Vec3 normalizedOrZero(const Vec3& v) {
    // Without the length test a centred stick would divide zero by zero, and the resulting NaN
    // would travel through targetDirection into the move.
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0);
}

// Mode 1 selects the squad death in die; every other value, and a world with no live MMStats,
// leads to the solo death.
int selectedMode(World& world) {
    MMStats* stats = world.findLive<MMStats>();
    return stats ? stats->selectedMode : 0;
}

}  // namespace

// A blow past zero shows an empty bar and 0, never a negative health.
int playercontroller::displayedHealth(float hp) { return std::max(0, int(std::nearbyint(hp / 10.0f))); }

// ---------------------------------------------------------------- creation

void playercontroller::onCreated() {
    // A helper object that carries only the camera's yaw, so its forward axis stays level however
    // far the player looks up or down.
    reference = world().createObject("reference");
    if (weaponroot) weaponanimator = weaponroot->getComponent<AnimationController>();
    if (head) headanimator = head->getComponent<AnimationController>();
    controller = gameObject().getComponent<CharacterMover>();
    rotatescript = gameObject().getComponent<LookRotator>();
    inventory = gameObject().getComponent<WeaponInventory>();
    if (!controller) logError(describe() + ": no CharacterMover on the player; it cannot move");
    // footsteps and climb divide by speed, which is taken from one of these three values, so a
    // zero would break the test for standing still.
    if (normalspeed <= 0.0f || runspeed <= 0.0f || crouchspeed <= 0.0f)
        logError(describe() + ": normalspeed, runspeed and crouchspeed must be positive");
    if (hurtsounds.size() < 2) logWarning(describe() + ": hurtsounds needs 2 clips or more; no pain cries");
}

void playercontroller::onFirstFrame() {
    // speed starts at 0 and serves as a divisor in footsteps and climb before onFrame picks its
    // first value, so it needs a positive one here.
    speed = normalspeed;
    if (painflashtexture) painflashtexture->crossFadeAlpha(0.0f, 0.0f, true);
    cameranextposition = camerahighposition;
}

// ---------------------------------------------------------------- every frame

void playercontroller::onFrame() {
    // Without a mover the whole frame is skipped, which includes death, regeneration and the HUD
    // as well as walking.
    if (!controller) return;
    Time& t = time();
    float dt = t.deltaTime;

    // 0. Upright: whatever tilted the body or rolled the camera (a spawn point, a push), only the
    // heading and the look's pitch count.
    keepUpright();

    // 1. Heading from the camera's yaw.
    if (mycamera && reference) reference->setRotation(quatFromEuler(Vec3(0, mycamera->eulerAngles().y, 0)));
    if (reference) forward = reference->forward();
    // The level forward vector turned a quarter: forward (0, 0, 1) gives right (1, 0, 0), and
    // forward (1, 0, 0) gives (0, 0, -1).
    right = Vec3(forward.z, 0, -forward.x);

    // 2. Input; holding run walks forward by itself.
    TouchInput* input = world().service<TouchInput>();
    // With no input service both axes read 0 and the player stands still, while gravity, damage
    // and health go on.
    float h = input ? input->getAxis("Horizontal") : 0.0f;
    float v = input ? input->getAxis("Vertical") : 0.0f;
    bool runHeld = input && input->getButton("Run1");
    if (runHeld) v = 1.0f;

    // 3. Velocity in the player's own axes.
    localvelocity = glm::inverse(gameObject().rotation()) * controller->velocity();
    // Measured from the mover's velocity, not from the stick, so pushing against a wall does not
    // count as walking forward. Running needs this too: from a standstill a held run button first
    // walks at normalspeed, and runspeed follows once the body passes 0.5 units per second.
    bool forwardMoving = localvelocity.z > 0.5f;
    if (crossHair) crossHair->setBool("isWalk", forwardMoving);

    // 4. Movement mode.
    bool grounded = controller->isGrounded();
    // A player standing on the ground beside a ladder still walks; climbing takes over only once
    // the feet are off the ground. canclimb keeps the value of the last grounded frame, where
    // crouching clears it.
    if (climbladder && !grounded && canclimb) {
        climb(v);
    } else {
        walkOrFall(h, v, grounded);
        // Must follow walkOrFall, which clears canrun and canrun2 for a crouched player on the
        // ground. The footsteps played inside that call therefore still compare against the speed
        // chosen in the frame before.
        running = runHeld && canrun && canrun2 && forwardMoving;
        speed = running ? runspeed : (crouching ? crouchspeed : normalspeed);
        if (respondstoInput) {
            // Only x and z are taken over, because y holds the jump or fall speed. With
            // respondstoInput off the player stops sideways but still falls.
            targetVelocity = targetDirection * speed;
            moveDirection.x = targetVelocity.x;
            moveDirection.z = targetVelocity.z;
        } else {
            moveDirection.x = 0.0f;
            moveDirection.z = 0.0f;
        }
    }

    // 5. Death.
    if (hitpoints <= 0.0f) {
        die();
        // The player is gone (solo) or switched off (squad): the HUD shows the lethal hit, and
        // nothing of the player moves any more.
        if (!gameObject().activeInHierarchy() || gameObject().destroyed()) {
            showHealth();
            return;
        }
    }

    // 6-8. Camera height and animation.
    Camera* main = Camera::main(world());
    // Closes a share of the remaining gap each frame instead of jumping to the new height. With dt
    // 0.05 the share is 0.2, so crouching from 1.75 towards 0.9 gives 1.58 after the first step.
    if (main) cameranewpositionY = lerp(main->gameObject().localPosition().y, cameranextposition, dt * 4.0f);
    for (AnimationController* a : {weaponanimator.get(), headanimator.get()}) {
        if (!a) continue;
        a->setBool("grounded", grounded);
        a->setFloat("speed", glm::length(localvelocity), dampTime, 0.1f);
    }
    if (main) {
        Vec3 p = main->gameObject().localPosition();
        cameranewposition = Vec3(p.x, cameranewpositionY, p.z);
        main->gameObject().setLocalPosition(cameranewposition);
    }

    // 9. Move. A collision slides the body along; it never turns the view.
    Quat heading = gameObject().localRotation();
    controller->move(moveDirection * dt);
    if (gameObject().localRotation() != heading) gameObject().setLocalRotation(heading);

    // 10. Take-off and landing.
    bool nowGrounded = controller->isGrounded();
    // prevGrounded is the state after the last move, so a change shows up in the very frame of the
    // move that caused it.
    if (prevGrounded && !nowGrounded) {
        if (myAudioSource2) myAudioSource2->playOneShot(jumpclip);
    } else if (!prevGrounded && nowGrounded) {
        // airTime still holds the whole fall here, as walkOrFall clears it only in the next
        // grounded frame. A fall of 3 s with falldamage 10 costs 60 hit points; one of 2 s or less
        // costs nothing at the default threshold. The death test for this blow comes in the next
        // frame.
        if (airTime > falltreshold) Damage(float(airTime) * falldamage * 2.0f);
        // Landing sounds keep at least 0.8 s apart, so a body that bounces or skips over steps
        // does not repeat the clip at every contact.
        if (myAudioSource && !myAudioSource->isPlaying() && t.time > nextcheck) {
            if (myAudioSource2) myAudioSource2->playOneShot(landclip);
            nextcheck = t.time + 0.8;
        }
    }
    prevGrounded = nowGrounded;

    // 11. Regeneration, uncapped: the last step may pass the maximum by less than a frame's worth.
    if (maxhitpoints > hitpoints) hitpoints += regen * dt;

    // 12. Health on the HUD.
    showHealth();
}

void playercontroller::keepUpright() {
    SceneObject& self = gameObject();
    Vec3 f = self.forward();
    // Rewrites the rotation only when there is a real tilt; the tolerance keeps rounding noise
    // from triggering it every frame. Forward shows pitch, and the up axis also shows roll, which
    // forward alone would miss.
    if (std::fabs(f.y) > 1e-6f || std::fabs(self.up().x) > 1e-6f || std::fabs(self.up().z) > 1e-6f) {
        // The heading is what the forward axis points at over the ground; a body looking straight
        // up or down keeps the heading its up axis gives.
        Vec3 ground = std::fabs(f.y) < 0.999f ? Vec3(f.x, 0, f.z) : Vec3(-self.up().x, 0, -self.up().z) * f.y;
        // Yaw counts from +z towards +x, hence x comes first: ground (1, 0, 0) gives 90 degrees.
        // Looking straight up from heading +z, forward is (0, 1, 0) and up is (0, 0, -1), so
        // ground becomes (0, 0, 1) and the yaw stays 0.
        float yaw = std::atan2(ground.x, ground.z) * kRadToDeg;
        self.setRotation(quatFromEuler(Vec3(0, yaw, 0)));
    }
    if (!mycamera) return;
    Vec3 look = mycamera->localEulerAngles();
    if (look.z != 0.0f) mycamera->setLocalEulerAngles(Vec3(look.x, look.y, 0.0f));
}

// Replaces all three parts of moveDirection, so any fall speed built up before the ladder is
// dropped and gravity does not act here. Clearing airTime likewise keeps an earlier fall from
// counting as damage when the player leaves the ladder.
void playercontroller::climb(float v) {
    if (inventory) inventory->setHideWeapons(true);
    airTime = 0.0;
    crouching = false;
    if (myAudioSource) {
        if (glm::length(localvelocity) / speed >= 0.1f) {
            myAudioSource->clip = climbloop;
            if (!myAudioSource->isPlaying()) {
                myAudioSource->loop = true;
                myAudioSource->play();
            }
        } else {
            myAudioSource->stop();
        }
    }
    Vec3 toLadder = ladderposition - gameObject().position();
    // A pull of length 1 towards the ladder. It ends within 0.05 units, as a full-strength pull at
    // that range would overshoot and make the body jitter around the point.
    addVector = glm::length(toLadder) > 0.05f ? normalizedOrZero(toLadder) : Vec3(0);
    tellLookClimbing(true);
    // Only the sign of v matters, since the climb part is normalized. With v 1, climbdirection (0,
    // 1, 0) and the ladder 1 unit away along x, the sum is (1, 1, 0), and climbspeed 2 makes it
    // (2, 2, 0). With v 0 just the pull remains.
    targetDirection = normalizedOrZero(v * climbdirection) + addVector;
    moveDirection = targetDirection * climbspeed;
}

void playercontroller::walkOrFall(float h, float v, bool grounded) {
    if (inventory) inventory->setHideWeapons(false);
    tellLookClimbing(false);
    // Normalizing keeps diagonals from being faster: h 1 and v 1 give about 0.71 on each axis. It
    // also means a half-pushed stick moves at full speed.
    targetDirection = normalizedOrZero(h * right + v * forward);
    targetVelocity = targetDirection;
    Time& t = time();
    if (!grounded) {
        airTime += t.deltaTime;
        // Adds up over the airborne frames: from 0 with gravity 20, half a second of falling gives
        // -10.
        moveDirection.y -= gravity * t.deltaTime;
        // Pushed forward in every airborne frame, so the wait runs from the landing and not from
        // the take-off. Touching down at 10.0 s with the default interval allows the next jump
        // after 11.5 s.
        nextjump = t.time + jumpinterval;
        if (myAudioSource) myAudioSource->pause();
        return;
    }
    airTime = 0.0;
    TouchInput* input = world().service<TouchInput>();
    if (input && input->getButtonDown("Crouch")) crouchcheck();
    float height = crouching ? crouchHeight : normalHeight;
    // The centre sits at half the height so the capsule's bottom stays at the object's origin in
    // both poses: centre 0.5 for height 1, centre 1 for height 2. Without it, crouching would lift
    // or sink the feet.
    controller->setCenter(Vec3(0, height * 0.5f, 0));
    controller->setHeight(height);
    canrun = canrun2 = canclimb = !crouching;
    cameranextposition = crouching ? cameralowposition : camerahighposition;
    if (input && input->getButton("Jump") && t.time > nextjump) {
        nextjump = t.time + jumpinterval;
        // Used as an upward speed, not a height. With 2 and gravity 20 the rise lasts about 0.1 s
        // and reaches roughly 0.1 units.
        moveDirection.y = jumpHeight;
        if (myAudioSource) myAudioSource->playOneShot(jumpclip);
        setBoth("jump", true);
        // Comes after the capsule was sized for this frame, and airborne frames return before that
        // step, so the capsule and camera take their standing height at the next grounded frame.
        if (crouching) crouchcheck();  // stands up when there is room
    } else {
        setBoth("jump", false);
    }
    footsteps();
}

void playercontroller::footsteps() {
    if (!myAudioSource) return;
    SoundChannel& loop = *myAudioSource;
    // Below a tenth of the chosen speed the player counts as standing: 0.4 units per second when
    // walking at 4, 0.8 when running at 8.
    if (glm::length(localvelocity) / speed < 0.1f) {
        loop.pause();
        return;
    }
    // Exact comparison of floats works because speed is copied unchanged from one of these fields.
    // If two of them are set equal, the earlier branch decides the loop.
    if (speed == runspeed) {
        if (loop.clip == walkloop || loop.clip == crouchloop) loop.clip = runloop;
    } else if (speed == crouchspeed) {
        if (loop.clip == walkloop || loop.clip == runloop) loop.clip = crouchloop;
    } else {
        loop.clip = walkloop;
    }
    if (!loop.isPlaying()) {
        loop.loop = true;
        loop.play();
    }
}

void playercontroller::setBoth(const char* parameter, bool value) {
    if (weaponanimator) weaponanimator->setBool(parameter, value);
    if (headanimator) headanimator->setBool(parameter, value);
}

void playercontroller::showHealth() {
    int d = displayedHealth(hitpoints);
    if (healthtext) healthtext->text = std::to_string(d);
    // The divider must match the displayed scale, which is a tenth of the hit points: 985 shows 98
    // and fills 0.98 of the bar at the default 100.
    if (healthBar) healthBar->setFillAmount(float(d) / playerHealthDiveder);
}

// ---------------------------------------------------------------- operations

void playercontroller::crouchcheck() {
    // The ray starts at the feet and reaches 2.2 units, a little above the default standing height
    // of 2. A hit leaves the pose as it was, whichever way the toggle would go; with no physics
    // service the toggle always goes through.
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    RaycastHit hit;
    bool blocked = physics && physics->raycast(gameObject().position(), kUp, hit, 2.2f, LayerMask(mask));
    if (!blocked) crouching = !crouching;
}

void playercontroller::ToSetRun(bool) {}

void playercontroller::Damage(float damage) {
    if (recoilCamera) world().sendMessage(*recoilCamera, "dorecoil", Value(damage / 3.0f));
    // A cry never cuts into a movement loop; index 0 holds the last cry, so it is not picked twice.
    if (myAudioSource && !myAudioSource->isPlaying() && hitpoints >= 0.0f && hurtsounds.size() >= 2 && myAudioSource2) {
        // Starting at 1 leaves out the last cry, and the swap below puts the new one in its place.
        // With exactly two clips they simply take turns.
        int i = random().range(1, int(hurtsounds.size()));
        myAudioSource2->pitch = 0.9f + 0.1f * random().value();
        myAudioSource2->playOneShot(hurtsounds[size_t(i)]);
        std::swap(hurtsounds[size_t(i)], hurtsounds[0]);
    }
    // Subtracted last, so the test above sees the health before this blow and a lethal hit can
    // still cry out. There is no lower limit; several blows between two frames add up and lead to
    // one death in onFrame.
    hitpoints -= damage;
}

// ---------------------------------------------------------------- death

void playercontroller::die() {
    SceneObject& self = gameObject();
    if (selectedMode(world()) == 1) {
        logInfo("TDM Die!");
        // onFrame looks at this flag right after die returns and stops the frame there. The rest
        // of this branch still runs on the inactive object.
        self.setActive(false);
        if (UIManagerScript::Insatnce) UIManagerScript::Insatnce->ToSetTDMPlayerUI(false);
        // A player without rFire is reported under id 0.
        callOnLive(world(), "DTMManagerScript", "IncreamntInTeamADeathsCounter", Value(rFire ? rFire->playerID : 0));
        if (SoundHandlerScript::Insatnce) SoundHandlerScript::Insatnce->TriggerGettingHit();
        if (TDM_Deadplayer) world().instantiate(TDM_Deadplayer, self.position(), self.rotation());
        callOnLive(world(), "DTMManagerScript", "RespawnPlayer");
        return;
    }
    logInfo("Solo Die!");
    if (SoundHandlerScript* board = world().findLive<SoundHandlerScript>()) board->TriggerDieSFX();
    if (Deadplayer)
        world().instantiate(Deadplayer, self.position(), self.rotation());
    else
        logError(describe() + ": no Deadplayer template; the mission cannot fail");
    // Comes last because the dead-player object takes its position and rotation from self.
    world().destroy(&self);
}

// ---------------------------------------------------------------- the weapon kit

void playercontroller::tellLookClimbing(bool climbing) {
    // Both movement modes call this each frame, so the look leaves its ladder state in the first
    // frame that does not climb. The ladder's direction is passed on only while climbing, when
    // ladderforward applies.
    if (!rotatescript) return;
    rotatescript->SetClimbing(climbing);
    if (climbing) rotatescript->SetLadderForward(ladderforward);
}

}  // namespace fps
