// What the store refuses to open, and what it does with saved data it cannot trust: rows of the wrong
// storage class, rows whose checksum fails, a journal that is not its own or cannot be read, and a
// store of the version before checksums.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/store/SqliteProgressStore.h"
#include "engine/store/StoreTestSupport.h"

namespace fps {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using Failure = SqliteProgressStore::OpenFailure;

/// "typeof:value" of a key's row, read outside the store; "" when there is none.
std::string rawRow(const std::string& path, const std::string& table, const std::string& key) {
    // A read-only connection apart from the store, so a row is seen as SQLite holds it, without
    // the store's checks or defaults, and looking cannot change it.
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // quote() writes the value as an SQL literal, so class and value are compared together:
        // the integer 10000 gives "integer:10000" and the text 17x gives "text:'17x'". A table
        // name cannot be a bound parameter, so it is joined into the SQL; the key is bound.
        const std::string sql = "SELECT typeof(value) || ':' || quote(value) FROM " + table + " WHERE key = ?1";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // Comes before the close, since sqlite3_close refuses while a statement is open. If the
        // prepare failed the pointer is null, which finalize accepts.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

/// A store with a little progress, closed cleanly so that everything is in the database file.
void saveProgress(const std::string& path, int coins = 10000, const std::string& name = "Player4821") {
    // A log of its own, so that nothing said here counts towards the errors a test expects in the
    // fixture's log.
    Log log;
    auto opened = SqliteProgressStore::open(path, log);
    ASSERT_TRUE(opened) << opened.message;
    // One row of each kind, three in all. The tests that count entries() rely on it: 3 when every
    // row is readable, 2 when one is left out.
    opened.store->setInt("haveCoins", coins);
    opened.store->setFloat("music", 0.6f);
    opened.store->setString("PlayerName", name);
}

// Gives each test a folder, a capturing log and a path. Tests that run a table point `path` at a
// fresh folder for every row and clear the captured log before the open they check, because the
// log is shared by all rows.
class StoreFile : public testing::Test {
protected:
    void SetUp() override {
        log.enableCapture(true);
        path = folder.file("progress.db");
    }
    TempFolder folder;
    Log log;
    std::string path;
};

// Files SQLite would open and then refuse every save of, or that would split the journal: refused at
// open, with the file left as it was.
TEST_F(StoreFile, UnsafeFilesAreRefusedAndLeftAlone) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"a second name (hard link)", [](const std::string& p) { fs::create_hard_link(p, p + ".other"); },
         "has 2 names (hard links)"},
        {"a header that says read-only",
         [](const std::string& p) {
             std::string bytes = test::readBytes(p);
             bytes[18] = 3;  // the write version: above 2, SQLite opens the file read-only
             test::writeBytes(p, bytes);
         },
         "can be read but not written"},
        {"a folder where the index goes", [](const std::string& p) { fs::create_directory(p + "-shm"); },
         "-shm' is not a regular file"},
        {"a FIFO where the journal goes", [](const std::string& p) { ::mkfifo((p + "-wal").c_str(), 0600); },
         "-wal' is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each row, so that a leftover such as the "-shm" directory cannot make the
        // next row fail for the wrong reason.
        TempFolder own;
        path = own.file("progress.db");
        saveProgress(path);
        c.make(path);
        // Read after `make`, so the changed header byte counts as part of the file that the
        // refused open must leave alone.
        const std::string before = test::readBytes(path);
        log.clearCaptured();
        auto opened = SqliteProgressStore::open(path, log);
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.failure, Failure::Refused);
        EXPECT_NE(opened.message.find(c.reason), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find(path), std::string::npos) << opened.message;
        EXPECT_EQ(test::countErrors(log), 1);
        EXPECT_EQ(test::readBytes(path), before);
        // The row can still be read with plain SQLite. In the header case only the write version
        // was raised, which stops writing but not reading.
        EXPECT_EQ(rawRow(path, "progress", "haveCoins"), "integer:10000");
    }
}

