#pragma once
// The object switching the level's trigger zones share.
#include <vector>

#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace fps::zone {

/// Sets every listed object that still exists active or inactive.
inline void setAll(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& o : objects)
        if (o) o->setActive(active);
}

}  // namespace fps::zone
