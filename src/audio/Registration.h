#pragma once

namespace fps::audio {

/// Registers the audio component classes with the reflection registry.
void registerComponents();

}  // namespace fps::audio
