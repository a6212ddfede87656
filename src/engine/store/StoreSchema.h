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
    static constexpr int kVersion = 1;

    /// Looks at an open database without changing it.
    static Inspection inspect(sqlite3* db);
    /// Makes the table and stamps the header, in one transaction.
    static bool create(sqlite3* db, std::string& error);
    /// Runs PRAGMA quick_check: "ok" or the first problem (or the error that stopped it).
    static std::string quickCheck(sqlite3* db, int* code = nullptr);
};

}  // namespace fps
