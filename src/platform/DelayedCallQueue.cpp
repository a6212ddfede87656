#include "platform/DelayedCallQueue.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/World.h"

namespace fps {

void DelayedCallQueue::schedule(Component& target, const std::string& operation, double delay,
                                double interval, bool repeat) {
    const Time& t = world_.time();
    calls_.push_back(Call{Ref<Component>(&target), &target, operation, t.time + std::max(0.0, delay),
                          interval, t.frameCount, repeat, false});
}

void DelayedCallQueue::cancel(const Component& target, const std::string& operation) {
    for (auto& c : calls_)
        if (c.raw == &target && c.operation == operation) c.cancelled = true;
}

void DelayedCallQueue::cancelAll(const Component& target) {
    for (auto& c : calls_)
        if (c.raw == &target) c.cancelled = true;
}

bool DelayedCallQueue::pending(const Component& target, const std::string& operation) const {
    for (const auto& c : calls_)
        if (c.raw == &target && c.operation == operation && !c.cancelled && c.target) return true;
    return false;
}

void DelayedCallQueue::fireDue() {
    const Time& t = world_.time();
    // Take the due calls out first: a call may schedule or cancel others while it runs.
    std::vector<Call> due;
    size_t kept = 0;
    // Compacts in place; never self-move (a moved-from string would lose the operation name).
    auto keep = [this](size_t from, size_t& to) {
        if (from != to) calls_[to] = std::move(calls_[from]);
        ++to;
    };
    for (size_t i = 0; i < calls_.size(); ++i) {
        Call& c = calls_[i];
        if (c.cancelled || !c.target) continue;
        if (t.frameCount > c.scheduledFrame && t.time + Time::kEpsilon >= c.due) {
            due.push_back(c);
            if (c.repeat) {
                // Never pile up: a repeat shorter than a frame runs once per frame.
                c.due = std::max(c.due + std::max(c.interval, 0.0), t.time);
                c.scheduledFrame = t.frameCount;
                keep(i, kept);
            }
            continue;
        }
        keep(i, kept);
    }
    calls_.resize(kept);
    for (Call& c : due) {
        if (!c.target) continue;
        // A call cancelled by an earlier one in this batch must not run.
        if (c.repeat) {
            bool stillWanted = false;
            for (const auto& q : calls_)
                if (q.raw == c.raw && q.operation == c.operation && q.repeat && !q.cancelled) stillWanted = true;
            if (!stillWanted) continue;
        }
        world_.callOperation(*c.target, c.operation);
    }
}

}  // namespace fps
