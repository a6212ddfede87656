#pragma once
// The literals of scripts, read strictly: a number is all digits (no trailing text, no inf or nan,
// nothing out of range), so a script never runs with a number other than the one it shows.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace fps {

struct ScriptToken;

class ScriptLiteral {
public:
    /// A decimal whole number in [min, max].
    static bool whole(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out);
    /// A decimal whole number in [0, max] (seeds use the full 64 bits).
    static bool unsignedWhole(std::string_view text, std::uint64_t max, std::uint64_t& out);
    /// A finite real in [min, max], plain or with an exponent.
    static bool real(std::string_view text, double min, double max, double& out);
    /// true, false, null, "text", (x, y, z), a whole number (64 bits) or a finite real.
    static bool value(const ScriptToken& token, Value& out, std::string& why);
};

}  // namespace fps
