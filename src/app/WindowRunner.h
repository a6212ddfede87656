#pragma once
// The windowed game: opens the window, boots the first scene and steps the world on real time until
// the window closes or the game quits; every frame is drawn by the world's render hook.
// `--frames N` stops after N frames; `--screenshot PATH` writes the last frame as a PNG (and steps
// the fixed --dt, so a frame count always means the same game time).
namespace fps {

class GameRuntime;

class WindowRunner {
public:
    explicit WindowRunner(GameRuntime& game) : game_(game) {}

    /// Runs the game in a window; returns the exit status.
    int run();

private:
    GameRuntime& game_;
};

}  // namespace fps
