#pragma once
// A target board that names whatever strikes it in the log (for tuning tracers and guns by eye).
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ShootingBillBoardScript : public Component {
    FPS_COMPONENT(ShootingBillBoardScript)
public:
    void onHit(const Collision& collision) override;
};

}  // namespace fps
