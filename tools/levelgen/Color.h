#pragma once
// Colours as the scene files write them ("#rrggbb"), with the shade changes the layouts use to make
// a palette's few colours into many.
#include <string>

namespace fps::levelgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
    /// Parses "#rrggbb"; false for anything else.
    static bool parse(const std::string& text, Rgb& out);
    std::string hex() const;
    /// Darker below 1, lighter above (towards white).
    Rgb shade(double factor) const;
    Rgb mix(const Rgb& other, double t) const;
};

}  // namespace fps::levelgen
