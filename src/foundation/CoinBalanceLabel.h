#pragma once
// Keeps the Label on its object showing the saved coin balance ("haveCoins"). It rereads the balance
// every frame and writes the text only when it differs, and it stands aside while a count animates
// the label, so the count's ticks are what the player sees until the count lands on the balance.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class Label;

class CoinBalanceLabel : public Component {
    FPS_COMPONENT(CoinBalanceLabel)
public:
    void onActivated() override;
    void onFrame() override;

    /// Writes the balance into the label unless a count drives it; true when it wrote.
    bool refresh();

private:
    std::string text_;
    int shown_ = 0;
    bool drawn_ = false;
    std::uint64_t readAt_ = 0;  ///< the store revision the balance was read at
};

}  // namespace fps
