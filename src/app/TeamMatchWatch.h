#pragma once
// Watches team matches from the stands for the autoplay's report: notices each match start and
// the moment its result screen opens, and sums up how the match went (where, how it ended, both
// totals, the result, the coins and the finished-match count). It plays nothing; the pilot never
// reads it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "teammatch/DTMManagerScript.h"

namespace fps {

class World;

struct TeamMatchResult {
    int number = 0;       ///< 1 for the first match the watch saw
    int environment = 0;  ///< the front played, 1 to 7 as the menu numbers them
    bool byKills = false; ///< a team passed 44 kills (else the clock ran out)
    int teamA = 0;
    int teamB = 0;
    std::string result;   ///< "won", "lost" or "drawn", for the player's team
    int coins = 0;        ///< the balance once the result screen has paid
    int coinsPaid = 0;    ///< what the result screen added
    int matchesPlayed = 0;  ///< the saved "isTDMPlayed" after the match
    double startedAt = 0.0;  ///< game time of the first frame with the manager live
    double limitAt = -1.0;   ///< game time of the frame a total reached 45 (-1: never)
    double endedAt = 0.0;    ///< game time of the frame the result screen opened
    size_t objectsAtStart = 0;  ///< objects in the world (survivors included) at the start
    size_t routinesAtStart = 0; ///< routines waiting at the start
};

class TeamMatchWatch {
public:
    explicit TeamMatchWatch(World& world);

    /// Looks after a frame; the frame a result screen opens it returns that match's summary.
    std::optional<TeamMatchResult> observe();

    /// The one line the autoplay prints per match.
    static std::string line(const TeamMatchResult& r);
    /// Every object under the roots, survivors included.
    static size_t objectCount(const World& world);

    const std::vector<TeamMatchResult>& finished() const { return finished_; }
    /// Matches seen to start (the one in play included).
    int started() const { return started_; }
    /// A match is in play and its result screen is not up yet.
    bool inPlay() const { return bool(manager_) && !resultShown_; }

private:
    World& world_;
    Ref<DTMManagerScript> manager_;
    TeamMatchResult current_;
    bool resultShown_ = false;
    int started_ = 0;
    std::vector<TeamMatchResult> finished_;
};

}  // namespace fps
