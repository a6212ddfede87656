#include "engine/store/StoreSchema.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <vector>

namespace fps {

namespace {

bool isDamageCode(int code) {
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
    if (id == 0 && ver == 0 && objects.empty()) {
        out.health = Health::Fresh;
        return out;
    }
    if (id != kApplicationId) {
        out.health = Health::Damaged;
        out.reason = fmt::format("not a progress store (application id {:#x})", id);
        return out;
    }
    if (ver != kVersion) {
        out.health = Health::Damaged;
        out.reason = fmt::format("progress store version {} where {} was expected", ver, kVersion);
        return out;
    }
    // Nothing but the one table: a stray trigger or view would run inside our writes.
    const std::vector<std::string> wantObjects{"table progress"};
    const std::vector<std::string> wantColumns{"key", "type", "value"};
    if (objects != wantObjects || columns != wantColumns) {
        out.health = Health::Damaged;
        out.reason = "unexpected tables or columns for a progress store";
        return out;
    }
    out.health = Health::Ready;
    return out;
}

bool StoreSchema::create(sqlite3* db, std::string& error) {
    // `value` has no declared type, so each row keeps the storage class it was bound with; `type`
    // says which of the three the game wrote, so a read with another type can answer the default.
    const std::string sql = fmt::format(
        "BEGIN;"
        "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "COMMIT;",
        kApplicationId, kVersion);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = fmt::format("cannot create the progress table: {} ({})", message ? message : sqlite3_errmsg(db), rc);
        sqlite3_free(message);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

}  // namespace fps
