// The journal a killed game leaves: replayed whole when sound; when damaged, SQLite drops what follows
// the damage, so the store keeps a copy of the database and the journal and says what was lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/store/SqliteProgressStore.h"
#include "engine/store/StoreTestSupport.h"

namespace fps {
namespace {

using test::TempFolder;

constexpr int kKeys = 50;
constexpr long kWalHeader = 32;
constexpr long kFrame = 24 + 4096;  // frame header and one page of the default size

std::string keyFor(int i) { return "Weapon_" + std::to_string(i); }

class LeftoverJournal : public testing::Test {
protected:
    void SetUp() override {
        log.enableCapture(true);
        path = folder.file("progress.db");
        wal = path + "-wal";
    }

    /// A game writes `keys` fresh keys and is killed before it closes the store.
    void killedAfterWriting(int keys) {
        int status = test::runInChild([&] {
            Log childLog;
            auto opened = SqliteProgressStore::open(path, childLog);
            if (!opened) return 1;
            for (int i = 0; i < keys; ++i) opened.store->setInt(keyFor(i), 1000 + i);
            ::kill(::getpid(), SIGKILL);
            return 2;
        });
        ASSERT_EQ(status, 128 + SIGKILL);
        ASSERT_GT(test::readBytes(wal).size(), size_t(kWalHeader + kFrame)) << "the killed game left its journal";
    }

    void flipByte(long offset) {
        std::string bytes = test::readBytes(wal);
        ASSERT_LT(size_t(offset), bytes.size());
        bytes[size_t(offset)] = char(bytes[size_t(offset)] ^ 0x10);
        test::writeBytes(wal, bytes);
    }

    int keysPresent(ProgressStore& store) {
        int n = 0;
        for (int i = 0; i < kKeys; ++i) n += store.getInt(keyFor(i)) == 1000 + i;
        return n;
    }

