// Scenario scripts (fpsgame --headless --script): any bytes are parsed without a world; every broken
// line is reported, none may crash or hang the parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fps::ScriptParseResult r = fps::parseScenarioScript(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const fps::ScriptError& e : r.errors) (void)e.text();
    return 0;
}
