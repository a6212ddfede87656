#pragma once
// The progress table and the checks that tell our database from a damaged or foreign file.
#include <string>

struct sqlite3;

namespace fps {

class StoreSchema {
public:
    enum class Health {
        Fresh,    ///< an empty database: the table still has to be made
        Ready,    ///< a sound progress database of this version
        Outdated, ///< a sound progress database of the version before checksums: migrate it
        Damaged,  ///< not a database, fails the quick check, or another schema: move it aside
        Failed,   ///< SQLite could not look (busy, I/O error): leave the file alone
    };

    struct Inspection {
        Health health = Health::Failed;
        std::string reason;  ///< for Damaged and Failed
        int code = 0;        ///< SQLite's result code for Failed
    };

    /// Marks the file header as ours, so another program's database is never taken for a store.
    static constexpr int kApplicationId = 0x46505347;  // "FPSG"
    /// 1: the progress table alone. 2: a checksum on each row, the store's id, the quarantine.
    static constexpr int kVersion = 2;

    /// Looks at an open database without changing it.
    static Inspection inspect(sqlite3* db);
    /// Makes the tables, draws the store's id and stamps the header, in one transaction.
    static bool create(sqlite3* db, std::string& error);
    /// Brings an Outdated store to this version in one transaction: the id, the quarantine, and a
    /// checksum for every row. On failure nothing has changed.
    static bool migrate(sqlite3* db, std::string& error);
    /// The store's id ("" for none, as in a version 1 store), read from the `meta` table.
    static std::string storeId(sqlite3* db);
    /// Runs PRAGMA quick_check: "ok" or the first problem (or the error that stopped it).
    static std::string quickCheck(sqlite3* db, int* code = nullptr);
};

}  // namespace fps
