#pragma once
// The headless autoplay bot: plays through the screens the game has, as a player would, printing
// where it is. A smoke test and a demo for machines without a display.
#include <iosfwd>
#include <string>
#include <vector>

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
    std::string lastScene_;
    /// Buttons by object name, in the order a player heading for the game would press them.
    std::vector<std::string> preferred_;
};

}  // namespace fps
