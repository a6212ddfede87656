#include "engine/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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

/// sin(2π·phase) for phase in [0, 1) from a table with linear interpolation (error ~1e-5): the
/// inner loop's sine at a fraction of std::sin's cost.
class SineTable {
public:
    static constexpr int kSize = 2048;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[i] = float(std::sin(kTwoPi * i / kSize));
    }
    double operator()(double phase) const {
        const double x = phase * kSize;
        const int i = int(x);
        const double f = x - i;
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    float table_[kSize + 1];
};

const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

/// tanh-like soft clip (a Padé form), monotonic and exact at ±3.
inline double softClip(double x) {
    if (x <= -3.0) return -1.0;
    if (x >= 3.0) return 1.0;
    const double x2 = x * x;
    return x * (27.0 + x2) / (27.0 + 9.0 * x2);
}

/// An ADSR envelope stepped one sample at a time: an add per sample, work only at the edges.
class EnvelopeStepper {
public:
    EnvelopeStepper(const Envelope& e, double hold, int rate)
        : attack_(long(e.attack * rate)), decay_(long(e.decay * rate)), hold_(long(hold * rate)),
          release_(std::max(1L, long(e.release * rate))), sustain_(e.sustain) {
        begin(Stage::Attack, 0);
    }

    /// Samples until the sound is silent for good.
    long audibleLength() const {
        if (sustain_ <= 0.0 && attack_ + decay_ <= hold_) return attack_ + decay_ + 1;
        return hold_ + release_;
    }

    /// The level of sample k; call with k = 0, 1, 2, ... in turn.
    double next(long k) {
        while (k >= edge_) advance(k);
        const double l = level_;
        level_ += step_;
        return l;
    }

private:
    enum class Stage { Attack, Decay, Sustain, Release, Done };

    void advance(long k) {
        // The end of the hold sends any earlier stage into the release, from the level it reached.
        if (stage_ < Stage::Release && k >= hold_) {
            begin(Stage::Release, k);
            return;
        }
        begin(stage_ == Stage::Release ? Stage::Done : Stage(int(stage_) + 1), k);
    }

    void begin(Stage stage, long k) {
        stage_ = stage;
        switch (stage) {
            case Stage::Attack:
                level_ = 0.0;
                step_ = attack_ > 0 ? 1.0 / double(attack_) : 0.0;
                edge_ = attack_;
                break;
            case Stage::Decay:
                level_ = 1.0;
                step_ = decay_ > 0 ? -(1.0 - sustain_) / double(decay_) : 0.0;
                edge_ = attack_ + decay_;
                break;
            case Stage::Sustain:
                level_ = sustain_;
                step_ = 0.0;
                edge_ = hold_;
                break;
            case Stage::Release:
                step_ = -level_ / double(release_);
                edge_ = k + release_;
                return;
            case Stage::Done:
                level_ = step_ = 0.0;
                edge_ = std::numeric_limits<long>::max();
                return;
        }
        edge_ = std::min(edge_, hold_);
    }

    long attack_, decay_, hold_, release_;
    double sustain_;
    Stage stage_ = Stage::Attack;
    double level_ = 0.0, step_ = 0.0;
    long edge_ = 0;
};

struct Sound {
    double start;      ///< seconds in the clip
    double hold;       ///< seconds before the release
    double frequency;  ///< Hz at the start
    double frequencyEnd;
};

/// What one sound's inner loop needs, worked out once.
struct SoundSetup {
    long first, last, totalSamples;
    double invRate, glideStep, filterRatio, volume, duty, drive, driveNorm, lowpass, vibratoRate, vibratoDepth;
    int rate;
    bool vibrato, filter, sweepFilter, driven;
};

