#pragma once
// On each soldier template: the health bar over the soldier while it is being hit, the gun it drops
// when it dies, and the move of body and gun off the enemy layer.
#include "engine/ui/Image.h"
#include "kits/ai/AiHealth.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class EnemyWrapperScript : public Component {
    FPS_COMPONENT(EnemyWrapperScript)
public:
    Ref<SceneObject> HBCanvas;
    Ref<AiHealth> playerHealthHandler;
    Ref<Image> hBar;
    float maxAmount = 100.0f;
    float currentHealth = 100.0f;
    Ref<SceneObject> enemyWeapon;
    Ref<SceneObject> Enemy;

    /// Metres from the soldier's feet, over the ground, where a dropped gun starts at least.
    static constexpr float kDropAside = 0.7f;
    /// Metres per second the gun is tossed out (and up) when dropped.
    static constexpr float kDropToss = 1.2f;

    void onCreated() override;
    void onFrame() override;
    void onDeactivated() override;

    void EnablingPlayerHBCanvas();
    void AutoDisableCanvas();
    void DropEnemyGun();
    void DestroyEnemyWeapon();
    /// Puts the object and all its descendants on the layer, depth first.
    void ChangeLayers(SceneObject* go, int layer);

    /// The bar's fill for a health: health over the template's, full while a soldier whose template
    /// gave no health lives.
    float fillFor(float health) const;

private:
    bool dropped_ = false;
};

}  // namespace fps
