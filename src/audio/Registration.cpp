// Every component class of this folder. Each staticClass() registers its class on first use;
// calling them here makes the classes known by name before the first scene is read.
#include "audio/Registration.h"

#include "audio/SoundHandlerScript.h"

namespace fps::audio {

void registerComponents() {
    SoundHandlerScript::staticClass();
}

}  // namespace fps::audio
