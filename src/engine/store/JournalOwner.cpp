/*
 * Decides whether replaying a journal would put another store's data over a database. mismatch
 * builds two images in memory, the database alone and the database with the journal replayed, and
 * opens each as a read-only SQLite database through openImage. It then compares page size,
 * structure, store id and row checksums, cheapest first, and returns the first difference as text.
 * The files on disk are not written here.
 */
#include "engine/store/JournalOwner.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>

#include "engine/store/RowChecksum.h"
#include "engine/store/StoreSchema.h"

namespace fps {

namespace {

constexpr size_t kHeaderSize = 100;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

/// A read-only in-memory database holding `bytes`, or null.
Db openImage(std::string bytes) {
    // Also guarantees that the header bytes changed below, and those mismatch reads for the page
    // size, exist.
    if (bytes.size() < kHeaderSize) return nullptr;
    // The header says WAL; the copy in memory has no journal of its own.
    bytes[18] = bytes[19] = 1;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        return nullptr;
    }
    Db db(raw);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // SQLITE_DESERIALIZE_FREEONCLOSE hands the buffer to SQLite, which releases it with
    // sqlite3_free, so it has to come from SQLite's allocator. SQLite frees it even when
    // deserialising fails, so the error path must not.
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!buffer) return nullptr;
    std::memcpy(buffer, bytes.data(), bytes.size());
    if (sqlite3_deserialize(raw, "main", buffer, sqlite3_int64(bytes.size()), sqlite3_int64(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        return nullptr;
    return db;
}

/// Rows whose checksum fails for the store `id`; -1 when the table cannot be read.
long failingRows(sqlite3* db, const std::string& id) {
    const RowChecksum checksum(id);
    sqlite3_stmt* stmt = nullptr;
    // The first three columns follow the order RowChecksum::ofColumns reads: key, type, value.
    if (sqlite3_prepare_v2(db, "SELECT key, type, value, checksum FROM progress", -1, &stmt, nullptr) != SQLITE_OK)
        return -1;
    long failing = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) failing += checksum.ofColumns(stmt, 0) != sqlite3_column_int64(stmt, 3);
    sqlite3_finalize(stmt);
    // A scan that stops early counts as unreadable, since its partial count would understate the
    // damage.
    return rc == SQLITE_DONE ? failing : -1;
}

std::string hex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes.substr(0, 8)) out += fmt::format("{:02x}", c);
    return out;
}

}  // namespace

std::optional<std::string> JournalOwner::mismatch(const std::string& databasePath, const WalCheck::Result& wal) {
    if (wal.replayedPages.empty()) return std::nullopt;
    std::string replayed, error;
    if (!WalCheck::replayedImage(databasePath, wal, replayed, error)) return std::nullopt;
    std::string alone;
    {
        WalCheck::Result none;
        if (!WalCheck::replayedImage(databasePath, none, alone, error)) return std::nullopt;
    }
    // A database not yet written out (a game killed right after making it) has no id to compare.
    Db ours = openImage(alone);
    if (!ours) return std::nullopt;
    const std::string id = StoreSchema::storeId(ours.get());
    if (id.empty()) return std::nullopt;

    // The page size is stored big-endian in two bytes: 0x10 0x00 is 4096. 65536 does not fit, so
    // the format writes it as 1.
    const unsigned pageSize = unsigned(static_cast<unsigned char>(alone[16])) << 8 | static_cast<unsigned char>(alone[17]);
    if ((pageSize == 1 ? 65536u : pageSize) != wal.pageSize)
        return fmt::format("its pages are {} bytes, the database's {}", wal.pageSize, pageSize == 1 ? 65536u : pageSize);
    Db after = openImage(replayed);
    if (!after) return std::string("the database cannot be read with it replayed");
    const std::string check = StoreSchema::quickCheck(after.get());
    if (check != "ok") return "with it replayed the database fails the quick check: " + check;
    const std::string theirs = StoreSchema::storeId(after.get());
    if (theirs != id)
        return fmt::format("it holds the store id {} where this store's is {}", theirs.empty() ? "(none)" : hex(theirs),
                           hex(id));
    // Both images are checked against our id, so rows already failing without the journal are not
    // blamed on it: 2 failing before and 5 with it reports 3.
    const long before = failingRows(ours.get(), id), with = failingRows(after.get(), id);
    if (with < 0) return std::string("the saved progress cannot be read with it replayed");
    if (with > before)
        return fmt::format("{} of the rows it holds were not written for this store", with - (before < 0 ? 0 : before));
    return std::nullopt;
}

}  // namespace fps
