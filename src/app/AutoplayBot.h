#pragma once
// The headless autoplay bot: plays through the screens the game has, as a player would, printing
// where it is. In a mission or a team match its MissionPilot plays; the screens' buttons (and in a
// team match the lobby's and the result screen's countdowns) take it on.
// A smoke test and a demo for machines without a display.
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "app/MissionPilot.h"
#include "app/TeamMatchWatch.h"

namespace fps {

class World;

/// What the bot heads for from the menu: the solo missions, or team matches in squad mode.
enum class AutoplayMode { Solo, Squad };

class AutoplayBot {
public:
    AutoplayBot(World& world, std::ostream& out, AutoplayMode mode = AutoplayMode::Solo);
    /// Runs until `minutes` of game time have passed, the game quits, or (above 0) `matches` team
    /// matches have reached their result screen; returns the exit status.
    int run(double minutes, double frameDt, int matches = 0);
    /// One frame: the world steps, then the bot looks and acts. Tests drive it frame by frame.
    void frame(double frameDt);

    /// Every team match played to its result screen so far, in order.
    const std::vector<TeamMatchResult>& matches() const { return watch_.finished(); }
    const TeamMatchWatch& watch() const { return watch_; }
    const MissionPilot& pilot() const { return pilot_; }

private:
    /// Presses the first usable button the bot knows what to do with; returns whether it did.
    bool pressSomething();

    World& world_;
    std::ostream& out_;
    MissionPilot pilot_;
    TeamMatchWatch watch_;
    std::string lastScene_;
    double nextPress_ = 1.0;
    /// A button a player heading for the first mission would press, unless the mark that shows
    /// it was already chosen is in view.
    struct Rule {
        Rule(std::string b, std::string unless = {}, std::string only = {})
            : button(std::move(b)), unlessShown(std::move(unless)), onlyShown(std::move(only)) {}
        std::string button;
        std::string unlessShown;
        /// Pressed only while this object is shown (empty: always).
        std::string onlyShown;
    };
    /// In order of preference: the first usable one is pressed.
    std::vector<Rule> rules_;
};

}  // namespace fps
