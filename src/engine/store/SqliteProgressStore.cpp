/*
 * Keeps typed key/value pairs in one SQLite table and guards the file they live in. Opening
 * follows a fixed order: create the file, lock it, look at the journal left beside it, connect,
 * inspect the schema, and only then set the journal mode, create the table and prepare the
 * statements. From then on reads and writes take the mutex, which covers the connection, its last
 * error and the shared prepared statements. A write binds, steps and resets one statement; a read
 * leaves its row current until a guard resets it. Failures while running are logged, and the
 * caller gets a default value.
 */
#include "engine/store/SqliteProgressStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <climits>
#include <exception>
#include <optional>
#include <utility>

#include "engine/store/StoreSchema.h"
#include "engine/store/WalCheck.h"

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
std::string quoted(const std::string& key) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as below 0x20 and pass through
    // unchanged. A key made of a, a quote and a newline comes out as "a\"\x0a".
    for (unsigned char c : key) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += char(c);
        }
    }
    return out + "\"";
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

/// Checks the -wal file left beside the database. When it holds saved changes SQLite would drop,
/// copies the database and the journal aside (`copy`) and logs what is lost; refuses to open if no
/// copy can be made, as opening would delete the journal.
std::optional<std::pair<SqliteProgressStore::OpenFailure, std::string>> keepDamagedJournal(const std::string& path,
                                                                                           Log& log, bool readOnly,
                                                                                           std::string& copy) {
    // Has to run before a connection is opened on the path, since the check is about the journal
    // as the last run left it. An empty result means the open may go on.
    WalCheck::Result wal = WalCheck::inspect(path);
    if (wal.state != WalCheck::State::Damaged) return std::nullopt;
    // A negative lostCommits selects the wording without counts. With replayedCommits 1 and
    // lostCommits 3 the text is "SQLite keeps the 1 change saved before the damage and drops the 3
    // saved from there on".
    const std::string loss =
        wal.lostCommits < 0
            ? std::string("SQLite replays none of it")
            : fmt::format("SQLite keeps the {} change{} saved before the damage and drops the {} saved from there on",
                          wal.replayedCommits, wal.replayedCommits == 1 ? "" : "s", wal.lostCommits);
    const std::string damage =
        fmt::format("the journal '{}-wal' left by the last run is damaged {}: {}", path, wal.reason, loss);
    // A reader only logs the damage and goes on opening; `copy` stays empty, so the result names
    // no copy.
    if (readOnly) {
        log.error(fmt::format("progress store: {}; left as it is (opened read-only)", damage));
        return std::nullopt;
    }
    std::string error;
    // An empty path back means the copy failed, with the reason in `error`.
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

// Owns the compiled statements for the life of the connection, and has to be destroyed before that
// connection is closed.
struct SqliteProgressStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* all = nullptr;

    int prepare(sqlite3* db) {
        // The upsert replaces the type along with the value, so a key saved as an int and then as
        // a string ends as one string row. Its ON CONFLICT clause needs a unique constraint on
        // `key`, without which the statement does not compile.
        const std::pair<sqlite3_stmt**, const char*> list[] = {
            {&upsert,
             "INSERT INTO progress(key, type, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&select, "SELECT type, value FROM progress WHERE key = ?1"},
            {&remove, "DELETE FROM progress WHERE key = ?1"},
            {&clear, "DELETE FROM progress"},
            {&all, "SELECT key, type, value FROM progress ORDER BY key"},
        };
        // PERSISTENT tells SQLite that the statements will be kept for long and reused. The loop
        // stops at the first failure, and the destructor frees those already compiled.
        for (auto& [stmt, sql] : list) {
            int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    // Finalizing null does nothing, so this also cleans up after a prepare that stopped halfway.
    ~Statements() {
        for (sqlite3_stmt* stmt : {upsert, select, remove, clear, all}) sqlite3_finalize(stmt);
    }
};

// Takes over the connection and the lock. `statements_` is still null here; finishOpen fills it
// before anyone else sees the store.
SqliteProgressStore::SqliteProgressStore(std::string path, Log& log, sqlite3* db, StoreLock lock, bool readOnly)
    : path_(std::move(path)), log_(log), db_(db), lock_(std::move(lock)), readOnly_(readOnly) {}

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
    // The store pointer stays null, so the result tests false. The message is logged before it is
    // moved into the result, as the move may empty it.
    auto fail = [&log](OpenFailure kind, std::string message) {
        log.error(message);
        OpenResult result;
        result.failure = kind;
        result.message = std::move(message);
        return result;
    };
    try {
        if (path.empty()) return fail(OpenFailure::Unavailable, "progress store: no path given");
        if (path == ":memory:") {
            options.readOnly = false;  // a throwaway database has nothing to protect
            std::string error;
            sqlite3* db = openConnection(path, options, error);
            if (!db) return fail(OpenFailure::Unavailable, "progress store: cannot open ':memory:': " + error);
            // A memory database starts out empty, so the lock, journal and schema checks are
            // skipped, and it is passed as fresh to have its table created.
            return finishOpen(path, log, db, StoreLock{}, options, true);
        }

        // Said plainly, rather than as the file errors a folder would cause further on.
        if (isFolder(path))
            return fail(OpenFailure::Unavailable,
                        fmt::format("progress store: '{}' is a folder, not a database file", path));
        std::string error;
        // A reader creates nothing. If the file is missing, its lock attempt is forgiven and
        // openConnection reports the problem.
        if (!options.readOnly && !createPrivateParentFolders(path, error))
            return fail(OpenFailure::Unavailable, "progress store: " + error);
        // The lock is taken on the file itself, so it has to exist first.
        if (!options.readOnly && !createPrivateFile(path, error))
            return fail(OpenFailure::Unavailable, "progress store: " + error);
        // Local until the open succeeds: an early return releases the lock, and finishOpen moves
        // it into the store.
        StoreLock lock;
        if (auto refused = lockDatabase(lock, path, options.readOnly)) return fail(refused->first, refused->second);

        // SQLite would replay the journal a killed game left, drop what it cannot read and delete it.
        std::string journalCopy;
        if (auto refused = keepDamagedJournal(path, log, options.readOnly, journalCopy))
            return fail(refused->first, refused->second);

        sqlite3* db = openConnection(path, options, error);
        if (!db) return fail(OpenFailure::Unavailable, fmt::format("progress store: cannot open '{}': {}", path, error));

        StoreSchema::Inspection inspection = StoreSchema::inspect(db);
        std::string movedAside;
        if (inspection.health == StoreSchema::Health::Damaged) {
            // Closed before the move, as an open connection would go on using the file under its
            // new name.
            sqlite3_close_v2(db);
            if (options.readOnly)
                return fail(OpenFailure::Damaged,
                            fmt::format("progress store: '{}' is damaged ({}); left as it is (opened read-only)",
                                        path, inspection.reason));
            // An empty path back means the move failed. `error` then completes the sentence "is
            // damaged (...) and ...", so it has to read as a clause.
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
            // The old lock is released only here, when the new one is already held. If the new one
            // is refused, the return above drops both.
            lock = std::move(fresh);
            db = openConnection(path, options, error);
            if (!db)
                return fail(OpenFailure::Unavailable,
                            fmt::format("progress store: cannot open '{}': {}", path, error));
            // Looked at once more, but a second Damaged result is not moved aside again; it ends
            // in the check below.
            inspection = StoreSchema::inspect(db);
        }
        // Only Fresh and Ready go on. Busy is tested first, so a file locked by another program is
        // reported as InUse whatever health the inspection gave.
        if (inspection.health != StoreSchema::Health::Fresh && inspection.health != StoreSchema::Health::Ready) {
            sqlite3_close_v2(db);
            if (isBusy(inspection.code))
                return fail(OpenFailure::InUse,
                            fmt::format("progress store: '{}' is locked by another program ({})", path,
                                        inspection.reason));
            return fail(inspection.health == StoreSchema::Health::Damaged ? OpenFailure::Damaged
                                                                          : OpenFailure::Unavailable,
                        fmt::format("progress store: cannot read '{}': {}", path, inspection.reason));
        }
        OpenResult result = finishOpen(path, log, db, std::move(lock), options,
                                       inspection.health == StoreSchema::Health::Fresh);
        // Filled in even when finishOpen failed, so the caller still learns where the damaged file
        // went.
        result.movedAsidePath = std::move(movedAside);
        result.journalCopyPath = std::move(journalCopy);
        return result;
    } catch (const std::exception& e) {
        return fail(OpenFailure::Unavailable, fmt::format("progress store: cannot open '{}': {}", path, e.what()));
    }
}

// Owns `db` from the first line: `fail` closes it, and success hands it to the store. Callers must
// not touch it afterwards.
SqliteProgressStore::OpenResult SqliteProgressStore::finishOpen(std::string path, Log& log, sqlite3* db,
                                                                StoreLock lock, Options options, bool fresh) {
    // The message is built as an argument, before this body closes the connection; sqlite3_errmsg
    // could not be called after that.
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

    // Undoes the setting made by openConnection: a file that gets this far has passed inspection,
    // so the last close may remove the -wal again.
    keepWalOnClose(db, false);
    int rc = SQLITE_OK;
    if (!options.readOnly) {
        std::string mode;
        rc = execute(db, "PRAGMA journal_mode = WAL", &mode);
        if (rc != SQLITE_OK)
            return fail(isBusy(rc) ? OpenFailure::InUse : OpenFailure::Unavailable, sqliteError("set up", rc));
        // Some file systems cannot share the WAL index; the rollback journal is slower but as safe.
        if (mode != "wal" && path != ":memory:")
            log.warning(fmt::format("progress store: '{}' runs in journal mode '{}' (WAL is not available)", path, mode));
    } else if (fresh) {
        // A fresh file has no table, and a reader may not create one, so there is nothing to
        // prepare statements against.
        return fail(OpenFailure::Unavailable, fmt::format("progress store: '{}' holds no saved progress", path));
    }
    // In WAL mode FULL syncs the journal at each commit, while NORMAL leaves syncing to
    // checkpoints. The setting is not stored in the file, so each open has to make it again.
    const char* sync = options.durability == Durability::Full ? "FULL" : "NORMAL";
    if ((rc = execute(db, fmt::format("PRAGMA synchronous = {}", sync))) != SQLITE_OK)
        return fail(OpenFailure::Unavailable, sqliteError("set up", rc));

    std::string error;
    // Another program can take the write lock after the inspection has read the file, so a busy
    // error is still possible here and is reported as InUse.
    if (fresh && !StoreSchema::create(db, error))
        return fail(isBusy(sqlite3_errcode(db)) ? OpenFailure::InUse : OpenFailure::Unavailable,
                    fmt::format("progress store: '{}': {}", path, error));

    // Comes after the table is created, because compiling the SQL needs the table to exist.
    auto statements = std::make_unique<Statements>();
    if ((rc = statements->prepare(db)) != SQLITE_OK) {
        // The message is read first, then the statements are finalized, then `fail` closes the
        // connection. With statements left open the close would be put off.
        std::string message = sqliteError("prepare statements for", rc);
        statements.reset();
        return fail(OpenFailure::Unavailable, message);
    }

    OpenResult result;
    // Plain `new`, since make_unique cannot reach the private constructor. `path` is moved away
    // here, so the lambdas above must not be used after this line.
    result.store.reset(new SqliteProgressStore(std::move(path), log, db, std::move(lock), options.readOnly));
    result.store->statements_ = std::move(statements);
    return result;
}

// Reads the connection's latest error, so call it with the mutex held and before any other SQLite
// call replaces that error.
void SqliteProgressStore::logFailure(const std::string& what, int code, const char* consequence) {
    log_.error(fmt::format("progress store: {} in '{}': {} ({}); {}", what, path_, sqlite3_errmsg(db_), code,
                           consequence));
}

// The caller holds the mutex and has bound the parameters. Each write is its own transaction, so
// SQLITE_DONE means it is committed. On a read-only connection the step fails, and the refusal is
// logged here.
void SqliteProgressStore::runWrite(sqlite3_stmt* stmt, const char* action, const std::string& key) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt);
        return;
    }
    // Read the message before reset can replace it.
    logFailure(fmt::format("cannot {} {}", action, quoted(key)), rc, "it keeps its previous value");
    sqlite3_reset(stmt);
    // An I/O error can leave the implicit transaction open; later writes must not join it.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Uses the shared select, so the caller holds the mutex and sets up a StatementReset before
