#include <gtest/gtest.h>

#include <cmath>

#include "AiFixture.h"
#include "kits/ai/AiFormationFollower.h"
#include "kits/ai/AiSquadCaptain.h"
#include "platform/LiveInstance.h"

namespace fps::test {
namespace {

// The constructor lays the floor, so each test has ground before it adds obstacles and builds the
// mesh.
class Brain : public AiFixture {
protected:
    Brain() { floor(); }
    /// A wall across the whole floor at z = `z`: nothing sees, shoots or walks through.
    void splitFloor(float z) { box("Split", Vec3(0, 2, z), Vec3(60, 4, 1)); }
};

TEST_F(Brain, ASoldierSeesThePlayerWaitsItsReactionTimeAndHits) {
    buildNavMesh();
    HitProbe* player = target(Vec3(0, 0, 20));
    AiBrain* b = fighter(Vec3(0, 0, 0));
    stepSeconds(6.0);
    EXPECT_EQ(b->state(), AiBrain::Engage);
    ASSERT_GE(b->firstSightTime(), 0.0);
    // Without shots the comparison of times below would mean nothing, so the test stops here if
    // there were none.
    ASSERT_GT(b->shotsFired(), 5);
    // The small allowance is for rounding in the subtraction of the two times.
    EXPECT_GE(b->firstShotTime() - b->firstSightTime(), b->reactionTime - 1e-6);
    EXPECT_GT(b->hitsLanded(), 0);
    EXPECT_GT(player->taken, 0.0f);
    EXPECT_EQ(b->target().get(), world.findObject("/Player"));
}

TEST_F(Brain, AimStartsWideSettlesAndGrowsWithSpeed) {
    buildNavMesh();
    target(Vec3(0, 0, 15));
    AiBrain* b = fighter(Vec3(0, 0, 0));
    // The target stands 15 m away, far beyond this range but well inside the sight range set next.
    b->range = 1.0f;        // watches but never fires or walks up: only the aim is measured
    b->sightRange = 30.0f;
    // Close enough to watch without walking: hold the agent.
    b->agent()->speed = 0.0f;
    // The brain's speeds are zeroed as well as the agent's, so that neither can set the soldier
    // walking and change the distance being measured.
    b->walkSpeed = b->runSpeed = 0.0f;
    while (b->firstSightTime() < 0.0 && world.time().time < 2.0) step();
    ASSERT_GE(b->firstSightTime(), 0.0);
    const float first = b->aimError();
    EXPECT_NEAR(first, b->firstSightError, 0.5f);
    // Four settle times let the error fall from firstSightError to within 0.2 of baseError.
    stepSeconds(4.0 * b->settleTime);
    const float settled = b->aimError();
    EXPECT_NEAR(settled, b->baseError, 0.2f);
    // The target runs across at 4 m/s.
    SceneObject* p = world.findObject("/Player");
    for (int i = 0; i < 30; ++i) {
        // The object is placed by hand and has no velocity of its own to read, so the brain must
        // work out the speed from the change of position.
        p->setPosition(p->position() + Vec3(4.0f * float(kDt), 0, 0));
        step();
    }
    // The full growth would be 4 m/s times targetSpeedError. Asking for 60 percent of it leaves
    // room for a speed estimate that has not caught up after 30 steps.
    EXPECT_GT(b->aimError(), settled + 0.6f * 4.0f * b->targetSpeedError);
}

struct PauseCase {
    double scale;
};

class PausedBrain : public Brain, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PausedBrain, NeitherFiresNorMovesWhileTheGameIsHeld) {
    buildNavMesh();
    HitProbe* player = target(Vec3(0, 0, 12));
    AiBrain* b = fighter(Vec3(0, 0, 0));
    // A second soldier on the move, facing away from the player, checks that walking stops as well
    // as firing.
    AiBrain* walker = fighter(Vec3(6, 0, -5), AiTarget::kTeamB, AiBrain::Wander, Vec3(0, 0, -1));
    // Seen and aimed at, not yet fired: then the game is held.
    while (b->firstSightTime() < 0.0 && world.time().time < 1.0) step();
    ASSERT_GE(b->firstSightTime(), 0.0);
    world.time().timeScale = GetParam().scale;
    const Vec3 at = b->gameObject().position(), walkerAt = walker->gameObject().position();
    // These are real seconds: at a scale of 0.0001 they add up to one millisecond of game time,
    // far too little to finish a reaction.
    stepSeconds(10.0);
    EXPECT_EQ(b->shotsFired(), 0);
    EXPECT_FLOAT_EQ(player->taken, 0.0f);
    EXPECT_LT(glm::length(b->gameObject().position() - at), 0.01f);
    EXPECT_LT(glm::length(walker->gameObject().position() - walkerAt), 0.01f);
    world.time().timeScale = 1.0;
    stepSeconds(3.0);
    EXPECT_GT(b->shotsFired(), 0) << "back to full speed, the fight goes on";
}

// A held game may use a tiny scale instead of zero. Time then still creeps forward, so a test for
// exactly zero would not recognise the pause.
INSTANTIATE_TEST_SUITE_P(Scales, PausedBrain, ::testing::Values(PauseCase{0.00001}, PauseCase{0.0001}, PauseCase{0.0}));

TEST_F(Brain, SlowMotionSlowsTheFirstShot) {
    buildNavMesh();
    target(Vec3(0, 0, 12));
    AiBrain* b = fighter(Vec3(0, 0, 0));
    world.time().timeScale = 0.25;
    stepSeconds(b->reactionTime * 2.0);  // half the reaction time in game time
    EXPECT_EQ(b->shotsFired(), 0);
    // With the steps before, six reaction times have passed at quarter speed, which is 1.5 in game
    // time, so the first shot is now due.
    stepSeconds(b->reactionTime * 4.0);
    EXPECT_GT(b->shotsFired(), 0);
}

// The wall at z = 5 spans the whole floor between the two, so a searching soldier cannot walk
// round it either, however long it tries.
TEST_F(Brain, NoShotOrDamageGoesThroughAWall) {
    splitFloor(5.0f);
    buildNavMesh();
    HitProbe* player = target(Vec3(0, 0, 10));
    AiBrain* b = fighter(Vec3(0, 0, 0));
    stepSeconds(15.0);
    EXPECT_FALSE(b->canSeeTarget());
    EXPECT_EQ(b->shotsFired(), 0);
    EXPECT_FLOAT_EQ(player->taken, 0.0f);
}

TEST_F(Brain, OwnSideIsNeverHurtAndAHitIsRecordedBeforeItsDamage) {
    buildNavMesh();
    // The player stands between a companion and a soldier of the other side.
    HitProbe* player = target(Vec3(0.3f, 0, 6));
    AiBrain* ally = fighter(Vec3(0, 0, 0), AiTarget::kTeamA);
    ally->gameObject().getComponent<AiTarget>()->shooterId = 7;
    // The line from the companion to this soldier passes z = 6 at x of about 1.29, roughly a metre
    // from the player. The view is clear, yet wide shots go close to a friend.
    AiBrain* enemy = fighter(Vec3(3, 0, 14), AiTarget::kTeamB, AiBrain::Search, Vec3(0, 0, -1));
    enemy->range = 0.5f;  // the enemy only watches
    enemy->walkSpeed = enemy->runSpeed = 0.0f;
    ally->walkSpeed = ally->runSpeed = 0.0f;
    stepSeconds(8.0);
    ASSERT_GT(ally->shotsFired(), 0);
    EXPECT_EQ(ally->target().get(), &enemy->gameObject());
    auto* probe = enemy->gameObject().getComponent<HitProbe>();
    ASSERT_FALSE(probe->messages.empty()) << "some of the companion's shots land";
    // Each landed shot must leave two messages in this order, the shooter's id before the damage,
    // so the list is read in pairs. The bound keeps an unpaired last entry from being read past
    // the end.
    for (size_t i = 0; i + 1 < probe->messages.size(); i += 2) {
        EXPECT_EQ(probe->messages[i], "RecordhitByEnemyID");
        EXPECT_EQ(probe->messages[i + 1], "Damage");
    }
    for (int id : probe->shooterIds) EXPECT_EQ(id, 7);
    EXPECT_FLOAT_EQ(player->taken, 0.0f) << "the companion's shots never hurt its own side";
    EXPECT_TRUE(ally->gameObject().getComponent<HitProbe>()->messages.empty());
}

TEST_F(Brain, AHeardShotBehindTurnsTheSoldierThere) {
    splitFloor(-12.0f);
    buildNavMesh();
    SceneObject* player = world.findObject("/Player");
    (void)player;
    target(Vec3(20, 0, -20));  // out of reach behind the split
    AiBrain* b = fighter(Vec3(0, 0, 0), AiTarget::kTeamB, AiBrain::Wander);
    // Too short to reach the player or the noise, so only hearing can cause the alert.
    b->sightRange = 5.0f;
    step();
    noises->post(world, Vec3(0, 1, -8), 30.0f, 0, world.findObject("/Player"));
    step(2);
    EXPECT_EQ(b->state(), AiBrain::Alert);
    // The place remembered is that of the noise at z = -8, not that of the player at z = -20.
    EXPECT_NEAR(b->lastKnownPosition().z, -8.0f, 1e-3f);
    stepSeconds(0.7);
    Vec3 f = b->gameObject().forward();
    // A forward z below -0.9 means within about 26 degrees of straight back, after a half turn
    // from +z.
    EXPECT_LT(f.z, -0.9f) << "faces the noise";
}

TEST_F(Brain, ASightingIsCalledToIdleSquadmatesNearbyOnly) {
    buildNavMesh();
    target(Vec3(0, 0, 18));
    AiBrain* spotter = fighter(Vec3(0, 0, 0));
    // This one stands about 4.5 m from the spotter and hears the call; the other is about 21 m
    // away and stays idle.
    AiBrain* near = fighter(Vec3(4, 0, -2), AiTarget::kTeamB, AiBrain::Wander, Vec3(0, 0, -1));
    AiBrain* far = fighter(Vec3(-6, 0, -20), AiTarget::kTeamB, AiBrain::Wander, Vec3(0, 0, -1));
    near->sightRange = far->sightRange = 1.0f;  // neither could see the player by itself
    while (spotter->state() != AiBrain::Engage && world.time().time < 2.0) step();
    ASSERT_EQ(spotter->state(), AiBrain::Engage);
    EXPECT_EQ(near->state(), AiBrain::Alert);
    // The call passes on where the player was seen, at z = 18, and not where the spotter stands.
    EXPECT_NEAR(near->lastKnownPosition().z, 18.0f, 0.5f);
    EXPECT_EQ(far->state(), AiBrain::Idle);
}

TEST_F(Brain, AHitFromOutOfSightAlertsTowardsTheShooter) {
    buildNavMesh();
    target(Vec3(0, 0, -15));  // behind the soldier's back
    AiBrain* b = fighter(Vec3(0, 0, 0));
    b->idleMode = AiBrain::Wander;
    step();
    EXPECT_EQ(b->state(), AiBrain::Idle);
    // Damage carries only an amount, with no shooter. The brain is alerted within this call,
    // before another step is taken.
    b->gameObject().getComponent<AiHealth>()->Damage(10.0f);
    EXPECT_EQ(b->state(), AiBrain::Alert);
    stepSeconds(1.5);
    EXPECT_EQ(b->state(), AiBrain::Engage) << "turned round and found the shooter";
}

TEST_F(Brain, HitRepeatedlyItRunsToAPointHiddenFromTheTarget) {
    box("Crate", Vec3(3, 0.75f, 4), Vec3(2, 1.5f, 1));
    box("Crate2", Vec3(-4, 1.0f, 3), Vec3(1, 2, 2));
    box("Pillar", Vec3(0, 1.5f, 6), Vec3(1, 3, 1));
    buildNavMesh();
    target(Vec3(0, 0, 20));
    AiBrain* b = fighter(Vec3(0, 0, 0));
    while (b->state() != AiBrain::Engage && world.time().time < 3.0) step();
    ASSERT_EQ(b->state(), AiBrain::Engage);
    auto* health = b->gameObject().getComponent<AiHealth>();
    // Three hits cost only 15 of 400 health, so it is the repeated hits that send the soldier to
    // cover and not a low health.
    for (int i = 0; i < 3; ++i) health->Damage(5.0f);
    step();
    ASSERT_EQ(b->state(), AiBrain::Cover);
    ASSERT_TRUE(b->hasCoverPoint());
    const Vec3 cover = b->coverPoint();
    RaycastHit hit;
    // The ray runs from the player's eye height of 1.6 m to 1.2 m above the cover point. It has to
    // strike something on the way for the point to count as hidden.
    Vec3 eye(0, 1.6f, 20), chest = cover + Vec3(0, 1.2f, 0);
    ASSERT_TRUE(physics->raycast(eye, chest - eye, hit, glm::length(chest - eye))) << "the point is hidden";
    double until = world.time().time + 3.0;
    while (world.time().time < until && flat(b->gameObject().position() - cover) > 0.7f) step();
    EXPECT_LT(flat(b->gameObject().position() - cover), 0.7f) << "reached within 3 s";
    // Allows the full hiding time and one more second to come out and see the target again.
    stepSeconds(b->hideTime + 1.0);
    EXPECT_EQ(b->state(), AiBrain::Engage) << "peeks out to fire again";
}

struct IdleCase {
    int mode;
    float minTravel;   ///< metres walked in 12 s at least
    float maxFromSpawn;
};

class IdleBrain : public Brain, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleBrain, IdleModesMoveAsTheyShould) {
    buildNavMesh();
    target(Vec3(0, 0, 26));
    AiBrain* b = fighter(Vec3(0, 0, -20), AiTarget::kTeamB, GetParam().mode);
    // Keeps the player unseen from the spawn, so the distances measured come from the idle mode
    // and not from a fight.
    b->sightRange = 3.0f;
    const Vec3 spawn = b->gameObject().position();
    float travel = 0.0f, farthest = 0.0f;
    Vec3 prev = spawn;
    for (int i = 0; i < 12 * 60; ++i) {
        step();
        Vec3 p = b->gameObject().position();
        // Travel adds up the ground distance of each step, while farthest keeps the greatest
        // distance from the spawn. Together they tell a soldier that circles near home from one
        // that stands still or leaves.
        travel += flat(p - prev);
        prev = p;
        farthest = std::max(farthest, flat(p - spawn));
    }
    EXPECT_GT(travel, GetParam().minTravel);
    EXPECT_LT(farthest, GetParam().maxFromSpawn);
}

