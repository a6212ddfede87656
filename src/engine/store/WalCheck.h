#pragma once
// Reads a write-ahead log left behind by a game that did not close its store, before SQLite replays
// it. SQLite replays the frames up to the first one whose checksum fails and drops the rest without
// a word, by design, then deletes the file: a single damaged byte can silently take every write
// after it. This check finds the frames that would be dropped although a later commit shows they
// were saved, so the store can keep a copy and say so.
#include <cstdint>
#include <map>
#include <string>

namespace fps {

class WalCheck {
public:
    enum class State {
        Absent,   ///< no -wal file, or an empty one
        Sound,    ///< SQLite will replay every committed change in it
        Damaged,  ///< committed changes lie past a frame SQLite will reject
        Live,     ///< another program has the database open: the log is in use, not left over
        Unreadable,
    };

    struct Result {
        State state = State::Absent;
        /// For Damaged, where ("at frame 11 of 52"); for Unreadable, why.
        std::string reason;
        /// Committed changes SQLite replays, and those it drops (Damaged only; -1 when the header
        /// is too damaged to find the frames).
        int replayedCommits = 0;
        int lostCommits = 0;
        /// What SQLite will replay: the journal's page size, each page's last committed copy (page
        /// number to the offset of its bytes in the journal), and the database's size in pages after
        /// the last commit.
        std::uint32_t pageSize = 0;
        std::map<std::uint32_t, std::uint64_t> replayedPages;
        std::uint32_t databasePages = 0;
    };

    /// Looks at `databasePath`-wal without changing it.
    static Result inspect(const std::string& databasePath);
    /// The database as SQLite will see it once `wal` (from inspect) is replayed: the file's bytes with
    /// the replayed pages written over them. False with `error` set when a file cannot be read.
    static bool replayedImage(const std::string& databasePath, const Result& wal, std::string& image,
                              std::string& error);
};

}  // namespace fps