// calling. On true, column 0 is the type and column 1 the value. A missing key and a failed read
// both give false, but only the failure is logged.
bool SqliteProgressStore::lookup(const std::string& key) {
    sqlite3_stmt* stmt = statements_->select;
    int rc = bindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) logFailure("cannot read " + quoted(key), rc, "it reads as absent");
    return false;
}

// Replaces whatever the key held, type included: after setInt on a key that held a string,
// getString gives an empty string.
void SqliteProgressStore::setInt(const std::string& key, int value) {
    std::lock_guard guard(mutex_);
    sqlite3_stmt* stmt = statements_->upsert;
    bindText(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, kIntType);
    sqlite3_bind_int64(stmt, 3, value);
    runWrite(stmt, "save", key);
}

int SqliteProgressStore::getInt(const std::string& key) {
    std::lock_guard guard(mutex_);
    sqlite3_stmt* stmt = statements_->select;
    StatementReset reset{stmt};
    // The type column may be read only when lookup found a row, so the order of the two tests
    // matters.
    if (!lookup(key) || sqlite3_column_int(stmt, 0) != kIntType) return 0;
    // Read as 64 bits so that the clamp can see an overflow. For 4294967301, sqlite3_column_int
    // would give the low 32 bits, 5; this way the result is INT_MAX.
    sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
    // Only an edited file holds more than an int; clamp rather than wrap.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

void SqliteProgressStore::setFloat(const std::string& key, float value) {
    std::lock_guard guard(mutex_);
    sqlite3_stmt* stmt = statements_->upsert;
    bindText(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, kFloatType);
    // SQLite keeps doubles; a float widened to double narrows back to the same float. NaN is stored
    // as NULL and reads 0.0.
    sqlite3_bind_double(stmt, 3, double(value));
    runWrite(stmt, "save", key);
}

float SqliteProgressStore::getFloat(const std::string& key) {
    std::lock_guard guard(mutex_);
    sqlite3_stmt* stmt = statements_->select;
    StatementReset reset{stmt};
    if (!lookup(key) || sqlite3_column_int(stmt, 0) != kFloatType) return 0.0f;
    return float(sqlite3_column_double(stmt, 1));
}

void SqliteProgressStore::setString(const std::string& key, const std::string& value) {
    std::lock_guard guard(mutex_);
    sqlite3_stmt* stmt = statements_->upsert;
    bindText(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, kStringType);
    // Text over SQLite's length limit does not bind. Stepping regardless would run the upsert
    // without the new value, so the method stops here and the saved row stays.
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
    sqlite3_stmt* stmt = statements_->select;
    StatementReset reset{stmt};
    if (!lookup(key) || sqlite3_column_int(stmt, 0) != kStringType) return {};
    // The text is copied into the return value before `reset` runs and ends SQLite's buffer.
    return columnText(stmt, 1);
}

// Looks only for the row and ignores its type, so a key saved as a string is present here although
// getInt answers 0 for it.
bool SqliteProgressStore::hasKey(const std::string& key) {
    std::lock_guard guard(mutex_);
    StatementReset reset{statements_->select};
    return lookup(key);
}

// Deleting a key that is not there succeeds silently, as a DELETE that matches no row also ends in
// SQLITE_DONE.
void SqliteProgressStore::deleteKey(const std::string& key) {
    std::lock_guard guard(mutex_);
    sqlite3_stmt* stmt = statements_->remove;
    bindText(stmt, 1, key);
    runWrite(stmt, "delete", key);
}

void SqliteProgressStore::deleteAll() {
    std::lock_guard guard(mutex_);
    // One statement is one transaction, so either all rows go or none do.
    int rc = sqlite3_step(statements_->clear);
    if (rc != SQLITE_DONE) logFailure("cannot erase the saved progress", rc, "every key keeps its value");
    sqlite3_reset(statements_->clear);
    // The same cleanup as in runWrite: a failed step must not leave a transaction open for later
    // writes to join.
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

// Holds the mutex for the whole walk, so no write through this store falls between two rows. The
// list is ordered by key.
std::vector<StoredEntry> SqliteProgressStore::entries() {
    std::lock_guard guard(mutex_);
    std::vector<StoredEntry> out;
    sqlite3_stmt* stmt = statements_->all;
    StatementReset reset{stmt};
    // Declared outside the loop because both the end of the rows and an error stop it; the last
    // code tells them apart below.
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        StoredEntry entry;
        entry.key = columnText(stmt, 0);
        switch (sqlite3_column_int(stmt, 1)) {
            case kIntType:
                entry.type = StoredType::Int;
                // Not clamped here, unlike in getInt, so the two can differ for a number outside
                // the range of int.
                entry.intValue = sqlite3_column_int64(stmt, 2);
                break;
            case kFloatType:
                entry.type = StoredType::Float;
                entry.floatValue = float(sqlite3_column_double(stmt, 2));
                break;
            case kStringType:
                entry.type = StoredType::String;
                entry.stringValue = columnText(stmt, 2);
                break;
            default: continue;  // a row the game never wrote reads as absent everywhere
        }
        out.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) logFailure("cannot list the saved progress", rc, "the list is incomplete");
    return out;
}

std::string SqliteProgressStore::quickCheck() {
    // The check runs on the shared connection, so saves and reads wait until it is done.
    std::lock_guard guard(mutex_);
    return StoreSchema::quickCheck(db_);
}

}  // namespace fps
