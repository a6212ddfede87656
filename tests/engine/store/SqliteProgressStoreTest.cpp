// What the game sees of the store: values by exact key, defaults, types, deletion, listing and
// persistence. The same cases run on a throwaway ":memory:" database and on a real file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/store/SqliteProgressStore.h"
#include "engine/store/StoreTestSupport.h"
#include "platform/MemoryProgressStore.h"

namespace fps {
namespace {

using test::TempFolder;

// Fixture for cases that must hold on both kinds of database: each TEST_P runs once with the
// parameter true, on a file in its own folder, and once with false, on ":memory:". SetUp() opens
// the store through reopen(), the test works on it, and TearDown() fails a test that left an error
// in the log even if all its values were right.
class StoreBehaviour : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        log.enableCapture(true);
        path = GetParam() ? folder.file("progress.db") : ":memory:";
        reopen();
    }
    // Runs before the members are destroyed, so the store is still open here and errors logged by
    // its final close are not counted.
    void TearDown() override { EXPECT_EQ(test::countErrors(log), 0) << "unexpected error in the log"; }

    /// Closes and opens the store again (a fresh game on the same file).
    void reopen() {
        // The old connection has to close before the next open, or two would be on the file at
        // once. A ":memory:" database ends with its connection, so tests call this again only when
        // GetParam() is true.
        store.reset();
        auto result = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(result) << result.message;
        store = std::move(result.store);
    }

    // Members are destroyed in reverse order: the store closes first, while the log and the folder
    // holding its file still exist.
    TempFolder folder;
    Log log;
    std::string path;
    std::unique_ptr<SqliteProgressStore> store;
};

