/*
 * Uploads sprite pixels on demand and keeps one GL texture per sprite name until destruction, so
 * the owning context must be current for both lookups and the destructor.
 */
#include "engine/render/SpriteTextures.h"

namespace fps {

SpriteTextures::~SpriteTextures() {
    for (auto& [name, e] : cache_)
        if (e.id) glDeleteTextures(1, &e.id);
}

GLuint SpriteTextures::texture(const SpriteRef& sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->rgba.size() < size_t(sprite->width) * size_t(sprite->height) * 4)
        return 0;
    Entry& e = cache_[sprite->name];
    // Compares object identity, not pixels: an expired source locks to null and never matches. A
    // replacement reuses the texture id and overwrites its contents.
    if (e.id && e.source.lock() == sprite) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    e.source = sprite;
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width, sprite->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, sprite->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return e.id;
}

}  // namespace fps
