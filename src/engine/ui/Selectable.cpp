/*
 * Tests destroyed, active, enabled and interactable in that order; why receives the reason for the
 * first failure and stays untouched when all pass.
 */
#include "engine/ui/Selectable.h"

#include "platform/SceneObject.h"

namespace fps {

bool Selectable::usable() const {
    std::string why;
    return usable(why);
}

bool Selectable::usable(const Component& widget, bool interactable, std::string& why) {
    // Tested first, so a destroyed widget is not asked for its game object.
    if (widget.destroyed()) {
        why = widget.describe() + " is destroyed";
        return false;
    }
    if (!widget.gameObject().activeInHierarchy()) {
        why = widget.gameObject().path() + " is not active";
        return false;
    }
    if (!widget.enabled()) {
        why = widget.describe() + " is disabled";
        return false;
    }
    if (!interactable) {
        why = widget.describe() + " is not interactable";
        return false;
    }
    return true;
}

}  // namespace fps
