#include "engine/store/SqliteProgressStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>

#include "engine/store/JournalOwner.h"
#include "engine/store/StoreSchema.h"
#include "engine/store/WalCheck.h"
#include "platform/TextEscape.h"

namespace fps {

namespace {

// The `type` column: what the game wrote, so a read of another type answers the default.
constexpr int kIntType = 0;
// These numbers are written into saved rows and the getters compare them exactly, so renumbering
// them would make existing saves read as defaults.
constexpr int kFloatType = 1;
constexpr int kStringType = 2;

// Resets a statement at the end of the scope, after the return value has been copied out of the
// current row. A select left without a reset would keep its read transaction open, and the next
// bind on it would fail with SQLITE_MISUSE. Declare it after the mutex guard, so that the reset
// still happens under the lock.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset() { sqlite3_reset(stmt); }
};

// The index counts from 1. An empty string binds as empty text and not as NULL, because data() is
// never null. The binding holds only a pointer, so callers bind afresh before each step.
int bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_STATIC: the caller's string outlives the step; embedded NULs are kept by the length.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    // The pointer is null for SQL NULL and for zero length, and both come back as an empty string.
    // The byte count is asked for after the pointer, so it describes the same representation. The
    // bytes are copied because SQLite's buffer ends with the next step or reset.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt, column))) : std::string();
}

/// A key as it appears in log lines: quoted, with control characters spelled out.
std::string quoted(const std::string& key) { return quotedText(key); }

const char* typeName(int type) {
    switch (type) {
        case kIntType: return "an int";
        case kFloatType: return "a float";
        default: return "a string";
    }
}

/// The storage class a row of `type` is written with.
int storageFor(int type) {
    switch (type) {
        case kIntType: return SQLITE_INTEGER;
        case kFloatType: return SQLITE_FLOAT;
        default: return SQLITE_TEXT;
    }
}

/// Up to `size` bytes from the start of the file ("" if it cannot be read).
std::string readPrefix(const std::string& path, size_t size) {
    std::string bytes(size, '\0');
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return {};
    ssize_t n = ::pread(fd, bytes.data(), size, 0);
    ::close(fd);
    bytes.resize(n > 0 ? size_t(n) : 0);
    return bytes;
}

