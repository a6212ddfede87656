// The level generator's descriptions: any bytes are read as an environment, as the soldier kinds
// and as the mission frame. A description that reads is generated (its scene, its cover, its
// soldier templates) and the output read back, as the tool does before writing. A bad one must
// end in the tool's own error; any other exception, a crash or a hang is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Description.h"
#include "DescriptionJson.h"
#include "MissionFrame.h"
#include "SceneBuilder.h"
#include "SoldierBuilder.h"

namespace {

using namespace fps::levelgen;

const MissionFrame& frame() {
    static const MissionFrame f = parseMissionFrame("Mission.json", R"({ "fpCamera": "/Player/Cam",
        "objects": [ { "name": "GameManager", "components": [ { "class": "GameManagerScript" } ] },
                     { "name": "MMStats", "components": [ { "class": "MMStats" } ] } ],
        "endings": { "endzone": [ { "class": "EndZone" } ], "bomb": [ { "class": "BombTarget" } ] } })");
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const EnvDescription d = parseEnvDescription("Env_1.json", text);
        SceneBuilder builder(d, frame(), {"mission/A", "mission/B", "mission/C", "mission/D", "mission/E"});
        checkReadsBack("scene", builder.build());
        checkReadsBack("cover", builder.coverTemplate());
    } catch (const GenError&) {
    }
    try {
        const SoldierSet set = parseSoldiers("Soldiers.json", text);
        for (size_t i = 0; i < set.kinds.size(); ++i) checkReadsBack("soldier", buildSoldierTemplate(set.kinds[i], int(i)));
    } catch (const GenError&) {
    }
    try {
        parseMissionFrame("Mission.json", text);
    } catch (const GenError&) {
    }
    return 0;
}
