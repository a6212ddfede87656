#include "foundation/TestHandler.h"

#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(TestHandler)

// Data keys: env (template).
void TestHandler::reflect(ClassBuilder<TestHandler>& c) { c.field("env", &TestHandler::env); }

void TestHandler::onFirstFrame() {
    if (env) world().instantiate(env);
}

}  // namespace fps
