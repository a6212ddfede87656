#pragma once
// The game's AssetProvider over the content folder: sprites from a SpriteLibrary, sound clips from
// a ClipLibrary, object templates from the scene manager (content/templates/).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Assets.h"

namespace fps {

class ClipLibrary;
class Log;
class SceneManager;
class SpriteLibrary;

class ContentAssets : public AssetProvider {
public:
    ContentAssets(std::shared_ptr<SpriteLibrary> sprites, std::shared_ptr<ClipLibrary> clips, SceneManager& scenes);
    ~ContentAssets() override;

    /// Both libraries over `dir`/sprites and `dir`/sounds; a missing folder is logged, and its
    /// kind of content then gives placeholders (sprites) or nothing (clips).
    static std::shared_ptr<ContentAssets> forContentDir(const std::filesystem::path& dir, Log& log, SceneManager& scenes);

    SpriteRef sprite(const std::string& name) override;
    ClipRef clip(const std::string& name) override;
    TemplateRef objectTemplate(const std::string& name) override;

    SpriteLibrary& sprites() { return *sprites_; }
    ClipLibrary& clips() { return *clips_; }

private:
    std::shared_ptr<SpriteLibrary> sprites_;
    std::shared_ptr<ClipLibrary> clips_;
    SceneManager& scenes_;
};

}  // namespace fps
