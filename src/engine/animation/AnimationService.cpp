#include "engine/animation/AnimationService.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

AnimationService::AnimationService(World& world, std::string directory)
    : world_(world), directory_(std::move(directory)), library_(world.log()) {}

AnimationLibrary& AnimationService::library() {
    // The content folder is known only once the game has set it up.
    std::string dir = directory_.empty() ? world_.scenes().contentDir() + "/animation" : directory_;
    if (dir != library_.directory()) library_.setDirectory(dir);
    return library_;
}

void AnimationService::onFrame(World& world, float dt) {
    float real = world.time().unscaledDeltaTime;
    // A copy: events run game code, which may switch players on or off.
    std::vector<Ref<Component>> now = players_;
    for (auto& r : now) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* p = dynamic_cast<AnimationPlayer*>(c)) p->advanceAnimation(dt, real);
    }
}

void AnimationService::add(Component& player) {
    for (auto& r : players_)
        if (r.get() == &player) return;
    players_.emplace_back(&player);
}

void AnimationService::remove(Component& player) {
    players_.erase(std::remove_if(players_.begin(), players_.end(),
                                  [&](const Ref<Component>& r) { return !r || r.get() == &player; }),
                   players_.end());
}

}  // namespace fps
