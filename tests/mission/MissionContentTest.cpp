// The generated mission scenes on the real content, every environment and every level: the holder's
// lists cover the 20 levels, each level's enemy count is what its spawners create, every level
// releases two soldiers within a minute and can end, the tags the components look up are there, the
// kit's indexes are in range, and every start pose and spawn point stands on clear floor in the
// level's real physics. The soldier templates are checked the way the guns see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/GameRuntime.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "foundation/MMStats.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "mission/EnemySpawner.h"
#include "mission/EnemyWrapperScript.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/PlayerPickUpItemScript.h"
#include "mission/TimeManagerScript.h"
#include "mission/UIManagerScript.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

constexpr int kLevels = 20;
constexpr int kEnemyLayer = 14;
constexpr float kPlayerRadius = 0.4f;

/// A headless game with one mission scene loaded straight from the build list, selecting `level`.
class MissionScene {
public:
    MissionScene(int env, int level) : runtime_(options()) {
        started = !runtime_.start().has_value();
        if (!started) return;
        world().log().enableCapture(true);
        // The run's selection survives the load, as when the menu opens the scene.
        SceneObject* stats = world().createObject("RunSelection");
        MMStats* s = stats->addComponent<MMStats>();
        s->selectedEnvID = env - 1;
        s->selectedLevelID = level;
        loaded = world().scenes().loadSceneNow("GamePlay_Env_" + std::to_string(env));
        director = world().findLive<GameManagerScript>();
        manager = LevelPlacemenetManager::Instance.get();
        physics = world().service<PhysicsWorld>();
    }
    static RuntimeOptions options() { return RuntimeOptions::headlessThrowaway(7); }
    World& world() { return runtime_.world(); }
    std::vector<std::string> errors() { return world().log().capturedTexts(LogLevel::Error); }

    bool started = false;
    bool loaded = false;
    GameManagerScript* director = nullptr;
    LevelPlacemenetManager* manager = nullptr;
    PhysicsWorld* physics = nullptr;

private:
    GameRuntime runtime_;
};

void walk(SceneObject* o, const std::function<void(SceneObject*)>& f) {
    f(o);
    for (SceneObject* c : o->children()) walk(c, f);
}


std::vector<SceneObject*> tagged(SceneObject* root, const std::string& tag) {
    std::vector<SceneObject*> out;
    walk(root, [&](SceneObject* o) {
        if (o->tag() == tag) out.push_back(o);
    });
    return out;
}

std::vector<EnemySpawner*> spawnersIn(SceneObject* root) {
    std::vector<EnemySpawner*> out;
    walk(root, [&](SceneObject* o) {
        if (auto* s = o->getComponent<EnemySpawner>()) out.push_back(s);
    });
    return out;
}

/// The enemy id a spawner creates, -1 for a random pistol or shotgun, -2 for none (the spawner's
/// order of kinds).
int kindOf(const EnemySpawner& s) {
    if (s.isRandom) return -1;
    if (s.isAssault) return 2;
    if (s.isPistol) return 0;
    if (s.isShotgun) return 1;
    if (s.isBoss) return 3;
    if (s.isRifle) return 4;
    return -2;
}

/// Soldiers released in the end when every soldier that appears is shot: kill-base spawners open
/// as the kills they wait for become possible.
int soldiersThatCanFall(const std::vector<EnemySpawner*>& spawners) {
    int released = 0;
    std::vector<int> waiting;
    for (const EnemySpawner* s : spawners) {
        if (s->isKillBaseEnabler) waiting.push_back(s->spawnAfterNoOfKills);
        else ++released;
    }
    std::sort(waiting.begin(), waiting.end());
    for (int k : waiting) {
        if (k > released) break;
        ++released;
    }
    return released;
}

class MissionContent : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        scene = std::make_unique<MissionScene>(GetParam(), 0);
        ASSERT_TRUE(scene->started);
        ASSERT_TRUE(scene->loaded);
        ASSERT_NE(scene->director, nullptr);
        ASSERT_NE(scene->manager, nullptr);
    }
    SceneObject* level(int i) { return scene->manager->levels[size_t(i)].get(); }
    std::string where(int i) const { return "GamePlay_Env_" + std::to_string(GetParam()) + " level " + std::to_string(i + 1); }

    std::unique_ptr<MissionScene> scene;
};

