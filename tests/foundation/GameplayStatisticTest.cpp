/*
 * Checks how activating a GameplayStatistic component fills a progress store with starting values,
 * and when it leaves saved progress alone. The tests activate the component through seed(), then
 * read the store back by key. The int key "v1.0" is the marker that decides the path: set to 1, it
 * makes a later activation write nothing, while a missing or wrong marker beside other saved keys
 * leads to a copy of the file and a fill of the absent keys only. The isCleared flag overrides the
 * marker and wipes the store first. SeedingOnDisk repeats the work on an SQLite file, where the
 * copy can be opened and compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "engine/store/SqliteProgressStore.h"
#include "engine/store/StoreTestSupport.h"
#include "foundation/GameplayStatistic.h"
#include "platform/ProgressStore.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

using test::TempFolder;

class Seeding : public WorldFixture {
protected:
    // Activation is what triggers the seeding, so the object is kept inactive until isCleared is
    // set; set later, the flag would miss the first run. Each call makes a new object and
    // component over the same store, so a second call in one test stands for a later launch.
    GameplayStatistic* seed(bool cleared = false) {
        SceneObject* o = world.createObject("Stats");
        o->setActive(false);
        auto* g = o->addComponent<GameplayStatistic>();
        g->isCleared = cleared;
        o->setActive(true);
        return g;
    }
    ProgressStore& s() { return world.store(); }
};

// The value is a double so that one table can hold both kinds of number. Int rows are cast back to
// long long before comparing; float rows are narrowed to float on both sides, so 0.6 matches
// whatever precision the store kept.
struct Seed {
    const char* key;
    StoredType type;
    double value;
};

TEST_F(Seeding, FreshStoreGetsEveryStartingValueWithTheMarkerLast) {
    seed();
    // The table names 16 of the 28 environment keys and all the other numeric ones. The total
    // checked at the end covers the keys not listed here.
    const std::vector<Seed> table = {
        {"sensitivity", StoredType::Float, 3.5}, {"EquipWeapon", StoredType::Int, 17}, {"isAutoFire", StoredType::Int, 0},
        {"MMT", StoredType::Int, 0}, {"isSound", StoredType::Int, 0}, {"EquipedWeaponID", StoredType::Int, 24},
        {"haveCoins", StoredType::Int, 10000},
        {"Env_1", StoredType::Int, 1}, {"Env_4", StoredType::Int, 1}, {"Env_7", StoredType::Int, 1},
        {"isEnv_1", StoredType::Int, 1}, {"isEnv_2", StoredType::Int, 1}, {"isEnv_3", StoredType::Int, 1},
        {"isEnv_4", StoredType::Int, 0}, {"isEnv_5", StoredType::Int, 0}, {"isEnv_6", StoredType::Int, 0},
        {"isEnv_7", StoredType::Int, 0},
        {"Env_1_Sq", StoredType::Int, 0}, {"Env_7_Sq", StoredType::Int, 0},
        {"isEnv_1_Sq", StoredType::Int, 1}, {"isEnv_3_Sq", StoredType::Int, 1}, {"isEnv_4_Sq", StoredType::Int, 0},
        {"isEnv_7_Sq", StoredType::Int, 0},
        {"Pistol_1", StoredType::Int, 1}, {"Carbin", StoredType::Int, 1}, {"CQ16", StoredType::Int, 0},
        {"spectreM4", StoredType::Int, 0}, {"DoublePistol", StoredType::Int, 0}, {"pdr", StoredType::Int, 0},
        {"thumper", StoredType::Int, 0}, {"HMG", StoredType::Int, 0}, {"Sniper", StoredType::Int, 0},
        {"BFG", StoredType::Int, 0}, {"RPG", StoredType::Int, 0},
        {"music", StoredType::Float, 0.6}, {"sound", StoredType::Float, 0.5},
        {"playerIconID", StoredType::Int, 3}, {"SelectedFlagID", StoredType::Int, 11},
        {"PlayerKills", StoredType::Int, 0}, {"PlayerHeadshots", StoredType::Int, 0},
        {"haveGrenades", StoredType::Int, 0}, {"haveHealthKit", StoredType::Int, 0}, {"isTDMT", StoredType::Int, 0},
        {"PlayerKillRank", StoredType::Int, 100}, {"PlayerHeadshotRank", StoredType::Int, 100},
        {"isTDMPlayed", StoredType::Int, 0}, {"v1.0", StoredType::Int, 1},
    };
    // Indexed by key, so the checks do not depend on the order in which entries() returns them.
    std::map<std::string, StoredEntry> saved;
    for (auto& e : s().entries()) saved[e.key] = e;
    for (const Seed& want : table) {
        SCOPED_TRACE(want.key);
        // This must stop the test before the lookup below: operator[] on a map inserts an empty
        // entry for an absent key, which would also upset the size check.
        ASSERT_TRUE(saved.count(want.key));
        const StoredEntry& got = saved[want.key];
        EXPECT_EQ(got.type, want.type);
        if (want.type == StoredType::Int) EXPECT_EQ(got.intValue, (long long)want.value);
        else EXPECT_FLOAT_EQ(float(got.floatValue), float(want.value));
    }
    ASSERT_TRUE(saved.count("PlayerName"));
    EXPECT_EQ(saved["PlayerName"].type, StoredType::String);
    std::smatch m;
    // The match results keep iterators into this string, so it has to be a named variable that
    // outlives them.
    std::string name = saved["PlayerName"].stringValue;
    ASSERT_TRUE(std::regex_match(name, m, std::regex("Player([0-9]+)")));
    long n = std::stol(m[1]);
    // The range is half open: 111 is the lowest number accepted and 1235455 the highest.
    EXPECT_GE(n, 111);
    EXPECT_LT(n, 1235456);
    // 7+7+7+7 environment keys, 11 weapons, 19 others, the name and the marker.
    EXPECT_EQ(saved.size(), 28u + 11u + 19u + 1u + 1u);
    EXPECT_TRUE(logged("Reset"));
}

TEST_F(Seeding, UnseededKeysReadZero) {
    seed();
    for (const char* key : {"languageID", "MMTutorial", "isOnce", "IsFirstTime", "PolicyAgreed"}) {
        // getInt gives 0 both for an absent key and for a stored 0, so only hasKey shows that
        // nothing was written.
        EXPECT_FALSE(s().hasKey(key)) << key;
        EXPECT_EQ(s().getInt(key), 0) << key;
    }
    EXPECT_EQ(s().getInt("SomeWeaponNeverWritten"), 0);
}

TEST_F(Seeding, LaterActivationsChangeNothingEvenAfterSpending) {
    auto* g = seed();
    s().setInt("haveCoins", 250);
    std::string name = s().getString("PlayerName");
    // The first seeding has already logged "Reset", so the capture is emptied to make the last
    // check speak of the later activations alone.
    world.log().clearCaptured();
    // Two routes are tried: the same component switched off and on, and then a second component on
    // a new object.
    g->gameObject().setActive(false);
    g->gameObject().setActive(true);
    seed();
    EXPECT_EQ(s().getInt("haveCoins"), 250);
    EXPECT_EQ(s().getString("PlayerName"), name);
    EXPECT_FALSE(logged("Reset"));
}

TEST_F(Seeding, ClearedWipesAndReseedsOnEveryActivation) {
    auto* g = seed(true);
    s().setInt("haveCoins", 5);
    // Seeding never writes this key, so its absence afterwards proves that the store was wiped and
    // not merely overwritten.
    s().setInt("IsFirstTime", 1);
    g->gameObject().setActive(false);
    g->gameObject().setActive(true);
    EXPECT_EQ(s().getInt("haveCoins"), 10000);
    EXPECT_FALSE(s().hasKey("IsFirstTime"));
}

// On a real store file: what a first launch writes, and what becomes of progress saved around a
// marker that is missing or wrong.
class SeedingOnDisk : public Seeding {
protected:
    void SetUp() override { useStore(folder.file("progress.db")); }
    // The world drops its current store before the new one is opened. A failed ASSERT returns only
    // from this function, and then the world is left with no store.
    void useStore(const std::string& path) {
        world.setStore(nullptr);
        auto opened = SqliteProgressStore::open(path, world.log());
        ASSERT_TRUE(opened) << opened.message;
        world.setStore(std::shared_ptr<ProgressStore>(std::move(opened.store)));
    }
    std::vector<std::string> copies() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            if (e.path().filename().string().find(".before-seed-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    TempFolder folder;
};

TEST_F(SeedingOnDisk, AFirstLaunchSeedsEverythingAndKeepsNoCopy) {
    seed();
    EXPECT_TRUE(logged("Reset"));
    EXPECT_EQ(errorCount(), 0);
    EXPECT_EQ(s().getInt("haveCoins"), 10000);
    EXPECT_EQ(s().getInt("v1.0"), 1);
    EXPECT_EQ(s().entries().size(), 28u + 11u + 19u + 1u + 1u);
    // The store was empty before the seeding, so there was no progress to copy.
    EXPECT_TRUE(copies().empty());
}

TEST_F(SeedingOnDisk, ProgressAroundABadMarkerIsKeptWithACopy) {
    // Each case saves the same progress and then spoils the marker in its own way. The text "1"
    // and the float 1 are refused too: the marker counts only as an int.
    const struct {
        const char* name;
        std::function<void(ProgressStore&)> marker;
        const char* logged;
    } cases[] = {
        {"missing", [](ProgressStore&) {}, "\"v1.0\" is missing"},
        {"zero", [](ProgressStore& s) { s.setInt("v1.0", 0); }, "\"v1.0\" is 0"},
        {"text", [](ProgressStore& s) { s.setString("v1.0", "1"); }, "\"v1.0\" is the text \"1\" instead of an int"},
        {"float", [](ProgressStore& s) { s.setFloat("v1.0", 1.0f); }, "\"v1.0\" is the float 1 instead of an int"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so the search for the copy below cannot find one left by an
        // earlier case.
        TempFolder own;
        const std::string path = own.file("progress.db");
        useStore(path);
        s().setInt("haveCoins", 250);
        s().setInt("isEnv_5", 1);
        s().setInt("RPG", 1);
        s().setString("PlayerName", "Ann");
        c.marker(s());
        world.log().clearCaptured();

        seed();
        // "Reset" belongs to a full seeding. Its absence here, with a single error logged, shows
        // that the filling path was taken.
        EXPECT_FALSE(logged("Reset"));
        ASSERT_EQ(errorCount(), 1);
        EXPECT_TRUE(loggedContaining(c.logged));
        EXPECT_TRUE(loggedContaining("other keys are saved"));
        EXPECT_EQ(s().getInt("haveCoins"), 250);
        EXPECT_EQ(s().getInt("isEnv_5"), 1);
        EXPECT_EQ(s().getInt("RPG"), 1);
        EXPECT_EQ(s().getString("PlayerName"), "Ann");
        // What was absent is seeded, the marker last.
        EXPECT_EQ(s().getInt("EquipedWeaponID"), 24);
        EXPECT_EQ(s().getInt("isEnv_1"), 1);
        EXPECT_EQ(s().getInt("v1.0"), 1);

        // The copy holds the store as it was before the seeding.
        std::string copy;
        for (const auto& e : std::filesystem::directory_iterator(own.path()))
            if (e.path().filename().string().starts_with("progress.db.before-seed-")) copy = e.path();
        ASSERT_FALSE(copy.empty());
        EXPECT_TRUE(loggedContaining("'" + copy + "'"));
        // A separate log keeps messages about the copy out of the world's log, and opening
        // read-only leaves the copy as it was found.
        Log quiet;
        SqliteProgressStore::Options readOnly;
        readOnly.readOnly = true;
        auto kept = SqliteProgressStore::open(copy, quiet, readOnly);
        ASSERT_TRUE(kept) << kept.message;
        EXPECT_EQ(kept.store->getInt("haveCoins"), 250);
        // The live store now holds 24 under this key. The copy has no such key, so it was taken
        // before the filling began.
        EXPECT_FALSE(kept.store->hasKey("EquipedWeaponID"));

        // Seeded now: the next activation writes nothing and copies nothing.
        world.log().clearCaptured();
        seed();
        EXPECT_EQ(errorCount(), 0);
        // The folder goes out of scope at the end of this pass, so the world has to let go of the
        // database inside it first.
        world.setStore(nullptr);
    }
}

TEST_F(Seeding, NameDrawsFromTheWholeRange) {
    auto* g = seed();
    // A fixed seed makes the 200 draws repeatable, so a failure can be reproduced.
    world.random().reseed(5);
    for (int i = 0; i < 200; ++i) {
        std::string name = g->defaultPlayerName();
        // Drops the six letters of "Player". Rebuilding the name from the parsed number then
        // rejects padding: "Player0111" would parse as 111 and come back as "Player111".
        long n = std::stol(name.substr(6));
        ASSERT_GE(n, 111);
        ASSERT_LT(n, 1235456);
        ASSERT_EQ(name, "Player" + std::to_string(n)) << "no separator, no leading zeros";
    }
}

}  // namespace
}  // namespace fps::test
