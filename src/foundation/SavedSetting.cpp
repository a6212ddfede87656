/*
 * The two readers first ask which type the store holds under a key, then call only the getter of
 * that type. A value of the wrong type or outside its limits is replaced in the result and
 * reported through LogOnce. The counter skips the type check and is the one function here that
 * writes.
 */
#include "foundation/SavedSetting.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace fps {

std::optional<StoredType> storedType(ProgressStore& store, const std::string& key) {
    if (!store.hasKey(key)) return std::nullopt;
    for (const StoredEntry& e : store.entries())
        if (e.key == key) return e.type;
    return std::nullopt;
}

float readSetting(ProgressStore& store, Log& log, LogOnce& once, const std::string& key, float least, float most,
                  const std::string& where) {
    const std::optional<StoredType> type = storedType(store, key);
    // The silent zero is still clamped: with a range of 0.1 to 2 an unwritten key gives 0.1.
    if (!type) return std::clamp(0.0f, least, most);
    std::string held;
    float raw = 0.0f;
    bool usable = true;
    switch (*type) {
        case StoredType::Float:
            raw = store.getFloat(key);
            held = formatNumber(raw);
            usable = std::isfinite(raw);
            break;
        case StoredType::Int:
            raw = float(store.getInt(key));
            held = "the int " + std::to_string(store.getInt(key));
            break;
        case StoredType::String:
            held = "the text '" + store.getString(key) + "'";
            usable = false;
            break;
    }
    // Must come before the clamp: NaN compares false against both limits and would pass through
    // it, and positive infinity would become the upper limit instead of 0.
    if (!usable) raw = 0.0f;
    const float value = std::clamp(raw, least, most);
    // Only a float already in range returns quietly. In a range of 0 to 1, a float 1.5 gives 1
    // with a warning, and an int 1 gives 1 with a warning too.
    if (usable && value == raw && *type == StoredType::Float) return value;
    auto warn = [&](const std::string& text) { once.write(log, LogLevel::Warning, text); };
    warn(where + ": saved '" + key + "' holds " + held + ", not a float from " + formatNumber(least) + " to " +
         formatNumber(most) + "; " + formatNumber(value) + " is used and the saved value is kept");
    return value;
}

int readSavedInt(ProgressStore& store, Log& log, LogOnce& once, const std::string& key,
                 const std::function<bool(int)>& accepts, const std::string& expected, int fallback,
                 const std::string& where) {
    const std::optional<StoredType> type = storedType(store, key);
    if (!type) return fallback;
    std::string held;
    switch (*type) {
        case StoredType::Int:
            // The predicate sees ints only and must not be empty, as calling an empty
            // std::function throws.
            if (accepts(store.getInt(key))) return store.getInt(key);
            held = "the int " + std::to_string(store.getInt(key));
            break;
        case StoredType::Float:
            held = "the float " + formatNumber(store.getFloat(key));
            break;
        case StoredType::String:
            held = "the text '" + store.getString(key) + "'";
            break;
    }
    once.write(log, LogLevel::Warning,
               where + ": saved '" + key + "' holds " + held + ", not " + expected + "; " + std::to_string(fallback) +
                   " is used and the saved value is kept");
    return fallback;
}

void addToSavedCount(ProgressStore& store, Log& log, LogOnce* once, const std::string& key) {
    auto say = [&](LogLevel level, const std::string& text) {
        if (once) once->write(log, level, text);
        else log.write(level, text);
    };
    const int count = store.getInt(key);
    if (count < 0) say(LogLevel::Warning, "saved '" + key + "' holds a count below 0; it counts on from there");
    // Tested before the addition because INT_MAX + 1 is undefined for a signed int.
    if (count == INT_MAX) {
        say(LogLevel::Error, "saved '" + key + "' is at its limit " + std::to_string(INT_MAX) + "; no more are counted");
        return;
    }
    store.setInt(key, count + 1);
}

}  // namespace fps
