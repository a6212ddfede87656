#pragma once
// Delivery of clip events: the event's operation goes to every component of the animated object.
#include <set>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace fps {

class Component;

/// Sends the event from `owner`'s object; warns once per event that nothing received it. Returns
/// whether the owner may go on (still enabled on an active object: an event may switch it off).
bool sendAnimationEvent(Component& owner, const AnimationClip& clip, const AnimationEvent& event,
                        std::set<std::string>& warnedOnce);

}  // namespace fps
