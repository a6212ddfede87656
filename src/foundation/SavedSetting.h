#pragma once
// Saved values the game reads but does not trust: the player's settings (volumes, look sensitivity)
// against their slider's range, and counts that must stay in an int. A value that cannot be used is
// logged and replaced for play only: what is saved stays as it is until the player changes it, so a
// reader never rewrites progress it merely failed to understand.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/Log.h"
#include "platform/ProgressStore.h"

namespace fps {

/// The type a saved key holds, or nothing when the key was never written.
std::optional<StoredType> storedType(ProgressStore& store, const std::string& key);

/// The lines one reader has logged: a reader that meets the same bad value at every activation or
/// on every kill says so the first time only. Readers keep one as a member.
class LogOnce {
public:
    void write(Log& log, LogLevel level, const std::string& text) {
        if (said_.insert(text).second) log.write(level, text);
    }

private:
    std::set<std::string> said_;
};

/// The saved float `key` as play may use it: inside [least, most]. A key never written reads 0 (as
/// the store does) without a word. An int is taken as its number; text or a value that is not a
/// finite number reads 0; whatever lands outside the range is clamped. Each of these is a warning
/// naming `where`, the key and the value saved. Nothing is written back.
float readSetting(ProgressStore& store, Log& log, LogOnce& once, const std::string& key, float least, float most,
                  const std::string& where);

/// The saved int `key` as play may use it. A key never written reads `fallback` without a word; a
/// float, a text or an int `accepts` refuses is a warning naming `where`, the key, the value saved
/// and what was `expected`, and reads `fallback`. Nothing is written back.
int readSavedInt(ProgressStore& store, Log& log, LogOnce& once, const std::string& key,
                 const std::function<bool(int)>& accepts, const std::string& expected, int fallback,
                 const std::string& where);

/// Adds one to the saved int count `key`. At the int maximum it stays there (an error); a negative
/// count is a warning and counts on from the value it holds. `once` may be null (every line logged).
void addToSavedCount(ProgressStore& store, Log& log, LogOnce* once, const std::string& key);

}  // namespace fps
