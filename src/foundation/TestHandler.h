#pragma once
// Before its first frame, instantiates the `env` template.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class TestHandler : public Component {
    FPS_COMPONENT(TestHandler)
public:
    TemplateRef env;
    void onFirstFrame() override;
};

}  // namespace fps
