// The kill feed's line choice and icons, and the player's points popup and its streak.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "mission/AutoDisabler.h"
#include "platform/SceneObject.h"
#include "support/WorldFixture.h"
#include "teammatch/KillGuiHandler.h"
#include "teammatch/TDMKillCalcScipt.h"

namespace fps::test {
namespace {

// Sprites made here differ only in their name, which is how the tests tell which icon a line
// shows.
SpriteRef feedSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// Builds a feed of three lines by hand. killHolder, killBy, gunsVectorImage and killPerson are
// parallel lists: index i in each belongs to line i, so they must be filled together and in the
// same order.
class KillFeed : public WorldFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadScene(R"({"objects": []})"));
        SceneObject* root = world.createObject("Feed");
        root->setActive(false);
        feed = root->addComponent<KillGuiHandler>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* line = world.createObject("Line_" + std::to_string(i), root);
            line->setActive(false);
            // Hides the line after three seconds of being shown, which frees it without any call
            // from the feed.
            line->addComponent<AutoDisabler>()->time = 3.0f;
            feed->killHolder.emplace_back(line);
            feed->killBy.emplace_back(world.createObject("Killer", line)->addComponent<Label>());
            Image* icon = world.createObject("Gun", line)->addComponent<Image>();
            // Gives the icon a sprite of its own, so a test can see that a kill sets the override
            // and leaves this one alone.
            icon->sprite = feedSprite("configured");
            feed->gunsVectorImage.emplace_back(icon);
            feed->killPerson.emplace_back(world.createObject("Victim", line)->addComponent<Label>());
        }
        for (const char* g : {"gun_a", "gun_b", "gun_c", "gun_d"}) feed->gunsVector.push_back(feedSprite(g));
        root->setActive(true);
    }
    SceneObject* line(size_t i) const { return feed->killHolder[i].get(); }
    std::string killer(size_t i) const { return feed->killBy[i]->text; }
    std::string victim(size_t i) const { return feed->killPerson[i]->text; }
    /// The line a kill went to: the one whose killer label now holds its name.
    int kill(const std::string& who) {
        // The search below needs a name that no other visible line shows, because it returns the
        // lowest match. It gives -1 when no visible line carries the name.
        feed->ShowKIllSlide(who, "victim of " + who, 0);
        for (size_t i = 0; i < 3; ++i)
            if (killer(i) == who && line(i)->activeSelf()) return int(i);
        return -1;
    }

    KillGuiHandler* feed = nullptr;
};

/// A feed event: a kill (its line is checked) or a line hidden from outside.
struct FeedStep {
    // Hide stands in for a line's own timer, so the cases can free any line in any order without
    // stepping time.
    enum Kind { Kill, Hide } kind;
    int line;  // Kill: the line it must land on; Hide: the line hidden
};
struct FeedCase {
    const char* name;
    std::vector<FeedStep> steps;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages.
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }

class FeedLines : public KillFeed, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(FeedLines, TakeTheFirstFreeLineOrLineZero) {
    int n = 0;
    for (const FeedStep& s : GetParam().steps) {
        if (s.kind == FeedStep::Hide) {
            line(size_t(s.line))->setActive(false);
            continue;
        }
        // Each kill gets a fresh name, K1, K2 and so on, so a line that was not rewritten cannot
        // pass for the new one.
        const std::string who = "K" + std::to_string(++n);
        EXPECT_EQ(kill(who), s.line) << who;
        EXPECT_EQ(victim(size_t(s.line)), "victim of " + who);
    }
}

