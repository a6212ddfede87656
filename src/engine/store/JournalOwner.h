#pragma once
// Whether a journal left beside the database was written for it. SQLite replays any -wal file it
// finds under the database's name, whosever it is; a journal copied from another player's store
// would put that store's pages over ours. The database as SQLite would see it after the replay is
// built in memory and compared with the database alone: the same store id, rows whose checksums
// hold for this store, and a structure that passes the quick check.
#include <optional>
#include <string>

#include "engine/store/WalCheck.h"

namespace fps {

class JournalOwner {
public:
    /// Why the journal described by `wal` does not belong to the database at `databasePath`, or
    /// nothing when it does or cannot be told (no replayed pages, a database without an id yet).
    static std::optional<std::string> mismatch(const std::string& databasePath, const WalCheck::Result& wal);
};

}  // namespace fps
