#pragma once
// A world with an audio service (the silent device unless a test brings another), a capture log and
// a fixed 1/60 s frame, plus clips made to measure.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/SoundChannel.h"
#include "platform/World.h"

namespace fps::test {

inline ClipRef makeTone(const std::string& name, double seconds, int rate = 22050, float frequency = 440.0f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->samples.resize(size_t(std::lround(seconds * rate)));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = 0.5f * float(std::sin(6.283185307179586 * frequency * double(i) / rate));
    return clip;
}

class AudioTestWorld : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    explicit AudioTestWorld(std::unique_ptr<AudioDevice> device = nullptr) {
        world.log().enableCapture(true);
        audio = &world.addService(std::make_unique<AudioService>(world, std::move(device)));
    }

    SoundChannel* makeChannel(const std::string& objectName = "Speaker", SceneObject* parent = nullptr) {
        return world.createObject(objectName, parent)->addComponent<SoundChannel>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }

    World world;
    AudioService* audio = nullptr;
};

}  // namespace fps::test
