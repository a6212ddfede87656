#pragma once
// Where a clip is in its playback, and which of its events a step of time crosses: events at t fire
// when the time moves past or onto t (those at 0 as the clip starts); a looping clip fires its
// events again on every round.
#include <functional>

#include "engine/animation/AnimationClip.h"

namespace fps {

class ClipCursor {
public:
    ClipCursor() = default;
    ClipCursor(ClipPtr clip, bool loop) : clip_(std::move(clip)), loop_(loop) {}

    /// Moves on by dt; calls fire for each event crossed, in order, until fire returns false.
    void advance(double dt, const std::function<bool(const AnimationEvent&)>& fire);

    const ClipPtr& clip() const { return clip_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    /// Time within the current round.
    double time() const { return time_; }
    /// Rounds played, fractional: 1.5 is halfway through the second round.
    double normalizedTime() const;
    /// A clip that does not loop has reached its end.
    bool finished() const { return finished_; }

private:
    ClipPtr clip_;
    bool loop_ = false;
    bool started_ = false;
    bool finished_ = false;
    double time_ = 0.0;
    long rounds_ = 0;
};

}  // namespace fps
