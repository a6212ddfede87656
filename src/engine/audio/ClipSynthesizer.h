#pragma once
// Renders a ClipDescription into samples. Deterministic: the noise of a clip is seeded from its
// name, so the same description always gives the same samples.
#include "engine/audio/ClipDescription.h"
#include "platform/Assets.h"

namespace fps {

class ClipSynthesizer {
public:
    /// Mono samples at the description's rate, normalised to its peak.
    static AudioClip render(const ClipDescription& description);
};

}  // namespace fps