bool isBusy(int code) {
    // The connection reports extended codes, whose low byte is the primary code:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. Comparing the full code would
    // miss such variants.
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Sets whether the last connection to close leaves the -wal file in place. The setting belongs to
// this connection, so it has to be made before the close it should affect.
void keepWalOnClose(sqlite3* db, bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

// Returns a connection the caller must close, or null with the reason in `error`.
sqlite3* openConnection(const std::string& path, const SqliteProgressStore::Options& options, std::string& error) {
    int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // NOMUTEX: the store's own mutex already serialises every use of the connection.
    flags |= SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // A failed open usually still yields a handle, which carries the message and has to be closed.
    // It is null only when SQLite could not allocate one; then the text comes from the code, and
    // closing null does nothing.
    if (rc != SQLITE_OK) {
        error = fmt::format("{} ({})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Set before any statement runs, so that the first reads of the schema also wait for another
    // program's lock instead of failing at once.
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    // The file may come from anywhere: no schema tricks, no functions run from its schema.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Until the file is known to be sound, closing must not delete its -wal: if the file is moved
    // aside, the journal goes with it.
    keepWalOnClose(db, true);
    return db;
}

/// Takes the single-opener lock on the database file; on refusal, the failure and its message.
std::optional<std::pair<SqliteProgressStore::OpenFailure, std::string>> lockDatabase(StoreLock& lock,
                                                                                     const std::string& path,
                                                                                     bool readOnly) {
    using Failure = SqliteProgressStore::OpenFailure;
    std::string detail;
    // An empty result means the open may go on, which for a reader can be without a lock. A lock
    // held by another game refuses readers too, and so does a path that is not a regular file; a
    // reader is excused only when locking itself failed.
    switch (lock.acquire(path, detail)) {
        case StoreLock::Status::Held: return std::nullopt;
        case StoreLock::Status::InUse:
            return std::pair(Failure::InUse,
                             fmt::format("progress store: '{}' is already open in another running game ({}); "
                                         "quit that game first",
                                         path, detail));
        case StoreLock::Status::NotAFile: break;
        case StoreLock::Status::Failed:
            // A reader harms nobody; what keeps it from locking (a missing file) is reported by the open.
            if (readOnly) return std::nullopt;
            break;
    }
    return std::pair(Failure::Unavailable, "progress store: " + detail);
}

/// The file must have one name only: SQLite keeps the journal beside the name it was opened by, so
/// a run by another name would not see it, and a later run by the first name would replay it over
/// everything saved since. Its -wal and -shm must be plain files too: SQLite would open the store
/// read-only beside a folder, and block writing into a FIFO.
std::optional<std::string> unsafeFiles(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && st.st_nlink > 1)
        return fmt::format("progress store: '{}' has {} names (hard links): SQLite keeps its journal beside one name "
                           "only, and a run by another name would replay a stale one over the saved progress; "
                           "remove the other links (find them with find -samefile) and start again",
                           path, st.st_nlink);
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        if (::stat(companion.c_str(), &st) != 0) {
            if (errno == ENOENT) continue;
            return fmt::format("progress store: cannot look at '{}': {}", companion, std::strerror(errno));
        }
        if (!S_ISREG(st.st_mode))
            return fmt::format("progress store: '{}' is not a regular file, so '{}' could not be written; move it "
                               "away and start again",
                               companion, path);
    }
    return std::nullopt;
}

/// A journal written for another store is never replayed onto this one: it is moved aside with a
/// copy of the database, which SQLite then opens as it was.
std::optional<std::pair<SqliteProgressStore::OpenFailure, std::string>> setForeignJournalAside(
    const std::string& path, const WalCheck::Result& wal, Log& log, bool readOnly, std::string& copy) {
    std::optional<std::string> why = JournalOwner::mismatch(path, wal);
    if (!why) return std::nullopt;
    const std::string foreign =
        fmt::format("the journal '{}-wal' does not belong to '{}' ({})", path, path, escapeControls(*why));
    if (readOnly)
        return std::pair(SqliteProgressStore::OpenFailure::Damaged,
                         fmt::format("progress store: {}; left as it is and not opened (read-only)", foreign));
    std::string error;
    copy = setJournalAside(path, utcStamp(), error);
    if (copy.empty())
        return std::pair(SqliteProgressStore::OpenFailure::Damaged,
                         fmt::format("progress store: {}, and it could not be moved aside ({}); '{}' was not opened, "
                                     "so that it is not replayed",
                                     foreign, error, path));
    log.error(fmt::format("progress store: {}; it was not replayed: the database as it was and the journal are kept "
                          "as '{}' and '{}-wal'",
                          foreign, copy, copy));
    return std::nullopt;
}

/// Whether the file could be an SQLite database: empty (not written yet) or with its magic. A journal
/// beside anything else goes aside with it when it is moved as damaged.
bool looksLikeDatabase(const std::string& path) {
    std::string head = readPrefix(path, 16);
    return head.empty() || head == std::string("SQLite format 3\0", 16);
}

/// Checks the -wal file left beside the database. When it holds saved changes SQLite would drop,
/// copies the database and the journal aside (`copy`) and logs what is lost; refuses to open if no
/// copy can be made, as opening would delete the journal.
std::optional<std::pair<SqliteProgressStore::OpenFailure, std::string>> keepDamagedJournal(const std::string& path,
                                                                                           Log& log, bool readOnly,
                                                                                           std::string& copy) {
    if (!looksLikeDatabase(path)) return std::nullopt;
    WalCheck::Result wal = WalCheck::inspect(path);
    if (wal.state == WalCheck::State::Sound || wal.state == WalCheck::State::Damaged) {
        auto refused = setForeignJournalAside(path, wal, log, readOnly, copy);
        if (refused || !copy.empty()) return refused;
    }
    if (wal.state != WalCheck::State::Damaged) return std::nullopt;
    const std::string loss =
        wal.lostCommits < 0
            ? std::string("SQLite replays none of it")
            : fmt::format("SQLite keeps the {} change{} saved before the damage and drops the {} saved from there on",
                          wal.replayedCommits, wal.replayedCommits == 1 ? "" : "s", wal.lostCommits);
    const std::string damage =
        fmt::format("the journal '{}-wal' left by the last run is damaged {}: {}", path, wal.reason, loss);
    if (readOnly) {
        log.error(fmt::format("progress store: {}; left as it is (opened read-only)", damage));
        return std::nullopt;
    }
    std::string error;
    copy = copyDatabaseAside(path, utcStamp(), error);
    if (copy.empty())
        return std::pair(SqliteProgressStore::OpenFailure::Damaged,
                         fmt::format("progress store: {}, and no copy could be kept ({}); '{}' was not opened, so "
                                     "that the journal is not lost",
                                     damage, error, path));
    log.error(fmt::format("progress store: {}; the database and the journal as they were are kept as '{}' and "
                          "'{}-wal'",
                          damage, copy, copy));
    return std::nullopt;
}

// Runs one statement to its end and turns SQLITE_DONE into SQLITE_OK, so callers compare with a
// single success code. Only the first statement in `sql` is compiled; text after it is ignored.
// `firstValue` takes column 0 of the first row where that is not empty. When compiling fails there
// is no statement to finalize.
int execute(sqlite3* db, const std::string& sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (firstValue && firstValue->empty()) *firstValue = columnText(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

struct SqliteProgressStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* all = nullptr;
    sqlite3_stmt* setAside = nullptr;

    int prepare(sqlite3* db) {
        const std::pair<sqlite3_stmt**, const char*> list[] = {
            {&upsert,
             "INSERT INTO progress(key, type, value, checksum) VALUES(?1, ?2, ?3, ?4) "
             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, "
             "checksum = excluded.checksum"},
            {&select, "SELECT key, type, value, checksum FROM progress WHERE key = ?1"},
            {&remove, "DELETE FROM progress WHERE key = ?1"},
            {&clear, "DELETE FROM progress"},
            {&all, "SELECT key, type, value, checksum FROM progress ORDER BY key"},
            {&setAside,
             "INSERT INTO quarantine(key, type, value, checksum, found) "
             "SELECT key, type, value, checksum, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') FROM progress WHERE key = ?1"},
        };
        for (auto& [stmt, sql] : list) {
            int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    ~Statements() {
        for (sqlite3_stmt* stmt : {upsert, select, remove, clear, all, setAside}) sqlite3_finalize(stmt);
    }
};

struct SqliteProgressStore::Row {
    std::string key;
    int type = 0;
    int storage = SQLITE_NULL;
    sqlite3_int64 intValue = 0;
    double floatValue = 0.0;
    std::string text;
};

namespace {

std::int64_t checksumOf(const RowChecksum& checksum, const SqliteProgressStore::Row& row);

}  // namespace

SqliteProgressStore::SqliteProgressStore(std::string path, Log& log, sqlite3* db, StoreLock lock, bool readOnly)
    : path_(std::move(path)), log_(log), db_(db), lock_(std::move(lock)), readOnly_(readOnly), relay_(log) {}

SqliteProgressStore::~SqliteProgressStore() {
    std::lock_guard guard(mutex_);
    // Statements go first: with one still open, sqlite3_close_v2 would put off the real close, and
    // the file would stay open after the lock was released.
    statements_.reset();
    // Fold the journal into the database file now: closing does it only for the last connection,
    // and another program (a backup, the sqlite3 shell) may still have the file open.
    if (!readOnly_ && path_ != ":memory:") {
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK)
            log_.warning(fmt::format("progress store: cannot fold the journal into '{}' at exit: {} ({}); it is "
                                     "replayed next time",
                                     path_, sqlite3_errmsg(db_), rc));
    }
    // The last connection to close removes the -wal file; the lock goes after it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteProgressStore::OpenResult SqliteProgressStore::open(const std::string& path, Log& log, Options options) {
    // SQLite's own messages while the store opens go to this log too.
    SqliteLogRelay relay(log);
    auto fail = [&log](OpenFailure kind, std::string message) {
        log.error(message);
        OpenResult result;
        result.failure = kind;
        result.message = std::move(message);
        return result;
    };
    using Health = StoreSchema::Health;
    try {
        if (path.empty()) return fail(OpenFailure::Unavailable, "progress store: no path given");
        if (path == ":memory:") {
            options.readOnly = false;  // a throwaway database has nothing to protect
            std::string error;
            sqlite3* db = openConnection(path, options, error);
            if (!db) return fail(OpenFailure::Unavailable, "progress store: cannot open ':memory:': " + error);
            return finishOpen(path, log, db, StoreLock{}, options, int(Health::Fresh));
        }

        // Said plainly, rather than as the file errors a folder would cause further on.
        if (isFolder(path))
            return fail(OpenFailure::Unavailable,
                        fmt::format("progress store: '{}' is a folder, not a database file", path));
        std::string error;
        if (!options.readOnly && !createPrivateParentFolders(path, error))
            return fail(OpenFailure::Unavailable, "progress store: " + error);
        // The lock is taken on the file itself, so it has to exist first.
        if (!options.readOnly && !createPrivateFile(path, error))
            return fail(OpenFailure::Unavailable, "progress store: " + error);
        StoreLock lock;
        if (auto refused = lockDatabase(lock, path, options.readOnly)) return fail(refused->first, refused->second);
        if (auto unsafe = unsafeFiles(path)) return fail(OpenFailure::Refused, *unsafe);

        // SQLite would replay the journal a killed game left, drop what it cannot read and delete it.
        std::string journalCopy;
        if (auto refused = keepDamagedJournal(path, log, options.readOnly, journalCopy))
            return fail(refused->first, refused->second);

        sqlite3* db = openConnection(path, options, error);
        if (!db) return fail(OpenFailure::Unavailable, fmt::format("progress store: cannot open '{}': {}", path, error));

        StoreSchema::Inspection inspection = StoreSchema::inspect(db);
        std::string movedAside;
        if (inspection.health == Health::Damaged) {
            sqlite3_close_v2(db);
            if (options.readOnly)
                return fail(OpenFailure::Damaged,
                            fmt::format("progress store: '{}' is damaged ({}); left as it is (opened read-only)",
                                        path, inspection.reason));
            movedAside = moveDatabaseAside(path, utcStamp(), error);
            if (movedAside.empty())
                return fail(OpenFailure::Damaged, fmt::format("progress store: '{}' is damaged ({}) and {}", path,
                                                              inspection.reason, error));
            log.error(fmt::format("progress store: '{}' is damaged ({}); moved it to '{}' and started a fresh store",
                                  path, inspection.reason, movedAside));
            if (!createPrivateFile(path, error)) return fail(OpenFailure::Unavailable, "progress store: " + error);
            // The lock held the damaged file's inode, which has moved with it; the fresh file needs its own.
            StoreLock fresh;
            if (auto refused = lockDatabase(fresh, path, false)) return fail(refused->first, refused->second);
            lock = std::move(fresh);
            db = openConnection(path, options, error);
            if (!db)
                return fail(OpenFailure::Unavailable,
                            fmt::format("progress store: cannot open '{}': {}", path, error));
            inspection = StoreSchema::inspect(db);
        }
        if (inspection.health != Health::Fresh && inspection.health != Health::Ready &&
            inspection.health != Health::Outdated) {
            sqlite3_close_v2(db);
            if (isBusy(inspection.code))
                return fail(OpenFailure::InUse,
                            fmt::format("progress store: '{}' is locked by another program ({})", path,
                                        inspection.reason));
            return fail(inspection.health == Health::Damaged ? OpenFailure::Damaged : OpenFailure::Unavailable,
                        fmt::format("progress store: cannot read '{}': {}", path, inspection.reason));
        }
        OpenResult result = finishOpen(path, log, db, std::move(lock), options, int(inspection.health));
        result.movedAsidePath = std::move(movedAside);
        result.journalCopyPath = std::move(journalCopy);
        return result;
    } catch (const std::exception& e) {
        return fail(OpenFailure::Unavailable, fmt::format("progress store: cannot open '{}': {}", path, e.what()));
    }
}

namespace {

/// Makes sure SQLite will take our writes: a database it opened read-only (a header that says so,
/// a journal it cannot write) accepts the open and refuses every save after it. One write, undone.
std::optional<std::string> refusesWrites(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") == 1) return std::string("SQLite opened it read-only");
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE; CREATE TABLE write_check(x);", nullptr, nullptr, nullptr);
    std::optional<std::string> refused;
    if (rc != SQLITE_OK) refused = fmt::format("{} ({})", sqlite3_errmsg(db), rc);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (refused && isBusy(rc)) return std::nullopt;  // busy is not read-only; the next steps report it
    return refused;
}

/// VACUUM INTO a new private file named `<path>.<label>-<stamp>`: a consistent copy, journal included.
std::string vacuumCopy(sqlite3* db, const std::string& path, const std::string& label, std::string& error) {
    std::string copy = freeAsideName(path, label, utcStamp(), error);
    if (copy.empty()) return {};
    // Made first, so the copy gets the store's private mode; VACUUM INTO accepts an empty file.
    if (!createPrivateFile(copy, error)) return {};
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, copy.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE) error = fmt::format("cannot copy '{}' to '{}': {} ({})", path, copy, sqlite3_errmsg(db), rc);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        ::unlink(copy.c_str());
        return {};
    }
    return copy;
}

}  // namespace

SqliteProgressStore::OpenResult SqliteProgressStore::finishOpen(std::string path, Log& log, sqlite3* db,
                                                                StoreLock lock, Options options, int health) {
    auto fail = [&](OpenFailure kind, std::string message) {
        sqlite3_close_v2(db);
        log.error(message);
        OpenResult result;
        result.failure = kind;
        result.message = std::move(message);
        return result;
    };
    auto sqliteError = [&](const char* doing, int rc) {
        return fmt::format("progress store: cannot {} '{}': {} ({})", doing, path, sqlite3_errmsg(db), rc);
    };
    const bool fresh = health == int(StoreSchema::Health::Fresh);
    const bool memory = path == ":memory:";

    keepWalOnClose(db, false);
    int rc = SQLITE_OK;
    if (!options.readOnly) {
        std::string mode;
        rc = execute(db, "PRAGMA journal_mode = WAL", &mode);
        if (rc != SQLITE_OK)
            return fail(isBusy(rc) ? OpenFailure::InUse : OpenFailure::Unavailable, sqliteError("set up", rc));
        // Some file systems cannot share the WAL index; the rollback journal is slower but as safe.
        if (mode != "wal" && !memory)
            log.warning(fmt::format("progress store: '{}' runs in journal mode '{}' (WAL is not available)", path, mode));
        if (auto refused = refusesWrites(db))
            return fail(OpenFailure::Refused,
                        fmt::format("progress store: '{}' can be read but not written ({}): every save of this run "
                                    "would be lost; check the file, its folder and its -wal and -shm files",
                                    path, *refused));
    } else if (fresh) {
        return fail(OpenFailure::Unavailable, fmt::format("progress store: '{}' holds no saved progress", path));
    }
    const char* sync = options.durability == Durability::Full ? "FULL" : "NORMAL";
    if ((rc = execute(db, fmt::format("PRAGMA synchronous = {}", sync))) != SQLITE_OK)
        return fail(OpenFailure::Unavailable, sqliteError("set up", rc));

    std::string error;
    if (fresh) {
        if (!StoreSchema::create(db, error))
            return fail(isBusy(sqlite3_errcode(db)) ? OpenFailure::InUse : OpenFailure::Unavailable,
                        fmt::format("progress store: '{}': {}", path, error));
        // Into the database file at once, so that its id is there to tell a journal of ours.
        if (!memory) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    } else if (health == int(StoreSchema::Health::Outdated)) {
        if (options.readOnly)
            return fail(OpenFailure::Unavailable,
                        fmt::format("progress store: '{}' is of an older version and cannot be read without "
                                    "bringing it up to date (opened read-only)",
                                    path));
        const std::string copy = vacuumCopy(db, path, "before-migration", error);
        if (copy.empty())
            return fail(OpenFailure::Unavailable,
                        fmt::format("progress store: '{}' needs bringing up to date, and no copy of it could be kept "
                                    "first ({}); it was left as it is",
                                    path, error));
        if (!StoreSchema::migrate(db, error))
            return fail(isBusy(sqlite3_errcode(db)) ? OpenFailure::InUse : OpenFailure::Unavailable,
                        fmt::format("progress store: '{}': {}; it was left as it is", path, error));
        log.info(fmt::format("progress store: '{}' brought up to version {} (a checksum on every row); the file as "
                             "it was is kept as '{}'",
                             path, StoreSchema::kVersion, copy));
    }

    auto statements = std::make_unique<Statements>();
    if ((rc = statements->prepare(db)) != SQLITE_OK) {
        std::string message = sqliteError("prepare statements for", rc);
        statements.reset();
        return fail(OpenFailure::Unavailable, message);
    }

    OpenResult result;
    result.store.reset(new SqliteProgressStore(std::move(path), log, db, std::move(lock), options.readOnly));
    result.store->statements_ = std::move(statements);
    result.store->checksum_ = RowChecksum(StoreSchema::storeId(db));
    result.store->quarantineDamagedRows();
    return result;
}

// Reads the connection's latest error, so call it with the mutex held and before any other SQLite
// call replaces that error.
void SqliteProgressStore::logFailure(const std::string& what, int code, const char* consequence) {
    log_.error(fmt::format("progress store: {} in '{}': {} ({}); {}", what, path_, sqlite3_errmsg(db_), code,
                           consequence));
}

namespace {

std::int64_t checksumOf(const RowChecksum& checksum, const SqliteProgressStore::Row& row) {
    switch (row.storage) {
        case SQLITE_INTEGER: return checksum.ofInt(row.key, row.type, row.intValue);
        case SQLITE_FLOAT: return checksum.ofFloat(row.key, row.type, row.floatValue);
        case SQLITE_NULL: return checksum.ofNull(row.key, row.type);
        default: return checksum.ofText(row.key, row.type, row.text);
    }
}

}  // namespace

void SqliteProgressStore::runWrite(sqlite3_stmt* stmt, const char* action, const std::string& key) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt);
        // Written on purpose: whatever was wrong with the old row is gone, and worth a line again.
        reported_.erase(key);
        return;
    }
    // Read the message before reset can replace it.
    logFailure(fmt::format("cannot {} {}", action, quoted(key)), rc, "it keeps its previous value");
    sqlite3_reset(stmt);
    // An I/O error can leave the implicit transaction open; later writes must not join it.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteProgressStore::bindUpsert(const std::string& key, int type, std::int64_t checksum) {
    sqlite3_stmt* stmt = statements_->upsert;
    bindText(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, type);
    sqlite3_bind_int64(stmt, 4, checksum);
}