    TempFolder folder;
    Log log;
    std::string path, wal;
};

TEST_F(LeftoverJournal, ASoundJournalIsReplayedWithoutAWord) {
    killedAfterWriting(kKeys);
    auto opened = SqliteProgressStore::open(path, log);
    ASSERT_TRUE(opened) << opened.message;
    EXPECT_EQ(keysPresent(*opened.store), kKeys);
    EXPECT_TRUE(opened.journalCopyPath.empty());
    EXPECT_EQ(test::countErrors(log), 0);
}

// The tables are written into the database file as the store is made; each key follows in a frame
// of its own.
constexpr int kSchemaFrames = 0;
constexpr int kFrames = kSchemaFrames + kKeys;

TEST_F(LeftoverJournal, DamageIsReportedAndTheJournalKeptWithTheDatabase) {
    const struct {
        const char* name;
        int frame;    // 1-based; 0 for the journal's header
        long offset;  // in the frame (its 24-byte header, then the page), or in the journal's header
    } cases[] = {
        {"the header's magic number", 0, 3},
        {"the header's page size", 0, 10},
        {"a salt in the header", 0, 17},
        {"the header's checksum", 0, 26},
        {"a page of an early frame", 11, 24 + 2000},
        {"an early frame's page number", 11, 2},
        {"an early frame's checksum", 11, 19},
        {"a salt of an early frame", 11, 9},
        {"a page three writes before the end", kFrames - 2, 24 + 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder own;
        path = own.file("progress.db");
        wal = path + "-wal";
        log.clearCaptured();
        killedAfterWriting(kKeys);
        flipByte(c.frame == 0 ? c.offset : kWalHeader + (c.frame - 1) * kFrame + c.offset);
        const int keysKept = c.frame == 0 ? 0 : c.frame - 1 - kSchemaFrames;
        const int changesDropped = c.frame == 0 ? kKeys : kFrames - c.frame + 1;
        const std::string where = c.frame == 0 ? "in its header"
                                               : "at frame " + std::to_string(c.frame) + " of " + std::to_string(kFrames);
        const std::string database = test::readBytes(path), journal = test::readBytes(wal);

        auto opened = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(opened) << opened.message;
        const std::string copy = opened.journalCopyPath;
        ASSERT_EQ(copy.rfind(path + ".corrupt-", 0), 0u) << copy;
        EXPECT_EQ(copy.size(), path.size() + std::string(".corrupt-20261222T214500Z").size()) << copy;
        EXPECT_EQ(test::readBytes(copy), database);
        EXPECT_EQ(test::readBytes(copy + "-wal"), journal) << "the journal is kept exactly as it was found";
        EXPECT_TRUE(opened.movedAsidePath.empty()) << "the database itself is sound";

        ASSERT_EQ(test::countErrors(log), 1);
        const std::string& error = log.captured().front().text;
        EXPECT_NE(error.find("'" + wal + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(where), std::string::npos) << error;
        EXPECT_NE(error.find("drops the " + std::to_string(changesDropped) + " "), std::string::npos) << error;
        EXPECT_NE(error.find("'" + copy + "' and '" + copy + "-wal'"), std::string::npos) << error;

        // The game goes on with what SQLite could replay.
        EXPECT_EQ(keysPresent(*opened.store), keysKept);
        EXPECT_EQ(opened.store->quickCheck(), "ok");
        opened.store->setInt("haveCoins", 10000);
        opened.store.reset();
        log.clearCaptured();
        auto again = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(again) << again.message;
        EXPECT_EQ(again.store->getInt("haveCoins"), 10000);
        EXPECT_TRUE(again.journalCopyPath.empty());
        EXPECT_EQ(test::countErrors(log), 0);
    }
}

// What SQLite rightly leaves out is no damage: the end of a write cut short by the kill, and frames
// of an older generation that a restarted journal has not overwritten yet.
TEST_F(LeftoverJournal, FramesRightlyLeftOutAreNotReported) {
    {
        SCOPED_TRACE("a write cut short");
        killedAfterWriting(kKeys);
        std::string bytes = test::readBytes(wal);
        // The last frame's header is there, its page only half.
        bytes.resize(bytes.size() - 2048);
        test::writeBytes(wal, bytes);
        auto opened = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(opened) << opened.message;
        EXPECT_EQ(keysPresent(*opened.store), kKeys - 1);
        EXPECT_TRUE(opened.journalCopyPath.empty());
        EXPECT_EQ(test::countErrors(log), 0);
    }
    {
        SCOPED_TRACE("an older generation behind a restarted journal");
        TempFolder own;
        path = own.file("progress.db");
        wal = path + "-wal";
        int status = test::runInChild([&] {
            Log childLog;
            auto opened = SqliteProgressStore::open(path, childLog);
            if (!opened) return 1;
            for (int i = 0; i < kKeys - 5; ++i) opened.store->setInt(keyFor(i), 1000 + i);
            // Copies every frame into the database, so the next write starts the journal over,
            // leaving the older frames behind it in the file.
            if (!test::runSql(path, "PRAGMA wal_checkpoint(RESTART)")) return 3;
            for (int i = kKeys - 5; i < kKeys; ++i) opened.store->setInt(keyFor(i), 1000 + i);
            ::kill(::getpid(), SIGKILL);
            return 2;
        });
        ASSERT_EQ(status, 128 + SIGKILL);
        ASSERT_GT(test::readBytes(wal).size(), size_t(kWalHeader + 20 * kFrame)) << "the older frames are still there";
        auto opened = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(opened) << opened.message;
        EXPECT_EQ(keysPresent(*opened.store), kKeys);
        EXPECT_TRUE(opened.journalCopyPath.empty());
        EXPECT_EQ(test::countErrors(log), 0);
    }
}

TEST_F(LeftoverJournal, WithoutRoomForACopyTheStoreIsNotOpened) {
    killedAfterWriting(kKeys);
    flipByte(kWalHeader + 10 * kFrame + 24 + 2000);  // the page of frame 11
    const std::string journal = test::readBytes(wal);
    // In a child: the file-size limit stands in for a full disk and must not leak into other tests.
    int status = test::runInChild([&] {
        Log childLog;
        childLog.enableCapture(true);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        auto opened = SqliteProgressStore::open(path, childLog);
        if (opened) return 12;
        if (opened.failure != SqliteProgressStore::OpenFailure::Damaged) return 13;
        if (!childLog.hasContaining("no copy could be kept") || !childLog.hasContaining("'" + wal + "'")) return 14;
        return 0;
    });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(test::readBytes(wal), journal) << "the journal is left for the next try";
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << "half a copy left: " << entry.path();

    auto opened = SqliteProgressStore::open(path, log);
    ASSERT_TRUE(opened) << opened.message;
    EXPECT_FALSE(opened.journalCopyPath.empty());
    EXPECT_EQ(test::readBytes(opened.journalCopyPath + "-wal"), journal);
}

TEST_F(LeftoverJournal, ReadOnlyOpeningReportsDamageAndTouchesNothing) {
    killedAfterWriting(kKeys);
    flipByte(kWalHeader + 10 * kFrame + 24 + 2000);  // the page of frame 11
    const std::string journal = test::readBytes(wal);
    SqliteProgressStore::Options options;
    options.readOnly = true;
    auto opened = SqliteProgressStore::open(path, log, options);
    ASSERT_TRUE(opened) << opened.message;
    EXPECT_TRUE(opened.journalCopyPath.empty());
    EXPECT_EQ(test::countErrors(log), 1);
    EXPECT_TRUE(log.hasContaining("left as it is (opened read-only)"));
    opened.store.reset();
    EXPECT_EQ(test::readBytes(wal), journal);
}

// A clean exit folds the journal into the database file, even while another program has it open.
TEST(SqliteProgressStoreExit, ClosingLeavesEverythingInTheDatabaseFile) {
    TempFolder folder;
    Log log;
    log.enableCapture(true);
    const std::string path = folder.file("progress.db");
    sqlite3* reader = nullptr;
    {
        auto opened = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(opened) << opened.message;
        for (int i = 0; i < kKeys; ++i) opened.store->setInt(keyFor(i), 1000 + i);
        // A reader that has looked at the file keeps the store's connection from being the last.
        ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM progress", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    EXPECT_EQ(test::countErrors(log), 0);
    struct stat st;
    EXPECT_TRUE(::stat((path + "-wal").c_str(), &st) != 0 || st.st_size == 0) << "the journal still holds frames";
    // The main file alone, without any journal, has every value.
    const std::string copy = folder.file("copy.db");
    test::writeBytes(copy, test::readBytes(path));
    sqlite3_close(reader);
    auto copied = SqliteProgressStore::open(copy, log);
    ASSERT_TRUE(copied) << copied.message;
    EXPECT_EQ(copied.store->getInt(keyFor(kKeys - 1)), 1000 + kKeys - 1);
    EXPECT_EQ(copied.store->entries().size(), size_t(kKeys));
}

}  // namespace
}  // namespace fps
