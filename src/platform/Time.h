#pragma once
// The time service. Clocks are kept in double so waits wake on the frame they should.

namespace fps {

struct Time {
    /// Global time scale; any value >= 0 (0 stops scaled time, real waits go on).
    float timeScale = 1.0f;
    /// Scaled frame time of the current frame.
    float deltaTime = 0.0f;
    /// Real frame time of the current frame (capped at 1/3 s).
    float unscaledDeltaTime = 0.0f;
    /// Scaled game time since start.
    double time = 0.0;
    /// Real time since start.
    double realtimeSinceStartup = 0.0;
    /// Length of one physics step; writable (slow motion shortens it).
    float fixedDeltaTime = 0.02f;
    /// Frames stepped so far.
    long frameCount = 0;

    static constexpr float kMaxRealDelta = 1.0f / 3.0f;
    /// Tolerance when comparing clocks against due times: sums of 1/60 land a hair short of 1.0.
    static constexpr double kEpsilon = 1e-7;
};

}  // namespace fps
