#pragma once
// The generator's JSON value (members keep their order, so the written scenes read as built) and
// the small helpers every builder uses.
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

namespace fps::levelgen {

using Json = nlohmann::ordered_json;

/// A description that cannot be generated; the text names the file and the place in it.
struct GenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Rounds to millimetres so the written numbers stay short and identical on every machine.
inline double mm(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

/// Centimetres (and tenths of a degree) for placements: enough for a level, shorter to read.
inline double cm(double v) {
    double r = std::round(v * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;
}
inline double tenth(double v) {
    double r = std::round(v * 10.0) / 10.0;
    return r == 0.0 ? 0.0 : r;
}

inline Json vec3(double x, double y, double z) { return Json::array({mm(x), mm(y), mm(z)}); }

}  // namespace fps::levelgen