TEST_P(MissionContent, TheHolderListsEveryLevelAndOnlyTheSelectedOneComesToLife) {
    LevelPlacemenetManager& m = *scene->manager;
    EXPECT_TRUE(scene->errors().empty()) << ::testing::PrintToString(scene->errors());
    ASSERT_EQ(m.levels.size(), size_t(kLevels));
    EXPECT_EQ(m.EnemiesInLevel.size(), size_t(kLevels));
    EXPECT_EQ(m.isKillBAse.size(), size_t(kLevels));
    std::set<SceneObject*> distinct;
    for (int i = 0; i < kLevels; ++i) {
        ASSERT_TRUE(level(i)) << where(i);
        distinct.insert(level(i));
        EXPECT_NE(level(i)->getComponent<LevelHandlerScript>(), nullptr) << where(i);
        EXPECT_EQ(level(i)->activeSelf(), i == 0) << where(i);
    }
    EXPECT_EQ(distinct.size(), size_t(kLevels));
    // Inactive levels have not come to life: one level handler runs, and no spawner yet.
    EXPECT_EQ(scene->world().findAllLive<LevelHandlerScript>().size(), 1u);
    EXPECT_TRUE(scene->world().findAllLive<EnemySpawner>().empty());
    ASSERT_GE(scene->director->levelPlacementHolder.size(), 7u);
    EXPECT_EQ(scene->director->levelPlacementHolder[size_t(GetParam() - 1)].get(), &m.gameObject());
}

TEST_P(MissionContent, EveryLevelCountsTheSoldiersItsSpawnersCreate) {
    for (int i = 0; i < kLevels; ++i) {
        std::vector<SceneObject*> containers = tagged(level(i), "EnemyContainer");
        ASSERT_EQ(containers.size(), 1u) << where(i);
        SceneObject* first = containers[0]->child(0);
        ASSERT_NE(first, nullptr) << where(i);
        EXPECT_FALSE(first->activeSelf()) << where(i) << ": the spawners' parent starts inactive";
        std::vector<EnemySpawner*> spawners = spawnersIn(level(i));
        // Each spawner yields one soldier and sits directly under the container's first child.
        EXPECT_EQ(scene->manager->EnemiesInLevel[size_t(i)], int(spawners.size())) << where(i);
        for (EnemySpawner* s : spawners) {
            EXPECT_EQ(s->gameObject().parent(), first) << where(i) << ": " << s->gameObject().path();
            const int kind = kindOf(*s);
            EXPECT_NE(kind, -2) << where(i) << ": " << s->gameObject().path() << " has no kind";
            if (kind >= 0) {
                ASSERT_LT(kind, int(scene->director->Enemies.size())) << where(i);
                EXPECT_TRUE(scene->director->Enemies[size_t(kind)]) << where(i);
            }
        }
    }
}

TEST_P(MissionContent, EveryLevelReleasesTwoSoldiersWithinAMinute) {
    for (int i = 0; i < kLevels; ++i) {
        const float delay = level(i)->getComponent<LevelHandlerScript>()->enemiesDelay;
        int early = 0;
        for (EnemySpawner* s : spawnersIn(level(i))) {
            const float wait = s->spawnTime > 50.0f ? 3.0f : s->spawnTime;  // the spawner's own rule
            if (!s->isKillBaseEnabler && delay + wait <= 60.0f) ++early;
        }
        EXPECT_GE(early, 2) << where(i);
    }
}

TEST_P(MissionContent, EveryLevelCanEnd) {
    for (int i = 0; i < kLevels; ++i) {
        std::vector<EnemySpawner*> spawners = spawnersIn(level(i));
        // Every soldier can appear and fall, so the counter can reach the level's count.
        EXPECT_EQ(soldiersThatCanFall(spawners), int(spawners.size())) << where(i) << ": a kill-base group waits forever";
        if (scene->manager->isKillBAse[size_t(i)]) continue;
        // Otherwise it needs an end zone switched on at the clear, or a bomb target and the bomb.
        const LevelHandlerScript* h = level(i)->getComponent<LevelHandlerScript>();
        bool zone = false;
        for (const auto& o : h->objToEnableOnAllKills)
            if (o && o->getComponent("Env_1Level10EndDetectorScript")) zone = true;
        bool bomb = false;
        for (SceneObject* t : tagged(level(i), "LevelHandler"))
            if (t->getComponent("ObjToExplodeScript")) bomb = true;
        if (bomb) {
            WeaponInventory* inv = scene->world().findLive<WeaponInventory>();
            bomb = inv && int(inv->weapons.size()) > WeaponInventory::kBombIndex && inv->weapons[WeaponInventory::kBombIndex] &&
                   inv->weapons[WeaponInventory::kBombIndex]->getComponent<RemoteBomb>();
        }
        // Or a hold-to-pick objective on the level its pick turns into a kill-base level.
        SceneObject* pick = level(i)->find("Objective");
        bool objective = i == PlayerPickUpItemScript::kKillBaseLevel && pick && pick->getComponent<PlayerPickUpItemScript>();
        EXPECT_TRUE(zone || bomb || objective) << where(i) << " neither ends by kills, nor has an end zone, a bomb target or an objective";
    }
}

