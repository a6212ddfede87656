/*
 * Checks plain data records that components hold by shared pointer, along the three ways that
 * reach them: scene data, the field registry and scenario scripts. RosterEntry is the record, and
 * RosterHolder keeps a list of them and a single one. Both register their fields by name, and the
 * JSON and the script paths then use these names. Bad input must be refused with a message that
 * names the fault, and a record reached from two holders must remain one object.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioScript.h"
#include "app/script/ScenarioRunner.h"
#include "platform/Record.h"
#include "support/WorldFixture.h"

namespace fps::test {

/// A roster entry as the game's records are: plain fields, no behaviour.
class RosterEntry : public Record {
    FPS_RECORD(RosterEntry)
public:
    int playerID = 0;
    std::string playerName;
    int playerKills = 0;
    // A default other than zero, which lets a test tell a field that kept its default from one
    // that was cleared.
    float accuracy = 0.5f;
};
FPS_DEFINE_RECORD(RosterEntry)
void RosterEntry::reflect(RecordBuilder<RosterEntry>& r) {
    // Scene data and scripts find a field by the name given here, and a name not registered, such
    // as "rank", is refused.
    r.field("playerID", &RosterEntry::playerID)
        .field("playerName", &RosterEntry::playerName)
        .field("playerKills", &RosterEntry::playerKills)
        .field("accuracy", &RosterEntry::accuracy);
}

/// Holds records by shared reference, as a lobby and a match manager do.
class RosterHolder : public Component {
    FPS_COMPONENT(RosterHolder)
public:
    std::vector<std::shared_ptr<RosterEntry>> players;
    std::shared_ptr<RosterEntry> captain;
};
FPS_DEFINE_COMPONENT(RosterHolder)
void RosterHolder::reflect(ClassBuilder<RosterHolder>& c) {
    c.field("players", &RosterHolder::players).field("captain", &RosterHolder::captain);
}

namespace {

class Records : public WorldFixture {
protected:
    // Asks for the class up front, before scene data refers to it by nothing but its name.
    Records() { RosterHolder::staticClass(); }
    // Needs a loaded scene with an object at `path`, as the found object is used directly. Callers
    // therefore assert that the scene loaded before they come here.
    RosterHolder* holder(const char* path = "/Lobby") { return world.findObject(path)->getComponent<RosterHolder>(); }
    // Parses and runs a script, collecting the runner's output in `out`. A text that does not
    // parse gives -1, which differs from the results the tests expect of the runner: 0 when the
    // script passes and 2 when a line cannot be carried out.
    int run(const std::string& text) {
        ScenarioScript script;
        std::string error;
        if (!script.parse(text, error)) return -1;
        ScenarioRunner runner(world, out, kDt);
        return runner.run(script, [] {});
    }
    std::ostringstream out;
};

TEST_F(Records, SceneDataWritesRecordsInlineAndOmittedFieldsKeepTheirDefaults) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Lobby", "components": [{"class": "RosterHolder",
        "players": [{"playerID": 3, "playerName": "Ace", "playerKills": 12}, {"playerName": "Bolt"}, null],
        "captain": {"playerName": "Captain", "accuracy": 0.25}}]}]})"));
    RosterHolder* h = holder();
    // The null keeps its place in the list as an empty pointer, so there are three entries and not
    // two.
    ASSERT_EQ(h->players.size(), 3u);
    EXPECT_EQ(h->players[0]->playerID, 3);
    EXPECT_EQ(h->players[0]->playerName, "Ace");
    EXPECT_EQ(h->players[0]->playerKills, 12);
    // This entry gives only a name, so its kills and accuracy come from the class: 0 and 0.5.
    EXPECT_EQ(h->players[1]->playerName, "Bolt");
    EXPECT_EQ(h->players[1]->playerKills, 0);
    EXPECT_FLOAT_EQ(h->players[1]->accuracy, 0.5f);
    EXPECT_EQ(h->players[2], nullptr);
    EXPECT_FLOAT_EQ(h->captain->accuracy, 0.25f);
    EXPECT_EQ(errorCount(), 0);
}

struct BadRecord {
    const char* players;
    const char* error;
};

class BadRecords : public Records, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecords, AreRefusedWithTheFieldNamed) {
    // The result of the load is left open. What counts is that the log names both the fault and
    // the field `players`.
    loadScene(std::string(R"({"objects": [{"name": "Lobby", "components": [{"class": "RosterHolder", "players": )") +
              GetParam().players + "}]}]}");
    EXPECT_TRUE(loggedContaining(GetParam().error)) << world.log().captured().back().text;
    EXPECT_TRUE(loggedContaining("players"));
}

// Items are counted from 0. The number 4294967296 is 2 to the power of 32 and would turn into 0 if
// it were cut down to 32 bits, so it has to be refused rather than converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecords,
    ::testing::Values(BadRecord{R"([{"playerName": "Ace", "rank": 1}])", "item 0: RosterEntry has no field 'rank'"},
                      BadRecord{R"([{}, {"playerKills": "many"}])", "item 1: RosterEntry.playerKills: expected an integer"},
                      BadRecord{R"([{"playerKills": 4294967296}])", "RosterEntry.playerKills: value does not fit int"},
                      BadRecord{R"(["Ace"])", "item 0: expected an object of the record's fields"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Records, ListsHoldTheSameRecordNotACopy) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Lobby", "components": [{"class": "RosterHolder"}]},
                                          {"name": "Match", "components": [{"class": "RosterHolder"}]}]})"));
    auto shared = std::make_shared<RosterEntry>();
    holder("/Lobby")->players = {shared, shared};
    // Through the registry, as scene data and scripts write fields: the record itself moves across.
    const FieldInfo* f = RosterHolder::staticClass().field("players");
    ASSERT_TRUE(f->set(*holder("/Match"), f->get(*holder("/Lobby"))));
    // Written through the second slot of one list and read through the first slot of the other:
    // the 9 shows up there only if the slots share one record.
    holder("/Match")->players[1]->playerKills = 9;
    EXPECT_EQ(holder("/Lobby")->players[0]->playerKills, 9);
    EXPECT_EQ(holder("/Match")->players[0].get(), shared.get());
    EXPECT_EQ(f->type.describe(), "list of record RosterEntry");
}

TEST_F(Records, ScriptsReadAndWriteFieldsOfListElementsOnTheSharedRecord) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Lobby", "components": [{"class": "RosterHolder",
        "players": [{"playerName": "Ace"}, {"playerName": "Captain", "playerKills": 2}]}]},
        {"name": "Match", "components": [{"class": "RosterHolder"}]}]})"));
    // The same record now has two paths, so what the script writes through the list must be seen
    // through the captain.
    holder("/Match")->captain = holder("/Lobby")->players[1];
    // Both objects carry a RosterHolder, but Match's list is empty: these lines pass only if
    // @RosterHolder finds the one on Lobby.
    int rc = run("expect @RosterHolder.players[1].playerName == \"Captain\"\n"
                 "set @RosterHolder.players[1].playerKills 7\n"
                 "expect /Match.captain.playerKills == 7\n"
                 "expect @RosterHolder.players.count == 2\n");
    EXPECT_EQ(rc, 0) << out.str();
    EXPECT_EQ(holder("/Lobby")->players[1]->playerKills, 7);
}

struct ScriptCase {
    const char* line;
    const char* error;
};

class RecordScriptErrors : public Records, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(RecordScriptErrors, NameWhatIsWrongAndChangeNothing) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Lobby", "components": [{"class": "RosterHolder",
        "players": [{"playerName": "Ace", "playerKills": 1}, null]}]}]})"));
    // A 2 also shows that the line parsed, since `run` would have given -1 otherwise: the error
    // arises when the path or the value is applied.
    EXPECT_EQ(run(GetParam().line), 2);
    EXPECT_NE(out.str().find(GetParam().error), std::string::npos) << out.str();
    // A refused value must not be stored in part: 2.5 may not end up as 2.
    EXPECT_EQ(holder()->players[0]->playerKills, 1);
}

// Index 2 lies just past the list of two, while index 1 exists but holds null, and the two get
// different messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordScriptErrors,
    ::testing::Values(ScriptCase{"set @RosterHolder.players[0].rank 1", "RosterEntry has no field 'rank'"},
                      ScriptCase{"set @RosterHolder.players[2].playerKills 1", "index 2 outside a list of 2"},
                      ScriptCase{"set @RosterHolder.players[1].playerKills 1", "record is null"},
                      ScriptCase{"set @RosterHolder.players[0].playerKills 2.5", "2.5 does not fit"},
                      ScriptCase{"set @RosterHolder.players[0].playerKills \"x\"", "does not fit"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace fps::test
