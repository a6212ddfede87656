/*
 * Runs one enemy through fire, death and reset. StartFiring starts the fire animation and
 * schedules IsDieEnemy, which sends the soldier on through MMActionManagerScript and then takes
 * one of two death paths, chosen by isRagdollDie. Both paths end with the object being
 * deactivated, and onDeactivated undoes what the death changed so that the same object can be used
 * again. The ragdoll path depends on the bodies, colliders and limb poses that onCreated gathers.
 */
#include "menu/MMEnemyHandlerScript.h"

#include "audio/SoundHandlerScript.h"
#include "menu/MMActionManagerScript.h"
#include "menu/MMPlayerActionTriggererScript.h"
#include "menu/MMPlayerWeaponHandler.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMEnemyHandlerScript)

// Data keys: isRepos (false), playerRepos (pose object, may be empty), fireSFX (clip), deathSFX
// (clips), enemyMuzzle, playerMuzzle, player (objects), startLookAt (false), enableObjOnDisable
// (objects), actionTriggerer (the spot), mPlayerWeaponHandler (the soldier's weapons), isHeadshot
// (false), isRagdollDie (false). source, rigid and col are taken at creation.
void MMEnemyHandlerScript::reflect(ClassBuilder<MMEnemyHandlerScript>& c) {
    c.field("isRepos", &MMEnemyHandlerScript::isRepos)
        .field("playerRepos", &MMEnemyHandlerScript::playerRepos)
        .field("fireSFX", &MMEnemyHandlerScript::fireSFX)
        .field("deathSFX", &MMEnemyHandlerScript::deathSFX)
        .field("enemyMuzzle", &MMEnemyHandlerScript::enemyMuzzle)
        .field("playerMuzzle", &MMEnemyHandlerScript::playerMuzzle)
        .field("player", &MMEnemyHandlerScript::player)
        .field("startLookAt", &MMEnemyHandlerScript::startLookAt)
        .field("enableObjOnDisable", &MMEnemyHandlerScript::enableObjOnDisable)
        .field("actionTriggerer", &MMEnemyHandlerScript::actionTriggerer)
        .field("mPlayerWeaponHandler", &MMEnemyHandlerScript::mPlayerWeaponHandler)
        .field("isHeadshot", &MMEnemyHandlerScript::isHeadshot)
        .field("isRagdollDie", &MMEnemyHandlerScript::isRagdollDie)
        .field("source", &MMEnemyHandlerScript::source)
        .field("rigid", &MMEnemyHandlerScript::rigid)
        .field("col", &MMEnemyHandlerScript::col);
    // Delayed calls such as invoke("DisableEnemy_", 4.0) name their method by these strings, so a
    // renamed method needs its entry here and its invoke changed together.
    c.op("StartFiring", &MMEnemyHandlerScript::StartFiring)
        .op("IsDieEnemy", &MMEnemyHandlerScript::IsDieEnemy)
        .op("RePosPlayer", &MMEnemyHandlerScript::RePosPlayer)
        .op("TriggerDeathSFX", &MMEnemyHandlerScript::TriggerDeathSFX)
        .op("DisableEnemy", &MMEnemyHandlerScript::DisableEnemy)
        .op("DisableEnemy_", &MMEnemyHandlerScript::DisableEnemy_);
}

namespace {

// Walks the hierarchy depth first, the starting object included, and appends to both lists without
// emptying them; the caller clears them first.
void collect(SceneObject& o, std::vector<Ref<RigidBody>>& bodies, std::vector<Ref<Collider>>& colliders) {
    for (RigidBody* b : o.getComponents<RigidBody>()) bodies.emplace_back(b);
    for (Collider* c : o.getComponents<Collider>()) colliders.emplace_back(c);
    for (SceneObject* child : o.children()) collect(*child, bodies, colliders);
}

}  // namespace

void MMEnemyHandlerScript::onCreated() {
    source = gameObject().getComponent<SoundChannel>();
    // Both lists are registered fields and may arrive filled, so they are emptied before collect
    // appends this hierarchy's own parts.
    rigid.clear();
    col.clear();
    collect(gameObject(), rigid, col);
    // Seeded with the children, not the root: the root's place is set by moveToRepos, and only
    // what hangs below it is recorded here.
    std::vector<SceneObject*> stack(gameObject().children().begin(), gameObject().children().end());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        limbPoses_.push_back({Ref<SceneObject>(o), o->localPosition(), o->localRotation()});
        stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
}

AnimationController* MMEnemyHandlerScript::animator() const { return gameObject().getComponentInChildren<AnimationController>(true); }

// An enemy without a weapon handler counts as not muted.
bool MMEnemyHandlerScript::muted() const { return mPlayerWeaponHandler && mPlayerWeaponHandler->isMuteSFX; }

