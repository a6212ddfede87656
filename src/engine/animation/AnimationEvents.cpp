/*
 * Sends a clip event to the animated object as a message, reports an event nobody received, and
 * tells the caller whether its owner may play on.
 */
#include "engine/animation/AnimationEvents.h"

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

bool sendAnimationEvent(Component& owner, const AnimationClip& clip, const AnimationEvent& event,
                        std::set<std::string>& warnedOnce) {
    // A receiver may destroy the owner, so this handle is tested before owner is used again.
    Ref<Component> self(&owner);
    int received = owner.world().sendMessage(owner.gameObject(), event.operation, event.argument);
    if (!self) return false;
    // The key leaves out the time: two "step" events in one clip share a single warning.
    if (received == 0 && warnedOnce.insert(clip.name + "/" + event.operation).second)
        owner.logWarning(fmt::format("{}: animation event '{}' at {} s of clip '{}' found no receiver",
                                     owner.describe(), event.operation, formatNumber(event.time), clip.name));
    return owner.isActiveAndEnabled();
}

}  // namespace fps
