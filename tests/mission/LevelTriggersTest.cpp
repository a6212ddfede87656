/*
 * Tests the zones and breakable objects of a level. Zones are driven by calling their enter and
 * exit callbacks directly, with an enemy sent through first where the zone must ignore everyone
 * but the player. Barrels and explosions instead get a physics world, and the gun tests send a tap
 * through input to a shot, a hit and a burst. Probe components take the place of the weapon
 * wrapper and of damage receivers, and record the calls that reach them by operation name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HudFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/view/Shape.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/shatter/MeshShatter.h"
#include "mission/BarrelExplotionHandlerScript.h"
#include "mission/DisableObjOnDisableScript.h"
#include "mission/DisableObjOnTriggerScript.h"
#include "mission/ObjToExplodeScript.h"
#include "mission/ObjectEnableOnTriggerScript.h"
#include "mission/TriggerPopUpOnTriggerScript.h"
#include "mission/TriggerWeaponOnCollisionScript.h"
#include "mission/explosionForce.h"
#include "platform/TouchInput.h"

namespace fps::test {

/// Stands in for the player's weapon wrapper: records what it is asked to equip.
class WrapperProbe : public Component {
    FPS_COMPONENT(WrapperProbe)
public:
    std::vector<int> equipped;
    void EquipWeapon(int id) { equipped.push_back(id); }
};
// The zone under test cannot know this type, so it reaches EquipWeapon through the operation name
// registered here. The name must match the one the zone calls.
FPS_DEFINE_COMPONENT(WrapperProbe)
void WrapperProbe::reflect(ClassBuilder<WrapperProbe>& c) { c.op("EquipWeapon", &WrapperProbe::EquipWeapon); }

/// Writes down the damage that reaches an object.
class DamageProbe : public Component {
    FPS_COMPONENT(DamageProbe)
public:
    std::vector<float> damages;
    void Damage(float amount) { damages.push_back(amount); }
};
// Registered under the name by which an explosion delivers its damage; with another name the list
// would stay empty.
FPS_DEFINE_COMPONENT(DamageProbe)
void DamageProbe::reflect(ClassBuilder<DamageProbe>& c) { c.op("Damage", &DamageProbe::Damage); }

namespace {

// Counts captured lines that equal `text` as a whole, so a longer line containing it does not
// count. Clear the capture first to count from a given moment.
int linesOf(World& world, const std::string& text) {
    int n = 0;
    for (auto& l : world.log().captured()) n += l.text == text;
    return n;
}

// Provides a HUD, a player and an enemy told apart by tag, and two switch targets in opposite
// states: `on` starts hidden and `off` starts shown, so a zone that works changes both.
class LevelTriggers : public HudFixture {
protected:
    LevelTriggers() {
        makeHud();
        player = world.createObject("Player");
        player->setTag("Player");
        enemy = world.createObject("Enemy");
        enemy->setTag("Enemy");
        on = world.createObject("On");
        on->setActive(false);
        off = world.createObject("Off");
    }
    /// Walks `who` into the zone (as the physics would tell it) and out again.
    template <class Zone>
    void walkThrough(Zone* zone, SceneObject* who) {
        zone->onZoneEnter(*who);
        zone->onZoneExit(*who);
    }
    // The object stays active while the component is added, so a test fills in the zone's fields
    // afterwards and before walking anyone through.
    template <class Zone>
    Zone* zone(const std::string& name) {
        return world.createObject(name)->addComponent<Zone>();
    }
    SceneObject* player = nullptr;
    SceneObject* enemy = nullptr;
    SceneObject* on = nullptr;
    SceneObject* off = nullptr;
};

TEST_F(LevelTriggers, APopupZoneFiresOnceAndOnlyForThePlayer) {
    auto* z = zone<TriggerPopUpOnTriggerScript>("Popup zone");
    z->message = "Find the depot";
    z->objToEnable = {Ref<SceneObject>(on)};
    z->objToDisable = {Ref<SceneObject>(off)};
    walkThrough(z, enemy);
    EXPECT_FALSE(popup->activeSelf());
    // An enemy must not use up the zone's single run, or the player would arrive at a spent zone.
    EXPECT_FALSE(z->isOnce);
    walkThrough(z, player);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(popupText->text, "Find the depot");
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // Switched back by something else: a second walk does not switch them again.
    on->setActive(false);
    off->setActive(true);
    // Emptied so that a second popup would show by writing the message back.
    popupText->text = "";
    walkThrough(z, player);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(popupText->text, "");
}

// `toSet` is the state the zone hands out and `startActive` the state its target begins in. The
// two must differ, or the walk would change nothing the test could see.
struct SwitchCase {
    bool toSet;
    bool startActive;
};

class SwitchZone : public LevelTriggers, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchZone, GivesItsObjectsTheStateOnce) {
    const SwitchCase c = GetParam();
    auto* z = zone<ObjectEnableOnTriggerScript>("Switch zone");
    SceneObject* target = world.createObject("Target");
    target->setActive(c.startActive);
    z->objectToEnable = {Ref<SceneObject>(target)};
    z->toSet = c.toSet;
    walkThrough(z, enemy);
    EXPECT_EQ(target->activeSelf(), c.startActive);
    walkThrough(z, player);
    EXPECT_EQ(target->activeSelf(), c.toSet);
    // Back to the starting state, so a zone that fired twice would show by setting `toSet` again.
    target->setActive(c.startActive);
    walkThrough(z, player);
    EXPECT_EQ(target->activeSelf(), c.startActive);
}

INSTANTIATE_TEST_SUITE_P(States, SwitchZone, ::testing::Values(SwitchCase{true, false}, SwitchCase{false, true}));

TEST_F(LevelTriggers, TheHandOutZoneEquipsTheBombOnceAndHidesItsMarker) {
    auto* wrapper = world.createObject("Wrapper")->addComponent<WrapperProbe>();
    auto* z = zone<TriggerWeaponOnCollisionScript>("Hand-out");
    SceneObject* marker = world.createObject("Marker", &z->gameObject());
    z->PCW = wrapper;
    z->effect = marker;
    z->objToEnable = {Ref<SceneObject>(on)};
    z->objToDisable = {Ref<SceneObject>(off)};
    walkThrough(z, enemy);
    EXPECT_TRUE(wrapper->equipped.empty());
    walkThrough(z, player);
    // The second walk must leave no trace: the list compared below holds a single 31, not two.
    walkThrough(z, player);
    EXPECT_EQ(wrapper->equipped, std::vector<int>{31});
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

TEST_F(LevelTriggers, TheHandOutZoneWithoutAWrapperSaysSo) {
    auto* z = zone<TriggerWeaponOnCollisionScript>("Hand-out");
    walkThrough(z, player);
    EXPECT_TRUE(loggedContaining("no PlayerControllerWrapperScript"));
    // The zone counts as used even though there was nothing to equip.
    EXPECT_TRUE(z->isOnce);
}

TEST_F(LevelTriggers, ASelfHidingZoneHidesItselfForThePlayerOnly) {
    auto* z = zone<DisableObjOnTriggerScript>("Hiding zone");
    walkThrough(z, enemy);
    EXPECT_TRUE(z->gameObject().activeSelf());
    // Entering alone has to hide the zone, so no exit is sent.
    z->onZoneEnter(*player);
    EXPECT_FALSE(z->gameObject().activeSelf());
    EXPECT_TRUE(z->isOnce);
}

TEST_F(LevelTriggers, AnObjectHiddenWithItsParentStaysHiddenWhenTheParentComesBack) {
    SceneObject* parent = world.createObject("Parent");
    SceneObject* child = world.createObject("Child", parent);
    child->addComponent<DisableObjOnDisableScript>();
    SceneObject* sibling = world.createObject("Sibling", parent);
    // Hiding a parent normally leaves the child's own active flag alone, so the child would return
    // with it. The component has to clear that flag itself; the sibling without it shows the
    // normal behaviour.
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(sibling->activeInHierarchy());
}

TEST_F(LevelTriggers, ADemolitionTargetSwitchesItsObjectsOnWheneverItIsSwitchedOn) {
    SceneObject* target = world.createObject("Target");
    target->setActive(false);
    auto* t = target->addComponent<ObjToExplodeScript>();
    t->objToEnableOnStart = {Ref<SceneObject>(on)};
    EXPECT_FALSE(on->activeSelf());
    target->setActive(true);
    EXPECT_TRUE(on->activeSelf());
    // Hidden again before the target goes through a second off and on. Unlike the one-shot zones,
    // this script must act each time.
    on->setActive(false);
    target->setActive(false);
    target->setActive(true);
    EXPECT_TRUE(on->activeSelf());
}

/// A world with physics, shots, a barrel and the explosion template.
class Barrels : public LevelTriggers {
protected:
    // The floor is 1 high and centred at -0.5, so its top is at y 0. The barrel is 1.2 high and
    // centred at 0.6, so it stands exactly on it. The shooter is at the same height with the
    // barrel 6 units ahead along z.
    Barrels() {
        input = &world.addService(std::make_unique<TouchInput>(world.time()));
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        nlohmann::json explosion = {{"object", {{"name", "Explosion"}, {"components", {
            {{"class", "SoundChannel"}},
            {{"class", "explosionForce"}, {"radius", 5}, {"power", 200}, {"damage", 150}}}}}}};
        // Goes through the text form, so the explosion is built from scene data like content. Its
        // radius of 5 and damage of 150 are what the blast test relies on.
        TemplateRef explosionTemplate = world.scenes().addTemplateFromText("Explosion", explosion.dump());
        SceneObject* floorObject = world.createObject("Floor");
        floorObject->setPosition(Vec3(0, -0.5f, 0));
        floorObject->addComponent<BoxCollider>()->setSize(Vec3(60, 1, 60));
        barrel = world.createObject("Barrel");
        barrel->setTag("Barrel");
        barrel->setPosition(Vec3(0, 0.6f, 6));
        barrel->addComponent<Shape>()->shape = "capsule";
        barrel->addComponent<BoxCollider>()->setSize(Vec3(0.6f, 1.2f, 0.6f));
        handler = barrel->addComponent<BarrelExplotionHandlerScript>();
        handler->explosion = explosionTemplate;
        SceneObject* shooter = world.createObject("Shooter");
        shooter->setPosition(Vec3(0, 0.6f, 0));
        gun = shooter->addComponent<ShotCaster>();
        // One shot per tap and no wait between shots, so each call of shoot() fires exactly once.
        gun->isAutomatic = false;
        gun->fireInterval = 0.0f;
        gun->reserveAmmo = -1;
        // Gives the new objects a frame before the first shot.
        step();
    }
    // The tap is read in the frame that follows, so the hit and its results can be checked as soon
    // as this returns.
    void shoot() {
        input->tap("Fire");
        step();
    }
    std::vector<explosionForce*> explosions() const { return world.findAllLive<explosionForce>(); }

    TouchInput* input = nullptr;
    PhysicsWorld* physics = nullptr;
    SceneObject* barrel = nullptr;
    BarrelExplotionHandlerScript* handler = nullptr;
    ShotCaster* gun = nullptr;
};

// The demolition breaks the named object, or the target itself when none is named: its shapes and
// colliders go and fragments fly; whatever is not named stays standing.
TEST_F(Barrels, TheDemolitionBreaksTheTargetSoItNoLongerStands) {
    // The depot is a child of the target and is broken in both rounds. Unnamed, the target breaks
    // as a whole with it; named, the depot breaks alone.
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "objToExplode named" : "the target itself");
        SceneObject* target = world.createObject("Target");
        target->setPosition(Vec3(-8, 0, 0));
        target->addComponent<Shape>();
        auto* collider = target->addComponent<BoxCollider>();
        collider->setSize(Vec3(5, 4, 3));
        auto* script = target->addComponent<ObjToExplodeScript>();
        SceneObject* depot = world.createObject("Depot", target);
        depot->addComponent<Shape>();
        if (named) script->objToExplode = depot;
        step();
        // Fragments of the first round may still be alive in the second, so the test compares with
        // this count and not with zero.
        const int before = MeshShatter::of(world).liveFragments();
        EXPECT_TRUE(world.callOperation(*script, "ExplodeObjMesh"));
        EXPECT_GT(MeshShatter::of(world).liveFragments(), before);
        EXPECT_FALSE(depot->getComponent<Shape>()->enabled());
        // Reads as "still enabled exactly when the depot was named": false is expected in the
        // first round, true in the second.
        EXPECT_EQ(target->getComponent<Shape>()->enabled(), named) << "only what is named breaks";
        EXPECT_EQ(collider->enabled(), named);
        // Removed so that the next round does not begin with an already broken target at the same
        // place.
        world.destroy(target);
        step();
    }
}

TEST_F(Barrels, TheThirdHitBurstsTheBarrelWhateverTheGun) {
    gun->damage = 1000.0f;  // plays no part
    shoot();
    shoot();
    // Two hits are logged as damage but must neither explode nor hide the barrel.
    EXPECT_EQ(linesOf(world, "Applying Barrel Damage!"), 2);
    EXPECT_TRUE(explosions().empty());
    EXPECT_TRUE(barrel->getComponent<Shape>()->enabled());
    shoot();
    EXPECT_EQ(linesOf(world, "Applying Barrel Damage!"), 3);
    ASSERT_EQ(explosions().size(), 1u);
    EXPECT_NEAR(glm::length(explosions()[0]->gameObject().position() - barrel->position()), 0.0f, 1e-4f);
    // The barrel object itself remains and can still be queried; bursting switches off its shape
    // and its collider.
    EXPECT_FALSE(barrel->getComponent<Shape>()->enabled());
    EXPECT_FALSE(barrel->getComponent<BoxCollider>()->enabled());
    EXPECT_GT(MeshShatter::of(world).liveFragments(), 0);
}

TEST_F(Barrels, FivePelletsOnADamagedBarrelMakeOneExplosion) {
    // Little enough health for one five-pellet shot to burst it, so further pellets of that shot
    // can reach a barrel that has already burst.
    handler->health = 10.0f;
    gun->pellets = 5;
    gun->spread = 0.5f;
    shoot();
    EXPECT_EQ(explosions().size(), 1u);
    EXPECT_TRUE(handler->burst());
    const int fragments = MeshShatter::of(world).liveFragments();
    // A barrel shattered once per pellet could exceed the limit for one object.
    EXPECT_LE(fragments, MeshShatter::of(world).settings.maxFragmentsPerObject);
    shoot();
    EXPECT_EQ(explosions().size(), 1u) << "a burst barrel is gone";
}

TEST_F(Barrels, AnExplosionDamagesEachEnemyColliderOnceAndOnlyPushesOtherBodies) {
    // A soldier with two parts on the enemy layer, and a loose crate on layer 0.
    SceneObject* soldier = world.createObject("Soldier");
    soldier->setPosition(Vec3(2, 0, 6));
    auto* probe = soldier->addComponent<DamageProbe>();
    // Seen from the blast at (0, 0.6, 6), the parts are about 2.0 and 2.3 units away, both well
    // inside the radius of 5.
    for (float y : {0.9f, 1.8f}) {
        SceneObject* part = world.createObject("Part", soldier);
        part->setLayer(14);
        part->setLocalPosition(Vec3(0, y, 0));
        part->addComponent<BoxCollider>()->setSize(Vec3(0.4f, 0.4f, 0.4f));
    }
    SceneObject* crate = world.createObject("Crate");
    crate->setPosition(Vec3(-2, 0.5f, 6));
    // The crate is as near as the soldier and could receive damage too, so an empty list shows
    // that the explosion passed it over and did not merely miss it.
    auto* crateProbe = crate->addComponent<DamageProbe>();
    crate->addComponent<BoxCollider>()->setSize(Vec3(0.5f, 0.5f, 0.5f));
    auto* body = crate->addComponent<RigidBody>();
    step();
    // Drops earlier lines, so the count below belongs to this blast alone.
    world.log().clearCaptured();
    handler->health = 0.0f;
    // Called directly with no health left, which sets off the explosion without a shot.
    handler->DoDamageExplodeBarrel();
    step(2);  // the explosion's first frame, then the physics step that moves the crate
    EXPECT_EQ(linesOf(world, "On Enemy"), 2);
    // One entry per collider, not per soldier: the damage to each part arrives at the probe on
    // their parent.
    EXPECT_EQ(probe->damages, (std::vector<float>{150.0f, 150.0f}));
    EXPECT_TRUE(crateProbe->damages.empty());
    EXPECT_GT(glm::length(body->velocity()), 0.5f);
    // The crate is at x -2 and the barrel at x 0, so away from the blast means a negative x
    // velocity.
    EXPECT_LT(body->velocity().x, 0.0f) << "pushed away from the blast";
}

// `clips` is the number of sounds the explosion owns. `plays` and `error` are the expected
// outcome; with these cases exactly one of them is true.
struct SoundCase {
    int clips;
    bool plays;
    bool error;
};

class ExplosionSound : public Barrels, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ExplosionSound, PlaysOneOfItsSoundsOrSaysItCannot) {
    const SoundCase c = GetParam();
    SceneObject* e = world.createObject("Bang");
    // Inactive while it is put together, so the sounds are in place when the explosion starts and
    // picks one.
    e->setActive(false);
    auto* channel = e->addComponent<SoundChannel>();
    auto* x = e->addComponent<explosionForce>();
    for (int i = 0; i < c.clips; ++i) x->explodeSounds.push_back(namedClip("bang" + std::to_string(i)));
    // Copied before playing, because playing reorders the list.
    const std::vector<ClipRef> before = x->explodeSounds;
    e->setActive(true);
    step();
    EXPECT_EQ(channel->isPlaying(), c.plays);
    EXPECT_EQ(loggedContaining("explodeSounds is empty"), c.error);
    // Entry 0 is the one that sits out. With three clips the choice is between bang1 and bang2; if
    // bang2 plays, it becomes entry 0 and is the one left out next time.
    if (c.clips >= 2) {
        EXPECT_NE(channel->clip, before[0]) << "the sound played last sits out";
        EXPECT_EQ(x->explodeSounds[0], channel->clip) << "the one just played moves to the front";
    }
    // With a single clip, leaving out the last one played would leave nothing, so it plays again.
    if (c.clips == 1) {
        EXPECT_EQ(channel->clip, before[0]);
    }
    if (c.plays) {
        EXPECT_GE(channel->pitch, 0.9f);
        EXPECT_LE(channel->pitch, 1.0f);
    }
}

// None, one and several clips each take a different path: the error, the forced choice, and the
// pick that skips the front entry.
INSTANTIATE_TEST_SUITE_P(Clips, ExplosionSound,
                         ::testing::Values(SoundCase{0, false, true}, SoundCase{1, true, false}, SoundCase{3, true, false}));

TEST_F(Barrels, TheExplosionIsGoneAfterItsWaitTime) {
    handler->health = 0.0f;
    handler->DoDamageExplodeBarrel();
    step();
    // Confirms that the explosion existed, so the empty list below means it was removed and not
    // that it never appeared.
    ASSERT_EQ(explosions().size(), 1u);
    stepSeconds(5.2);
    EXPECT_TRUE(explosions().empty());
}

}  // namespace
}  // namespace fps::test
