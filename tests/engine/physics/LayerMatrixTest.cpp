/*
 * Checks the table that says which physics layers collide, both when set in code and when read
 * from JSON. A fresh matrix lets each pair collide, and a file only takes pairs away. Problems in
 * a file go to the log that is passed in, so the tests turn capturing on before they load and then
 * search the captured text.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMatrix.h"
#include "platform/Log.h"

namespace fps::test {
namespace {

// Looks for a fragment, not the whole message, and skips lines of other levels, so the same text
// logged as a warning would not count.
bool hasError(const Log& log, const std::string& part) {
    for (auto& l : log.captured())
        if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
    return false;
}

TEST(LayerMatrix, EveryPairCollidesUntilIgnored) {
    LayerMatrix m;
    EXPECT_TRUE(m.collides(0, 31));
    m.setCollides(4, 9, false);
    EXPECT_FALSE(m.collides(9, 4)) << "kept symmetric";
    // The mask has one bit per layer, and ignoring the pair 4 and 9 clears bit 9 in layer 4's
    // mask.
    EXPECT_EQ(m.maskFor(4) & (1u << 9), 0u);
}

TEST(LayerMatrix, ReadsNamesAndIgnoredPairsByNameNumberOrWildcard) {
    Log log;
    log.enableCapture(true);
    // The text holds a // line on purpose: with the log expected to stay empty, it shows that
    // comments are accepted in these files.
    LayerMatrix m = LayerMatrix::fromJson(R"({
        // enemies do not push each other; the interface layer touches nothing
        "names": {"Default": 0, "UI": 5, "Enemy": 14},
        "ignore": [["Enemy", "Enemy"], ["UI", "*"], [2, 3]]
    })", "layers.json", log);
    EXPECT_TRUE(log.captured().empty());
    EXPECT_EQ(m.layer("Enemy"), 14);
    EXPECT_EQ(m.name(5), "UI");
    EXPECT_FALSE(m.collides(14, 14));
    EXPECT_TRUE(m.collides(14, 0));
    EXPECT_FALSE(m.collides(5, 0));
    // The wildcard pair was written with UI first; asking with 5 second shows that it holds in
    // both directions.
    EXPECT_FALSE(m.collides(31, 5));
    EXPECT_FALSE(m.collides(3, 2));
    // Ignoring 2 with 3 leaves layer 2 colliding with itself.
    EXPECT_TRUE(m.collides(2, 2));
}

// Each text pairs one faulty entry with a good [1, 1], so a loader that gave up at the fault would
// fail the last check.
struct BadCase {
    const char* json;
    const char* expected;
};

class BadLayerFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLayerFiles, NameTheFileAndTheEntryAndKeepTheRest) {
    Log log;
    log.enableCapture(true);
    LayerMatrix m = LayerMatrix::fromJson(GetParam().json, "content/physics/layers.json", log);
    EXPECT_TRUE(hasError(log, "content/physics/layers.json")) << GetParam().json;
    EXPECT_TRUE(hasError(log, GetParam().expected)) << GetParam().json;
    EXPECT_FALSE(m.collides(1, 1)) << "the good entry still applies";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayerFiles,
    ::testing::Values(BadCase{R"({"ignore": [[1, 1], ["Ghost", 1]]})", "ignore[1]: unknown layer name 'Ghost'"},
                      BadCase{R"({"ignore": [[1, 1], [40, 1]]})", "ignore[1]: must be a layer number"},
                      BadCase{R"({"ignore": [[1, 1], [1]]})", "ignore[1]: must be a pair"},
                      BadCase{R"({"names": {"Big": 99}, "ignore": [[1, 1]]})", "names.Big: must be a layer number"},
                      BadCase{R"({"ignore": [[1, 1]], "colide": []})", "unknown key 'colide'"}));

TEST(LayerMatrix, BrokenJsonAndMissingFilesAreErrorsWithTheDefaultMatrix) {
    Log log;
    log.enableCapture(true);
    LayerMatrix m = LayerMatrix::fromJson("{ \"ignore\": [", "layers.json", log);
    // The text breaks off inside the array, and nothing from it is applied: 7 still collides with
    // 7.
    EXPECT_TRUE(hasError(log, "layers.json:1: invalid JSON"));
    EXPECT_TRUE(m.collides(7, 7));
    LayerMatrix::load("/nonexistent/layers.json", log);
    EXPECT_TRUE(hasError(log, "/nonexistent/layers.json: cannot be read"));
}

TEST(LayerMatrix, TheGamesLayersFileLoadsCleanly) {
    Log log;
    log.enableCapture(true);
    LayerMatrix m = LayerMatrix::load(std::string(FPS_CONTENT_DIR) + "/physics/layers.json", log);
    EXPECT_TRUE(log.captured().empty());
    EXPECT_EQ(m.layer("Enemy"), 14);
}

}  // namespace
}  // namespace fps::test
