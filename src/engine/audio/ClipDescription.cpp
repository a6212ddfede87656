/*
 * Turns the JSON of one sound clip into a ClipDescription, stopping at the first fault and
 * reporting its text and the JSON value it concerns. Control runs from parseClipDescription
 * through parseClip to parseLayer for each layer, and on to parseNotes and parseNoteToken when a
 * layer has a note sequence. The clip's tempo has to be read before its layers, because notes are
 * written in beats but stored in seconds. A missing clip length is worked out last, from the
 * finished note sequences. Optional keys that are absent leave the struct defaults in place.
 */
#include "engine/audio/ClipDescription.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace fps {

namespace {

using json = nlohmann::json;

/// What went wrong, and at which value of the file.
struct Fault {
    std::string text;
    const json* at = nullptr;
    // Returns false in every case, so a parser can record the fault and leave with a single
    // `return error.set(...)`. The pointer refers into the caller's JSON and is valid only while
    // that document lives.
    bool set(const json& node, std::string why) {
        text = std::move(why);
        at = &node;
        return false;
    }
};

// A flat one-layer clip is checked against this set and kLayerKeys together, so a new key must go
// into the set of the level that reads it.
const std::set<std::string> kClipKeys = {"length", "seamless", "peak", "tempo", "sampleRate", "layers", "comment"};
const std::set<std::string> kLayerKeys = {"wave",   "frequency",   "sweepTo",      "start", "length", "volume",
                                          "duty",   "lowpass",     "lowpassTo",    "drive", "gate",   "envelope",
                                          "notes",  "beat",        "repeat",       "transpose",
                                          "vibratoRate", "vibratoDepth", "comment"};
const std::set<std::string> kEnvelopeKeys = {"attack", "decay", "sustain", "release"};

/// Reads an optional number within [lo, hi]; false (with error) when present and wrong.
bool readNumber(const json& j, const char* key, float lo, float hi, float& out, const std::string& where,
                Fault& error) {
    auto it = j.find(key);
    // An absent key counts as success and leaves `out` untouched, so the caller must have put the
    // default there beforehand.
    if (it == j.end()) return true;
    if (!it->is_number()) {
        return error.set(*it, fmt::format("{}{}: expected a number", where, key));
    }
    double v = it->get<double>();
    // NaN would pass both range comparisons, since they are false for it, so finiteness is tested
    // separately.
    if (!std::isfinite(v) || v < lo || v > hi) {
        return error.set(*it, fmt::format("{}{}: {} is outside {}..{}", where, key, v, lo, hi));
    }
    out = float(v);
    return true;
}

// Rejects unknown keys so that a misspelt optional key is reported instead of silently leaving its
// default in force. The callers check that `j` is an object first, because it.key() throws on
// other kinds of value.
bool checkKeys(const json& j, const std::set<std::string>& allowed, const std::set<std::string>& alsoAllowed,
               const std::string& where, Fault& error) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!allowed.count(it.key()) && !alsoAllowed.count(it.key())) {
            return error.set(it.value(), fmt::format("{}{}: unknown key", where, it.key()));
        }
    return true;
}

// Matches the whole name, case included; `out` keeps its value when nothing matches.
bool parseWave(const std::string& s, Waveform& out) {
    static const std::pair<const char*, Waveform> names[] = {{"sine", Waveform::Sine},
                                                             {"square", Waveform::Square},
                                                             {"saw", Waveform::Saw},
                                                             {"triangle", Waveform::Triangle},
                                                             {"noise", Waveform::Noise}};
    for (auto& [n, w] : names)
        if (s == n) {
            out = w;
            return true;
        }
    return false;
}

