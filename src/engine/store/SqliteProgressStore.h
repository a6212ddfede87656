#pragma once
// The saved progress on SQLite: one row per key in a WAL database, every set its own autocommitted
// statement so a killed game loses at most the write in flight. A lock on the database file keeps a
// second running game off it, by whatever path or link; the kernel drops it with the process, even on
// SIGKILL.
// Calls are serialised by one mutex; the Log must outlive the store.
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "engine/store/RowChecksum.h"
#include "engine/store/SqliteLogRelay.h"
#include "engine/store/StoreLock.h"
#include "engine/store/StorePaths.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fps {

class SqliteProgressStore : public ProgressStore {
public:
    /// How hard each write is pushed to disk. Normal survives a crash of the game; Full also
    /// survives a power cut, at several times the cost per write.
    enum class Durability { Normal, Full };

    struct Options {
        Durability durability = Durability::Normal;
        /// Opens without ever writing: every set is refused and logged. A damaged file is reported,
        /// not moved aside.
        bool readOnly = false;
        /// How long a statement waits for a lock held by another program (e.g. the sqlite3 shell).
        int busyTimeoutMs = 250;
    };

    enum class OpenFailure {
        None,
        /// Another running game holds the database; the app exits with status 3.
        InUse,
        /// The folder, the file or the lock cannot be created or opened, or the path is not a file.
        Unavailable,
        /// The database is damaged and could not be replaced (read-only, or moving it aside failed).
        Damaged,
        /// The file cannot be used safely: it has more than one name, SQLite could only read it, or
        /// its -wal or -shm is not a regular file. The app exits with status 3, as for InUse.
        Refused,
    };

    struct OpenResult {
        std::unique_ptr<SqliteProgressStore> store;
        OpenFailure failure = OpenFailure::None;
        /// Why opening failed; the same text was logged as an error.
        std::string message;
        /// Where a damaged database was moved before a fresh one was opened; empty if none was.
        std::string movedAsidePath;
        /// Where copies of the database and of a damaged journal left by the last run were kept
        /// (the journal's with "-wal" added); empty if none were.
        std::string journalCopyPath;
        explicit operator bool() const { return store != nullptr; }
    };

    /// Opens (or creates) the store at `path`; ":memory:" gives a throwaway database. Never throws.
    static OpenResult open(const std::string& path, Log& log, Options options);
    static OpenResult open(const std::string& path, Log& log) { return open(path, log, Options{}); }

    ~SqliteProgressStore() override;
    SqliteProgressStore(const SqliteProgressStore&) = delete;
    SqliteProgressStore& operator=(const SqliteProgressStore&) = delete;

    void setInt(const std::string& key, int value) override;
    int getInt(const std::string& key) override;
    void setFloat(const std::string& key, float value) override;
    float getFloat(const std::string& key) override;
    void setString(const std::string& key, const std::string& value) override;
    std::string getString(const std::string& key) override;
    bool hasKey(const std::string& key) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    void flush() override;
    std::vector<StoredEntry> entries() override;
    std::string keepCopy(const std::string& label, std::string& error) override;

    /// "ok" when SQLite's quick check finds the database sound, otherwise what it found.
    std::string quickCheck();
    const std::string& path() const { return path_; }

    /// A saved row as read, before its type is checked.
    struct Row;

private:
    struct Statements;

    SqliteProgressStore(std::string path, Log& log, sqlite3* db, StoreLock lock, bool readOnly);
    /// Sets the journal and sync modes, checks the file can be written, makes the tables if new or
    /// migrates an older store, prepares the statements and sets aside rows that fail their checksum.
    static OpenResult finishOpen(std::string path, Log& log, sqlite3* db, StoreLock lock, Options options,
                                 int health);

    /// Steps a prepared write; a failure is logged with `what` and undone.
    void runWrite(sqlite3_stmt* stmt, const char* action, const std::string& key);
    void bindUpsert(const std::string& key, int type, std::int64_t checksum);
    /// The row of `key` when it exists and its checksum holds; a failing row is logged and set aside.
    bool readRow(const std::string& key, Row& row);
    /// Whether the row holds a value of the storage class its type needs; logs it once per key if not.
    bool storedAsWritten(const Row& row);
    /// Moves the rows of `keys` to the quarantine table, in one transaction.
    void quarantine(const std::vector<std::string>& keys);
    void reportBadChecksum(const std::string& key);
    /// Checks every row's checksum once, at open.
    void quarantineDamagedRows();
    void logFailure(const std::string& what, int code, const char* consequence);

    std::mutex mutex_;
    std::string path_;
    Log& log_;
    sqlite3* db_ = nullptr;
    StoreLock lock_;
    bool readOnly_ = false;
    std::unique_ptr<Statements> statements_;
    RowChecksum checksum_;
    SqliteLogRelay relay_;
    /// Keys whose damage or wrong storage was logged this run: once each, until the game writes them.
    std::set<std::string> reported_;
};

}  // namespace fps
