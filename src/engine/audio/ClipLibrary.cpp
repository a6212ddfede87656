/*
 * Turns clip names into shared, immutable audio. Loading only fills two maps, one of descriptions
 * and one of WAV paths; no audio is read or rendered until a name is requested. Both clip() and
 * generateAll() go through obtain(), which answers from the cache or claims the name, lets make()
 * do the work and publishes the result. One mutex guards all the maps, and a condition variable
 * wakes callers waiting for a name another thread has claimed.
 */
#include "engine/audio/ClipLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/audio/ClipSynthesizer.h"
#include "engine/audio/WavReader.h"
#include "platform/ContentFile.h"
#include "platform/JsonTable.h"
#include "platform/Log.h"

namespace fps {

ClipLibrary::ClipLibrary(Log& log) : log_(log) {}

bool ClipLibrary::loadFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const auto& p = entry.path();
        if (entry.is_regular_file(ec) && p.extension() == ".wav") {
            std::lock_guard lock(mutex_);
            wavFiles_[p.stem().string()] = p;
        }
    }
    // WAV files are noted first, so they stay usable when the JSON is missing or rejected.
    const auto file = dir / "clips.json";
    std::string text, error;
    if (!readContentFile(file.string(), text, error)) {
        log_.error(error + "; only WAV clips are available");
        return false;
    }
    return addDescriptions(text, file.string());
}

bool ClipLibrary::addDescriptions(std::string_view jsonText, const std::string& origin) {
    std::string error;
    auto table = JsonTable::parse(jsonText, origin, error);
    if (!table) {
        log_.error(error);
        return false;
    }
    const nlohmann::json& doc = table->root();
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
        log_.error(fmt::format("{}: expected an object with a \"clips\" object", table->at(doc)));
        return false;
    }
    int rate = 22050;
    if (auto it = doc.find("sampleRate"); it != doc.end()) {
        // Checked as 64-bit before narrowing to int, so a huge number is rejected rather than
        // wrapped.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 8000 || it->get<std::int64_t>() > 96000) {
            log_.error(fmt::format("{}: sampleRate: expected a whole number 8000..96000", table->at(*it)));
            return false;
        }
        rate = int(it->get<std::int64_t>());
    }
    for (auto& [name, j] : doc["clips"].items()) {
        ClipDescription d;
        const nlohmann::json* at = nullptr;
        if (!parseClipDescription(j, name, rate, d, error, &at)) {
            log_.error(fmt::format("{}: clip '{}': {}; the clip is skipped", table->at(at ? *at : j), name, error));
            continue;
        }
        std::lock_guard lock(mutex_);
        // Drops any cached result, including a cached miss, so the next request uses the new
        // description.
        cache_.erase(name);
        descriptions_[name] = std::move(d);
    }
    return true;
}

// Touches no members, so it can run without the lock. A WAV that fails to read falls back to the
// description; with neither usable the result is null and exactly one error is added.
ClipRef ClipLibrary::make(const std::string& name, const Source& source, std::vector<std::string>& errors) {
    if (!source.wav.empty()) {
        std::string error;
        if (auto clip = WavReader::read(source.wav, name, error)) return std::make_shared<const AudioClip>(std::move(*clip));
        errors.push_back(
            fmt::format("sound clip '{}': {}{}", name, error, source.description ? "; using its description instead" : ""));
    }
    if (source.description) return std::make_shared<const AudioClip>(ClipSynthesizer::render(*source.description));
    if (source.wav.empty()) errors.push_back(fmt::format("unknown sound clip '{}' (not in clips.json, no {}.wav)", name, name));
    return nullptr;
}

ClipRef ClipLibrary::obtain(const std::string& name, std::vector<std::string>& errors) {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A cached null also returns here, with no new error.
        if (auto it = cache_.find(name); it != cache_.end()) return it->second;
        if (!making_.count(name)) break;
        // A wake-up may concern another clip, so the loop checks the cache and the claim again.
        made_.wait(lock);
    }
    Source source;
    if (auto it = descriptions_.find(name); it != descriptions_.end()) source.description = &it->second;
    if (auto it = wavFiles_.find(name); it != wavFiles_.end()) source.wav = it->second;
    // The claim must be made before unlocking, or a second caller could start the same clip.
    making_.insert(name);
    lock.unlock();

    ClipRef clip = make(name, source, errors);  // the slow part runs unlocked

    lock.lock();
    making_.erase(name);
    // A miss is cached too, so each unknown or broken clip is reported once, not on every request.
    cache_[name] = clip;
    made_.notify_all();
    return clip;
}

ClipRef ClipLibrary::clip(const std::string& name) {
    std::vector<std::string> errors;
    ClipRef clip = obtain(name, errors);
    // Only the caller that made the clip has errors to log; one that waited gets an empty list.
    for (const std::string& e : errors) log_.error(e);
    return clip;
}

void ClipLibrary::generateAll(unsigned threads) {
    const std::vector<std::string> all = names();
    // The core count may be reported as 0, which the clamp raises to 1. With 16 cores and 3 clips,
    // 4 is then cut to 3.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    threads = std::min<unsigned>(threads, unsigned(std::max<size_t>(all.size(), 1)));
    std::atomic<size_t> next{0};
    std::vector<std::vector<std::string>> errors(threads);
    auto work = [&](unsigned w) {
        // The atomic counter hands each index to one worker, and each worker writes only its own
        // error list, so neither needs a lock.
        for (size_t i = next++; i < all.size(); i = next++) obtain(all[i], errors[w]);
    };
    std::vector<std::thread> pool;
    for (unsigned w = 1; w < threads; ++w) pool.emplace_back(work, w);
    // The calling thread is worker 0, so the pool holds one thread fewer than the count.
    work(0);
    for (std::thread& t : pool) t.join();
    for (const auto& list : errors)
        for (const std::string& e : list) log_.error(e);
}

// True means a source is known, not that clip() will succeed: a broken WAV still counts.
bool ClipLibrary::has(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return descriptions_.count(name) || wavFiles_.count(name);
}

std::vector<std::string> ClipLibrary::names() const {
    std::lock_guard lock(mutex_);
    // The set sorts the names and merges one that has both a description and a WAV.
    std::set<std::string> all;
    for (auto& [n, d] : descriptions_) all.insert(n);
    for (auto& [n, p] : wavFiles_) all.insert(n);
    return {all.begin(), all.end()};
}


}  // namespace fps
