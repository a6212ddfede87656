#include "engine/physics/LayerMatrix.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"

namespace fps {

using json = nlohmann::json;

LayerMatrix::LayerMatrix() { rows_.fill(kAllLayers); }

bool LayerMatrix::collides(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (rows_[size_t(a)] >> b) & 1u;
}

void LayerMatrix::setCollides(int a, int b, bool on) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    // Kept symmetric: the broadphase asks either way round.
    if (on) {
        rows_[size_t(a)] |= 1u << b;
        rows_[size_t(b)] |= 1u << a;
    } else {
        rows_[size_t(a)] &= ~(1u << b);
        rows_[size_t(b)] &= ~(1u << a);
    }
}

LayerMask LayerMatrix::maskFor(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return rows_[size_t(layer)];
}

int LayerMatrix::layer(const std::string& n) const {
    auto it = names_.find(n);
    return it == names_.end() ? -1 : it->second;
}

std::string LayerMatrix::name(int l) const {
    for (auto& [n, i] : names_)
        if (i == l) return n;
    return {};
}

void LayerMatrix::setName(int l, const std::string& n) {
    if (l < 0 || l >= kLayerCount || n.empty()) return;
    names_[n] = l;
}

LayerMask LayerMatrix::maskOf(std::initializer_list<int> layers) {
    LayerMask m = 0;
    for (int l : layers)
        if (l >= 0 && l < kLayerCount) m |= 1u << l;
    return m;
}

LayerMatrix LayerMatrix::fromJson(const std::string& text, const std::string& source, Log& log) {
    LayerMatrix m;
    json root;
    try {
        root = json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        log.error(fmt::format("{}: invalid JSON: {}", source, e.what()));
        return m;
    }
    if (!root.is_object()) {
        log.error(fmt::format("{}: the layers file must hold a JSON object", source));
        return m;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "names" && it.key() != "ignore")
            log.error(fmt::format("{}: unknown key '{}' (expected \"names\" and \"ignore\")", source, it.key()));

    if (root.contains("names")) {
        const json& names = root["names"];
        if (!names.is_object()) {
            log.error(fmt::format("{}: \"names\" must map names to layer numbers", source));
        } else {
            for (auto it = names.begin(); it != names.end(); ++it) {
                if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() >= kLayerCount) {
                    log.error(fmt::format("{}: names.{}: must be a layer number 0..31", source, it.key()));
                    continue;
                }
                m.setName(it->get<int>(), it.key());
            }
        }
    }

    // One side of an ignored pair: a layer number, a layer name, or "*" for every layer.
    auto side = [&](const json& j, const std::string& where, LayerMask& out) {
        if (j.is_number_integer()) {
            int l = j.get<int>();
            if (l >= 0 && l < kLayerCount) {
                out = 1u << l;
                return true;
            }
        } else if (j.is_string()) {
            std::string n = j.get<std::string>();
            if (n == "*") {
                out = kAllLayers;
                return true;
            }
            int l = m.layer(n);
            if (l >= 0) {
                out = 1u << l;
                return true;
            }
            log.error(fmt::format("{}: {}: unknown layer name '{}'", source, where, n));
            return false;
        }
        log.error(fmt::format("{}: {}: must be a layer number 0..31, a layer name or \"*\"", source, where));
        return false;
    };

    if (root.contains("ignore")) {
        const json& ignore = root["ignore"];
        if (!ignore.is_array()) {
            log.error(fmt::format("{}: \"ignore\" must be a list of [layer, layer] pairs", source));
        } else {
            for (size_t i = 0; i < ignore.size(); ++i) {
                std::string where = fmt::format("ignore[{}]", i);
                const json& pair = ignore[i];
                if (!pair.is_array() || pair.size() != 2) {
                    log.error(fmt::format("{}: {}: must be a pair [layer, layer]", source, where));
                    continue;
                }
                LayerMask a = 0, b = 0;
                if (!side(pair[0], where, a) || !side(pair[1], where, b)) continue;
                for (int x = 0; x < kLayerCount; ++x)
                    for (int y = 0; y < kLayerCount; ++y)
                        if (((a >> x) & 1u) && ((b >> y) & 1u)) m.setCollides(x, y, false);
            }
        }
    }
    return m;
}

LayerMatrix LayerMatrix::load(const std::string& path, Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.error(fmt::format("{}: cannot be read; every layer collides with every layer", path));
        return LayerMatrix();
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return fromJson(ss.str(), path, log);
}

}  // namespace fps