/// "C4:0.5", "C4+E4+G4:2", "r:1", "x" → a note (or a rest, which only advances time).
bool parseNoteToken(const std::string& token, float defaultBeats, float transpose, bool& rest,
                    std::vector<float>& freqs, float& beats, std::string& error) {
    std::string pitch = token;
    beats = defaultBeats;
    if (auto colon = token.find(':'); colon != std::string::npos) {
        pitch = token.substr(0, colon);
        std::string b = token.substr(colon + 1);
        char* end = nullptr;
        double v = std::strtod(b.c_str(), &end);
        // `*end` catches trailing text, as in "C4:0.5s", and the negated comparison also turns
        // away NaN, which `v <= 0.0` would let through.
        if (b.empty() || *end != '\0' || !(v > 0.0) || v > 64.0) {
            error = fmt::format("note '{}': the length after ':' must be a number of beats above 0", token);
            return false;
        }
        beats = float(v);
    }
    rest = pitch == "r" || pitch == "-";
    freqs.clear();
    // Both cases return with no frequencies: `rest` tells the caller to add no note, while "x"
    // becomes a note with an empty list, which is a hit at the layer's own frequency.
    if (rest || pitch == "x") return true;
    std::stringstream parts(pitch);
    std::string part;
    while (std::getline(parts, part, '+')) {
        float f = noteFrequency(part);
        if (f <= 0.0f) {
            error = fmt::format("note '{}': '{}' is not a note name (like C4, F#3, Bb2), 'r' or 'x'", token, part);
            return false;
        }
        // Twelve semitones double the frequency: A4 is 440 Hz, so a transpose of 12 gives 880 and
        // one of -12 gives 220.
        freqs.push_back(f * std::pow(2.0f, transpose / 12.0f));
    }
    return true;
}

// Expects "notes" to be present, which parseLayer checks, because j.at throws on a missing key.
// One pass of the sequence is built first and then copied for each repeat.
bool parseNotes(const json& j, float tempo, ClipLayer& layer, const std::string& where, Fault& error) {
    std::string text;
    const json& n = j.at("notes");
    if (n.is_string()) {
        text = n.get<std::string>();
    } else if (n.is_array()) {
        for (const json& bar : n) {
            if (!bar.is_string()) {
                return error.set(bar, where + "notes: expected a string or an array of strings");
            }
            // The added space keeps the last note of one bar apart from the first note of the
            // next; "C4" and "E4" would otherwise join into "C4E4".
            text += bar.get<std::string>() + " ";
        }
    } else {
        return error.set(n, where + "notes: expected a string or an array of strings");
    }
    float beat = 1.0f, repeat = 1.0f, transpose = 0.0f;
    if (!readNumber(j, "beat", 0.0001f, 64.0f, beat, where, error)) return false;
    if (!readNumber(j, "repeat", 1.0f, 256.0f, repeat, where, error)) return false;
    if (!readNumber(j, "transpose", -48.0f, 48.0f, transpose, where, error)) return false;
    // The tempo was range-checked to at least 10, so the division cannot meet zero. At 120 beats a
    // minute a beat lasts 0.5 s.
    const double secondsPerBeat = 60.0 / tempo;

    std::vector<Note> once;
    double t = 0.0;
    std::stringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        bool rest = false;
        std::vector<float> freqs;
        float beats = 0.0f;
        std::string noteError;
        if (!parseNoteToken(token, beat, transpose, rest, freqs, beats, noteError)) {
            return error.set(n, where + "notes: " + noteError);
        }
        double length = beats * secondsPerBeat;
        // A rest adds no note but still moves `t` on. At tempo 120 with one beat as the default,
        // "C4 r C4:2" gives notes at 0 s and 1 s and leaves `t` at 2 s.
        if (!rest) once.push_back(Note{t, length, std::move(freqs)});
        t += length;
    }
    // Empty or blank text yields no tokens and leaves `t` at zero.
    if (t <= 0.0) {
        return error.set(n, where + "notes: no notes");
    }
    // A fractional repeat is cut down, so 2.9 plays twice; the lower limit of 1 guarantees one
    // pass.
    const int times = int(repeat);
    for (int r = 0; r < times; ++r)
        for (const Note& note : once) layer.notes.push_back(Note{note.start + r * t, note.length, note.frequencies});
    // Counts rests at the end of the sequence too, so a length derived from it keeps their
    // silence. A 2 s pass repeated twice starts its second copy at 2 s and gives 4 s here.
    layer.sequenceLength = t * times;
    return true;
}

