#pragma once
// On an inactive spawn point inside a level's enemy container: when the point is switched on it
// waits, creates one soldier from one of the director's templates and switches itself off. A
// kill-base spawner waits for a number of mission kills instead.
#include "mission/GameManagerScript.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class EnemySpawner : public Component {
    FPS_COMPONENT(EnemySpawner)
public:
    /// The AiBrain field that holds the idle mode, and the kit's numbers for the modes.
    static constexpr const char* kIdleModeField = "idleMode";
    static constexpr int kSearch = 1;
    static constexpr int kPatrol = 2;
    static constexpr int kWander = 3;

    TemplateRef enemyTemplate;
    float spawnTime = 0.0f;
    float health = 50.0f;
    bool isKillBaseEnabler = false;
    bool isOnce = false;
    int spawnAfterNoOfKills = 0;
    bool isRandom = false;
    bool isPistol = false;
    bool isShotgun = false;
    bool isAssault = false;
    bool isRifle = false;
    bool isBoss = false;
    bool isPatrol = false;
    bool isWander = false;
    bool isSearch = true;
    Ref<GameManagerScript> GM;

    void onCreated() override;
    void onActivated() override;
    void onFrame() override;

    TimedRoutine InstantiateEnemy();

private:
    /// The template of this spawn, or null after logging why there is none.
    TemplateRef chooseTemplate();
    /// Logs what is wrong with this spawner and switches it off.
    void refuse(const std::string& why);
};

}  // namespace fps