constexpr FeedStep::Kind K = FeedStep::Kill;
constexpr FeedStep::Kind H = FeedStep::Hide;
INSTANTIATE_TEST_SUITE_P(
    Feed, FeedLines,
    ::testing::Values(FeedCase{"ThreeKillsFillThreeLines", {{K, 0}, {K, 1}, {K, 2}}},
                      FeedCase{"AFourthOverwritesLineZero", {{K, 0}, {K, 1}, {K, 2}, {K, 0}, {K, 0}}},
                      FeedCase{"LineZeroHiddenIsTakenFirst", {{K, 0}, {K, 1}, {K, 2}, {H, 0}, {K, 0}}},
                      FeedCase{"AMiddleLineHiddenIsTaken", {{K, 0}, {K, 1}, {K, 2}, {H, 1}, {K, 1}, {K, 0}}},
                      FeedCase{"TwoHiddenTheLowerFirst", {{K, 0}, {K, 1}, {K, 2}, {H, 2}, {H, 1}, {K, 1}, {K, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillFeed, AnOverwrittenLineKeepsTheOthers) {
    kill("A");
    kill("B");
    kill("C");
    kill("D");
    EXPECT_EQ(killer(0), "D");
    EXPECT_EQ(killer(1), "B");
    EXPECT_EQ(killer(2), "C");
}

TEST_F(KillFeed, LinesHideThemselvesAndFreeTheirPlace) {
    EXPECT_EQ(kill("A"), 0);
    stepSeconds(1.0);
    EXPECT_EQ(kill("B"), 1);
    stepSeconds(2.1);  // line 0 has been up 3 s
    EXPECT_FALSE(line(0)->activeSelf());
    EXPECT_TRUE(line(1)->activeSelf());
    EXPECT_EQ(kill("C"), 0);
}

// The third argument is the scoring team. The killer's label takes that team's colour and the
// victim's label the other's, so both directions are needed to catch a colour tied to a label and
// not to a team.
TEST_F(KillFeed, NamesTakeTheirTeamsColoursWhicheverSideScored) {
    feed->ShowKill("Ace", "Echo", 0);
    feed->ShowKill("Fox", "Dune", 1);
    for (size_t line : {size_t(0), size_t(1)}) {
        const bool teamAScored = line == 0;
        EXPECT_EQ(feed->killBy[line]->color, teamAScored ? feed->teamAColor : feed->teamBColor) << line;
        EXPECT_EQ(feed->killPerson[line]->color, teamAScored ? feed->teamBColor : feed->teamAColor) << line;
    }
    EXPECT_EQ(killer(1), "Fox");
}

TEST_F(KillFeed, TheGunIconIsDrawnFromThePoolForEveryKill) {
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        line(0)->setActive(false);
        ASSERT_EQ(kill("Same"), 0);
        const Image* icon = feed->gunsVectorImage[0].get();
        ASSERT_TRUE(icon->overrideSprite);
        EXPECT_EQ(icon->sprite->name, "configured") << "the icon is shown as the override";
        seen.insert(icon->overrideSprite->name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"gun_a", "gun_b", "gun_c", "gun_d"}));
}

// Two kills with no icons to draw from share a single error, and both still take their lines. The
// override stays unset, so the configured sprite remains.
TEST_F(KillFeed, AnEmptyIconPoolIsOneErrorAndTheKillStillShows) {
    feed->gunsVector.clear();
    EXPECT_EQ(kill("A"), 0);
    EXPECT_EQ(kill("B"), 1);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(loggedContaining("gunsVector is empty"));
    EXPECT_FALSE(feed->gunsVectorImage[0]->overrideSprite);
}

TEST_F(KillFeed, TooFewLinesIsOneErrorNamingTheField) {
    feed->killHolder.resize(1);
    EXPECT_EQ(kill("A"), 0);
    feed->ShowKIllSlide("B", "b", 0);  // line 1 does not exist
    feed->ShowKIllSlide("C", "c", 0);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(loggedContaining("killHolder has no line 1"));
    EXPECT_EQ(killer(0), "A");
}

TEST_F(KillFeed, ScriptsCallItWithAList) {
    feed->ShowKIllSlideFromList({"A", "B", "0"});
    EXPECT_TRUE(line(0)->activeSelf());
    EXPECT_EQ(victim(0), "B");
    feed->ShowKIllSlideFromList({"A"});
    EXPECT_TRUE(loggedContaining("ShowKIllSlide takes [killer, victim]"));
    EXPECT_FALSE(line(1)->activeSelf());
}

// Builds an active, tagged holder with the hidden popup as its child. raiseFor gets only the
// world, so it reaches the popup through the tag and then the holder's children; both links must
// be intact for it to succeed.
class PointsPopup : public WorldFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadScene(R"({"objects": []})"));
        holder = world.createObject("PointAdder");
        holder->setTag(TDMKillCalcScipt::kHolderTag);
        popup = world.createObject("Points", holder);
        popup->setActive(false);
        points = popup->addComponent<TDMKillCalcScipt>();
        text = world.createObject("Text", popup)->addComponent<Label>();
        points->damagePointTM = text;
    }
    /// Steps game time up to `t` seconds after the start of the test.
    void until(double t) {
        while (world.time().time + 1e-9 < start + t) step();
    }
    bool up() const { return popup->activeSelf(); }

    // until() counts from here, so a test that uses it must store the current game time first.
    double start = 0;
    SceneObject* holder = nullptr;
    SceneObject* popup = nullptr;
    TDMKillCalcScipt* points = nullptr;
    Label* text = nullptr;
};