INSTANTIATE_TEST_SUITE_P(OnFileAndInMemory, StoreBehaviour, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(StoreBehaviour, UnwrittenKeysReadTheirDefaults) {
    // Makes the store non-empty, so the lookups below miss beside a real row, two of them by a
    // near-identical spelling.
    store->setInt("haveCoins", 10000);
    EXPECT_EQ(store->getInt("languageID"), 0);
    EXPECT_EQ(store->getFloat("music"), 0.0f);
    EXPECT_EQ(store->getString("PlayerName"), "");
    EXPECT_FALSE(store->hasKey("languageID"));
    // Exact spelling: case and a trailing space make other keys.
    EXPECT_EQ(store->getInt("havecoins"), 0);
    EXPECT_EQ(store->getInt("haveCoins "), 0);
}

TEST_P(StoreBehaviour, EveryWriteMovesTheRevisionAndNoReadDoes) {
    // Readers that poll a value skip the read while the revision stands still, so a write that
    // forgot to move it would leave a stale value on screen.
    const std::vector<std::pair<const char*, std::function<void(ProgressStore&)>>> writes = {
        {"setInt", [](ProgressStore& s) { s.setInt("haveCoins", 5); }},
        {"setFloat", [](ProgressStore& s) { s.setFloat("music", 0.5f); }},
        {"setString", [](ProgressStore& s) { s.setString("PlayerName", "Ana"); }},
        {"deleteKey", [](ProgressStore& s) { s.deleteKey("music"); }},
        {"deleteAll", [](ProgressStore& s) { s.deleteAll(); }},
    };
    // The in-memory implementation goes through the same loop, since both must keep the same
    // promise about revision().
    MemoryProgressStore memory;
    // The order of the writes matters: "music" exists by the time deleteKey removes it, and
    // deleteAll still finds the other two keys. The casts give the braced list a single element
    // type.
    for (ProgressStore* s : {static_cast<ProgressStore*>(store.get()), static_cast<ProgressStore*>(&memory)})
        for (const auto& [name, write] : writes) {
            const std::uint64_t before = s->revision();
            write(*s);
            // Only growth is required, not a step of one.
            EXPECT_GT(s->revision(), before) << name;
            const std::uint64_t after = s->revision();
            s->getInt("haveCoins");
            s->getFloat("music");
            s->getString("PlayerName");
            s->hasKey("haveCoins");
            s->entries();
            EXPECT_EQ(s->revision(), after) << name << ": reads leave it";
        }
}

// One row of the type table: what to write under "k", and what each of the three getters must then
// return. A getter of another type than the last write expects its default, 0, 0.0f or "".
struct TypeCase {
    const char* name;
    std::function<void(ProgressStore&)> write;
    int asInt;
    float asFloat;
    std::string asString;
};

TEST_P(StoreBehaviour, EachTypeReadsOnlyWhatWasWrittenAsThatType) {
    const TypeCase cases[] = {
        {"int", [](ProgressStore& s) { s.setInt("k", 7); }, 7, 0.0f, ""},
        {"zero int is present", [](ProgressStore& s) { s.setInt("k", 0); }, 0, 0.0f, ""},
        {"float", [](ProgressStore& s) { s.setFloat("k", 2.5f); }, 0, 2.5f, ""},
        {"whole float is no int", [](ProgressStore& s) { s.setFloat("k", 3.0f); }, 0, 3.0f, ""},
        {"digits are a string", [](ProgressStore& s) { s.setString("k", "12"); }, 0, 0.0f, "12"},
        {"empty string is present", [](ProgressStore& s) { s.setString("k", ""); }, 0, 0.0f, ""},
        {"int then string", [](ProgressStore& s) { s.setInt("k", 5); s.setString("k", "x"); }, 0, 0.0f, "x"},
        {"string then float", [](ProgressStore& s) { s.setString("k", "x"); s.setFloat("k", 0.5f); }, 0, 0.5f, ""},
        {"float then int", [](ProgressStore& s) { s.setFloat("k", 0.5f); s.setInt("k", 9); }, 9, 0.0f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's "k", so that each case starts from a missing key.
        store->deleteAll();
        c.write(*store);
        // Tells a written 0 or "" from a missing key, which the getters alone cannot, as both read
        // the same.
        EXPECT_TRUE(store->hasKey("k"));
        EXPECT_EQ(store->getInt("k"), c.asInt);
        EXPECT_EQ(store->getFloat("k"), c.asFloat);
        EXPECT_EQ(store->getString("k"), c.asString);
        auto entries = store->entries();
        // A write of another type replaces the value under the key; "int then string" must not
        // leave two entries.
        EXPECT_EQ(entries.size(), 1u);
    }
}

TEST_P(StoreBehaviour, ValuesSurviveAtTheirLimits) {
    const int ints[] = {INT_MAX, INT_MIN, -1, 1};
    const float floats[] = {0.6f, 3.5f, -0.0f, 1e-40f /* subnormal */, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity()};
    // The explicit length 10 counts 3 + 1 + 6 bytes; without it the constructor would stop at the
    // NUL and test just "nul".
    const std::string strings[] = {std::string(100000, 'x'), "Player4821", "line\nbreak\ttab",
                                   std::string("nul\0inside", 10), "\xff\xfe not utf-8"};
    for (int v : ints) {
        store->setInt("i", v);
        EXPECT_EQ(store->getInt("i"), v);
    }
    for (float v : floats) {
        store->setFloat("f", v);
        EXPECT_EQ(store->getFloat("f"), v) << v;
        // -0.0f == 0.0f is true, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(store->getFloat("f")), std::signbit(v));
    }
    for (const auto& v : strings) {
        store->setString("s", v);
        EXPECT_EQ(store->getString("s"), v);
    }
}

TEST_P(StoreBehaviour, KeysAreStoredVerbatim) {
    // Several keys are near twins that sloppy handling would merge: "Env_1" and "env_1" differ by
    // case, and "nul\0key" cut at its NUL would become "nul". All are distinct, which the entry
    // count below relies on.
    const std::string keys[] = {
        "x'); DROP TABLE progress;--",
        "Robert'); DELETE FROM progress WHERE ('1'='1",
        "it's",
        "say \"hi\"",
        "semi;colon",
        "%",
        "_",
        "Env_1",
        "env_1",
        "ключ 鍵 🎮 ünïcødé",
        "",
        std::string("nul\0key", 7),
        std::string("nul"),
        " padded ",
    };
    // Each value contains its key, so a value returned for the wrong key shows.
    for (const auto& k : keys) store->setString(k, "value of " + k);
    if (GetParam()) reopen();
    for (const auto& k : keys) {
        EXPECT_TRUE(store->hasKey(k)) << k;
        EXPECT_EQ(store->getString(k), "value of " + k);
    }
    auto entries = store->entries();
    // Fatal on a mismatch, because the loop below indexes entries by the expected size.
    ASSERT_EQ(entries.size(), std::size(keys));
    std::vector<std::string> sorted(std::begin(keys), std::end(keys));
    // std::string compares bytes as unsigned, so this expects plain byte order: "" first, then "
    // padded ", with the non-ASCII key last.
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(entries[i].key, sorted[i]);
    // A LIKE pattern in a key matches only itself.
    store->deleteKey("%");
    // Exactly one entry fewer; were "%" treated as a wildcard, the others would go too.
    EXPECT_EQ(store->entries().size(), std::size(keys) - 1);
}

TEST_P(StoreBehaviour, EntriesListEveryValueSortedByKey) {
    store->setString("PlayerName", "Player111");
    store->setFloat("music", 0.6f);
    store->setInt("Env_1", 3);
    store->setInt("Carbin", 1);
    // Byte order puts capitals before small letters, so "PlayerName" comes ahead of "music",
    // although the writes came in another order.
    auto entries = store->entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "Carbin");
    EXPECT_EQ(entries[0].type, StoredType::Int);
    EXPECT_EQ(entries[0].intValue, 1);
    EXPECT_EQ(entries[1].key, "Env_1");
    EXPECT_EQ(entries[1].intValue, 3);
    EXPECT_EQ(entries[2].key, "PlayerName");
    EXPECT_EQ(entries[2].type, StoredType::String);
    EXPECT_EQ(entries[2].stringValue, "Player111");
    EXPECT_EQ(entries[3].key, "music");
    EXPECT_EQ(entries[3].type, StoredType::Float);
    EXPECT_EQ(float(entries[3].floatValue), 0.6f);
}

TEST_P(StoreBehaviour, DeleteKeyRemovesOnlyThatKey) {
    store->setInt("haveGrenades", 10);
    store->setInt("haveHealthKit", 5);
    store->deleteKey("haveGrenades");
    // Deleting a missing key must be harmless: an error logged for it would fail the test in
    // TearDown().
    store->deleteKey("never written");
    EXPECT_FALSE(store->hasKey("haveGrenades"));
    EXPECT_EQ(store->getInt("haveGrenades"), 0);
    EXPECT_EQ(store->getInt("haveHealthKit"), 5);
    if (GetParam()) {
        reopen();
        EXPECT_FALSE(store->hasKey("haveGrenades"));
        EXPECT_EQ(store->getInt("haveHealthKit"), 5);
    }
}

TEST_P(StoreBehaviour, DeleteAllLeavesAnEmptyUsableStore) {
    for (int i = 0; i < 50; ++i) store->setInt("k" + std::to_string(i), i);
    store->deleteAll();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(store->getInt("k3"), 0);
    // A write after the wipe shows the store still works; the single entry below shows none of the
    // 50 old keys came back.
    store->setInt("v1.0", 1);
    if (GetParam()) reopen();
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->getInt("v1.0"), 1);
}