TEST_P(MissionContent, TheTagsTheComponentsLookUpArePresent) {
    World& w = scene->world();
    EXPECT_EQ(w.findAllWithTag("Player").size(), 1u);
    EXPECT_EQ(scene->director->player.get(), w.findWithTag("Player"));
    for (const char* tag : {"BGSource", "SFXSource"}) EXPECT_NE(w.findWithTag(tag), nullptr) << tag;
    EXPECT_TRUE(scene->director->bgSource && scene->director->sfxSource);
    for (int i = 0; i < kLevels; ++i) {
        // A bomb target is the level's "LevelHandler"; at most one per level.
        EXPECT_LE(tagged(level(i), "LevelHandler").size(), 1u) << where(i);
    }
}

// What scripts and the HUD count on in every mission scene: the director's volume sliders are the
// pause screen's, slow motion knows the HUD and the player, the loading screen starts hidden.
TEST_P(MissionContent, TheDirectorHudAndPlayerAreWiredTogether) {
    GameManagerScript& gm = *scene->director;
    UIManagerScript* hud = scene->world().findLive<UIManagerScript>();
    TimeManagerScript* slow = scene->world().findLive<TimeManagerScript>();
    ASSERT_TRUE(hud && slow);
    ASSERT_GE(hud->Screens.size(), 3u);
    ASSERT_TRUE(gm.musicSlider && gm.sfxSlider && hud->Screens[0]);
    EXPECT_TRUE(gm.musicSlider->gameObject().isInSubtreeOf(hud->Screens[0].get()));
    EXPECT_TRUE(gm.sfxSlider->gameObject().isInSubtreeOf(hud->Screens[0].get()));
    EXPECT_EQ(slow->UIM.get(), hud);
    EXPECT_EQ(slow->player.get(), gm.player.get());
    EXPECT_TRUE(gm.enemiesCounter && gm.levelsCounters && gm.headshot && gm.playerRotator && gm.parentPopupAnchor);
    EXPECT_TRUE(gm.weaponPickHolder && gm.weaponPickUp);
    // Floating numbers live in the play group, so a screen or the loading screen covers them.
    ASSERT_FALSE(hud->otherUI.empty());
    EXPECT_TRUE(gm.parentPopupAnchor && gm.parentPopupAnchor->isInSubtreeOf(hud->otherUI[0].get()));
    ASSERT_TRUE(hud->loadingScreen);
    EXPECT_FALSE(hud->loadingScreen->activeSelf());
    EXPECT_EQ(scene->manager->fpCamera.get(), scene->world().findWithTag("MainCamera"));
}

TEST_P(MissionContent, KitIndexesAreInRange) {
    WeaponInventory* inv = scene->world().findLive<WeaponInventory>();
    ASSERT_NE(inv, nullptr);
    ASSERT_GE(int(inv->weapons.size()), WeaponInventory::kMinSlots);
    ASSERT_GE(inv->defaultWeapon, 0);
    ASSERT_LT(inv->defaultWeapon, int(inv->weapons.size()));
    EXPECT_TRUE(inv->weapons[size_t(inv->defaultWeapon)]);
    ASSERT_TRUE(inv->weapons[WeaponInventory::kBombIndex]);
    EXPECT_NE(inv->weapons[WeaponInventory::kBombIndex]->getComponent<RemoteBomb>(), nullptr);
    for (size_t k = 0; k < inv->weapons.size(); ++k) {
        if (inv->weapons[k] && k != size_t(WeaponInventory::kBombIndex)) {
            EXPECT_NE(inv->weapons[k]->getComponent<ShotCaster>(), nullptr) << "kit index " << k;
        }
    }
    EXPECT_GE(scene->director->Enemies.size(), 5u);
}

