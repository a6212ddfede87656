#pragma once
// A component the widget tests bind to: every operation writes "label.Operation(argument)" into a
// shared journal, so a test reads which bindings ran, in which order, with what.
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"

namespace fps::test {

class UiProbe : public Component {
    FPS_COMPONENT(UiProbe)
public:
    static std::vector<std::string>& journal();
    std::string label = "probe";

    void Hit() { note("Hit", ""); }
    void TakeInt(int v) { note("TakeInt", std::to_string(v)); }
    void TakeFloat(float v) { note("TakeFloat", formatNumber(v)); }
    void TakeText(std::string s) { note("TakeText", s); }
    void TakeSlider(Ref<Slider> s) { note("TakeSlider", s ? s->gameObject().name() : "null"); }
    /// Hides its own object: later bindings of the same click must still run.
    void HideSelf() {
        note("HideSelf", "");
        gameObject().setActive(false);
    }

private:
    void note(const char* op, const std::string& arg) { journal().push_back(label + "." + op + "(" + arg + ")"); }
};

}  // namespace fps::test
