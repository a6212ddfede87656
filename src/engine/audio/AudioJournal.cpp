/*
 * Keeps a bounded log of started sounds, where first_ counts the entries already gone and turns
 * absolute marks into positions in the deque.
 */
#include "engine/audio/AudioJournal.h"

#include <algorithm>

namespace fps {

const char* playKindName(PlayKind kind) { return kind == PlayKind::Play ? "play" : "one-shot"; }

void AudioJournal::record(AudioJournalEntry entry) {
    entries_.push_back(std::move(entry));
    while (entries_.size() > std::max<std::size_t>(capacity_, 1)) {
        entries_.pop_front();
        ++first_;
    }
}

std::vector<AudioJournalEntry> AudioJournal::entriesSince(std::size_t mark) const {
    // With first_ at 2 and three entries kept, mark 4 gives position 2, the last entry; a mark
    // already dropped starts at the oldest.
    std::size_t from = mark > first_ ? mark - first_ : 0;
    if (from >= entries_.size()) return {};
    return {entries_.begin() + std::ptrdiff_t(from), entries_.end()};
}

int AudioJournal::count(std::string_view clipName, std::size_t since) const {
    std::size_t from = since > first_ ? since - first_ : 0;
    int n = 0;
    for (std::size_t i = from; i < entries_.size(); ++i)
        if (clipName.empty() || entries_[i].clip == clipName) ++n;
    return n;
}

void AudioJournal::clear() {
    // Moving first_ on keeps earlier marks from matching later entries.
    first_ += entries_.size();
    entries_.clear();
}

}  // namespace fps