bool SqliteProgressStore::readRow(const std::string& key, Row& row) {
    sqlite3_stmt* stmt = statements_->select;
    bool bad = false;
    {
        StatementReset reset{stmt};
        int rc = bindText(stmt, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) logFailure("cannot read " + quoted(key), rc, "it reads as absent");
            return false;
        }
        row.key = key;
        row.type = sqlite3_column_int(stmt, 1);
        row.storage = sqlite3_column_type(stmt, 2);
        switch (row.storage) {
            case SQLITE_INTEGER: row.intValue = sqlite3_column_int64(stmt, 2); break;
            case SQLITE_FLOAT: row.floatValue = sqlite3_column_double(stmt, 2); break;
            case SQLITE_NULL: break;
            default: row.text = columnText(stmt, 2); break;
        }
        // A row of the wrong storage class is an edit, reported as such by the caller, not damage.
        const bool asWritten = row.storage == storageFor(row.type) || (row.type == kFloatType && row.storage == SQLITE_NULL);
        bad = asWritten && checksumOf(checksum_, row) != sqlite3_column_int64(stmt, 3);
    }
    if (!bad) return true;
    reportBadChecksum(key);
    quarantine({key});
    return false;
}

bool SqliteProgressStore::storedAsWritten(const Row& row) {
    if (row.storage == storageFor(row.type)) return true;
    // NaN is stored as NULL and reads 0.0, as the game wrote it.
    if (row.type == kFloatType && row.storage == SQLITE_NULL) return true;
    if (!reported_.insert(row.key).second) return false;
    std::string held;
    switch (row.storage) {
        case SQLITE_INTEGER: held = fmt::format("the integer {}", row.intValue); break;
        case SQLITE_FLOAT: held = fmt::format("the real number {}", formatNumber(row.floatValue)); break;
        case SQLITE_NULL: held = "NULL"; break;
        case SQLITE_TEXT: held = "the text " + quotedText(row.text); break;
        default: held = fmt::format("a blob of {} bytes", row.text.size()); break;
    }
    log_.error(fmt::format("progress store: {} in '{}' holds {} where {} was saved; it reads as {} and is left as it "
                           "is until the game saves it",
                           quoted(row.key), path_, held, typeName(row.type),
                           row.type == kIntType ? "0" : row.type == kFloatType ? "0.0" : "\"\""));
    return false;
}

