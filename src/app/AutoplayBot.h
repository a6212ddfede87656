#pragma once
// The headless autoplay bot: plays through the screens the game has, as a player would, printing
// where it is. In a mission its MissionPilot plays the level; the result screens' buttons take it on.
// A smoke test and a demo for machines without a display.
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "app/MissionPilot.h"

namespace fps {

class World;

class AutoplayBot {
public:
    AutoplayBot(World& world, std::ostream& out);
    /// Runs until `minutes` of game time have passed or the game quits; returns the exit status.
    int run(double minutes, double frameDt);

private:
    /// Presses the first usable button the bot knows what to do with; returns whether it did.
    bool pressSomething();

    World& world_;
    std::ostream& out_;
    MissionPilot pilot_;
    std::string lastScene_;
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