// Room to stand and to crouch and stand up again, floor underfoot, and clear floor a few metres
// ahead, against the level's own cover and the shared layout, in the physics the game plays in.
TEST_P(MissionContent, StartPosesAndSpawnPointsStandOnClearFloor) {
    PhysicsWorld& physics = *scene->physics;
    scene->world().findWithTag("Player")->setActive(false);  // its own capsule is not in the way
    level(0)->setActive(false);
    auto blocked = [&](const Vec3& at, float radius) { return !physics.overlapSphere(at, radius).empty(); };
    auto floorUnder = [&](const Vec3& at) {
        RaycastHit hit;
        return physics.raycast(at + Vec3(0, 1, 0), Vec3(0, -1, 0), hit, 1.3f) && hit.point.y > -0.2f && hit.point.y < 0.3f;
    };
    for (int i = 0; i < kLevels; ++i) {
        level(i)->setActive(true);
        physics.syncTransforms();
        SceneObject* start = level(i)->getComponent<LevelHandlerScript>()->fpsPlayerPos.get();
        ASSERT_NE(start, nullptr) << where(i);
        const Vec3 p = start->position();
        EXPECT_TRUE(floorUnder(p)) << where(i) << ": no floor at the start";
        for (float y : {0.5f, 1.0f, 1.6f}) EXPECT_FALSE(blocked(p + Vec3(0, y, 0), kPlayerRadius)) << where(i) << " at height " << y;
        RaycastHit hit;
        EXPECT_FALSE(physics.raycast(p + Vec3(0, 0.1f, 0), Vec3(0, 1, 0), hit, 2.3f)) << where(i) << ": a ceiling over the start";
        Vec3 ahead = start->forward();
        ahead.y = 0;
        ahead = glm::normalize(ahead);
        for (float d = 1.0f; d <= 4.0f; d += 0.5f) {
            const Vec3 q = p + ahead * d;
            EXPECT_TRUE(floorUnder(q)) << where(i) << ": no floor " << d << " m ahead";
            EXPECT_FALSE(blocked(q + Vec3(0, 1.0f, 0), kPlayerRadius)) << where(i) << ": blocked " << d << " m ahead";
        }
        for (EnemySpawner* s : spawnersIn(level(i))) {
            const Vec3 sp = s->gameObject().position();
            EXPECT_TRUE(floorUnder(sp)) << where(i) << ": no floor under " << s->gameObject().path();
            EXPECT_FALSE(blocked(sp + Vec3(0, 0.9f, 0), 0.35f)) << where(i) << ": " << s->gameObject().path() << " is inside something";
        }
        level(i)->setActive(false);
    }
}

// The soldiers' navigation mesh as the game builds it with each level switched on: every spawn
// point is on it, and from there a path leads to the player's start.
TEST_P(MissionContent, SoldiersCanWalkFromTheirSpawnPointsToThePlayer) {
    NavigationService* nav = scene->world().service<NavigationService>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->hasNavMesh());
    scene->world().findWithTag("Player")->setActive(false);
    level(0)->setActive(false);
    for (int i = 0; i < kLevels; ++i) {
        level(i)->setActive(true);
        ASSERT_TRUE(nav->buildFromScene(nav->settings())) << where(i);
        Vec3 start;
        ASSERT_TRUE(nav->samplePosition(level(i)->getComponent<LevelHandlerScript>()->fpsPlayerPos->position(), 1.0f, start))
            << where(i) << ": the start is off the mesh";
        for (EnemySpawner* s : spawnersIn(level(i))) {
            Vec3 from;
            ASSERT_TRUE(nav->samplePosition(s->gameObject().position(), 1.0f, from)) << where(i) << ": " << s->gameObject().path();
            std::vector<Vec3> corners;
            EXPECT_TRUE(nav->findPath(from, start, corners) && !corners.empty() && glm::distance(corners.back(), start) < 1.0f)
                << where(i) << ": no way from " << s->gameObject().path() << " to the player";
        }
        level(i)->setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, MissionContent, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& p) { return "Env_" + std::to_string(p.param); });

// The level start of a few levels across the environments: the player stands on the start pose.
TEST(MissionContentStart, TheLevelStartPlacesThePlayerOnItsStartPose) {
    for (auto [env, lvl] : {std::pair{1, 0}, {3, 7}, {5, 12}, {7, 19}}) {
        MissionScene s(env, lvl);
        ASSERT_TRUE(s.loaded);
        s.world().step(1.0 / 60.0);
        SceneObject* start = s.manager->levels[size_t(lvl)]->getComponent<LevelHandlerScript>()->fpsPlayerPos.get();
        SceneObject* player = s.world().findWithTag("Player");
        ASSERT_TRUE(start && player);
        EXPECT_LT(glm::distance(player->position(), start->position()), 0.1f) << "env " << env << " level " << lvl + 1;
        EXPECT_TRUE(s.errors().empty()) << ::testing::PrintToString(s.errors());
    }
}

