#pragma once
// First-run seeding of the saved progress: on each activation, unless "v1.0" says it already ran,
// writes the starting values of a new player that are not saved yet, "v1.0" last. Progress found
// without the marker is kept (with a copy of the store and an error), never written over.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class GameplayStatistic : public Component {
    FPS_COMPONENT(GameplayStatistic)
public:
    /// Erase the whole store before the check, so every activation starts a brand-new player.
    bool isCleared = false;

    void onActivated() override;

    /// "Player" followed by n, 111 <= n < 1235456.
    std::string defaultPlayerName();
};

}  // namespace fps
