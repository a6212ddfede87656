#pragma once
// What soldiers fight: anything with a team, the player and every soldier alike. The AI service
// keeps the live ones in its registry; brains pick their targets there and aim at aimHeight above
// the object's origin (the chest).
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class AiTarget : public Component {
    FPS_COMPONENT(AiTarget)
public:
    static constexpr int kTeamA = 0;
    static constexpr int kTeamB = 1;

    /// 0 team A (the player and companions), 1 team B (solo soldiers).
    int team = kTeamB;
    /// Height of the chest above the object's origin: where shots go.
    float aimHeight = 1.3f;
    /// The member id a hit by this fighter reports ("RecordhitByEnemyID", before "Damage"); written
    /// by the team components at spawn, -1 when nobody counts it.
    int shooterId = -1;

    /// Changes sides (the AI service's lists follow).
    void setTeam(int newTeam);
    int getTeam() const { return team; }

    /// Still in the fight: active and not a corpse.
    bool fighting() const;
    Vec3 aimPoint() const;

    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

private:
    friend class AiService;
    bool registered_ = false;
    int listedTeam_ = -1;  ///< the team list of the AI service it sits in
    const class Damageable* health_ = nullptr;
};

/// The target component on `o` or its nearest ancestor, or null.
AiTarget* targetOf(SceneObject* o);

}  // namespace fps