// ---------------------------------------------------------------- soldiers

struct SoldierCase {
    int id;
    const char* kind;
};

class SoldierTemplates : public ::testing::TestWithParam<SoldierCase> {};

/// The soldier of an enemy id, standing at the origin facing -Z (toward a shooter at z = -10).
SceneObject* standSoldier(MissionScene& s, int id) {
    TemplateRef t = s.director->GetEnemyWithID(id);
    if (!t) return nullptr;
    return s.world().instantiate(t, Vec3(0, 0, 0), quatFromEuler(Vec3(0, 180, 0)), nullptr);
}

TEST_P(SoldierTemplates, ReadsToTheGunsByItsTaggedParts) {
    MissionScene s(1, 0);
    ASSERT_TRUE(s.loaded);
    s.world().findWithTag("Player")->setActive(false);
    s.manager->levels[0]->setActive(false);
    SceneObject* soldier = standSoldier(s, GetParam().id);
    ASSERT_NE(soldier, nullptr);
    EXPECT_TRUE(s.errors().empty()) << ::testing::PrintToString(s.errors());

    AiHealth* health = soldier->getComponent<AiHealth>();
    EnemyWrapperScript* wrapper = soldier->getComponent<EnemyWrapperScript>();
    ASSERT_TRUE(health && wrapper);
    EXPECT_EQ(health->enemyWrapper.get(), wrapper);
    ASSERT_TRUE(wrapper->HBCanvas && wrapper->hBar && wrapper->enemyWeapon && wrapper->Enemy);
    EXPECT_FALSE(wrapper->HBCanvas->activeSelf());
    RigidBody* gunBody = wrapper->enemyWeapon->getComponent<RigidBody>();
    ASSERT_NE(gunBody, nullptr);
    EXPECT_TRUE(gunBody->isKinematic());
    CapsuleCollider* stand = soldier->getComponent<CapsuleCollider>();
    ASSERT_NE(stand, nullptr);
    EXPECT_TRUE(stand->isTrigger());

    std::vector<Collider*> parts;
    walk(soldier, [&](SceneObject* o) {
        for (Collider* c : o->getComponents<Collider>())
            if (!c->isTrigger()) parts.push_back(c);
    });
    int heads = 0, bodies = 0;
    for (Collider* c : parts) {
        EXPECT_EQ(c->gameObject().layer(), kEnemyLayer) << c->gameObject().path();
        heads += c->gameObject().tag() == "Headshot";
        bodies += c->gameObject().tag() == "HitBox";
    }
    EXPECT_EQ(heads, 1);
    EXPECT_GE(bodies, 3);

    // A shooter's rays from 10 m in front meet the head and the body, not the standing capsule.
    s.physics->syncTransforms();
    const float scale = GetParam().id == 3 ? 1.28f : 1.0f;
    auto firstTag = [&](float y) {
        RaycastHit hit;
        if (!s.physics->raycast(Vec3(0, y, -10), Vec3(0, 0, 1), hit, 20.0f, 1 << kEnemyLayer)) return std::string("nothing");
        return hit.object->tag();
    };
    EXPECT_EQ(firstTag(1.70f * scale), "Headshot");
    EXPECT_EQ(firstTag(1.05f * scale), "HitBox");
    EXPECT_EQ(firstTag(0.5f * scale), "HitBox");
}

TEST(SoldierTemplatesSize, TheBossStandsTallest) {
    MissionScene s(1, 0);
    ASSERT_TRUE(s.loaded);
    std::map<int, float> heads;
    for (int id = 0; id < 5; ++id) {
        SceneObject* soldier = standSoldier(s, id);
        ASSERT_NE(soldier, nullptr);
        for (SceneObject* h : tagged(soldier, "Headshot")) heads[id] = h->position().y;
    }
    for (int id : {0, 1, 2, 4}) EXPECT_GT(heads[3], heads[id] + 0.3f) << "enemy id " << id;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoldierTemplates,
                         ::testing::Values(SoldierCase{0, "Pistol"}, SoldierCase{1, "Shotgun"}, SoldierCase{2, "Assault"},
                                           SoldierCase{3, "Boss"}, SoldierCase{4, "Rifle"}),
                         [](const ::testing::TestParamInfo<SoldierCase>& p) { return std::string(p.param.kind); });

}  // namespace
}  // namespace fps::test
