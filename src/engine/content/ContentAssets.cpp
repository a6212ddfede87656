/*
 * Answers asset lookups by name without holding content itself: sprites and clips come from two
 * shared libraries, object templates from the scene manager, which is kept by reference and so
 * must outlive this object.
 */
#include "engine/content/ContentAssets.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/ui/SpriteLibrary.h"
#include "platform/SceneManager.h"

namespace fps {

ContentAssets::ContentAssets(std::shared_ptr<SpriteLibrary> sprites, std::shared_ptr<ClipLibrary> clips, SceneManager& scenes)
    : sprites_(std::move(sprites)), clips_(std::move(clips)), scenes_(scenes) {}

ContentAssets::~ContentAssets() = default;

std::shared_ptr<ContentAssets> ContentAssets::forContentDir(const std::filesystem::path& dir, Log& log, SceneManager& scenes) {
    // Both folders are loaded before the provider is built, so whoever receives it never sees a
    // library whose load has not run.
    auto sprites = std::make_shared<SpriteLibrary>(log);
    sprites->loadFolder(dir / "sprites");
    auto clips = std::make_shared<ClipLibrary>(log);
    clips->loadFolder(dir / "sounds");
    return std::make_shared<ContentAssets>(std::move(sprites), std::move(clips), scenes);
}

SpriteRef ContentAssets::sprite(const std::string& name) { return sprites_->sprite(name); }
ClipRef ContentAssets::clip(const std::string& name) { return clips_->clip(name); }
TemplateRef ContentAssets::objectTemplate(const std::string& name) { return scenes_.templateByName(name); }

}  // namespace fps
