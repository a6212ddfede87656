/*
 * Helpers that work on whatever the calling component passes in and keep no state of their own.
 * The saved count lives in the owner's store, the cool-down's progress in the coroutine.
 */
#include "mission/ConsumableStock.h"

#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"

namespace fps::consumable {

int savedStock(Component& owner, const std::string& key) {
    // Only the returned number is corrected; the negative value stays in the store.
    int n = owner.store().getInt(key);
    if (n < 0) {
        owner.logWarning(owner.describe() + ": saved \"" + key + "\" is " + std::to_string(n) + "; counted as 0");
        return 0;
    }
    return n;
}

void takeOneSaved(Component& owner, const std::string& key) {
    ProgressStore& s = owner.store();
    int n = s.getInt(key);
    // The mission started from at least one; a count gone negative meanwhile is not made worse.
    if (n <= 0) return;
    s.setInt(key, n - 1);
}

void showState(const Ref<Button>& button, const Ref<SceneObject>& blocker, const Ref<Image>& filler, bool usable, float fill) {
    if (button) button->interactable = usable;
    if (blocker) blocker->setActive(!usable);
    if (filler) filler->setFillAmount(fill);
}

void showCount(const Ref<Label>& label, int count) {
    if (label) label->text = std::to_string(count);
}

// The Refs are taken by value so that the coroutine holds its own copies across each wait; owner
// is a reference and must outlive the routine.
TimedRoutine coolDown(Component& owner, Ref<Button> button, Ref<SceneObject> blocker, Ref<Image> filler) {
    // Starts from the fill shown now: at 0.5 about 100 steps, or 5 s, remain. Without a filler it
    // counts from 0.
    float fill = filler ? filler->fillAmount() : 0.0f;
    while (fill < 1.0f) {
        co_await waitReal(kStepSeconds);
        fill += kFillStep;
        if (filler) filler->setFillAmount(fill);
        owner.logInfo("Filling");
    }
    showState(button, blocker, filler, true, 1.0f);
}

}  // namespace fps::consumable
