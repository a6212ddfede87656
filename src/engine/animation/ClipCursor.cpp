#include "engine/animation/ClipCursor.h"

#include <algorithm>

namespace fps {

double ClipCursor::normalizedTime() const {
    if (!clip_ || clip_->length <= 0.0f) return finished_ ? 1.0 : 0.0;
    return double(rounds_) + time_ / double(clip_->length);
}

void ClipCursor::advance(double dt, const std::function<bool(const AnimationEvent&)>& fire) {
    if (!clip_ || finished_) return;
    const double length = std::max(0.0, double(clip_->length));
    // Fires the events in [from, to] when `closed`, else in (from, to]; false once fire says stop.
    auto crossing = [&](double from, double to, bool closed) {
        for (const AnimationEvent& e : clip_->events) {
            double t = e.time;
            if ((closed ? t >= from : t > from) && t <= to)
                if (!fire(e)) return false;
        }
        return true;
    };
    if (length <= 0.0) {
        // Nothing to play through: its events happen at once, and it is over.
        finished_ = true;
        crossing(-1.0, 0.0, true);
        return;
    }
    double left = std::max(0.0, dt);
    for (int round = 0; round < 100; ++round) {
        double to = std::min(length, time_ + left);
        bool closed = !started_;
        started_ = true;
        double from = time_;
        left -= to - time_;
        time_ = to;
        if (!crossing(from, to, closed)) return;
        if (time_ < length) return;
        if (!loop_) {
            finished_ = true;
            return;
        }
        // Next round: its events at 0 fire as it begins.
        time_ = 0.0;
        started_ = false;
        ++rounds_;
        if (left <= 0.0) return;
    }
}

}  // namespace fps