// Search hunts the player 46 m away; patrol and wander stay near their spawn.
INSTANTIATE_TEST_SUITE_P(Modes, IdleBrain,
                         ::testing::Values(IdleCase{AiBrain::Search, 20.0f, 60.0f}, IdleCase{AiBrain::Patrol, 4.0f, 10.0f},
                                           IdleCase{AiBrain::Wander, 4.0f, 30.0f}));

TEST_F(Brain, ADeadSoldierStopsThinking) {
    buildNavMesh();
    HitProbe* player = target(Vec3(0, 0, 15));
    AiBrain* b = fighter(Vec3(0, 0, 0));
    stepSeconds(2.0);
    // More than twice the 400 health, so a single call kills. The state is Dead at once, without a
    // step.
    b->gameObject().getComponent<AiHealth>()->Damage(1000.0f);
    EXPECT_EQ(b->state(), AiBrain::Dead);
    // Taken after the death, so the shots of the first two seconds do not count against it.
    const int shots = b->shotsFired();
    const float taken = player->taken;
    stepSeconds(3.0);
    EXPECT_EQ(b->shotsFired(), shots);
    EXPECT_FLOAT_EQ(player->taken, taken);
    // The dead soldier must also have left the service's list, which held this brain alone.
    EXPECT_TRUE(ai->brains().empty());
}