// Each kill restarts the 1.5 s the popup stays up. Kills at 0 s and 1 s put the end at 2.5 s,
// hence the checks at 2.45 and 2.55. The kill at 3 s finds it hidden and begins again at 50.
TEST_F(PointsPopup, KillsInQuickSuccessionBuildAStreakThatEndsAfterItsLastKill) {
    start = world.time().time;
    ASSERT_TRUE(TDMKillCalcScipt::raiseFor(world));
    EXPECT_TRUE(up());
    EXPECT_EQ(text->text, "50+");
    until(1.0);
    ASSERT_TRUE(TDMKillCalcScipt::raiseFor(world));
    EXPECT_EQ(text->text, "100+");
    EXPECT_EQ(points->gainPoints, 100);
    until(2.45);
    EXPECT_TRUE(up()) << "the second kill gave it 1.5 s more";
    until(2.55);
    EXPECT_FALSE(up());
    until(3.0);
    ASSERT_TRUE(TDMKillCalcScipt::raiseFor(world));
    EXPECT_EQ(text->text, "50+") << "a pause of 1.5 s ended the streak";
}

TEST_F(PointsPopup, EachFurtherKillAddsFifty) {
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        TDMKillCalcScipt::raiseFor(world);
        shown.push_back(text->text);
        // Half a second between kills is well inside the 1.5 s, so the popup never hides and the
        // streak keeps growing.
        stepSeconds(0.5);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"50+", "100+", "150+", "200+"}));
}

// A changed default holds for one streak only: the first kill shows 80, the next adds the fixed 50
// to make 130, and hiding sets the default back to 50.
TEST_F(PointsPopup, TheFirstKillShowsTheDefaultWhichHidingResets) {
    points->defaultAmount = 80;
    TDMKillCalcScipt::raiseFor(world);
    EXPECT_EQ(text->text, "80+");
    EXPECT_EQ(points->gainPoints, 80);
    points->InCreaseDamagepoint();
    EXPECT_EQ(text->text, "130+");
    stepSeconds(1.6);
    EXPECT_FALSE(up());
    EXPECT_EQ(points->defaultAmount, 50);
}

TEST_F(PointsPopup, HiddenFromOutsideItsOldHideDoesNotCutTheNextStreak) {
    start = world.time().time;
    TDMKillCalcScipt::raiseFor(world);
    until(1.0);
    // The hide planned by the first kill is due at 1.5 s. If it outlived this switch-off, it would
    // close the popup raised at 1.2 s after only 0.3 s.
    popup->setActive(false);
    until(1.2);
    TDMKillCalcScipt::raiseFor(world);
    until(2.6);
    EXPECT_TRUE(up()) << "shown at 1.2 s, it stays until 2.7 s";
    until(2.8);
    EXPECT_FALSE(up());
}

TEST_F(PointsPopup, NoPopupUnderTheHolderIsAnError) {
    // Detaching the popup leaves a tagged holder with nothing to raise. Clearing the tag further
    // down tests the earlier link, and each failure has its own message.
    popup->setParent(nullptr);
    EXPECT_FALSE(TDMKillCalcScipt::raiseFor(world));
    EXPECT_TRUE(loggedContaining("carries no TDMKillCalcScipt"));
    holder->setTag("");
    EXPECT_FALSE(TDMKillCalcScipt::raiseFor(world));
    EXPECT_TRUE(loggedContaining("no active object is tagged \"PointAdderHolder\""));
}

}  // namespace
}  // namespace fps::test
