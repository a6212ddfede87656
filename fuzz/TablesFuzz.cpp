// The small content tables: every reader gets every input (the build order, the layer matrix, the
// sound clip descriptions, an animation file with its controller).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/physics/LayerMatrix.h"
#include "platform/BuildList.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fps;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Log log;
    std::vector<std::string> names;
    BuildList::parse(text, "build.json", names, log);
    for (const std::string& n : names) isUsableContentName(n);
    LayerMatrix::fromJson(text, "layers.json", log);
    // Descriptions only: rendering a fuzzed ten-minute clip is the synthesizer's cost, not the reader's.
    ClipLibrary(log).addDescriptions(text, "clips.json");
    AnimationLibrary animations(log);
    animations.setDirectory("/nonexistent");
    animations.addFromText("Fuzz", text);
    animations.controller("Fuzz");
    animations.clips("Fuzz");
    return 0;
}
