/*
 * Polls the world once a frame and turns what it sees into one summary per team match. A manager
 * newly found live opens a match and records the starting figures; later calls note when the kill
 * limit is reached, and the first sight of the result screen completes a copy of the record,
 * stores it and returns it. The held manager and the flag for a reported result carry the state
 * between calls, so the recorded times are only as fine as the polling.
 */
#include "app/TeamMatchWatch.h"

#include <algorithm>
#include <cstdio>

#include "foundation/MMStats.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "teammatch/TDMTimeHandlerScript.h"

namespace fps {

namespace {

/// The kill count that ends a match: one past the manager's limit.
constexpr int kKillsThatEnd = DTMManagerScript::kKillsToEnd + 1;

size_t countBelow(const SceneObject& obj) {
    size_t n = 1;
    for (const SceneObject* child : obj.children()) n += countBelow(*child);
    return n;
}

std::string oneDecimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

TeamMatchWatch::TeamMatchWatch(World& world) : world_(world) {}

size_t TeamMatchWatch::objectCount(const World& world) {
    size_t n = 0;
    for (const SceneObject* root : world.roots()) n += countBelow(*root);
    return n;
}

std::optional<TeamMatchResult> TeamMatchWatch::observe() {
    // The director switches the manager on when the scene plays a team match: a new live manager
    // is a new match (the next one reloads the scene).
    DTMManagerScript* live = world_.findLive<DTMManagerScript>();
    // Comparing with the held manager keeps one match from being counted twice: its manager may
    // stay live long after the result was reported. When no manager is live, the old handle and
    // record stay as they are.
    if (live && live != manager_.get()) {
        manager_ = live;
        resultShown_ = false;
        current_ = {};
        current_.number = ++started_;
        const MMStats* stats = MMStats::Instance ? MMStats::Instance.get() : world_.findLive<MMStats>();
        // Adding one makes ID 0 environment 1, which leaves 0 to mean that no stats object was
        // found.
        current_.environment = stats ? stats->selectedEnvID + 1 : 0;
        current_.startedAt = world_.time().time;
        current_.coins = world_.store().getInt("haveCoins");
        current_.objectsAtStart = objectCount(world_);
        current_.routinesAtStart = world_.pendingRoutineCount();
    }
    DTMManagerScript* m = manager_.get();
    if (!m || resultShown_) return std::nullopt;
    // The negative start value doubles as "not reached yet", so later kills cannot move the time.
    if (current_.limitAt < 0.0 && std::max(m->TeamAKills, m->TeamBKills) >= kKillsThatEnd)
        current_.limitAt = world_.time().time;
    SceneObject* screen = m->TDMCompletaionScreen.get();
    if (!screen || !screen->activeInHierarchy()) return std::nullopt;

    resultShown_ = true;
    TeamMatchResult r = current_;
    r.endedAt = world_.time().time;
    r.teamA = m->TeamAKills;
    r.teamB = m->TeamBKills;
    r.byKills = std::max(r.teamA, r.teamB) >= kKillsThatEnd;
    r.result = r.teamA > r.teamB ? "won" : r.teamA < r.teamB ? "lost" : "drawn";
    // Until now coins held the balance from the match's start. With 100 then and 150 saved now,
    // coins becomes 150 and coinsPaid 50.
    const int before = r.coins;
    r.coins = world_.store().getInt("haveCoins");
    r.coinsPaid = r.coins - before;
    r.matchesPlayed = world_.store().getInt("isTDMPlayed");
    finished_.push_back(r);
    return r;
}

std::string TeamMatchWatch::line(const TeamMatchResult& r) {
    return "match " + std::to_string(r.number) + " in environment " + std::to_string(r.environment) + " ended by " +
           (r.byKills ? "kills" : "time") + " after " + oneDecimal(r.endedAt - r.startedAt) + " s: team A " +
           std::to_string(r.teamA) + ", team B " + std::to_string(r.teamB) + ", " + r.result + ", coins " +
           std::to_string(r.coins) + " (+" + std::to_string(r.coinsPaid) + "), matches played " +
           std::to_string(r.matchesPlayed);
}

}  // namespace fps
