/*
 * Checks that the journal numbers its entries with a running index, not by their place in the
 * buffer. A mark is the index the next entry will get, so it selects the same entries after old
 * ones are dropped or cleared.
 */
#include "engine/audio/AudioJournal.h"

#include <gtest/gtest.h>

namespace fps {
namespace {

// The frame number doubles as the entry's identity in the checks.
AudioJournalEntry entry(const char* clip, long frame) {
    AudioJournalEntry e;
    e.clip = clip;
    e.frame = frame;
    return e;
}

TEST(AudioJournal, MarksStayValidWhenOldEntriesAreDropped) {
    AudioJournal journal(3);
    journal.record(entry("a", 1));
    journal.record(entry("b", 2));
    const size_t mark = journal.mark();
    EXPECT_EQ(mark, 2u);
    journal.record(entry("a", 3));
    journal.record(entry("c", 4));
    journal.record(entry("a", 5));  // "a"@1 and "b"@2 fall out

    // Five entries with room for three leave indexes 2, 3 and 4, which are exactly those from the
    // mark on.
    auto since = journal.entriesSince(mark);
    ASSERT_EQ(since.size(), 3u);
    EXPECT_EQ(since[0].frame, 3);
    EXPECT_EQ(since[2].frame, 5);
    EXPECT_EQ(journal.count("a", mark), 2);
    EXPECT_EQ(journal.count("a", 0), 2) << "dropped entries are not counted";
    // An empty name matches any clip; starting at index 3 leaves "c" and the last "a".
    EXPECT_EQ(journal.count("", mark + 1), 2);
    EXPECT_TRUE(journal.entriesSince(journal.mark()).empty());
}

TEST(AudioJournal, ClearKeepsIndexesGoing) {
    AudioJournal journal;
    journal.record(entry("a", 1));
    journal.clear();
    EXPECT_EQ(journal.mark(), 1u);
    // "b" gets index 1, as clearing did not restart the numbering at 0.
    journal.record(entry("b", 2));
    EXPECT_EQ(journal.count("b", 1), 1);
    EXPECT_EQ(journal.count("a", 0), 0);
}

}  // namespace
}  // namespace fps
