/*
 * Keeps, for each layer, a bit mask of the layers it collides with, and fills these masks from a
 * JSON file. A matrix starts with every pair colliding, and the file can only name layers and
 * switch pairs off. Reading is forgiving: a faulty entry is logged with its place and skipped
 * while the rest still applies, and a file that can't be read or parsed leaves the default matrix.
 * Names are read before pairs because pairs may refer to them.
 */
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>

#include "platform/ContentFile.h"
#include "platform/JsonTable.h"
#include "platform/Log.h"

namespace fps {

using json = nlohmann::json;

LayerMatrix::LayerMatrix() { rows_.fill(kAllLayers); }

bool LayerMatrix::collides(int a, int b) const {
    // Out-of-range layers collide with nothing. The test also protects the array index and the
    // shift below.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (rows_[size_t(a)] >> b) & 1u;
}

void LayerMatrix::setCollides(int a, int b, bool on) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    // Kept symmetric: the broadphase asks either way round.
    if (on) {
        // Bit b of row a and bit a of row b always change together, so collides(a, b) equals
        // collides(b, a). For a == b both lines touch the same bit.
        rows_[size_t(a)] |= 1u << b;
        rows_[size_t(b)] |= 1u << a;
    } else {
        rows_[size_t(a)] &= ~(1u << b);
        rows_[size_t(b)] &= ~(1u << a);
    }
}

// A whole row serves directly as a mask of what the layer may hit; an invalid layer gets 0, which
// matches nothing.
LayerMask LayerMatrix::maskFor(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return rows_[size_t(layer)];
}

int LayerMatrix::layer(const std::string& n) const {
    auto it = names_.find(n);
    return it == names_.end() ? -1 : it->second;
}

std::string LayerMatrix::name(int l) const {
    // Names map to numbers, so this is a linear search the other way. If several names share a
    // number, the first in the map's order is returned; a layer without a name gives an empty
    // string.
    for (auto& [n, i] : names_)
        if (i == l) return n;
    return {};
}

void LayerMatrix::setName(int l, const std::string& n) {
    if (l < 0 || l >= kLayerCount || n.empty()) return;
    // Setting a known name again moves it to the new number. A second name for the same number is
    // added beside the first.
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
    std::string error;
    auto table = JsonTable::parse(text, source, error);
    if (!table) {
        log.error(error);
        // Callers get a usable matrix even on failure, so the log is the only sign that the text
        // was rejected.
        return m;
    }
    const json& root = table->root();
    auto fail = [&](const json& at, const std::string& what) { log.error(fmt::format("{}: {}", table->at(at), what)); };
    if (!root.is_object()) {
        fail(root, "the layers file must hold a JSON object");
        return m;
    }
    // Unknown keys are reported but don't stop the reading, so a misspelt key costs only its own
    // section.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "names" && it.key() != "ignore")
            fail(it.value(), fmt::format("unknown key '{}' (expected \"names\" and \"ignore\")", it.key()));

    // A layer number is an integer 0..31; 3.0 and 1e9 are not.
    auto layerNumber = [](const json& j) {
        // The range is tested in 64 bits before narrowing to int; otherwise 4294967296 could turn
        // into layer 0.
        return j.is_number_integer() && j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() < kLayerCount ? int(j.get<std::int64_t>())
                                                                                                          : -1;
    };
    // This must stay ahead of the "ignore" section: side() looks names up in m, whichever key
    // comes first in the file.
    if (auto names = root.find("names"); names != root.end()) {
        if (!names->is_object()) {
            fail(*names, "\"names\" must map names to layer numbers");
        } else {
            for (auto it = names->begin(); it != names->end(); ++it) {
                const int l = layerNumber(it.value());
                if (l < 0) {
                    fail(it.value(), fmt::format("names.{}: must be a layer number 0..31", it.key()));
                    continue;
                }
                m.setName(l, it.key());
            }
        }
    }

    // One side of an ignored pair: a layer number, a layer name, or "*" for every layer.
    auto side = [&](const json& j, const std::string& where, LayerMask& out) {
        if (j.is_number()) {
            // A number out of range falls through to the general error at the end of the lambda.
            if (int l = layerNumber(j); l >= 0) {
                out = 1u << l;
                return true;
            }
        } else if (j.is_string()) {
            const std::string& n = j.get_ref<const std::string&>();
            // Tested before the name lookup, so "*" means every layer even if a layer carries that
            // name.
            if (n == "*") {
                out = kAllLayers;
                return true;
            }
            int l = m.layer(n);
            if (l >= 0) {
                out = 1u << l;
                return true;
            }
            fail(j, fmt::format("{}: unknown layer name '{}'", where, n));
            return false;
        }
        fail(j, fmt::format("{}: must be a layer number 0..31, a layer name or \"*\"", where));
        return false;
    };

    if (auto ignore = root.find("ignore"); ignore != root.end()) {
        if (!ignore->is_array()) {
            fail(*ignore, "\"ignore\" must be a list of [layer, layer] pairs");
        } else {
            for (size_t i = 0; i < ignore->size(); ++i) {
                std::string where = fmt::format("ignore[{}]", i);
                const json& pair = (*ignore)[i];
                if (!pair.is_array() || pair.size() != 2) {
                    fail(pair, where + ": must be a pair [layer, layer]");
                    continue;
                }
                LayerMask a = 0, b = 0;
                // One bad side drops the whole pair. The second side is not examined once the
                // first has failed, so only one error appears per pair.
                if (!side(pair[0], where, a) || !side(pair[1], where, b)) continue;
                // Clears every combination of the two masks. ["*", 3] visits (0, 3) to (31, 3),
                // and setCollides clears the mirrored bits too, so layer 3 ends up colliding with
                // nothing, itself included. [3, 3] only stops layer 3 from hitting itself.
                for (int x = 0; x < kLayerCount; ++x)
                    for (int y = 0; y < kLayerCount; ++y)
                        if (((a >> x) & 1u) && ((b >> y) & 1u)) m.setCollides(x, y, false);
            }
        }
    }
    return m;
}

LayerMatrix LayerMatrix::load(const std::string& path, Log& log) {
    std::string text, error;
    if (!readContentFile(path, text, error)) {
        log.error(error + "; every layer collides with every layer");
        return LayerMatrix();
    }
    // The path doubles as the source name in parse errors.
    return fromJson(text, path, log);
}

}  // namespace fps
