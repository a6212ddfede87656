// The team match's HUD pieces as the real reader builds them: every reference lands on its widget,
// the feed and popup keep the shape the kill credit relies on, and at 1280×720 the boxes of the
// texts shown together stay on screen and apart.
#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "mission/AutoDisabler.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneObject.h"
#include "teammatch/KillGuiHandler.h"
#include "teammatch/TDMKillCalcScipt.h"
#include "teammatch/TDMPlayerSpawnHandler.h"
#include "teammatch/TDMTimeHandlerScript.h"
#include "teammatch/TDMVictoryDefeatScript.h"

namespace fps::test {
namespace {

// Each test gets a new fixture, and with it a runtime, a world and a log of its own, so error
// counts and built objects do not carry over from one test to the next. The tests build a template
// through build(), look widgets up by path, and finish by measuring the text boxes.
class MatchHudTemplates : public ::testing::Test {
protected:
    // start() hands back an optional failure, so an empty result means the runtime came up. Log
    // capture is switched on before a test builds anything, because errors() can count only what
    // was captured.
    MatchHudTemplates() : game(RuntimeOptions::headlessThrowaway(7)) {
        EXPECT_FALSE(game.start().has_value());
        game.world().log().enableCapture(true);
    }
    // A missing template fails the test here and gives null. gtest's ASSERT macros need a void
    // function, so this one uses EXPECT, and the callers stop on null themselves before they touch
    // the object.
    SceneObject* build(const std::string& name) {
        TemplateRef t = game.world().assets().objectTemplate(name);
        EXPECT_TRUE(t) << name;
        return t ? t->build(game.world(), nullptr) : nullptr;
    }
    int errors() {
        int n = 0;
        for (const auto& l : game.world().log().captured()) n += l.level == LogLevel::Error;
        return n;
    }
    /// The label boxes under `root` with text, as drawn at 1280×720 when `root` is shown.
    void expectApartAndOnScreen(SceneObject& root) {
        std::vector<std::pair<std::string, ScreenRect>> boxes;
        // A std::function is used because the lambda has to call itself for the children.
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            // Labels without text are left out, so two empty labels may share a place. The path
            // and the text are stored with the box to make a failed check name both widgets.
            if (const Label* l = o.getComponent<Label>(); l && !l->text.empty())
                boxes.emplace_back(o.path() + " \"" + l->text + "\"", UiLayout::screenRect(o, 1280, 720));
            // A hidden child is skipped with everything below it, unless its name begins with
            // "Row": rfind at position 0 matches "Row2" but not "TopRow". The root's own active
            // flag is not looked at, which lets a screen that is built hidden be measured.
            for (SceneObject* c : o.children())
                if (c->activeSelf() || c->name().rfind("Row", 0) == 0) walk(*c);
        };
        walk(root);
        // Without this check a tree with no text would pass, since the loops below would have
        // nothing to compare.
        ASSERT_FALSE(boxes.empty());
        for (size_t i = 0; i < boxes.size(); ++i) {
            const ScreenRect& a = boxes[i].second;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 1280 && a.y + a.height <= 720) << boxes[i].first;
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const ScreenRect& b = boxes[j].second;
                // One free axis is enough, and touching edges count as apart: a box from x 0 with
                // width 100 and another starting at x 100 pass, whatever their heights. Starting j
                // at i + 1 tests each pair once.
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << boxes[i].first << " covers " << boxes[j].first;
            }
        }
    }
    GameRuntime game;
};

TEST_F(MatchHudTemplates, TheSquadGroupWiresTheClockTheFeedAndThePopup) {
    SceneObject* hud = build("mission/hud/SquadHud");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(errors(), 0);
    auto* clock = hud->find("MatchBar/Clock")->getComponent<TDMTimeHandlerScript>();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->timerText.get(), hud->find("MatchBar/Clock")->getComponent<Label>());
    EXPECT_EQ(clock->time, 600.0);
    EXPECT_NE(hud->find("MatchBar/TeamA/Kills"), nullptr);
    EXPECT_NE(hud->find("MatchBar/TeamB/Kills"), nullptr);

    auto* feed = hud->find("KillFeed")->getComponent<KillGuiHandler>();
    ASSERT_NE(feed, nullptr);
    ASSERT_EQ(feed->killHolder.size(), 3u);
    // The label and image lists run parallel to killHolder, so entry i of each must sit directly
    // under line i. A swapped reference would still be non-null, and only the parent check would
    // notice it.
    for (size_t i = 0; i < 3; ++i) {
        SceneObject* line = feed->killHolder[i].get();
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->activeSelf());
        EXPECT_NE(line->getComponent<AutoDisabler>(), nullptr) << "line " << i << " hides itself";
        EXPECT_EQ(feed->killBy.at(i)->gameObject().parent(), line);
        EXPECT_EQ(feed->killPerson.at(i)->gameObject().parent(), line);
        EXPECT_EQ(feed->gunsVectorImage.at(i)->gameObject().parent(), line);
    }
    ASSERT_EQ(feed->gunsVector.size(), 6u);
    for (const SpriteRef& s : feed->gunsVector) EXPECT_TRUE(s && s->width > 0) << "a drawn icon";

    SceneObject* holder = hud->find("PointAdder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->tag(), "PointAdderHolder");
    auto* points = holder->child(0)->getComponent<TDMKillCalcScipt>();
    ASSERT_NE(points, nullptr) << "the popup is the holder's first child";
    EXPECT_FALSE(holder->child(0)->activeSelf());
    EXPECT_NE(points->damagePointTM.get(), nullptr);

    // As a match shows it, every line and the popup up at once.
    for (auto& l : feed->killHolder) {
        // The index comes from the element's distance to the start of the vector: the second
        // line's address minus data() is 1. Filling in names matters because walk() drops labels
        // with empty text.
        feed->killBy[size_t(&l - feed->killHolder.data())]->text = "Shadowfang";
        feed->killPerson[size_t(&l - feed->killHolder.data())]->text = "Nightraven";
        l->setActive(true);
    }
    // The popup starts hidden, so it has to be shown before measuring or its text would be
    // skipped.
    holder->child(0)->setActive(true);
    expectApartAndOnScreen(*hud);
}