TEST_P(StoreBehaviour, QuickCheckPassesAfterUse) {
    // Value lengths run from 0 to 499 bytes, about 125 KB in total, so the data spans many pages.
    // Deleting every even key then leaves gaps among the 250 that remain.
    for (int i = 0; i < 500; ++i) store->setString("key" + std::to_string(i), std::string(i, 'v'));
    for (int i = 0; i < 500; i += 2) store->deleteKey("key" + std::to_string(i));
    store->flush();
    EXPECT_EQ(store->quickCheck(), "ok");
}

// Only a real file can be reopened by a later game.

TEST(SqliteProgressStore, ValuesPersistAcrossReopen) {
    TempFolder folder;
    Log log;
    const std::string path = folder.file("progress.db");
    {
        // The inner block ends the store's life, so the file is closed before the check for the
        // -wal file and the second open.
        auto opened = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(opened) << opened.message;
        opened.store->setInt("haveCoins", 9400);
        opened.store->setFloat("sensitivity", 3.5f);
        opened.store->setString("PlayerName", "Player4821");
        // Overwrites 9400, so after the reopen the later value must win and there are three
        // entries, not four.
        opened.store->setInt("haveCoins", 9500);
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << "the last close folds the WAL into the file";
    auto opened = SqliteProgressStore::open(path, log);
    ASSERT_TRUE(opened) << opened.message;
    EXPECT_EQ(opened.store->getInt("haveCoins"), 9500);
    EXPECT_EQ(opened.store->getFloat("sensitivity"), 3.5f);
    EXPECT_EQ(opened.store->getString("PlayerName"), "Player4821");
    EXPECT_EQ(opened.store->entries().size(), 3u);
}

TEST(SqliteProgressStore, FlushMovesEverythingIntoTheDatabaseFile) {
    TempFolder folder;
    Log log;
    const std::string path = folder.file("progress.db");
    // Stays open to the end of the test, so it is flush() and not a close that moves the data.
    auto opened = SqliteProgressStore::open(path, log);
    ASSERT_TRUE(opened) << opened.message;
    opened.store->setInt("haveCoins", 10500);
    struct stat wal;
    ASSERT_EQ(::stat((path + "-wal").c_str(), &wal), 0);
    EXPECT_GT(wal.st_size, 0) << "a write in WAL mode lands in the -wal file first";

    opened.store->flush();
    // The journal file must still exist, since the connection is open, but be emptied to zero
    // bytes.
    ASSERT_EQ(::stat((path + "-wal").c_str(), &wal), 0);
    EXPECT_EQ(wal.st_size, 0);
    // A copy of the main file alone, without its WAL, already holds the value.
    const std::string copy = folder.file("copy.db");
    // Under its new name the copy has no -wal beside it, so SQLite can read only what the main
    // file holds.
    test::writeBytes(copy, test::readBytes(path));
    auto copied = SqliteProgressStore::open(copy, log);
    ASSERT_TRUE(copied) << copied.message;
    EXPECT_EQ(copied.store->getInt("haveCoins"), 10500);
}

TEST(SqliteProgressStore, MemoryStoresAreIndependentAndNeverLocked) {
    Log log;
    auto a = SqliteProgressStore::open(":memory:", log);
    // Opened while the first is still alive: the same ":memory:" name must give a second, separate
    // database.
    auto b = SqliteProgressStore::open(":memory:", log);
    ASSERT_TRUE(a && b);
    a.store->setInt("haveCoins", 1);
    EXPECT_EQ(b.store->getInt("haveCoins"), 0);
}

}  // namespace
}  // namespace fps