// A row edited to another storage class reads as the default, once logged, and is kept as it is
// until the game writes the key.
TEST_F(StoreFile, ValuesOfTheWrongStorageClassReadAsTheDefault) {
    // `value` is an SQL expression pasted into an UPDATE, so its quotes belong to it. x'414e4e' is
    // a blob of three bytes, and char(10) is a line break, which the log must show as \x0a instead
    // of breaking its own line.
    const struct {
        const char* key;
        const char* value;  // SQL
        const char* logged;
        std::function<bool(ProgressStore&)> readsDefault;
    } cases[] = {
        {"haveCoins", "'12abc'", "holds the text \"12abc\" where an int was saved",
         [](ProgressStore& s) { return s.getInt("haveCoins") == 0; }},
        {"haveCoins", "2.5", "holds the real number 2.5 where an int was saved",
         [](ProgressStore& s) { return s.getInt("haveCoins") == 0; }},
        {"haveCoins", "'1' || char(10) || 'x'", "holds the text \"1\\x0ax\"",
         [](ProgressStore& s) { return s.getInt("haveCoins") == 0; }},
        {"music", "'0.6'", "holds the text \"0.6\" where a float was saved",
         [](ProgressStore& s) { return s.getFloat("music") == 0.0f; }},
        {"music", "1", "holds the integer 1 where a float was saved",
         [](ProgressStore& s) { return s.getFloat("music") == 0.0f; }},
        {"PlayerName", "x'414e4e'", "holds a blob of 3 bytes where a string was saved",
         [](ProgressStore& s) { return s.getString("PlayerName").empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        TempFolder own;
        path = own.file("progress.db");
        saveProgress(path);
        // Only the value column changes; the row's type stays. A value of another class is
        // reported and left in place, unlike one of the right class with a wrong checksum, which
        // is moved to quarantine.
        ASSERT_TRUE(test::runSql(path, std::string("UPDATE progress SET value = ") + c.value + " WHERE key = '" +
                                           c.key + "'"));
        const std::string edited = rawRow(path, "progress", c.key);
        log.clearCaptured();
        auto opened = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(opened) << opened.message;
        ProgressStore& store = *opened.store;
        EXPECT_EQ(test::countErrors(log), 0) << "an edit is not damage: nothing is set aside at open";
        EXPECT_TRUE(c.readsDefault(store));
        // Read a second time on purpose: the error count below must still be 1.
        EXPECT_TRUE(c.readsDefault(store));
        // The row exists, so the key counts as present although its value reads as the default.
        EXPECT_TRUE(store.hasKey(c.key));
        ASSERT_EQ(test::countErrors(log), 1) << "once per key and run";
        EXPECT_TRUE(log.hasContaining(std::string("\"") + c.key + "\" in '" + path + "'"));
        EXPECT_TRUE(log.hasContaining(c.logged)) << log.captured().back().text;
        EXPECT_EQ(rawRow(path, "progress", c.key), edited) << "the row is left as it is";
        EXPECT_EQ(store.entries().size(), 2u) << "the listing leaves it out too";
        // Written on purpose, the key reads again.
        if (std::string(c.key) == "haveCoins") store.setInt(c.key, 5);
        else if (std::string(c.key) == "music") store.setFloat(c.key, 0.25f);
        else store.setString(c.key, "Ann");
        // 5, 0.25 and "Ann" all differ from the defaults 0, 0 and the empty string, so this fails
        // if the write did not take.
        EXPECT_FALSE(c.readsDefault(store));
        EXPECT_EQ(store.entries().size(), 3u);
    }
}

/// Where `key` is in the database file, followed by its row's type, value and checksum.
size_t offsetOf(const std::string& bytes, const std::string& key) {
    size_t at = bytes.find(key);
    EXPECT_NE(at, std::string::npos) << key;
    // A second copy, say in a stale part of a page, would leave it open which one the test
    // damages.
    EXPECT_EQ(bytes.find(key, at + 1), std::string::npos) << "the key is in the file once";
    return at;
}

// One flipped bit inside a key or a value leaves every page sound: only the row's checksum tells.
TEST_F(StoreFile, ARowWithAFlippedBitIsSetAsideAndReadsAsAbsent) {
    // The nine letters of the key are bytes 0 to 8, and the value follows at 9 because SQLite
    // stores the type 0 in the record's header with no bytes of its own. 10000 is 0x2710: flipping
    // 0x40 in 0x27 gives 0x6710, which is 26384, and flipping 0x01 in 0x10 gives 10001. Offset 13
    // is past the value, in the checksum. In the key, 'h' becomes 'i', so the log names
    // "iaveCoins".
    const struct {
        const char* name;
        long offset;  // from the start of "haveCoins" in the file
        unsigned char bit;
        const char* loggedKey;
    } cases[] = {
        {"the first letter of the key", 0, 0x01, "\"iaveCoins\""},
        {"the high byte of the value", 9, 0x40, "\"haveCoins\""},  // 10000 would read 26384
        {"the low byte of the value", 10, 0x01, "\"haveCoins\""},
        {"the checksum", 13, 0x80, "\"haveCoins\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder own;
        path = own.file("progress.db");
        saveProgress(path);
        std::string bytes = test::readBytes(path);
        const size_t at = offsetOf(bytes, "haveCoins") + size_t(c.offset);
        // XOR with a single set bit flips that bit and leaves the file's length and all other
        // bytes alone.
        bytes[at] = char(bytes[at] ^ c.bit);
        test::writeBytes(path, bytes);
        log.clearCaptured();

        auto opened = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(opened) << opened.message;
        ProgressStore& store = *opened.store;
        // The pages are sound, so the error counted next can only come from the store's own check
        // of its rows.
        EXPECT_EQ(opened.store->quickCheck(), "ok") << "SQLite sees nothing wrong";
        // Already logged by the open, before any key is read.
        ASSERT_EQ(test::countErrors(log), 1);
        EXPECT_TRUE(log.hasContaining(std::string(c.loggedKey) + " in '" + path + "' fails its checksum"));
        EXPECT_TRUE(log.hasContaining("quarantine"));
        EXPECT_EQ(store.getInt("haveCoins"), 0);
        // Unlike a value of the wrong class, a damaged row is gone from the table, so the key
        // itself counts as absent.
        EXPECT_FALSE(store.hasKey("haveCoins"));
        EXPECT_EQ(store.entries().size(), 2u);
        EXPECT_EQ(store.getString("PlayerName"), "Player4821") << "the other rows are untouched";
        EXPECT_EQ(test::countErrors(log), 1) << "reported once";
        // The damaged row is kept as it was found.
        std::string key = c.loggedKey;
        // Strips the quotes the log puts around the key, since the quarantine table holds the row
        // under the key as found: iaveCoins in the first case.
        key = key.substr(1, key.size() - 2);
        EXPECT_FALSE(rawRow(path, "quarantine", key).empty());
        store.setInt("haveCoins", 500);
        EXPECT_EQ(store.getInt("haveCoins"), 500);
        // Closes the store, so the second open reads from disk. It must log no error: a row
        // already in quarantine is not reported again, and the new value 500 carries a good
        // checksum.
        opened.store.reset();
        log.clearCaptured();
        auto again = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(again) << again.message;
        EXPECT_EQ(test::countErrors(log), 0);
        EXPECT_EQ(again.store->getInt("haveCoins"), 500);
    }
}

TEST_F(StoreFile, ARowChangedWhileTheGameRunsFailsAsItIsRead) {
    saveProgress(path);
    auto opened = SqliteProgressStore::open(path, log);
    ASSERT_TRUE(opened) << opened.message;
    // Changed from outside after the open has checked the rows. 26384 is an integer like the value
    // before it, so the storage class gives nothing away and only the checksum, checked again on
    // reading, can tell.
    ASSERT_TRUE(test::runSql(path, "UPDATE progress SET value = 26384 WHERE key = 'haveCoins'"));
    EXPECT_EQ(opened.store->getInt("haveCoins"), 0);
    EXPECT_TRUE(log.hasContaining("\"haveCoins\" in '" + path + "' fails its checksum"));
    // The row has moved: quarantine holds the value as found, and progress no longer has the key.
    EXPECT_EQ(rawRow(path, "quarantine", "haveCoins"), "integer:26384");
    EXPECT_EQ(rawRow(path, "progress", "haveCoins"), "");
}

TEST_F(StoreFile, AStoreWithoutChecksumsIsBroughtUpToDateOnceKeepingEveryValue) {
    // A version 1 store made by hand: its table has no checksum column. The type codes are 0 for
    // an int, 1 for a float and 2 for a string. 0.6000000238418579 is 0.6f widened to a double, so
    // it must read back as exactly 0.6f. Two rows are odd on purpose, a float that is NULL and an
    // int that holds text.
    ASSERT_TRUE(test::runSql(path,
                             "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                             "WITHOUT ROWID;"
                             "PRAGMA application_id = 1179669319; PRAGMA user_version = 1; PRAGMA journal_mode = WAL;"
                             "INSERT INTO progress VALUES('haveCoins', 0, 4321), ('music', 1, 0.6000000238418579),"
                             "('PlayerName', 2, 'Ann'), ('sound', 1, NULL), ('EquipWeapon', 0, '17x');"));
    auto opened = SqliteProgressStore::open(path, log);
    ASSERT_TRUE(opened) << opened.message;
    ProgressStore& store = *opened.store;
    EXPECT_EQ(test::countErrors(log), 0);
    EXPECT_EQ(store.getInt("haveCoins"), 4321);
    EXPECT_EQ(store.getFloat("music"), 0.6f);
    EXPECT_EQ(store.getString("PlayerName"), "Ann");
    EXPECT_EQ(store.getFloat("sound"), 0.0f);
    // A NULL reads as 0 without an error and its row survives the migration; the one error counted
    // below is left to EquipWeapon.
    EXPECT_TRUE(store.hasKey("sound"));
    EXPECT_EQ(store.getInt("EquipWeapon"), 0) << "an edited row stays an edited row";
    EXPECT_EQ(test::countErrors(log), 1);
    // The migration gives rows checksums but does not convert values, so the text stays text.
    EXPECT_EQ(rawRow(path, "progress", "EquipWeapon"), "text:'17x'");

    std::vector<std::string> copies;
    // The copy's name has a suffix the test cannot know, so it is searched for by its prefix.
    for (const auto& e : fs::directory_iterator(folder.path()))
        if (e.path().filename().string().starts_with("progress.db.before-migration-")) copies.push_back(e.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(log.hasContaining("'" + copies[0] + "'"));
    // The copy was taken before the change and can be opened as a database by itself.
    EXPECT_EQ(rawRow(copies[0], "progress", "haveCoins"), "integer:4321");
    struct stat st;
    ASSERT_EQ(::stat(copies[0].c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    opened.store.reset();
    log.clearCaptured();
    auto again = SqliteProgressStore::open(path, log);
    ASSERT_TRUE(again) << again.message;
    // The file now carries the new version, so a second open neither migrates nor, as the count
    // below shows, makes another copy.
    EXPECT_FALSE(log.hasContaining("brought up to version")) << "migrated once";
    EXPECT_EQ(again.store->getInt("haveCoins"), 4321);
    size_t count = 0;
    for (const auto& e : fs::directory_iterator(folder.path()))
        count += e.path().filename().string().starts_with("progress.db.before-migration-");
    EXPECT_EQ(count, 1u);
}

// Journals left beside the database by a game that did not close it.

/// A game at `path` writes `keys` and is killed: its journal stays beside the file.
void killedAfterWriting(const std::string& path, int coins, const std::string& name, int keys = 0) {
    // Runs in a child process because SIGKILL ends it on the spot: no destructor closes the store,
    // so SQLite has no chance to fold the journal into the database and delete it.
    int status = test::runInChild([&] {
        Log childLog;
        auto opened = SqliteProgressStore::open(path, childLog);
        if (!opened) return 1;
        for (int i = 0; i < keys; ++i) opened.store->setInt("Weapon_" + std::to_string(i), i);
        opened.store->setInt("haveCoins", coins);
        opened.store->setString("PlayerName", name);
        ::kill(::getpid(), SIGKILL);
        // Reached only if the kill failed. 1 and 2 are exit codes of the child's own, so the
        // status check below also catches a failed open.
        return 2;
    });
    // A death by signal is reported as 128 plus its number, here 128 + 9 = 137.
    ASSERT_EQ(status, 128 + SIGKILL);
    // A write-ahead log starts with a 32-byte header, so anything longer holds more than the
    // header.
    ASSERT_GT(test::readBytes(path + "-wal").size(), 32u);
}

TEST_F(StoreFile, AnotherStoresJournalIsSetAsideAndNotReplayed) {
    const struct {
        const char* name;
        // With 400 more rows the other store's table no longer fits in one page, so its journal
        // writes to more pages than a small store has.
        int otherKeys;  // keys the other store holds before the journal's writes
    } cases[] = {
        {"a journal of a small store", 0},
        {"a journal of a store spread over several pages", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder own;
        path = own.file("progress.db");
        const std::string other = own.file("other/progress.db");
        saveProgress(path, 120, "Ann");
        saveProgress(other, 5, "Mallory");
        killedAfterWriting(other, 999999, "Mallory", c.otherKeys);
        const std::string journal = test::readBytes(other + "-wal");
        // The other store's journal now lies where SQLite would look for this one's, while both
        // databases stay as they were.
        test::writeBytes(path + "-wal", journal);
        const std::string database = test::readBytes(path);
        log.clearCaptured();

        auto opened = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(opened) << opened.message;
        ASSERT_EQ(test::countErrors(log), 1);
        EXPECT_TRUE(log.hasContaining("the journal '" + path + "-wal' does not belong to '" + path + "'"))
            << log.capturedTexts(LogLevel::Error).front();
        // A replay would have brought in 999999 and the other name.
        EXPECT_EQ(opened.store->getInt("haveCoins"), 120);
        EXPECT_EQ(opened.store->getString("PlayerName"), "Ann");
        // Tells something only in the second case; the first writes no Weapon_ keys.
        EXPECT_FALSE(opened.store->hasKey("Weapon_1"));
        const std::string copy = opened.journalCopyPath;
        // rfind from position 0 matches only at the start, so this asks whether the copy's path
        // begins with the database's path and ".corrupt-".
        ASSERT_EQ(copy.rfind(path + ".corrupt-", 0), 0u) << copy;
        EXPECT_EQ(test::readBytes(copy), database);
        // The copied pair keeps the names SQLite expects, a database and the same name with
        // "-wal", and both match byte for byte what was there before the open.
        EXPECT_EQ(test::readBytes(copy + "-wal"), journal);
        EXPECT_TRUE(log.hasContaining("'" + copy + "' and '" + copy + "-wal'"));
    }
}

// The counterpart of the test above: a check strict enough to turn away another store's journal
// must still let this one through, even after 400 extra keys.
TEST_F(StoreFile, AJournalOfOurOwnIsReplayedAfterTheCheck) {
    saveProgress(path, 120, "Ann");
    killedAfterWriting(path, 300, "Ann B.", 400);
    auto opened = SqliteProgressStore::open(path, log);
    ASSERT_TRUE(opened) << opened.message;
    EXPECT_EQ(test::countErrors(log), 0);
    EXPECT_TRUE(opened.journalCopyPath.empty());
    EXPECT_EQ(opened.store->getInt("haveCoins"), 300);
    // The last of the keys 0 to 399.
    EXPECT_EQ(opened.store->getInt("Weapon_399"), 399);
    // SQLite's own notice of the recovery reaches the game log.
    EXPECT_TRUE(log.hasContaining("SQLite: recovered")) << "SQLite's log is not relayed";
}

// A journal with no readable header or frame: SQLite would drop it without a word.
TEST_F(StoreFile, AnUnreadableJournalIsKeptAndReported) {
    // Four lengths around the 32-byte header: far more than a header, exactly one, 7 bytes, and
    // 5000 bytes that do not begin like a journal.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"zeros, as a killed game may leave", std::string(8192, '\0')},
        {"a header of zeros", std::string(32, '\0')},
        {"less than a header", "garbage"},
        {"garbage", std::string(5000, '\x5a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder own;
        path = own.file("progress.db");
        saveProgress(path, 120, "Ann");
        // saveProgress closed the store, so these bytes are all there is in the journal and no
        // saved value depends on them.
        test::writeBytes(path + "-wal", c.bytes);
        log.clearCaptured();
        auto opened = SqliteProgressStore::open(path, log);
        // The database itself is whole, so the game goes on with it; the damaged journal costs one
        // error in the log and a copy.
        ASSERT_TRUE(opened) << opened.message;
        ASSERT_EQ(test::countErrors(log), 1);
        EXPECT_TRUE(log.hasContaining("the journal '" + path + "-wal' left by the last run is damaged in its header"));
        EXPECT_TRUE(log.hasContaining("SQLite replays none of it"));
        ASSERT_FALSE(opened.journalCopyPath.empty());
        // Kept byte for byte, down to the 7-byte case.
        EXPECT_EQ(test::readBytes(opened.journalCopyPath + "-wal"), c.bytes);
        EXPECT_EQ(opened.store->getInt("haveCoins"), 120);
    }
}

}  // namespace
}  // namespace fps