void MMEnemyHandlerScript::muzzlesOff() {
    if (enemyMuzzle) enemyMuzzle->setActive(false);
    if (playerMuzzle) playerMuzzle->setActive(false);
}

// Without a playerRepos the enemy stays where it is. RePosPlayer calls this only when isRepos is
// set, onDeactivated in either case.
void MMEnemyHandlerScript::moveToRepos() {
    if (!playerRepos) return;
    gameObject().setPosition(playerRepos->position());
    gameObject().setRotation(playerRepos->rotation());
}

// isFire stays true until onDeactivated clears it.
void MMEnemyHandlerScript::StartFiring() {
    if (AnimationController* a = animator()) a->setBool("isFire", true);
    invoke("IsDieEnemy", 1.5);
}

void MMEnemyHandlerScript::RePosPlayer() {
    if (enemyMuzzle && !enemyMuzzle->activeSelf()) enemyMuzzle->setActive(true);
    if (!muted() && source && fireSFX) source->playOneShot(fireSFX);
    if (isRepos) moveToRepos();
}

void MMEnemyHandlerScript::onPhysicsTick() {
    if (!startLookAt || !player) return;
    Vec3 to = flat(player->position() - gameObject().position());
    if (glm::length(to) < 1e-6f) return;
    // Each tick covers a tenth of the angle still left, so the turn slows as it closes: 90 degrees
    // off becomes 81, then 72.9.
    gameObject().setRotation(slerp(gameObject().rotation(), lookRotation(to), 0.1f));
}

void MMEnemyHandlerScript::IsDieEnemy() {
    if (MMActionManagerScript* manager = MMActionManagerScript::Instance.get()) manager->StartPlayer();
    if (actionTriggerer) actionTriggerer->StopPlayerFiring();
    SoundHandlerScript* board = SoundHandlerScript::Insatnce.get();
    // Sounded before the paths part, so a headshot is heard with either kind of death.
    if (isHeadshot && !muted() && board) board->TriggerHeadShotSFX();
    AnimationController* a = animator();
    if (!isRagdollDie) {
        // Nothing is scheduled on this path: the enemy leaves the scene through TriggerDeathSFX,
        // which must be called by its registered name for DisableEnemy to follow.
        if (a) a->setTrigger("isDie");
        return;
    }
    muzzlesOff();
    if (!muted() && board) board->TriggerDieSFX();
    invoke("DisableEnemy_", 4.0);
    // The animator lets go of the limbs before the bodies turn dynamic; left on, it would go on
    // posing them against the physics.
    if (a) a->setEnabled(false);
    for (const Ref<RigidBody>& b : rigid)
        if (b) b->setKinematic(false);
    for (const Ref<Collider>& c : col)
        if (c) c->setEnabled(true);
}

void MMEnemyHandlerScript::TriggerDeathSFX() {
    muzzlesOff();
    // A death without cries is silent.
    if (!muted() && source && !deathSFX.empty()) {
        // The empty test above must come first, as an empty list has no entry to pick.
        const ClipRef& cry = deathSFX[size_t(random().range(0, int(deathSFX.size())))];
        if (cry) source->playOneShot(cry);
    }
    invoke("DisableEnemy", 2.0);
}

void MMEnemyHandlerScript::DisableEnemy() { gameObject().setActive(false); }

// Ends the ragdoll path after 4 s, while DisableEnemy ends the animated one after 2 s.
void MMEnemyHandlerScript::DisableEnemy_() { gameObject().setActive(false); }

void MMEnemyHandlerScript::onDeactivated() {
    startLookAt = false;
    // The controller keeps its parameters while the enemy is away: cleared, it stands the enemy up
    // for the next tour instead of firing before its spot is reached.
    if (AnimationController* a = animator()) a->setBool("isFire", false);
    moveToRepos();
    for (const Ref<SceneObject>& o : enableObjOnDisable)
        if (o) o->setActive(true);
    if (!isRagdollDie) return;
    // Ready for the next tour: the limbs back where the animation had them, held by it again.
    if (AnimationController* a = animator()) a->setEnabled(true);
    for (const Ref<RigidBody>& b : rigid)
        if (b) {
            // The speed left from the fall is cleared, so the next release of the limbs does not
            // start with it.
            b->setVelocity(Vec3(0));
            b->setAngularVelocity(Vec3(0));
            b->setKinematic(true);
        }
    // The poses are relative to each parent, so the order in which they are written back does not
    // matter.
    for (const Pose& p : limbPoses_)
        if (p.object) {
            p.object->setLocalPosition(p.position);
            p.object->setLocalRotation(p.rotation);
        }
    for (const Ref<Collider>& c : col)
        if (c) c->setEnabled(false);
}

}  // namespace fps
