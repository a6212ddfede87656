#pragma once
// A sound described in a few numbers (content/sounds/clips.json): layers of tones or noise, each
// with an ADSR envelope, optionally playing a sequence of notes. ClipSynthesizer renders it.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace fps {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay and release in seconds; sustain is a level 0..1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

/// One note of a sequence, in seconds from the layer's start. No frequencies: a hit at the layer's
/// own frequency (drums on a noise layer).
struct Note {
    double start = 0.0;
    double length = 0.0;
    std::vector<float> frequencies;
};

struct ClipLayer {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;  ///< Hz; on noise, the sample-and-hold rate (0: white noise)
    float sweepTo = 0.0f;      ///< tones and hits: frequency at the end (exponential glide), 0 = steady
    float start = 0.0f;        ///< seconds into the clip
    float length = 0.0f;       ///< tones only: seconds (0: to the clip's end)
    float volume = 1.0f;
    float duty = 0.5f;         ///< square waves: fraction of the period that is high
    float lowpass = 0.0f;      ///< one-pole cutoff in Hz (0: off)
    float lowpassTo = 0.0f;    ///< cutoff at the end of each sound (0: steady)
    float vibratoRate = 0.0f;  ///< Hz
    float vibratoDepth = 0.0f; ///< semitones
    float drive = 0.0f;        ///< soft saturation amount (0: clean)
    float gate = 0.9f;         ///< notes: fraction of each note held before its release
    Envelope envelope;
    std::vector<Note> notes;   ///< empty: one tone over the layer's length
    double sequenceLength = 0.0;  ///< seconds the notes take (repeats included)
};

struct ClipDescription {
    std::string name;
    int sampleRate = 22050;
    float length = 0.0f;    ///< seconds
    bool seamless = false;  ///< made to loop: tails past the end wrap to the start
    float peak = 0.8f;      ///< the loudest sample after normalising
    std::vector<ClipLayer> layers;
};

/// Reads one clip's description. On a fault returns false and sets `error` to the offending field
/// and why ("layers[1].wave: unknown waveform 'sqare'"), and `errorAt` (if given) to that value.
bool parseClipDescription(const nlohmann::json& j, const std::string& name, int defaultSampleRate,
                          ClipDescription& out, std::string& error, const nlohmann::json** errorAt = nullptr);

/// Frequency of a note name ("A4" = 440, "C#3", "Eb5"); 0 when it is not a note name.
float noteFrequency(const std::string& name);

}  // namespace fps
