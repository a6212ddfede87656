/*
 * Judges an open SQLite database and brings it to the current progress schema. inspect runs the
 * quick check, then looks at the header's ids, the object list, the columns and the store's id,
 * and sums them up as a Health value; create suits a Fresh database and migrate an Outdated one.
 * Both work in one transaction, so a failure rolls back tables and header stamps together. Row
 * checksums are built from the store's id, so migrate has to make the meta table before it
 * computes any.
 */
#include "engine/store/StoreSchema.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/store/RowChecksum.h"

namespace fps {

namespace {

// Must match the randomblob(16) that draws the id below, or inspect would call a newly created
// store Damaged.
constexpr size_t kIdBytes = 16;

bool isDamageCode(int code) {
    // Extended result codes carry the primary code in the low byte: 779 & 0xff is 11,
    // SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// Runs a read-only query, collecting the first column of each row as text.
int queryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

std::string StoreSchema::quickCheck(sqlite3* db, int* code) {
    std::vector<std::string> rows;
    int rc = queryColumn(db, "PRAGMA quick_check", rows);
    // The code tells a check that could not run from one that ran and found problems: in the
    // second case it is SQLITE_OK and only the text differs from "ok".
    if (code) *code = rc;
    if (rc != SQLITE_OK) return fmt::format("{} ({})", sqlite3_errmsg(db), rc);
    // Healthy means exactly one row saying "ok"; anything else lists problems.
    if (rows.size() == 1 && rows[0] == "ok") return "ok";
    return rows.empty() ? std::string("quick check returned nothing") : rows[0];
}

StoreSchema::Inspection StoreSchema::inspect(sqlite3* db) {
    Inspection out;
    auto failed = [&](int rc) {
        out.code = rc;
        out.health = isDamageCode(rc) ? Health::Damaged : Health::Failed;
        out.reason = fmt::format("{} ({})", sqlite3_errmsg(db), rc);
        return out;
    };

    // Opening is lazy: a garbage file is only found out by the first statement.
    int rc = SQLITE_OK;
    std::string check = quickCheck(db, &rc);
    if (rc != SQLITE_OK) return failed(rc);
    if (check != "ok") {
        out.health = Health::Damaged;
        out.reason = "quick check failed: " + check;
        return out;
    }

    std::vector<std::string> appId, version, objects, columns;
    if ((rc = queryColumn(db, "PRAGMA application_id", appId)) != SQLITE_OK) return failed(rc);
    if ((rc = queryColumn(db, "PRAGMA user_version", version)) != SQLITE_OK) return failed(rc);
    if ((rc = queryColumn(db, "SELECT type || ' ' || name FROM sqlite_schema ORDER BY 1", objects)) != SQLITE_OK)
        return failed(rc);
    if ((rc = queryColumn(db, "SELECT name FROM pragma_table_info('progress') ORDER BY cid", columns)) != SQLITE_OK)
        return failed(rc);

    long id = appId.empty() ? 0 : std::strtol(appId[0].c_str(), nullptr, 10);
    long ver = version.empty() ? 0 : std::strtol(version[0].c_str(), nullptr, 10);
    // All three must hold: a file without ids but with tables in it is not empty, and falls
    // through to the application id test.
    if (id == 0 && ver == 0 && objects.empty()) {
        out.health = Health::Fresh;
        return out;
    }
    if (id != kApplicationId) {
        out.health = Health::Damaged;
        out.reason = fmt::format("not a progress store (application id {:#x})", id);
        return out;
    }
    // A store of a later version ends up here too: version 3 is reported as Damaged, with 2 as the
    // expected number.
    if (ver != kVersion && ver != 1) {
        out.health = Health::Damaged;
        out.reason = fmt::format("progress store version {} where {} was expected", ver, kVersion);
        return out;
    }
    // Nothing but our tables: a stray trigger or view would run inside our writes.
    const std::vector<std::string> wantObjects =
        ver == 1 ? std::vector<std::string>{"table progress"}
                 : std::vector<std::string>{"table meta", "table progress", "table quarantine"};
    const std::vector<std::string> wantColumns =
        ver == 1 ? std::vector<std::string>{"key", "type", "value"}
                 : std::vector<std::string>{"key", "type", "value", "checksum"};
    // Order counts: the objects come sorted by type and name, the columns in table order. ALTER
    // TABLE appends the checksum column last, so migrated and newly created stores list the same
    // columns.
    if (objects != wantObjects || columns != wantColumns) {
        out.health = Health::Damaged;
        out.reason = "unexpected tables or columns for a progress store";
        return out;
    }
    if (ver == kVersion && storeId(db).size() != kIdBytes) {
        out.health = Health::Damaged;
        out.reason = "the store's id is missing";
        return out;
    }
    out.health = ver == kVersion ? Health::Ready : Health::Outdated;
    return out;
}

namespace {

// The id tells this store's rows and journal from another's; 16 random bytes drawn at creation.
constexpr const char* kMetaAndQuarantine =
    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "INSERT INTO meta(name, value) VALUES('id', randomblob(16));"
    // Rows whose checksum failed, as they were found: never deleted by the game.
    "CREATE TABLE quarantine(key, type, value, checksum, found TEXT NOT NULL);";

// sqlite3_exec stops at the first failing statement and can leave the transaction open, hence the
// ROLLBACK, whose own result is ignored. The error text is taken first, because the ROLLBACK would
// replace the connection's message.
bool runInTransaction(sqlite3* db, const std::string& sql, const char* what, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, ("BEGIN IMMEDIATE;" + sql).c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = fmt::format("cannot {}: {} ({})", what, message ? message : sqlite3_errmsg(db), rc);
        sqlite3_free(message);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

}  // namespace

bool StoreSchema::create(sqlite3* db, std::string& error) {
    // `value` has no declared type, so each row keeps the storage class it was bound with; `type`
    // says which of the three the game wrote, so a read with another type can answer the default.
    const std::string sql = fmt::format(
        "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
        "checksum INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
        "{}"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};",
        kMetaAndQuarantine, kApplicationId, kVersion);
    return runInTransaction(db, sql, "create the progress table", error);
}

// A missing meta table, a missing row or a value that is not a blob all give an empty string;
// finalising a null statement does nothing. The bytes are copied out first, as finalising ends
// their life.
std::string StoreSchema::storeId(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    std::string id;
    if (sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE name = 'id'", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_BLOB) {
        const void* data = sqlite3_column_blob(stmt, 0);
        id.assign(static_cast<const char*>(data), size_t(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return id;
}

// The schema step already stamps version 2 while each checksum is still 0; the open transaction
// keeps that halfway state from being committed. The new NOT NULL column needs its default, as
// SQLite refuses to add one without it.
bool StoreSchema::migrate(sqlite3* db, std::string& error) {
    const std::string schema = fmt::format(
        "ALTER TABLE progress ADD COLUMN checksum INTEGER NOT NULL DEFAULT 0;"
        "{}"
        "PRAGMA user_version = {};",
        kMetaAndQuarantine, kVersion);
    char* message = nullptr;
    int rc = sqlite3_exec(db, ("BEGIN IMMEDIATE;" + schema).c_str(), nullptr, nullptr, &message);
    auto failed = [&](const char* what) {
        error = fmt::format("cannot {}: {} ({})", what, message ? message : sqlite3_errmsg(db), rc);
        sqlite3_free(message);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (rc != SQLITE_OK) return failed("add the checksums");
    // Every row as it is, checked from here on: the values themselves are not touched.
    const RowChecksum checksum(storeId(db));
    // The sums are gathered in full before any UPDATE, since changing a table while a SELECT walks
    // it leaves undefined which rows the SELECT still returns.
    std::vector<std::pair<std::string, sqlite3_int64>> sums;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM progress", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Read by pointer and length, so a key with a zero byte inside stays whole; an empty key
        // comes back as a null pointer.
        const auto* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
        std::string keyText(key ? key : "", size_t(sqlite3_column_bytes(stmt, 0)));
        sums.emplace_back(std::move(keyText), checksum.ofColumns(stmt, 0));
        // Back to SQLITE_OK so the loop goes on; it ends with SQLITE_DONE after the last row, or
        // with the error that stopped it.
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (rc == SQLITE_DONE)
        rc = sqlite3_prepare_v2(db, "UPDATE progress SET checksum = ?2 WHERE key = ?1", -1, &stmt, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < sums.size(); ++i) {
        sqlite3_bind_text64(stmt, 1, sums[i].first.data(), sums[i].first.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int64(stmt, 2, sums[i].second);
        rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_finalize(stmt);
    // An error from the SELECT, the prepare or an UPDATE passes through unchanged. A table without
    // rows skips the loop, arrives here as SQLITE_OK and is committed like any other.
    if (rc == SQLITE_OK) rc = SQLITE_DONE;
    if (rc != SQLITE_DONE) return failed("add the checksums");
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &message);
    if (rc != SQLITE_OK) return failed("add the checksums");
    return true;
}

}  // namespace fps
