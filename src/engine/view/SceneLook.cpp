/*
 * Swaps the open scene's sky and ambient settings for a component's own colours while it is
 * active, then puts the earlier ones back. Activation links the look to the latest one applied and
 * snapshots the settings before writing. Deactivation either passes that snapshot and link to the
 * look above, or writes the snapshot back if its own colours still show.
 */
#include "engine/view/SceneLook.h"

#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(SceneLook)

// Data keys: sky, ambient (colours, as the scene's settings give them).
void SceneLook::reflect(ClassBuilder<SceneLook>& c) { c.field("sky", &SceneLook::sky).field("ambient", &SceneLook::ambient); }

namespace {

std::uint64_t nextLookOrder = 0;

// An absent key stays distinct from a colour, so write() can erase it again on restore.
std::optional<Value> settingOf(const SceneSettings& s, const char* key) {
    auto it = s.find(key);
    if (it == s.end()) return std::nullopt;
    return it->second;
}

bool sameSetting(const std::optional<Value>& a, const Color& c) { return a && a->as<Color>() && *a->as<Color>() == c; }

}  // namespace

SceneLook::Settings SceneLook::current() const {
    const SceneSettings& s = world().scenes().settings();
    return {settingOf(s, kSkyKey), settingOf(s, kAmbientKey)};
}

void SceneLook::write(const Settings& s) {
    SceneManager& scenes = world().scenes();
    const std::pair<const char*, const std::optional<Value>*> keys[] = {{kSkyKey, &s.sky}, {kAmbientKey, &s.ambient}};
    for (const auto& [key, value] : keys) {
        if (*value) scenes.setSetting(key, **value);
        else scenes.eraseSetting(key);
    }
}

SceneLook* SceneLook::topOther() const {
    SceneLook* top = nullptr;
    for (SceneLook* l : world().findAllLive<SceneLook>())
        if (l != this && l->applied_ && (!top || l->order_ > top->order_)) top = l;
    return top;
}

bool SceneLook::showing() const {
    if (!applied_ || sceneName_ != world().scenes().activeSceneName()) return false;
    const Settings now = current();
    return sameSetting(now.sky, sky) && sameSetting(now.ambient, ambient);
}

void SceneLook::onActivated() {
    if (applied_) return;
    under_ = Ref<SceneLook>(topOther());
    // Read before write() below, or the look would remember its own colours.
    before_ = current();
    applied_ = true;
    order_ = ++nextLookOrder;
    sceneName_ = world().scenes().activeSceneName();
    write({Value(sky), Value(ambient)});
}

void SceneLook::onDeactivated() {
    if (!applied_) return;
    // Taken while applied_ is still true, since showing() returns false without it.
    const bool mine = showing();
    applied_ = false;
    // A look switched on over this one now replaces what this one replaced.
    for (SceneLook* l : world().findAllLive<SceneLook>())
        if (l->applied_ && l->under_ == this) {
            // With A on, then B, B remembers A's colours; turning A off gives B the scene's own to
            // restore later.
            l->before_ = before_;
            l->under_ = under_;
            under_ = {};
            return;
        }
    if (mine) write(before_);
    under_ = {};
}

}  // namespace fps
