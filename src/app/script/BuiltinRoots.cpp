// @Time, @Scene and @Audio: the runner's own roots, registered the way any subsystem adds one.
#include <cmath>
#include <limits>
#include <mutex>

#include "app/script/ScenarioRunner.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

namespace {

// A clock setting: a finite real at least `least` (or above it, when `open`) and at most `most`.
bool clockValue(const Value& v, double least, bool open, double most, float& out) {
    // A bool is refused before any conversion is tried. The finite test is needed because NaN
    // compares false with both bounds and would slip through. The output is written only after
    // every test has passed, so a refused value leaves the clock unchanged.
    double d;
    if (v.is<bool>() || !v.toDouble(d) || !std::isfinite(d) || d > most) return false;
    if (open ? d <= least : d < least) return false;
    out = float(d);
    return true;
}

void addTimeRoot(ScriptRoots& roots) {
    roots.add("Time", {"timeScale", [](World& w) { return Value(w.time().timeScale); },
                       [](World& w, const Value& v) {
                           // The closed lower bound lets a script set 0, while anything above the
                           // clock's own maximum scale is refused.
                           return clockValue(v, 0.0, false, double(Time::kMaxTimeScale), w.time().timeScale);
                       }});
    roots.add("Time", {"deltaTime", [](World& w) { return Value(w.time().deltaTime); }, {}});
    roots.add("Time", {"unscaledDeltaTime", [](World& w) { return Value(w.time().unscaledDeltaTime); }, {}});
    roots.add("Time", {"time", [](World& w) { return Value(w.time().time); }, {}});
    roots.add("Time", {"realtimeSinceStartup", [](World& w) { return Value(w.time().realtimeSinceStartup); }, {}});
    roots.add("Time", {"fixedDeltaTime", [](World& w) { return Value(w.time().fixedDeltaTime); },
                       [](World& w, const Value& v) {
                           // Here the lower bound is open, so 0 is refused. The upper bound is the
                           // largest float, so a large double cannot overflow when it is narrowed.
                           return clockValue(v, 0.0, true, double(std::numeric_limits<float>::max()), w.time().fixedDeltaTime);
                       }});
    roots.add("Time", {"frameCount", [](World& w) { return Value(w.time().frameCount); }, {}});
}

void addSceneRoot(ScriptRoots& roots) {
    roots.add("Scene", {"name", [](World& w) { return Value(w.scenes().activeSceneName()); }, {}});
    roots.add("Scene", {"buildIndex", [](World& w) { return Value(w.scenes().activeSceneIndex()); }, {}});
}

}  // namespace

// Repeated calls, from several threads too, register the fields just once.
void addBuiltinRoots() {
    static std::once_flag once;
    std::call_once(once, [] {
        addTimeRoot(ScriptRoots::instance());
        addSceneRoot(ScriptRoots::instance());
    });
}

// Builds a root for one set of hooks instead of adding it to the shared table. The lambdas keep a
// reference, so the hooks must outlive the root. Which hooks are set is decided here: one
// installed later adds no field or writer to a root already built.
ScriptRoot audioRoot(ScenarioHooks& hooks) {
    ScriptRoot root;
    root.name = "Audio";
    if (!hooks.audioField) return root;  // no audio service: a root with no fields
    ScriptRootField listener;
    listener.name = "listenerEnabled";
    // A hook that returns nothing reads as a default Value.
    listener.read = [&hooks](World&) { return hooks.audioField("listenerEnabled").value_or(Value()); };
    if (hooks.setAudioField)
        listener.write = [&hooks](World&, const Value& v) { return hooks.setAudioField("listenerEnabled", v); };
    root.fields.push_back(std::move(listener));
    return root;
}

}  // namespace fps
