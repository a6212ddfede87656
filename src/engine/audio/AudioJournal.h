#pragma once
// Every play and one-shot the channels start, in order, whether or not a device renders them.
// Indexes are absolute: a mark taken earlier stays valid after old entries are dropped.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace fps {

enum class PlayKind { Play, OneShot };

const char* playKindName(PlayKind kind);

struct AudioJournalEntry {
    long frame = 0;
    std::string clip;     ///< the clip's name
    std::string channel;  ///< path of the channel's object, "/Root/Child"
    PlayKind kind = PlayKind::Play;
    float volume = 1.0f;  ///< effective: channel volume × one-shot scale, each clamped to 0..1
    float pitch = 1.0f;
    bool loop = false;    ///< the channel's loop flag (plays only)
    bool audible = true;  ///< false while the listener was off
};

class AudioJournal {
public:
    /// Old entries beyond this many are dropped first (long autoplay runs).
    static constexpr std::size_t kDefaultCapacity = 100000;

    explicit AudioJournal(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    void record(AudioJournalEntry entry);
    /// The index the next entry will get; pass it to entriesSince / count later.
    std::size_t mark() const { return first_ + entries_.size(); }
    /// Entries with index >= mark that are still kept, oldest first.
    std::vector<AudioJournalEntry> entriesSince(std::size_t mark) const;
    /// How many entries with index >= since name this clip (every clip when the name is empty).
    int count(std::string_view clipName, std::size_t since = 0) const;
    void clear();

private:
    std::size_t capacity_;
    std::size_t first_ = 0;  ///< absolute index of entries_.front()
    std::deque<AudioJournalEntry> entries_;
};

}  // namespace fps
