#pragma once
// A squad member: while its brain is idle it keeps its slot in the captain's formation (the slot
// is an offset in the captain's frame, handed out by the captain); it fights its own targets like
// any soldier and comes back to the slot afterwards. When the captain dies the member goes back to
// searching on its own.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class AiSquadCaptain;

class AiFormationFollower : public Component {
    FPS_COMPONENT(AiFormationFollower)
public:
    /// Offset from the captain, in the captain's frame (x right, z forward).
    Vec3 slot{0, 0, -2};

    bool hasCaptain() const;
    AiSquadCaptain* captain() const;
    /// Where the slot is now, in the world.
    Vec3 slotPosition() const;

    /// Called by the captain taking the member in (or, with null, letting it go).
    void joinCaptain(AiSquadCaptain* captain, const Vec3& slotOffset);
    /// The captain died: search alone.
    void captainLost();

private:
    Ref<AiSquadCaptain> captain_;
};

}  // namespace fps
