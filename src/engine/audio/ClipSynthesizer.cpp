#include "engine/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fps {

namespace {

constexpr double kTwoPi = 6.283185307179586;

std::uint64_t hashName(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h ? h : 1;
}

struct NoiseSource {
    std::uint64_t state;
    float next() {  // xorshift64*, uniform in [-1, 1)
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        std::uint64_t r = state * 2685821657736338717ull;
        return float(double(r >> 11) * (2.0 / 9007199254740992.0) - 1.0);
    }
};

/// Band-limits the jumps of saw and square waves (polyBLEP), which keeps high notes from buzzing.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Envelope level at time t of a sound held for `hold` seconds, then released.
float envelopeAt(const Envelope& e, double t, double hold) {
    auto held = [&](double u) -> double {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0;
        u -= e.attack;
        if (u < e.decay) return 1.0 - (1.0 - e.sustain) * (u / e.decay);
        return e.sustain;
    };
    if (t < hold) return float(held(t));
    if (e.release <= 0.0f) return 0.0f;
    double r = (t - hold) / e.release;
    return r >= 1.0 ? 0.0f : float(held(hold) * (1.0 - r));
}

struct Sound {
    double start;      ///< seconds in the clip
    double hold;       ///< seconds before the release
    double frequency;  ///< Hz at the start
    double frequencyEnd;
};

/// Adds one sound of a layer into the buffer, from its start to the end of its release.
void renderSound(const ClipLayer& layer, const Sound& s, int rate, NoiseSource& noise, std::vector<float>& out) {
    const double total = s.hold + layer.envelope.release;
    const long first = long(std::lround(s.start * rate));
    const long count = long(std::ceil(total * rate));
    if (count <= 0 || first >= long(out.size())) return;
    const long last = std::min<long>(first + count, long(out.size()));
    const double invRate = 1.0 / rate;
    const bool glide = s.frequencyEnd > 0.0 && s.frequencyEnd != s.frequency;
    const double glideRatio = glide ? std::log(s.frequencyEnd / s.frequency) : 0.0;
    const bool sweepFilter = layer.lowpassTo > 0.0f && layer.lowpass > 0.0f;
    const double filterRatio = sweepFilter ? std::log(double(layer.lowpassTo) / layer.lowpass) : 0.0;
    const double driveNorm = layer.drive > 0.0f ? 1.0 / std::tanh(1.0 + layer.drive) : 1.0;

    double phase = 0.0, held = noise.next(), filtered = 0.0;
    double alpha = layer.lowpass > 0.0f ? 1.0 - std::exp(-kTwoPi * layer.lowpass * invRate) : 1.0;
    for (long i = first; i < last; ++i) {
        const double t = double(i - first) * invRate;
        const double u = std::min(t / total, 1.0);
        double f = glide ? s.frequency * std::exp(glideRatio * u) : s.frequency;
        if (layer.vibratoDepth > 0.0f && layer.vibratoRate > 0.0f)
            f *= std::exp2(layer.vibratoDepth / 12.0 * std::sin(kTwoPi * layer.vibratoRate * t));
        const double dt = f * invRate;

        double x;
        switch (layer.wave) {
            case Waveform::Sine: x = std::sin(kTwoPi * phase); break;
            case Waveform::Square: {
                x = phase < layer.duty ? 1.0 : -1.0;
                x += polyBlep(phase, dt);
                x -= polyBlep(std::fmod(phase + 1.0 - layer.duty, 1.0), dt);
                break;
            }
            case Waveform::Saw: x = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
            case Waveform::Triangle: x = 1.0 - 4.0 * std::abs(phase - 0.5); break;
            case Waveform::Noise:
            default:
                if (f <= 0.0) {
                    x = noise.next();
                } else {
                    x = held;
                    if (phase + dt >= 1.0) held = noise.next();
                }
                break;
        }
        phase += dt;
        if (phase >= 1.0) phase -= std::floor(phase);

        if (layer.lowpass > 0.0f) {
            if (sweepFilter && (i - first) % 32 == 0) {
                double fc = std::min(layer.lowpass * std::exp(filterRatio * u), 0.45 * rate);
                alpha = 1.0 - std::exp(-kTwoPi * fc * invRate);
            }
            filtered += alpha * (x - filtered);
            x = filtered;
        }
        if (layer.drive > 0.0f) x = std::tanh(x * (1.0 + layer.drive)) * driveNorm;
        out[size_t(i)] += float(x * layer.volume * envelopeAt(layer.envelope, t, s.hold));
    }
}

}  // namespace

AudioClip ClipSynthesizer::render(const ClipDescription& d) {
    AudioClip clip;
    clip.name = d.name;
    clip.sampleRate = d.sampleRate;
    const size_t n = size_t(std::lround(double(d.length) * d.sampleRate));

    // Room past the end for release tails: a seamless clip folds them back onto its start.
    double tail = 0.0;
    for (const ClipLayer& l : d.layers) tail = std::max(tail, double(l.envelope.release));
    std::vector<float> buffer(d.seamless ? n + size_t(std::ceil(tail * d.sampleRate)) + 1 : n, 0.0f);

    const std::uint64_t seed = hashName(d.name);
    for (size_t li = 0; li < d.layers.size(); ++li) {
        const ClipLayer& layer = d.layers[li];
        NoiseSource noise{seed ^ (0x9E3779B97F4A7C15ull * (li + 1))};
        if (layer.notes.empty()) {
            double length = layer.length > 0.0f ? layer.length : d.length - layer.start;
            double hold = std::max(0.0, length - layer.envelope.release);
            renderSound(layer, Sound{layer.start, hold, layer.frequency, layer.sweepTo}, d.sampleRate, noise, buffer);
            continue;
        }
        for (const Note& note : layer.notes) {
            const double hold = note.length * layer.gate;
            if (note.frequencies.empty()) {
                renderSound(layer, Sound{layer.start + note.start, hold, layer.frequency, 0.0}, d.sampleRate, noise,
                            buffer);
            } else {
                for (float f : note.frequencies)
                    renderSound(layer, Sound{layer.start + note.start, hold, f, 0.0}, d.sampleRate, noise, buffer);
            }
        }
    }

    if (d.seamless && n > 0)
        for (size_t i = n; i < buffer.size(); ++i) buffer[i % n] += buffer[i];
    buffer.resize(n);

    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::abs(s));
    if (peak > 0.0f) {
        const float gain = d.peak / peak;
        for (float& s : buffer) s *= gain;
    }
    if (!d.seamless) {
        // A few milliseconds of fade so a cut-off tail does not click.
        const size_t fade = std::min(n, size_t(d.sampleRate / 400));
        for (size_t i = 0; i < fade; ++i) buffer[n - 1 - i] *= float(i) / float(fade);
    }
    clip.samples = std::move(buffer);
    return clip;
}

}  // namespace fps
