#pragma once
// The country screen: a flag tap saves the player's flag, closes the screen and goes home; on a
// first run (the profile hint not yet shown) it opens the language screen next.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class CountrySelectionScreenHandler : public Component {
    FPS_COMPONENT(CountrySelectionScreenHandler)
public:
    void OnFlagClick(int flagID);
};

}  // namespace fps
