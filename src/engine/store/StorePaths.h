#pragma once
// File-system chores around the progress database: where it lives by default, a private folder for
// it, and moving a damaged one out of the way (or copying it aside) without losing it.
#include <string>

namespace fps {

/// Where the game keeps its progress: $XDG_DATA_HOME/fpsgame/progress.db, else
/// $HOME/.local/share/fpsgame/progress.db.
std::string defaultProgressStorePath();

/// Creates the missing folders above `filePath` with mode 0700; on failure returns false and says why.
bool createPrivateParentFolders(const std::string& filePath, std::string& error);

/// Whether `path` names an existing folder.
bool isFolder(const std::string& path);

/// Creates `filePath` with mode 0600 if it does not exist (an existing file keeps its mode).
bool createPrivateFile(const std::string& filePath, std::string& error);

/// The time as a compact UTC stamp, e.g. 20261222T214500Z.
std::string utcStamp();

/// `<path>.<label>-<stamp>`, or with "-2", "-3"… when that name or its journal names are taken; ""
/// with `error` set when none is free.
std::string freeAsideName(const std::string& path, const std::string& label, const std::string& stamp,
                          std::string& error);

/// Renames the database and its -wal/-shm files to `<path>.corrupt-<stamp>` (plus "-2", "-3"… if
/// taken). Returns the new name of the database, or "" with `error` set.
std::string moveDatabaseAside(const std::string& path, const std::string& stamp, std::string& error);

/// Copies the database and its -wal to `<path>.corrupt-<stamp>` and `<path>.corrupt-<stamp>-wal`
/// (named as moveDatabaseAside does), leaving the originals in place. Returns the copy of the
/// database, or "" with `error` set and no copy left behind.
std::string copyDatabaseAside(const std::string& path, const std::string& stamp, std::string& error);

/// Copies the database to `<path>.corrupt-<stamp>` and moves its -wal to the copy's -wal (dropping
/// the -shm index that described it), so SQLite opens the database as it is without that journal.
/// Returns the copy of the database, or "" with `error` set and the journal left in place.
std::string setJournalAside(const std::string& path, const std::string& stamp, std::string& error);

}  // namespace fps