// Expects a default-constructed `layer`, since absent keys are not written. `shorthand` means `j`
// is the clip object itself, so clip keys are accepted beside the layer's. `where` only prefixes
// error messages.
bool parseLayer(const json& j, float tempo, const std::string& where, bool shorthand, ClipLayer& layer,
                Fault& error) {
    if (!j.is_object()) {
        return error.set(j, where + ": expected an object");
    }
    if (!checkKeys(j, kLayerKeys, shorthand ? kClipKeys : std::set<std::string>{}, where, error)) return false;
    if (auto it = j.find("wave"); it != j.end()) {
        if (!it->is_string() || !parseWave(it->get<std::string>(), layer.wave)) {
            return error.set(*it, fmt::format("{}wave: unknown waveform {} (sine, square, saw, triangle or noise)", where, it->dump()));
        }
    }
    // The waveform is settled before the frequency is read because noise changes both its default
    // and its lower limit: without a given frequency it is white noise, not noise held at the 440
    // Hz default, while tones need at least 1 Hz.
    if (layer.wave == Waveform::Noise) layer.frequency = 0.0f;
    if (!readNumber(j, "frequency", layer.wave == Waveform::Noise ? 0.0f : 1.0f, 20000.0f, layer.frequency, where, error) ||
        !readNumber(j, "sweepTo", 0.0f, 20000.0f, layer.sweepTo, where, error) ||
        !readNumber(j, "start", 0.0f, 600.0f, layer.start, where, error) ||
        !readNumber(j, "volume", 0.0f, 16.0f, layer.volume, where, error) ||
        !readNumber(j, "duty", 0.01f, 0.99f, layer.duty, where, error) ||
        !readNumber(j, "lowpass", 0.0f, 20000.0f, layer.lowpass, where, error) ||
        !readNumber(j, "lowpassTo", 0.0f, 20000.0f, layer.lowpassTo, where, error) ||
        !readNumber(j, "vibratoRate", 0.0f, 100.0f, layer.vibratoRate, where, error) ||
        !readNumber(j, "vibratoDepth", 0.0f, 24.0f, layer.vibratoDepth, where, error) ||
        !readNumber(j, "drive", 0.0f, 100.0f, layer.drive, where, error) ||
        !readNumber(j, "gate", 0.01f, 1.0f, layer.gate, where, error))
        return false;
    // In a flat clip "length" belongs to the clip and parseClip has already read it. The layer's
    // own length stays 0, so its tone runs to the clip's end.
    if (!shorthand && !readNumber(j, "length", 0.0f, 600.0f, layer.length, where, error)) return false;
    if (auto it = j.find("envelope"); it != j.end()) {
        const std::string ew = where + "envelope.";
        if (!it->is_object()) {
            return error.set(*it, where + "envelope: expected an object");
        }
        if (!checkKeys(*it, kEnvelopeKeys, {}, ew, error)) return false;
        Envelope& e = layer.envelope;
        if (!readNumber(*it, "attack", 0.0f, 60.0f, e.attack, ew, error) ||
            !readNumber(*it, "decay", 0.0f, 60.0f, e.decay, ew, error) ||
            !readNumber(*it, "sustain", 0.0f, 1.0f, e.sustain, ew, error) ||
            !readNumber(*it, "release", 0.0f, 60.0f, e.release, ew, error))
            return false;
    }
    if (j.contains("notes")) {
        if (!parseNotes(j, tempo, layer, where, error)) return false;
    } else if (j.contains("beat") || j.contains("repeat") || j.contains("transpose")) {
        // These keys only shape a note sequence and would have no effect here. The fault points at
        // the whole layer because the missing key has no value to point at.
        return error.set(j, where + "beat, repeat and transpose need notes");
    }
    return true;
}

}  // namespace

