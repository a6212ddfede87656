/*
 * Turns a scene's settings block into the numbers a navigation mesh is built with. fromScene
 * starts from the defaults and overwrites a field only when its key is present and its value
 * passes the check, so a bad value costs a logged error and not the load. Cell sizes left at 0
 * stay 0 there and are worked out later by the two resolved functions, once the floor area is
 * known.
 */
#include "engine/navigation/NavMeshSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Log.h"

namespace fps {

namespace {
/// Enough cells for a detailed mesh, few enough to build one at scene load in a blink.
constexpr float kTargetCells = 160000.0f;
}  // namespace

// The clamp bounds only the radius term, so a big level may go past 0.5: 400 m square is 160000
// square metres and gives 1 m cells.
float NavMeshSettings::resolvedCellSize(float area) const {
    if (cellSize > 0.0f) return cellSize;
    return std::max(std::clamp(agentRadius * 0.5f, 0.1f, 0.5f), std::sqrt(std::max(area, 0.0f) / kTargetCells));
}

// Takes the resolved cell size, not the raw field: 0.25 halves to 0.125 and is cut to 0.1.
float NavMeshSettings::resolvedCellHeight(float cs) const {
    if (cellHeight > 0.0f) return cellHeight;
    return std::clamp(cs * 0.5f, 0.05f, 0.1f);
}

NavMeshSettings NavMeshSettings::fromScene(const SceneSettings& settings, const std::string& sceneName, Log& log) {
    NavMeshSettings s;
    // A missing key returns silently. Booleans are refused by kind, whether or not they would
    // convert to a number.
    auto number = [&](const char* key, float& out, float lo, float hi) {
        auto it = settings.find(key);
        if (it == settings.end()) return;
        double d = 0.0;
        if (!it->second.toDouble(d) || it->second.is<bool>() || d < lo || d > hi) {
            log.error(fmt::format("scene {}: settings.{}: must be a number in [{}, {}], not {}", sceneName, key,
                                  formatNumber(lo), formatNumber(hi), it->second.describe()));
            return;
        }
        out = float(d);
    };
    number("navAgentRadius", s.agentRadius, 0.05f, 10.0f);
    number("navAgentHeight", s.agentHeight, 0.1f, 20.0f);
    number("navAgentClimb", s.agentClimb, 0.0f, 10.0f);
    number("navAgentSlope", s.agentSlope, 0.0f, 89.0f);
    // A written 0 is below the range and is refused; automatic sizing comes from leaving the key
    // out.
    number("navCellSize", s.cellSize, 0.02f, 5.0f);
    number("navCellHeight", s.cellHeight, 0.01f, 5.0f);
    if (auto it = settings.find("navLayers"); it != settings.end()) {
        std::int64_t m = 0;
        // 32 bits, written unsigned or signed (-1: every layer); more bits would be cut off unseen.
        if (it->second.is<std::int64_t>() && it->second.toInt(m) && m >= INT32_MIN && m <= std::int64_t(UINT32_MAX))
            s.layers = LayerMask(std::uint32_t(m));
        else log.error(fmt::format("scene {}: settings.navLayers: must be an integer layer mask of 32 bits, not {}",
                                   sceneName, it->second.describe()));
    }
    auto flag = [&](const char* key, bool& out) {
        auto it = settings.find(key);
        if (it == settings.end()) return;
        if (const bool* b = it->second.as<bool>()) out = *b;
        else log.error(fmt::format("scene {}: settings.{}: must be true or false, not {}", sceneName, key,
                                   it->second.describe()));
    };
    flag("navMesh", s.enabled);
    flag("navMeshBaked", s.baked);
    return s;
}

}  // namespace fps
