/*
 * Hooks and the two operations funnel through note(), which appends "label:event" to one static
 * journal, so a test can check the order of events across several probes.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, for lifecycle tests.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace fps::test {

class HookProbe : public Component {
    FPS_COMPONENT(HookProbe)
public:
    // Entries outlive the probes that wrote them and stay until a caller clears the list.
    static std::vector<std::string>& journal();
    std::string label = "probe";
    int hits = 0;
    float lastFloat = 0.0f;

    void onCreated() override { note("created"); }
    void onActivated() override { note("activated"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override { note("frame"); }
    void onDeactivated() override { note("deactivated"); }
    void onDestroyed() override { note("destroyed"); }

    void Hit() { ++hits; note("Hit"); }
    void Damage(float amount) { lastFloat = amount; note("Damage"); }
    bool recordFrames = false;

private:
    void note(const std::string& what) {
        // Frame entries are dropped unless recordFrames is set, so a probe labelled "a" gives
        // "a:created" and "a:activated" without one more entry per frame.
        if (what == "frame" && !recordFrames) return;
        journal().push_back(label + ":" + what);
    }
};

}  // namespace fps::test
