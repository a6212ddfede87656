/*
 * Turns sprite names into shared RGBA pixels on demand. Scanning a folder only records paths; the
 * first request for a name reads and decodes its PNG, then caches the result, or a placeholder if
 * that failed, so later requests skip the work. One mutex guards the path map, the cache and the
 * set of failed names: the public instance methods take it, while decode relies on its caller
 * holding it.
 */
#include "engine/ui/SpriteLibrary.h"

#include <fmt/format.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <climits>

#include "platform/ContentFile.h"
#include "platform/Log.h"

namespace fps {

SpriteLibrary::SpriteLibrary(Log& log) : log_(log) {}

bool SpriteLibrary::loadFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        log_.error(fmt::format("{}: cannot read the sprite folder: {}", dir.string(), ec.message()));
        return false;
    }
    std::lock_guard lock(mutex_);
    for (const auto& entry : it) {
        const auto& p = entry.path();
        if (entry.is_regular_file(ec) && p.extension() == ".png") {
            std::string name = p.stem().string();
            files_[name] = p;
            // Forgets the earlier result for this name; otherwise sprite() would keep returning
            // the old picture or placeholder and never read the new file.
            cache_.erase(name);
            missing_.erase(name);
        }
    }
    return true;
}

void SpriteLibrary::add(const std::string& name, int width, int height, std::vector<unsigned char> rgba) {
    // Sizes are widened to size_t before multiplying, so a large picture does not overflow int. A
    // 2×3 picture must bring exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        // Negative sizes count as 0 here, so the message does not show a huge wrapped byte count.
        log_.error(fmt::format("sprite '{}': {}×{} pixels need {} bytes, got {}; not added", name, width, height,
                               size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4, rgba.size()));
        return;
    }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = width;
    s->height = height;
    s->rgba = std::move(rgba);
    std::lock_guard lock(mutex_);
    // sprite() looks in the cache before the files, so this picture hides a PNG of the same name
    // until loadFolder notes that name again.
    cache_[name] = std::move(s);
    missing_.erase(name);
}

// The lock is held through decoding, so two threads asking for the same new name decode it once;
// the second waits and finds it cached.
SpriteRef SpriteLibrary::sprite(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    SpriteRef s;
    if (auto f = files_.find(name); f != files_.end()) {
        s = decode(name, f->second);
    } else {
        log_.error(fmt::format("no sprite '{}' in the sprite folder; a placeholder shows instead", name));
    }
    // Reached both for an unknown name and for a failed decode. Caching the placeholder below is
    // what keeps the error from being logged on each request.
    if (!s) {
        s = placeholder(name);
        missing_.insert(name);
    }
    cache_[name] = s;
    return s;
}

SpriteRef SpriteLibrary::decode(const std::string& name, const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    std::string bytes, error;
    // stb takes the length as an int, so a larger file must be refused before the cast below.
    if (!readContentFile(file.string(), bytes, error) || bytes.size() > size_t(INT_MAX)) {
        log_.error(fmt::format("{}; sprite '{}' shows a placeholder instead", error, name));
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file stores, which is why the copy below can count
    // four bytes per pixel.
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w,
                                                  &h, &channels, 4);
    if (!pixels) {
        log_.error(fmt::format("{}: sprite '{}' cannot be decoded ({}); a placeholder shows instead", file.string(), name,
                               stbi_failure_reason() ? stbi_failure_reason() : "unknown reason"));
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = w;
    s->height = h;
    s->rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return s;
}

// A failed name has a cached placeholder, so the failed set is checked first. A listed file not
// yet decoded counts as present, and can stop doing so after its first use.
bool SpriteLibrary::has(const std::string& name) const {
    std::lock_guard lock(mutex_);
    if (missing_.count(name)) return false;
    return files_.count(name) > 0 || cache_.count(name) > 0;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [name, path] : files_)
        if (!missing_.count(name)) out.push_back(name);
    for (const auto& [name, s] : cache_)
        if (!missing_.count(name)) out.push_back(name);
    // A decoded file is in both maps and so was added twice; unique drops only adjacent repeats,
    // hence the sort first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

SpriteRef SpriteLibrary::placeholder(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = 8;
    s->height = 8;
    s->rgba.resize(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            unsigned char* p = &s->rgba[size_t(y * 8 + x) * 4];
            // Integer division makes 4×4 blocks: (0,0) sums to 0 and is magenta, (4,0) to 1 and is
            // black, (4,4) to 2 and is magenta.
            bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    return s;
}

}  // namespace fps
