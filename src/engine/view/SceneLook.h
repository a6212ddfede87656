#pragma once
// The look of a part of a scene: sky and ambient colours that stand in for the scene's own while
// the object is active. One scene holding several places (the team match's arenas, one switched
// on at a time) gives each its own sky this way.
//
// Activation writes the colours into the open scene's settings, remembering what was there;
// deactivation gives that back, but only if this look is still the one showing (nothing has
// written over it, the same scene is open). Looks switched on over each other stack: taking one
// from the middle hands what it remembered to the look above it, so the last one off always
// restores the scene's own.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Value.h"

namespace fps {

class SceneLook : public Component {
    FPS_COMPONENT(SceneLook)
public:
    /// The settings keys this look carries, as the renderer reads them.
    static constexpr const char* kSkyKey = "sky";
    static constexpr const char* kAmbientKey = "ambient";

    Color sky{0.45f, 0.62f, 0.85f, 1.0f};
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};

    void onActivated() override;
    void onDeactivated() override;

    /// Whether this look's colours are in the scene's settings now.
    bool showing() const;

private:
    struct Settings {
        std::optional<Value> sky, ambient;
    };
    Settings current() const;
    void write(const Settings& s);
    /// The active look switched on last, other than this one.
    SceneLook* topOther() const;

    bool applied_ = false;
    std::uint64_t order_ = 0;  ///< activation order among looks
    std::string sceneName_;    ///< the scene open when it was applied
    Settings before_;          ///< what it replaced
    Ref<SceneLook> under_;     ///< the look whose colours it replaced, if any
};

}  // namespace fps