// Adds the letter's semitones above C, the accidental and the octave into a MIDI number, then
// measures from A4: "A4" gives 12 * 5 + 9 = 69, hence 440 Hz. An accidental may cross the octave
// without special handling, so "Cb4" gives 59, the same as "B3". The result 0 means "not a note",
// which parseNoteToken relies on.
float noteFrequency(const std::string& name) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0f;
    int semi = semis[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semi;
        ++i;
    } else if (name[i] == 'b') {
        --semi;
        ++i;
    }
    // Exactly one octave digit must remain. The size test comes first, so "C#" is turned down
    // before a character past its end is looked at.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.0f;
    int octave = name[i] - '0';
    int midi = 12 * (octave + 1) + semi;
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

namespace {

// Resets `out` before anything else, so nothing from an earlier clip carries over. After a failure
// it may hold the parts read up to the fault.
bool parseClip(const json& j, const std::string& name, int defaultSampleRate, ClipDescription& out, Fault& error) {
    auto fail = [&](const json& at, std::string text) { return error.set(at, std::move(text)); };
    out = ClipDescription{};
    out.name = name;
    out.sampleRate = defaultSampleRate;
    if (!j.is_object()) {
        return fail(j, "expected an object");
    }
    float rate = float(defaultSampleRate), tempo = 120.0f;
    // A length that is absent stays 0, which later asks for it to be derived; a given one cannot
    // be 0 because of the lower limit.
    if (!readNumber(j, "length", 0.001f, 600.0f, out.length, "", error) ||
        !readNumber(j, "peak", 0.01f, 1.0f, out.peak, "", error) ||
        !readNumber(j, "tempo", 10.0f, 400.0f, tempo, "", error) ||
        !readNumber(j, "sampleRate", 8000.0f, 96000.0f, rate, "", error))
        return false;
    out.sampleRate = int(rate);
    if (auto it = j.find("seamless"); it != j.end()) {
        if (!it->is_boolean()) {
            return fail(*it, "seamless: expected true or false");
        }
        out.seamless = it->get<bool>();
    }
    if (auto it = j.find("layers"); it != j.end()) {
        // With "layers" present, layer keys such as "wave" beside it are errors, because no layer
        // would read them.
        if (!checkKeys(j, kClipKeys, {}, "", error)) return false;
        if (!it->is_array() || it->empty()) {
            return fail(*it, "layers: expected a non-empty array");
        }
        for (size_t i = 0; i < it->size(); ++i) {
            ClipLayer layer;
            if (!parseLayer((*it)[i], tempo, fmt::format("layers[{}].", i), false, layer, error)) return false;
            out.layers.push_back(std::move(layer));
        }
    } else {
        // A one-layer sound may be written flat: the layer's keys beside the clip's.
        ClipLayer layer;
        if (!parseLayer(j, tempo, "", true, layer, error)) return false;
        out.layers.push_back(std::move(layer));
    }

    // Only layers with notes decide the length; a tone without its own length runs to the clip's
    // end and so cannot define it.
    if (out.length <= 0.0f) {
        double end = 0.0, release = 0.0;
        bool hasNotes = false;
        for (const ClipLayer& l : out.layers) {
            if (l.notes.empty()) continue;
            hasNotes = true;
            end = std::max(end, double(l.start) + l.sequenceLength);
            release = std::max(release, double(l.envelope.release));
        }
        if (!hasNotes) {
            return fail(j, "length: required (in seconds) unless a layer plays notes");
        }
        // A sequence ending at 4 s with a 0.5 s release gives 4.5 s, or 4 s when seamless, since
        // the tail then wraps to the start and extra time would break the loop's rhythm. The
        // latest end and the longest release may come from different layers.
        out.length = float(out.seamless ? end : end + release);
    }
    return true;
}

}  // namespace

// Writes `error` and `*errorAt` only on failure, and `*errorAt` then points into `j`. `out` is
// overwritten either way and should be used only after true.
bool parseClipDescription(const json& j, const std::string& name, int defaultSampleRate, ClipDescription& out,
                          std::string& error, const json** errorAt) {
    Fault fault;
    if (parseClip(j, name, defaultSampleRate, out, fault)) return true;
    error = std::move(fault.text);
    if (errorAt) *errorAt = fault.at;
    return false;
}

}  // namespace fps
