#include "SceneSettings.h"

#include <fmt/format.h>

#include <cstdint>
#include <string_view>

namespace fps::levelgen {

namespace {

/// The navigation mesh's numbers, as the game bounds them. Its bounds are floats, compared with
/// the value read as a double: so are these (0.05f is a hair above 0.05).
struct NumberSetting {
    const char* key;
    float lo, hi;
};
constexpr NumberSetting kNumbers[] = {
    {"navAgentRadius", 0.05f, 10.0f}, {"navAgentHeight", 0.1f, 20.0f}, {"navAgentClimb", 0.0f, 10.0f},
    {"navAgentSlope", 0.0f, 89.0f},   {"navCellSize", 0.02f, 5.0f},    {"navCellHeight", 0.01f, 5.0f},
};

constexpr const char* kKnown = "navAgentRadius, navAgentHeight, navAgentClimb, navAgentSlope, navCellSize, navCellHeight, "
                               "navLayers, navMesh, sky, ambient";

}  // namespace

Json readSceneSettings(const Fields& owner, const char* key) {
    const Fields s = owner.child(key);
    for (auto it = s.object().begin(); it != s.object().end(); ++it) {
        const std::string& name = it.key();
        const Json& v = it.value();
        const std::string label = s.label(name.c_str());
        bool known = false;
        for (const NumberSetting& n : kNumbers) {
            if (name != n.key) continue;
            known = true;
            if (v.is_boolean() || !numberWithin(v, double(n.lo), double(n.hi)))
                s.fail(v, fmt::format("{} must be a number from {} to {}, not {}", label, n.lo, n.hi, shown(v)));
        }
        if (name == "navLayers") {
            // A 32-bit layer mask, unsigned or signed (-1: every layer), written as a whole number.
            known = true;
            if (!v.is_number_integer() || !numberWithin(v, double(INT32_MIN), double(UINT32_MAX)))
                s.fail(v, fmt::format("{} must be a whole layer mask of 32 bits, not {}", label, shown(v)));
        } else if (name == "navMesh") {
            known = true;
            if (!v.is_boolean()) s.fail(v, fmt::format("{} must be true or false, not {}", label, shown(v)));
        } else if (name == "sky" || name == "ambient") {
            known = true;
            s.color(name.c_str());
        }
        if (!known) s.fail(v, fmt::format("{} is not a scene setting the game reads ({})", label, kKnown));
    }
    return s.object();
}

}  // namespace fps::levelgen
