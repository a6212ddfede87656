/*
 * Registers the fields of the "Ads" script root, which read the ad overlay's current state.
 * field() wraps a reader so that the overlay is looked up at each read, and a fixed value stands
 * in when there is none. Only "close" accepts a write; the others have an empty setter.
 */
#include "ads/AdScriptRoot.h"

#include "platform/AdOverlay.h"
#include "platform/ScriptRoots.h"
#include "platform/World.h"

namespace fps::ads {

namespace {

/// A field read from the overlay; without ads installed it reads as nothing is shown.
template <class F> ScriptRootField field(const char* name, Value none, F read) {
    return {name, [none, read](World& w) {
                auto* o = w.service<AdOverlay>();
                return o ? read(w, *o) : none;
            },
            {}};
}

}  // namespace

void addScriptRoot() {
    ScriptRoots& roots = ScriptRoots::instance();
    roots.add("Ads", field("fullScreen", Value(false), [](World&, AdOverlay& o) { return Value(o.showing()); }));
    roots.add("Ads", field("banners", Value(0), [](World& w, AdOverlay& o) {
                  // Banner visibility is asked for at the current real time, so a stopped game
                  // clock does not hold it back.
                  return Value(o.bannersShowing(w.time().realtimeSinceStartup));
              }));
    roots.add("Ads", field("kind", Value(""), [](World&, AdOverlay& o) {
                  // current() is consulted only while an ad is showing; otherwise the text is
                  // empty, as it is without an overlay.
                  return Value(o.showing() ? o.current().kind : std::string());
              }));
    roots.add("Ads", field("network", Value(""), [](World&, AdOverlay& o) {
                  return Value(o.showing() ? o.current().network : std::string());
              }));
    roots.add("Ads", field("secondsLeft", Value(0.0), [](World&, AdOverlay& o) { return Value(o.secondsLeft()); }));
    roots.add("Ads", field("closeEnabled", Value(false), [](World&, AdOverlay& o) { return Value(o.closeEnabled()); }));
    roots.add("Ads", field("shown", Value(0), [](World&, AdOverlay& o) { return Value(o.shownCount()); }));
    // Writing true presses the close button, as a click on it would; refused while it is disabled.
    roots.add("Ads", {"close", [](World&) { return Value(false); }, [](World& w, const Value& v) {
                          // A value that is not a bool, or is false, presses nothing and returns
                          // false.
                          const bool* b = v.as<bool>();
                          auto* o = w.service<AdOverlay>();
                          return b && *b && o && o->pressClose();
                      }});
}

}  // namespace fps::ads
