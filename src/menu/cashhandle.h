#pragma once
// A coin label that shows the saved balance, refreshed every frame.
#include <string>

#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class cashhandle : public Component {
    FPS_COMPONENT(cashhandle)
public:
    Ref<Label> Cash;

    void onFrame() override;

private:
    int shown_ = 0;
    bool drawn_ = false;
};

}  // namespace fps