TEST_F(Brain, ASoldierOffTheMeshIsWarpedOnceWithAWarning) {
    buildNavMesh();
    target(Vec3(0, 0, 25));
    AiBrain* b = fighter(Vec3(0, 0, 34));  // beyond the floor's edge at 30
    b->sightRange = 2.0f;
    stepSeconds(9.0);
    // Exactly one warp in nine seconds: the soldier stays on the mesh afterwards and is not moved
    // again and again.
    EXPECT_EQ(ai->warps(), 1);
    EXPECT_TRUE(loggedContaining("moved to the navigation mesh"));
    EXPECT_TRUE(b->agent()->isOnNavMesh());
    EXPECT_LT(b->gameObject().position().z, 30.0f);
}

TEST_F(Brain, FollowersKeepTheirSlotsAndSearchWhenTheCaptainFalls) {
    splitFloor(12.0f);
    buildNavMesh();
    target(Vec3(0, 0, 25));  // unreachable: the squad just walks its idle
    AiBrain* lead = fighter(Vec3(0, 0, 0), AiTarget::kTeamB, AiBrain::Wander);
    auto* captain = lead->gameObject().addComponent<AiSquadCaptain>();
    auto members = std::make_shared<AiSquadCaptain::MemberList>();
    std::vector<AiBrain*> followers;
    for (float x : {-4.0f, 4.0f}) {
        AiBrain* f = fighter(Vec3(x, 0, -6), AiTarget::kTeamB, AiBrain::Wander);
        auto* ff = f->gameObject().addComponent<AiFormationFollower>();
        members->push_back(Ref<AiFormationFollower>(ff));
        followers.push_back(f);
    }
    // The captain shares the list through the pointer and takes no copy, so the list is filled
    // before it is handed over.
    captain->setSquadMembers(members);
    EXPECT_EQ(captain->sharedMembers().get(), members.get()) << "the same list, not a copy";
    stepSeconds(8.0);
    lead->walkSpeed = 0.0f;  // the captain halts: the members close up on their slots
    stepSeconds(4.0);
    for (AiBrain* f : followers) {
        auto* ff = f->gameObject().getComponent<AiFormationFollower>();
        EXPECT_TRUE(ff->hasCaptain());
        // The slots move with the captain, so they are measured only after it has stood still for
        // four seconds, with 1.6 m of tolerance.
        EXPECT_LT(flat(f->gameObject().position() - ff->slotPosition()), 1.6f);
    }
    lead->gameObject().getComponent<AiHealth>()->Damage(1000.0f);
    // No step lies between the captain's death and these checks, so the followers are released
    // within the Damage call and change from Wander to Search there.
    for (AiBrain* f : followers) {
        EXPECT_FALSE(f->gameObject().getComponent<AiFormationFollower>()->hasCaptain());
        EXPECT_EQ(f->idleMode, AiBrain::Search);
    }
}

TEST_F(Brain, AListWrittenByNameReachesTheCaptain) {
    splitFloor(12.0f);
    buildNavMesh();
    target(Vec3(0, 0, 25));
    AiBrain* lead = fighter(Vec3(0, 0, 0), AiTarget::kTeamB, AiBrain::Wander);
    auto* captain = lead->gameObject().addComponent<AiSquadCaptain>();
    AiBrain* member = fighter(Vec3(3, 0, -3), AiTarget::kTeamB, AiBrain::Wander);
    auto* follower = member->gameObject().addComponent<AiFormationFollower>();
    // As the squad hand-over in a scene writes it: a list of component references by field name.
    std::vector<Value> list{Value(Ref<Component>(follower))};
    ASSERT_TRUE(writeField(*captain, "squadMembers", Value(std::move(list))));
    ASSERT_EQ(captain->squadMembers().size(), 1u);
    // Writing the field by name must link the follower at once, just as setSquadMembers does, and
    // not only fill the list.
    EXPECT_TRUE(follower->hasCaptain());
    EXPECT_EQ(follower->captain(), captain);
}

}  // namespace
}  // namespace fps::test
