// A game killed at any moment keeps every value whose set had returned. A child writes in a loop and
// reports each write only after `set` returned; the parent kills it at a random moment, then checks.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>

#include "engine/store/SqliteProgressStore.h"
#include "engine/store/StoreTestSupport.h"

namespace fps {
namespace {

// Sent through the pipe as raw bytes. Parent and child are the same program after a fork, so they
// agree on the layout.
struct Report {
    int round;
    int index;
};

// Keys and values depend on round and index alone, so the parent can work out what the child wrote
// without being sent it. Round 2, index 7 gives key "r2.k7" and int 200007.
std::string keyFor(int round, int index) { return "r" + std::to_string(round) + ".k" + std::to_string(index); }
int intFor(int round, int index) { return round * 100000 + index; }
// Round 2, index 7 gives 7 + 0.25 + 0.03125 = 7.28125, which a float holds exactly.
float floatFor(int round, int index) { return float(index) + 0.25f + float(round) / 64.0f; }
std::string stringFor(int round, int index) { return "Player" + std::to_string(intFor(round, index)); }

// Runs in the child and leaves by SIGKILL or _exit, so the store is not closed in an orderly way.
// _exit also skips the exit handlers and stdio buffers inherited from the test program.
[[noreturn]] void writeUntilKilled(const std::string& path, int round, int reportFd) {
    Log log;
    auto opened = SqliteProgressStore::open(path, log);
    if (!opened) ::_exit(1);
    ProgressStore& store = *opened.store;
    for (int i = 0;; ++i) {
        const std::string key = keyFor(round, i);
        // The final check picks the type by the same i % 3, so the two switches must change
        // together.
        switch (i % 3) {
            case 0: store.setInt(key, intFor(round, i)); break;
            case 1: store.setFloat(key, floatFor(round, i)); break;
            default: store.setString(key, stringFor(round, i)); break;
        }
        // Written after the key and before the report, so a report of index i vouches for both
        // writes.
        store.setInt("latest", i);
        Report report{round, i};
        // Smaller than PIPE_BUF, so each report arrives whole or not at all.
        if (::write(reportFd, &report, sizeof report) != sizeof report) ::_exit(2);
    }
}

/// Collects reports from the child until the deadline, then kills it and drains the pipe.
std::vector<Report> runRound(const std::string& path, int round, std::chrono::microseconds lifetime) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    // Output still buffered here would be copied into the child and could appear twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        writeUntilKilled(path, round, fds[1]);
    }
    ::close(fds[1]);
    std::vector<Report> reports;
    // Returns false on a timeout, an error or a closed pipe, and true once it has added reports.
    // The buffer holds a whole number of reports, so a full read doesn't split one.
    auto readSome = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        Report buffer[512];
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) return false;
        reports.insert(reports.end(), buffer, buffer + n / sizeof(Report));
        return true;
    };
    // The clock starts after the fork, so opening the store uses up part of the child's lifetime
    // and a short round may report nothing.
    const auto deadline = std::chrono::steady_clock::now() + lifetime;
    while (std::chrono::steady_clock::now() < deadline) readSome(1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now, so the pipe can gain no more data. Reports it sent just
    // before dying are still in there and count as promises too.
    while (readSome(0)) {
    }
    ::close(fds[0]);
    return reports;
}

TEST(SqliteProgressStoreCrash, EveryReturnedWriteSurvivesSigkill) {
    test::TempFolder folder;
    const std::string path = folder.file("progress.db");
    // The trace prints the seed on failure, so the same series of lifetimes can be run again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Lifetimes run from 3 to 100 ms, which spreads the kills over opening and writing.
    std::uniform_int_distribution<int> lifetimeUs(3000, 100000);

    // All rounds share one database file, so the last pass also shows that early rounds survived
    // the later kills.
    std::map<int, int> lastIndexOfRound;
    int roundsWithWrites = 0;
    for (int round = 0; round < 50; ++round) {
        auto reports = runRound(path, round, std::chrono::microseconds(lifetimeUs(random)));
        if (reports.empty()) continue;
        ++roundsWithWrites;
        for (size_t i = 0; i < reports.size(); ++i) {
            ASSERT_EQ(reports[i].round, round);
            ASSERT_EQ(reports[i].index, int(i)) << "reports arrive in order";
        }
        lastIndexOfRound[round] = reports.back().index;

        // The next game opens what the killed one left.
        Log log;
        log.enableCapture(true);
        auto opened = SqliteProgressStore::open(path, log);
        ASSERT_TRUE(opened) << "round " << round << ": " << opened.message;
        EXPECT_TRUE(opened.movedAsidePath.empty()) << "a killed game must not leave a damaged store";
        EXPECT_TRUE(opened.journalCopyPath.empty()) << "nor a journal that looks damaged";
        EXPECT_EQ(test::countErrors(log), 0) << "round " << round;
        // If the last report was 41, the child may have stored 42 as "latest" and died before
        // reporting it. If it died between key 42 and "latest", this still reads 41.
        const int latest = opened.store->getInt("latest");
        const int reported = reports.back().index;
        // The write after the last report may have landed before the kill, never more.
        EXPECT_TRUE(latest == reported || latest == reported + 1) << "latest " << latest << ", reported " << reported;
    }
    EXPECT_GT(roundsWithWrites, 25) << "most children should live long enough to write";

    Log log;
    log.enableCapture(true);
    auto opened = SqliteProgressStore::open(path, log);
    ASSERT_TRUE(opened) << opened.message;
    ProgressStore& store = *opened.store;
    int checked = 0;
    for (const auto& [round, last] : lastIndexOfRound) {
        // Stops at the last reported index: a write beyond it was never promised, so its absence
        // is no failure.
        for (int i = 0; i <= last; ++i, ++checked) {
            const std::string key = keyFor(round, i);
            switch (i % 3) {
                case 0: ASSERT_EQ(store.getInt(key), intFor(round, i)) << key; break;
                case 1: ASSERT_EQ(store.getFloat(key), floatFor(round, i)) << key; break;
                default: ASSERT_EQ(store.getString(key), stringFor(round, i)) << key; break;
            }
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(opened.store->quickCheck(), "ok");
    EXPECT_EQ(test::countErrors(log), 0);
}

}  // namespace
}  // namespace fps
