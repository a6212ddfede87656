/*
 * Checks the weapon table from two sides. The shipped JSON file must load without a single log
 * line and keep the promises other code relies on, such as kit order, known tags, positive prices
 * and stats from 0 to 1. Short JSON texts with one bad entry must then give one exact error and
 * keep the good entry. The first group loads the file afresh for each test, while the second calls
 * parse directly and reads the errors from a list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/Log.h"
#include "weapons/WeaponTable.h"

namespace fps::test {
namespace {

// The environment variable, read at run time, takes priority over the content folder compiled in
// under the same name.
std::string tablePath() {
    const char* dir = std::getenv("FPS_CONTENT_DIR");
    return std::string(dir ? dir : FPS_CONTENT_DIR) + "/weapons/Weapons.json";
}

class ShippedTable : public ::testing::Test {
protected:
    // Capture has to be on before loading, or a complaint about the file would be missed. A
    // failure here keeps the test body from running and prints the first captured line.
    void SetUp() override {
        log.enableCapture(true);
        table = WeaponTable::load(tablePath(), log);
        ASSERT_TRUE(log.captured().empty()) << log.captured().front().text;
    }
    Log log;
    WeaponTable table;
};

TEST_F(ShippedTable, FillsTheKitWithTheBombLast) {
    ASSERT_EQ(table.kitSize, 32);
    ASSERT_EQ(table.weapons.size(), 32u);
    // An entry's place in the list equals its kit index, so the bomb at 31 is the last of the 32.
    for (int i = 0; i < table.kitSize; ++i) EXPECT_EQ(table.weapons[size_t(i)].kit, i);
    EXPECT_EQ(table.weapons[31].kind, "bomb");
    EXPECT_TRUE(table.weapons[31].tag.empty()) << "the bomb is handed out, never sold";
}

TEST_F(ShippedTable, KnowsEverySavedTagOnceWithAPositivePrice) {
    // The tags double as keys in the saved progress. A tag renamed in the table would no longer
    // match what a player has already bought.
    for (const char* tag : {"Pistol_1", "Carbin", "CQ16", "spectreM4", "DoublePistol", "pdr", "thumper", "HMG", "Sniper",
                            "BFG", "RPG"})
        EXPECT_NE(table.byTag(tag), nullptr) << tag;
    EXPECT_EQ(table.byTag("Carbin")->kit, 24) << "the starting weapon";
    for (const WeaponEntry& w : table.weapons) {
        // Weapons without a tag are not sold, so the rules for price and stats do not apply to
        // them.
        if (w.tag.empty()) continue;
        EXPECT_GT(w.price, 0) << w.tag;
        EXPECT_LT(w.kit, table.kitSize) << w.tag;
        EXPECT_NE(w.kit, 31) << w.tag;
        for (float s : {w.stats.damage, w.stats.power, w.stats.range, w.stats.grip}) {
            EXPECT_GE(s, 0.0f) << w.tag;
            EXPECT_LE(s, 1.0f) << w.tag;
        }
        if (!w.shopCategory.empty()) {
            EXPECT_NE(std::find(table.shopCategories.begin(), table.shopCategories.end(), w.shopCategory),
                      table.shopCategories.end())
                << w.tag;
        }
    }
}

TEST_F(ShippedTable, TheStoreHoldsTenAndTheInventoryEleven) {
    EXPECT_EQ(table.storeOrder().size(), 10u);
    std::set<int> inventory;
    // A negative value means the weapon has no inventory place. The set drops repeats, so
    // comparing it with 0 to 10 shows that no place is missing, but not that each is used once.
    for (const WeaponEntry& w : table.weapons)
        if (w.inventory >= 0) inventory.insert(w.inventory);
    EXPECT_EQ(inventory, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(WeaponTableFaults, AreNamedAndTheEntryLeftOut) {
    struct Case {
        const char* entry;
        const char* error;
    };
    // This valid entry comes first and takes kit index 0 and tag A. The bad entry after it is
    // therefore number 1 in each message, counting from 0, and the two repeat cases clash with
    // this one.
    const std::string good = R"({"kit": 0, "kind": "pistol", "tag": "A", "price": 10,
                                 "stats": {"damage": 0.1, "power": 0.1, "range": 0.1, "grip": 0.1}})";
    for (const Case& c : {
             Case{R"({"kit": 1, "tag": "B", "price": -5, "stats": {"damage": 0, "power": 0, "range": 0, "grip": 0}})",
                  "t.json: weapon 1 (B): has a negative price -5; left out"},
             Case{R"({"kit": 1, "tag": "B", "price": 5, "stats": {"damage": "x", "power": 0, "range": 0, "grip": 0}})",
                  "t.json: weapon 1 (B): stat \"damage\" is not a number; left out"},
             Case{R"({"kit": 1, "tag": "A", "price": 5, "stats": {"damage": 0, "power": 0, "range": 0, "grip": 0}})",
                  "t.json: weapon 1 (A): tag \"A\" is used twice; left out"},
             Case{R"({"kit": 0})", "t.json: weapon 1: kit index 0 is used twice; left out"},
             Case{R"({"kit": 9})", "t.json: weapon 1: kit index 9 is outside the kit; left out"},
             Case{R"({"kind": "pistol"})", "t.json: weapon 1: has no whole-number \"kit\" index; left out"},
         }) {
        std::vector<std::string> errors;
        // A kit size of 2 allows the indexes 0 and 1, which puts the 9 in one case outside the
        // kit.
        WeaponTable t =
            WeaponTable::parse(std::string(R"({"kitSize": 2, "weapons": [)") + good + ", " + c.entry + "]}", "t.json", errors);
        // One error is expected even when an entry lacks several things: the one holding just a
        // repeated kit index is reported for that alone.
        ASSERT_EQ(errors.size(), 1u) << c.entry;
        EXPECT_EQ(errors[0], c.error);
        EXPECT_EQ(t.weapons.size(), 1u);
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(WeaponTable::parse("{ not json", "t.json", errors).weapons.empty());
    EXPECT_EQ(errors, std::vector<std::string>{"t.json: not a JSON object"});
}

}  // namespace
}  // namespace fps::test