void SqliteProgressStore::reportBadChecksum(const std::string& key) {
    if (!reported_.insert(key).second) return;
    log_.error(fmt::format("progress store: the saved row {} in '{}' fails its checksum (a changed bit on disk, or "
                           "an edit); it reads as absent{}",
                           quoted(key), path_,
                           readOnly_ ? " and is left as it is (opened read-only)"
                                     : " and is kept as it was in the table 'quarantine'"));
}

void SqliteProgressStore::quarantine(const std::vector<std::string>& keys) {
    if (readOnly_ || keys.empty()) return;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < keys.size(); ++i) {
        for (sqlite3_stmt* stmt : {statements_->setAside, statements_->remove}) {
            bindText(stmt, 1, keys[i]);
            rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            if (rc != SQLITE_DONE) break;
            rc = SQLITE_OK;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        logFailure("cannot move damaged rows to the quarantine", rc, "they stay where they are and read as absent");
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteProgressStore::quarantineDamagedRows() {
    std::vector<std::string> damaged;
    sqlite3_stmt* stmt = statements_->all;
    {
        StatementReset reset{stmt};
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const int type = sqlite3_column_int(stmt, 1), storage = sqlite3_column_type(stmt, 2);
            const bool asWritten = storage == storageFor(type) || (type == kFloatType && storage == SQLITE_NULL);
            if (asWritten && checksum_.ofColumns(stmt, 0) != sqlite3_column_int64(stmt, 3))
                damaged.push_back(columnText(stmt, 0));
        }
        if (rc != SQLITE_DONE) logFailure("cannot check the saved progress", rc, "damaged rows are found as they are read");
    }
    for (const auto& key : damaged) reportBadChecksum(key);
    quarantine(damaged);
}

void SqliteProgressStore::setInt(const std::string& key, int value) {
    std::lock_guard guard(mutex_);
    touched();
    bindUpsert(key, kIntType, checksum_.ofInt(key, kIntType, value));
    sqlite3_bind_int64(statements_->upsert, 3, value);
    runWrite(statements_->upsert, "save", key);
}

int SqliteProgressStore::getInt(const std::string& key) {
    std::lock_guard guard(mutex_);
    Row row;
    if (!readRow(key, row) || row.type != kIntType || !storedAsWritten(row)) return 0;
    // Only an edited file holds more than an int; clamp rather than wrap.
    return row.intValue > INT_MAX ? INT_MAX : row.intValue < INT_MIN ? INT_MIN : int(row.intValue);
}

void SqliteProgressStore::setFloat(const std::string& key, float value) {
    std::lock_guard guard(mutex_);
    touched();
    // SQLite keeps doubles; a float widened to double narrows back to the same float. NaN is stored
    // as NULL and reads 0.0.
    const double wide = double(value);
    bindUpsert(key, kFloatType,
               std::isnan(wide) ? checksum_.ofNull(key, kFloatType) : checksum_.ofFloat(key, kFloatType, wide));
    sqlite3_bind_double(statements_->upsert, 3, wide);
    runWrite(statements_->upsert, "save", key);
}

float SqliteProgressStore::getFloat(const std::string& key) {
    std::lock_guard guard(mutex_);
    Row row;
    if (!readRow(key, row) || row.type != kFloatType || !storedAsWritten(row)) return 0.0f;
    return float(row.floatValue);
}

void SqliteProgressStore::setString(const std::string& key, const std::string& value) {
    std::lock_guard guard(mutex_);
    touched();
    sqlite3_stmt* stmt = statements_->upsert;
    bindUpsert(key, kStringType, checksum_.ofText(key, kStringType, value));
    int rc = bindText(stmt, 3, value);
    if (rc != SQLITE_OK) {
        logFailure("cannot save " + quoted(key), rc, "it keeps its previous value");
        sqlite3_clear_bindings(stmt);
        return;
    }
    runWrite(stmt, "save", key);
}

std::string SqliteProgressStore::getString(const std::string& key) {
    std::lock_guard guard(mutex_);
    Row row;
    if (!readRow(key, row) || row.type != kStringType || !storedAsWritten(row)) return {};
    return row.text;
}

bool SqliteProgressStore::hasKey(const std::string& key) {
    std::lock_guard guard(mutex_);
    Row row;
    return readRow(key, row);
}

void SqliteProgressStore::deleteKey(const std::string& key) {
    std::lock_guard guard(mutex_);
    touched();
    sqlite3_stmt* stmt = statements_->remove;
    bindText(stmt, 1, key);
    runWrite(stmt, "delete", key);
}

void SqliteProgressStore::deleteAll() {
    std::lock_guard guard(mutex_);
    touched();
    int rc = sqlite3_step(statements_->clear);
    if (rc != SQLITE_DONE) logFailure("cannot erase the saved progress", rc, "every key keeps its value");
    else reported_.clear();
    sqlite3_reset(statements_->clear);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// With Durability::Normal the latest commits may not be synced yet; a successful checkpoint syncs
// them, so they then survive a power cut too.
void SqliteProgressStore::flush() {
    std::lock_guard guard(mutex_);
    if (readOnly_) return;
    // TRUNCATE copies the WAL into the database, syncs it and empties the WAL file.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // A reader in another program can make the checkpoint busy once the timeout has passed. The
    // commits stay in the WAL and remain readable.
    if (rc != SQLITE_OK) logFailure("cannot flush the saved progress", rc, "it is flushed again later");
}

std::vector<StoredEntry> SqliteProgressStore::entries() {
    std::lock_guard guard(mutex_);
    std::vector<StoredEntry> out;
    std::vector<std::string> damaged;
    sqlite3_stmt* stmt = statements_->all;
    {
        StatementReset reset{stmt};
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Row row;
            row.key = columnText(stmt, 0);
            row.type = sqlite3_column_int(stmt, 1);
            row.storage = sqlite3_column_type(stmt, 2);
            if (row.type != kIntType && row.type != kFloatType && row.type != kStringType)
                continue;  // a row the game never wrote reads as absent everywhere
            if (row.storage == SQLITE_TEXT || row.storage == SQLITE_BLOB) row.text = columnText(stmt, 2);
            if (!storedAsWritten(row)) continue;
            if (row.storage == SQLITE_INTEGER) row.intValue = sqlite3_column_int64(stmt, 2);
            if (row.storage == SQLITE_FLOAT) row.floatValue = sqlite3_column_double(stmt, 2);
            if (checksumOf(checksum_, row) != sqlite3_column_int64(stmt, 3)) {
                damaged.push_back(row.key);
                continue;
            }
            StoredEntry entry;
            entry.key = std::move(row.key);
            switch (row.type) {
                case kIntType:
                    entry.type = StoredType::Int;
                    entry.intValue = row.intValue;
                    break;
                case kFloatType:
                    entry.type = StoredType::Float;
                    entry.floatValue = float(row.floatValue);
                    break;
                default:
                    entry.type = StoredType::String;
                    entry.stringValue = std::move(row.text);
                    break;
            }
            out.push_back(std::move(entry));
        }
        if (rc != SQLITE_DONE) logFailure("cannot list the saved progress", rc, "the list is incomplete");
    }
    for (const auto& key : damaged) reportBadChecksum(key);
    quarantine(damaged);
    return out;
}

std::string SqliteProgressStore::keepCopy(const std::string& label, std::string& error) {
    std::lock_guard guard(mutex_);
    if (path_ == ":memory:") return {};
    return vacuumCopy(db_, path_, label, error);
}

std::string SqliteProgressStore::quickCheck() {
    // The check runs on the shared connection, so saves and reads wait until it is done.
    std::lock_guard guard(mutex_);
    return StoreSchema::quickCheck(db_);
}

}  // namespace fps
