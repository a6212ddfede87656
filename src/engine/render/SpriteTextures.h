#pragma once
// GL textures of sprites, uploaded on first use and cached by name. A sprite replaced under the
// same name (a picture made at run time) is uploaded again.
#include <map>
#include <string>

#include <epoxy/gl.h>

#include "platform/Assets.h"

namespace fps {

class SpriteTextures {
public:
    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The texture of a sprite; 0 for a sprite without pixels.
    GLuint texture(const SpriteRef& sprite);
    size_t size() const { return cache_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> source;
        GLuint id = 0;
    };
    std::map<std::string, Entry> cache_;
};

}  // namespace fps
