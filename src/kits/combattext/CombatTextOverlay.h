#pragma once
// Floating combat numbers. Show() puts a number over a world object: a Label from a small pool under
// the overlay's object (which must sit on a canvas and fill the screen; without a parent the overlay
// makes its own canvas), placed each frame where the object's point above it appears on the main
// camera's view, rising riseSpeed units per second and fading out over lifetime seconds of real
// time, so numbers still float while the game is paused. When the pool is full the oldest number
// makes room. A critical number is larger and red.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class Label;

enum class CombatTextKind { Hit = 0, Critical = 1 };

class CombatTextOverlay : public Component {
    FPS_COMPONENT(CombatTextOverlay)
public:
    static constexpr int kDefaultPool = 8;

    int poolSize = kDefaultPool;
    /// Real seconds a number lives.
    float lifetime = 1.0f;
    /// World units per second the number rises.
    float riseSpeed = 1.2f;
    /// Starting height above the object's origin.
    float heightOffset = 2.1f;
    Color hitColor{1.0f, 0.93f, 0.35f, 1.0f};
    Color criticalColor{1.0f, 0.22f, 0.18f, 1.0f};
    int hitFontSize = 26;
    int criticalFontSize = 38;

    /// Shows `value` over `target` through the overlay on `parent` (added there on first use; a
    /// null parent uses an overlay on a canvas of its own).
    static CombatTextOverlay* show(World& world, SceneObject& target, int value, CombatTextKind kind,
                                   SceneObject* parent);
    /// Shows a number over `target` with this overlay.
    void Show(SceneObject& target, int value, CombatTextKind kind);

    /// Numbers showing now.
    int activeCount() const;
    /// The label of entry i of the pool (tests and scripts read it).
    Label* entryLabel(int i) const;
    int entryCount() const { return int(entries_.size()); }

    void onFrame() override;
    void onDeactivated() override;

private:
    struct Entry {
        Ref<SceneObject> object;  ///< the label's object under the overlay
        Ref<Label> label;
        Ref<SceneObject> target;
        Vec3 lastAnchor{0, 0, 0};  ///< where the target stood (kept if it goes away)
        double born = -1.0;        ///< real time shown; negative: free
        CombatTextKind kind = CombatTextKind::Hit;
    };
    Entry& take();
    void place(Entry& e, double now);

    std::vector<Entry> entries_;
};

}  // namespace fps
