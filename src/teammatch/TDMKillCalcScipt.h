#pragma once
// The player's points popup: 50+ for a kill, 50 more for each further kill while it is still up,
// and gone 1.5 s after the last one. It sits, hidden, as the first child of the object tagged
// "PointAdderHolder"; a kill by the player shows it, or raises it when it is already up.
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class World;

class TDMKillCalcScipt : public Component {
    FPS_COMPONENT(TDMKillCalcScipt)
public:
    static constexpr int kPointsPerKill = 50;
    static constexpr double kStaySeconds = 1.5;
    static constexpr const char* kHolderTag = "PointAdderHolder";

    int defaultAmount = kPointsPerKill;
    Ref<Label> damagePointTM;
    int gainPoints = 0;

    void onActivated() override;
    void onDeactivated() override;

    /// A further kill while the popup is up: the streak grows and the popup stays 1.5 s more.
    void InCreaseDamagepoint();
    void AutoDisableText();

    /// A kill by the player: shows the popup under the "PointAdderHolder" object, or raises it when
    /// it is already shown. False (with an error) when the scene has no such popup.
    static bool raiseFor(World& world);

private:
    void show(int points);
};

}  // namespace fps
