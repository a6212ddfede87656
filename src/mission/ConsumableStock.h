#pragma once
// What the consumable buttons share: the saved stock read at creation (a negative one counts as 0,
// logged), the button's look for "ready", "used" and "empty", and the real-time cool-down that
// refills the radial filler.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/TimedRoutine.h"

namespace fps {

namespace consumable {

/// Fill added per step and the real-time step of a cool-down: 200 steps, about 10 s, also paused.
inline constexpr float kFillStep = 0.005f;
inline constexpr double kStepSeconds = 0.05;

/// The saved count under `key`; a negative value is logged against `owner` and read as 0.
int savedStock(Component& owner, const std::string& key);
/// Takes one from the saved count (read, subtract, write); a negative count stays as it is.
void takeOneSaved(Component& owner, const std::string& key);
/// Button on or off, the cover shown when off, the filler at `fill`.
void showState(const Ref<Button>& button, const Ref<SceneObject>& blocker, const Ref<Image>& filler, bool usable, float fill);
void showCount(const Ref<Label>& label, int count);
/// Refills `filler` in real time, logging "Filling" each step, then makes the button usable.
TimedRoutine coolDown(Component& owner, Ref<Button> button, Ref<SceneObject> blocker, Ref<Image> filler);

}  // namespace consumable

}  // namespace fps
