#pragma once
// Which of the 32 object layers collide with which, and the layers' names. Read from
// content/physics/layers.json; every pair collides unless the file says otherwise.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

namespace fps {

class Log;

/// A bit per layer: bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class LayerMatrix {
public:
    static constexpr int kLayerCount = 32;

    /// Every layer collides with every layer; no names.
    LayerMatrix();

    /// Parses the layers file; errors (naming the source and the entry) go to the log and the
    /// rest of the file still applies.
    static LayerMatrix fromJson(const std::string& text, const std::string& source, Log& log);
    /// Reads the file; a missing or unreadable file is an error and leaves the default matrix.
    static LayerMatrix load(const std::string& path, Log& log);

    bool collides(int a, int b) const;
    void setCollides(int a, int b, bool collides);
    /// The layers that collide with `layer`.
    LayerMask maskFor(int layer) const;

    /// The layer of a name, or -1.
    int layer(const std::string& name) const;
    /// The name of a layer, or "" when it has none.
    std::string name(int layer) const;
    void setName(int layer, const std::string& name);

    /// A mask of the given layers.
    static LayerMask maskOf(std::initializer_list<int> layers);

private:
    std::array<LayerMask, kLayerCount> rows_;
    std::map<std::string, int> names_;
};

}  // namespace fps