template <Waveform W>
void renderLoop(const SoundSetup& setup, double frequency, EnvelopeStepper envelope, NoiseSource& noiseState,
                std::vector<float>& out) {
    // Locals, not references, so the loop's state stays in registers.
    constexpr long kControlEvery = 32;  // vibrato and filter sweeps move at ~700 Hz: smooth enough
    const SoundSetup p = setup;
    NoiseSource noise = noiseState;
    const SineTable& sine = sineTable();
    double phase = 0.0, held = noise.next(), filtered = 0.0, vibratoFactor = 1.0;
    double alpha = p.filter ? 1.0 - std::exp(-kTwoPi * p.lowpass * p.invRate) : 1.0;
    float* dst = out.data();
    for (long i = p.first; i < p.last; ++i) {
        const long k = i - p.first;
        if ((p.vibrato || p.sweepFilter) && k % kControlEvery == 0) {
            if (p.vibrato)
                vibratoFactor = std::exp2(p.vibratoDepth / 12.0 * std::sin(kTwoPi * p.vibratoRate * double(k) * p.invRate));
            if (p.sweepFilter) {
                const double u = double(k) / double(p.totalSamples);
                const double fc = std::min(p.lowpass * std::exp(p.filterRatio * u), 0.45 * p.rate);
                alpha = 1.0 - std::exp(-kTwoPi * fc * p.invRate);
            }
        }
        // Capped at Nyquist: keeps the phase in [0, 1) (the sine table relies on it) for any input.
        const double dt = std::min(frequency * vibratoFactor * p.invRate, 0.5);
        frequency *= p.glideStep;

        double x;
        if constexpr (W == Waveform::Sine) {
            x = sine(phase);
        } else if constexpr (W == Waveform::Square) {
            x = phase < p.duty ? 1.0 : -1.0;
            x += polyBlep(phase, dt);
            double falling = phase + 1.0 - p.duty;
            if (falling >= 1.0) falling -= 1.0;
            x -= polyBlep(falling, dt);
        } else if constexpr (W == Waveform::Saw) {
            x = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        } else if constexpr (W == Waveform::Triangle) {
            x = 1.0 - 4.0 * std::abs(phase - 0.5);
        } else if (dt <= 0.0) {
            x = noise.next();
        } else {
            // Sample-and-hold noise: a new value every period gives pitched, gritty noise.
            x = held;
            if (phase + dt >= 1.0) held = noise.next();
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;

        if (p.filter) {
            filtered += alpha * (x - filtered);
            x = filtered;
        }
        if (p.driven) x = softClip(x * p.drive) * p.driveNorm;
        dst[i] += float(x * p.volume * envelope.next(k));
    }
    noiseState = noise;
}

/// Adds one sound of a layer into the buffer, from its start to the end of its release.
void renderSound(const ClipLayer& layer, const Sound& s, int rate, NoiseSource& noise, std::vector<float>& out) {
    EnvelopeStepper envelope(layer.envelope, s.hold, rate);
    const double totalSeconds = s.hold + layer.envelope.release;
    SoundSetup p{};
    p.totalSamples = std::max(1L, long(std::ceil(totalSeconds * rate)));
    p.first = long(std::lround(s.start * rate));
    const long count = std::min(p.totalSamples, envelope.audibleLength());
    if (count <= 0 || p.first >= long(out.size())) return;
    p.last = std::min<long>(p.first + count, long(out.size()));
    p.rate = rate;
    p.invRate = 1.0 / rate;
    // Glides are exponential over the whole sound: one multiplication a sample.
    const bool glide = s.frequency > 0.0 && s.frequencyEnd > 0.0 && s.frequencyEnd != s.frequency;
    p.glideStep = glide ? std::exp(std::log(s.frequencyEnd / s.frequency) / double(p.totalSamples)) : 1.0;
    p.vibrato = layer.vibratoDepth > 0.0f && layer.vibratoRate > 0.0f;
    p.vibratoRate = layer.vibratoRate;
    p.vibratoDepth = layer.vibratoDepth;
    p.filter = layer.lowpass > 0.0f;
    p.lowpass = layer.lowpass;
    p.sweepFilter = p.filter && layer.lowpassTo > 0.0f;
    p.filterRatio = p.sweepFilter ? std::log(double(layer.lowpassTo) / layer.lowpass) : 0.0;
    p.volume = layer.volume;
    p.duty = layer.duty;
    p.driven = layer.drive > 0.0f;
    p.drive = 1.0 + layer.drive;
    p.driveNorm = p.driven ? 1.0 / softClip(p.drive) : 1.0;

    switch (layer.wave) {
        case Waveform::Sine: renderLoop<Waveform::Sine>(p, s.frequency, envelope, noise, out); break;
        case Waveform::Square: renderLoop<Waveform::Square>(p, s.frequency, envelope, noise, out); break;
        case Waveform::Saw: renderLoop<Waveform::Saw>(p, s.frequency, envelope, noise, out); break;
        case Waveform::Triangle: renderLoop<Waveform::Triangle>(p, s.frequency, envelope, noise, out); break;
        case Waveform::Noise: renderLoop<Waveform::Noise>(p, s.frequency, envelope, noise, out); break;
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
        NoiseSource noise{(seed ^ (0x9E3779B97F4A7C15ull * (li + 1))) | 1};  // xorshift must not start at 0
        if (layer.notes.empty()) {
            double length = layer.length > 0.0f ? layer.length : d.length - layer.start;
            double hold = std::max(0.0, length - layer.envelope.release);
            renderSound(layer, Sound{layer.start, hold, layer.frequency, layer.sweepTo}, d.sampleRate, noise, buffer);
            continue;
        }
        for (const Note& note : layer.notes) {
            const double hold = note.length * layer.gate;
            if (note.frequencies.empty()) {
                // A hit sounds at the layer's frequency and glides like a tone: a kick drum.
                renderSound(layer, Sound{layer.start + note.start, hold, layer.frequency, layer.sweepTo}, d.sampleRate,
                            noise, buffer);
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