TEST_F(MatchHudTemplates, TheResultScreenWiresFourRowsPerTeamAndItsLoading) {
    SceneObject* screen = build("mission/hud/TDMCompletaionScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(errors(), 0);
    EXPECT_FALSE(screen->activeSelf());
    auto* r = screen->getComponent<TDMVictoryDefeatScript>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->taG);
    ASSERT_EQ(r->tagsSprites.size(), 3u);
    for (const SpriteRef& s : r->tagsSprites) EXPECT_TRUE(s && s->width > 0);
    for (auto* rows : {&r->TeamAListHolder, &r->TeamBListHolder}) {
        ASSERT_EQ(rows->size(), 4u);
        for (const auto& row : *rows) EXPECT_TRUE(row && !row->activeSelf());
    }
    for (auto* labels : {&r->teamAPlayersName, &r->teamAPlayerskill, &r->teamAPlayersDeaths, &r->teamBPlayersName,
                         &r->teamBPlayerskill, &r->teamBPlayersDeaths}) {
        ASSERT_EQ(labels->size(), 4u);
        for (const auto& l : *labels) EXPECT_TRUE(l);
    }
    EXPECT_EQ(r->TeamAPlayerFlags.size(), 4u);
    EXPECT_EQ(r->TeamBPlayerFlags.size(), 4u);
    // The last row stands for the pairing of holders and labels: the name at index 3 must be a
    // direct child of the row at index 3.
    EXPECT_EQ(r->TeamBListHolder[3].get(), r->teamBPlayersName[3]->gameObject().parent());
    EXPECT_TRUE(r->teamAtotalKills && r->teamBtotalKills && r->timer);
    EXPECT_TRUE(r->loadingScreen && r->loadingBar);
    EXPECT_EQ(r->counter, 10);
    // As the result shows it: every row filled with a long name.
    for (size_t k = 0; k < 4; ++k) {
        r->TeamAListHolder[k]->setActive(true);
        r->TeamBListHolder[k]->setActive(true);
        r->teamAPlayersName[k]->text = r->teamBPlayersName[k]->text = "Shadowfang";
    }
    expectApartAndOnScreen(*screen);
}

TEST_F(MatchHudTemplates, TheResultBannerSlidesInAndLandsInRealTimeWithItsCues) {
    World& w = game.world();
    // The sound board is placed before the screen is activated, so the cues counted below have
    // their source in the world.
    ASSERT_NE(w.instantiate(w.assets().objectTemplate("SoundBoard")), nullptr);
    SceneObject* screen = w.instantiate(w.assets().objectTemplate("mission/hud/TDMCompletaionScreen"));
    ASSERT_NE(screen, nullptr);
    SceneObject* banner = screen->find("Panel/Banner");
    ASSERT_NE(banner, nullptr);
    // The resting place is read while the screen is still hidden, before the slide moves the
    // banner away from it.
    const Vec3 rest = banner->localPosition();
    auto* audio = game.world().service<AudioService>();
    ASSERT_NE(audio, nullptr);
    const size_t mark = audio->journalMark();
    // With the scale at zero, scaled time stands still while step(0.1) still advances real time. A
    // slide driven by scaled time would never arrive.
    game.world().time().timeScale = 0.0f;  // as the screen leaves the match
    screen->setActive(true);
    game.world().step(0.1);
    // Either appear clip will do, so the two counts are added and must come to exactly one.
    EXPECT_EQ(audio->count("ui_window_appear_1", mark) + audio->count("ui_window_appear_2", mark), 1);
    EXPECT_EQ(audio->count("sfx_slam", mark), 0) << "lands only after the slide";
    EXPECT_LT(banner->localPosition().x, rest.x - 100.0f) << "still sliding in";
    // Twenty more steps of 0.1 bring the total to about 2.1 real seconds, by which time the slam
    // must have played once and the banner must be back at rest.
    for (int i = 0; i < 20; ++i) game.world().step(0.1);
    EXPECT_EQ(audio->count("sfx_slam", mark), 1);
    EXPECT_NEAR(banner->localPosition().x, rest.x, 0.01f);
    EXPECT_NEAR(banner->localPosition().y, rest.y, 0.01f);
}

TEST_F(MatchHudTemplates, TheSquadDeadPlayerCarriesTheRespawnCount) {
    SceneObject* dead = build("mission/SquadDeadPlayer");
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(errors(), 0);
    EXPECT_EQ(dead->tag(), "DeadPlayer");
    auto* spawn = dead->getComponentInChildren<TDMPlayerSpawnHandler>(true);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->defaultCountDownAmount, 5);
    ASSERT_TRUE(spawn->timerText);
    // Only the overlay's subtree is measured, not the rest of the dead player.
    expectApartAndOnScreen(*dead->find("RespawnOverlay"));
}

}  // namespace
}  // namespace fps::test
