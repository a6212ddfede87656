#pragma once
// Named content that fields refer to: sprites, sound clips and object templates. The platform only
// knows their names and shapes; the engine loads or generates them.
#include <memory>
#include <string>
#include <vector>

namespace fps {

/// An image by name; pixels are filled by the engine when a window needs them.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};
using SpriteRef = std::shared_ptr<const Sprite>;

/// A sound by name: mono float samples.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;
    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};
using ClipRef = std::shared_ptr<const AudioClip>;

class ObjectTemplate;
using TemplateRef = std::shared_ptr<const ObjectTemplate>;

/// Where fields find their named content. The engine implements it over `content/`.
class AssetProvider {
public:
    virtual ~AssetProvider() = default;
    virtual SpriteRef sprite(const std::string& name) = 0;
    virtual ClipRef clip(const std::string& name) = 0;
    virtual TemplateRef objectTemplate(const std::string& name) = 0;
};

}  // namespace fps
