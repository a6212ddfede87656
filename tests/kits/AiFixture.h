#pragma once
// The kit fixture with navigation, the AI service and the noise board, a stand-in for the player
// (a target of team A with the player's 1000 hit points regenerating 100 a second) and soldiers
// built like the templates: agent, health, target, brain, and parts on the enemy layer.
#include <memory>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationService.h"
#include "kits/ai/AiBrain.h"
#include "kits/ai/AiService.h"
#include "kits/ai/AiTarget.h"
#include "kits/combat/NoiseService.h"

namespace fps::test {

/// What a shot target hears, in order, and a health that regenerates on scaled time.
class HitProbe : public Component {
    FPS_COMPONENT(HitProbe)
public:
    float hitpoints = 1000.0f;
    float regen = 100.0f;
    float taken = 0.0f;
    std::vector<std::string> messages;
    std::vector<int> shooterIds;
    double diedAt = -1.0;
    void Damage(float amount) {
        messages.push_back("Damage");
        taken += amount;
        hitpoints -= amount;
        if (hitpoints <= 0.0f && diedAt < 0.0) diedAt = time().time;
    }
    void RecordhitByEnemyID(int id) {
        messages.push_back("RecordhitByEnemyID");
        shooterIds.push_back(id);
    }
    void onFrame() override {
        if (diedAt < 0.0 && hitpoints < 1000.0f) hitpoints = std::min(1000.0f, hitpoints + regen * time().deltaTime);
    }
};

class AiFixture : public KitFixture {
protected:
    AiFixture() {
        HitProbe::staticClass();
        nav = &world.addService(std::make_unique<NavigationService>(world));
        ai = &world.addService(std::make_unique<AiService>(world));
        noises = &NoiseService::of(world);
    }

    void buildNavMesh() {
        NavMeshSettings s;
        s.agentRadius = 0.4f;
        ASSERT_TRUE(nav->buildFromScene(s));
    }

    /// The player stand-in: a solid capsule on layer 0, team A, feet at `feet`.
    HitProbe* target(const Vec3& feet, const std::string& name = "Player") {
        SceneObject* o = world.createObject(name);
        o->setPosition(feet);
        auto* capsule = o->addComponent<CapsuleCollider>();
        capsule->setRadius(0.4f);
        capsule->setHeight(2.0f);
        capsule->setCenter(Vec3(0, 1, 0));
        auto* t = o->addComponent<AiTarget>();
        t->team = AiTarget::kTeamA;
        return o->addComponent<HitProbe>();
    }

    /// A soldier of `team` (parts on layer 14 for B, 15 for A) facing `facing`.
    AiBrain* fighter(const Vec3& feet, int team = AiTarget::kTeamB, int idleMode = AiBrain::Search,
                     const Vec3& facing = Vec3(0, 0, 1)) {
        const int layer = team == AiTarget::kTeamA ? 15 : 14;
        SceneObject* root = world.createObject(team == AiTarget::kTeamA ? "Companion" : "Soldier");
        root->setPosition(feet);
        root->setRotation(quatFromEuler(Vec3(0, glm::degrees(std::atan2(facing.x, facing.z)), 0)));
        root->setLayer(layer);
        auto* agent = root->addComponent<NavAgent>();
        agent->radius = 0.36f;
        agent->height = 1.86f;
        auto* health = root->addComponent<AiHealth>();
        health->health = health->maxHealth = 400.0f;
        auto* t = root->addComponent<AiTarget>();
        t->team = team;
        t->aimHeight = 1.25f;
        root->addComponent<HitProbe>()->regen = 0.0f;
        SceneObject* body = world.createObject("Body", root);
        body->setLayer(layer);
        body->setTag("HitBox");
        body->setLocalPosition(Vec3(0, 0.9f, 0));
        body->addComponent<BoxCollider>()->setSize(Vec3(0.47f, 1.6f, 0.34f));
        SceneObject* head = world.createObject("Head", root);
        head->setLayer(layer);
        head->setTag("Headshot");
        head->setLocalPosition(Vec3(0, 1.69f, 0));
        head->addComponent<SphereCollider>()->setRadius(0.155f);
        auto* brain = root->addComponent<AiBrain>();
        brain->idleMode = idleMode;
        return brain;
    }

    static float flat(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

    NavigationService* nav = nullptr;
    AiService* ai = nullptr;
    NoiseService* noises = nullptr;
};

}  // namespace fps::test
