// The cost of a saved write: the store's setInt against a bare prepared SQLite upsert on the same
// kind of file (WAL, synchronous=NORMAL, same table), at 100 and 10 000 keys, and the cost of a read
// against a bare prepared select. The bare statements are what the store ran before its rows had
// checksums, so the ratios are the cost of the checksum (and of the row copy that checks it).
// Run: store_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqliteProgressStore.h"

namespace {

using fps::SqliteProgressStore;

class BenchFolder {
public:
    BenchFolder() {
        char pattern[] = "/tmp/fps-store-bench-XXXXXX";
        if (::mkdtemp(pattern)) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    /// A path in the folder, or "" (which the store refuses) when the folder could not be made.
    std::string file(const char* name) const { return path_.empty() ? std::string() : path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<std::string> makeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("Weapon_" + std::to_string(i));
    return keys;
}

/// A store file holding `count` keys, made by the store itself so both sides share the schema.
std::unique_ptr<SqliteProgressStore> filledStore(const std::string& path, fps::Log& log, int count,
                                                 SqliteProgressStore::Options options = {}) {
    auto opened = SqliteProgressStore::open(path, log, options);
    if (!opened) return nullptr;
    for (const auto& key : makeKeys(count)) opened.store->setInt(key, 1);
    opened.store->flush();
    return std::move(opened.store);
}

void storeSetInt(benchmark::State& state, SqliteProgressStore::Durability durability) {
    BenchFolder folder;
    fps::Log log;
    SqliteProgressStore::Options options;
    options.durability = durability;
    auto store = filledStore(folder.file("progress.db"), log, int(state.range(0)), options);
    if (!store) return state.SkipWithError("cannot open the store");
    const auto keys = makeKeys(int(state.range(0)));
    // Each write must change the value: SQLite skips rewriting a row to what it already holds.
    size_t i = 0;
    int value = 0;
    for (auto _ : state) {
        store->setInt(keys[i], ++value);
        if (++i == keys.size()) i = 0;
    }
}

void BM_StoreSetInt(benchmark::State& state) { storeSetInt(state, SqliteProgressStore::Durability::Normal); }
void BM_StoreSetIntFull(benchmark::State& state) { storeSetInt(state, SqliteProgressStore::Durability::Full); }

void BM_RawUpsert(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.file("raw.db");
    {
        fps::Log log;
        if (!filledStore(path, log, int(state.range(0)))) return state.SkipWithError("cannot make the file");
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_prepare_v3(db,
                           "INSERT INTO progress(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return state.SkipWithError("cannot prepare the upsert");
    }
    const auto keys = makeKeys(int(state.range(0)));
    size_t i = 0;
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text64(upsert, 1, keys[i].data(), keys[i].size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int64(upsert, 3, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
        sqlite3_reset(upsert);
        if (++i == keys.size()) i = 0;
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void BM_StoreGetInt(benchmark::State& state) {
    BenchFolder folder;
    fps::Log log;
    auto store = filledStore(folder.file("progress.db"), log, int(state.range(0)));
    if (!store) return state.SkipWithError("cannot open the store");
    const auto keys = makeKeys(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(keys[i]));
        if (++i == keys.size()) i = 0;
    }
}

void BM_RawSelect(benchmark::State& state) {
    BenchFolder folder;
    fps::Log log;
    auto store = filledStore(folder.file("progress.db"), log, int(state.range(0)));
    if (!store) return state.SkipWithError("cannot open the store");
    sqlite3* db = nullptr;
    sqlite3_open_v2(store->path().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v3(db, "SELECT type, value FROM progress WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &select, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return state.SkipWithError("cannot prepare the select");
    }
    const auto keys = makeKeys(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        sqlite3_bind_text64(select, 1, keys[i].data(), keys[i].size(), SQLITE_STATIC, SQLITE_UTF8);
        if (sqlite3_step(select) != SQLITE_ROW) state.SkipWithError("select failed");
        if (sqlite3_column_int(select, 0) == 0) benchmark::DoNotOptimize(sqlite3_column_int64(select, 1));
        sqlite3_reset(select);
        if (++i == keys.size()) i = 0;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}

BENCHMARK(BM_StoreSetInt)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawUpsert)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSetIntFull)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreGetInt)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSelect)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
