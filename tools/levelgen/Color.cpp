/*
 * Converts colours between "#rrggbb" text and channels from 0 to 1, and blends them. The blends do
 * not clamp, so hex() does it when writing.
 */
#include "Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fps::levelgen {

// Assigns out only after all six digits pass, so a failed parse leaves it unchanged. "#ff8000"
// reads as 255, 128, 0 and becomes 1, about 0.502, 0.
bool Rgb::parse(const std::string& text, Rgb& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned v[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[size_t(1 + i * 2 + k)];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            v[i] = v[i] * 16 + unsigned(d);
        }
    }
    out = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0};
    return true;
}

std::string Rgb::hex() const {
    auto byte = [](double c) { return int(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)); };
    // Holds '#', six digits and the terminator; the clamp in byte keeps each channel to two
    // digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(r), byte(g), byte(b));
    return buf;
}

Rgb Rgb::shade(double f) const {
    if (f <= 1.0) return {r * f, g * f, b * f};
    // A factor of 1.5 goes halfway to white, turning 0.2 into 0.6; 2 and above give plain white.
    double t = std::min(f - 1.0, 1.0);
    return mix({1, 1, 1}, t);
}

Rgb Rgb::mix(const Rgb& o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }

}  // namespace fps::levelgen
