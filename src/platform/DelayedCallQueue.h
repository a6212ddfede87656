#pragma once
// Delayed calls of a component's own reflected operations by name, in scaled time (frame step 5).
// Strict deferred queue: due calls are removed before they are dispatched, and a destroyed
// component's calls are dropped.
#include <string>
#include <vector>

#include "platform/Handle.h"

namespace fps {

class World;
class Component;

class DelayedCallQueue {
public:
    explicit DelayedCallQueue(World& world) : world_(world) {}

    void schedule(Component& target, const std::string& operation, double delay, double interval, bool repeat);
    void cancel(const Component& target, const std::string& operation);
    void cancelAll(const Component& target);
    bool pending(const Component& target, const std::string& operation) const;
    /// Fires due calls; a repeating call fires at most once per frame.
    void fireDue();
    size_t size() const { return calls_.size(); }
    void clear() { calls_.clear(); }

private:
    struct Call {
        Ref<Component> target;
        const Component* raw;  ///< identity for cancel after the target is gone
        std::string operation;
        double due;
        double interval;
        long scheduledFrame;
        bool repeat;
        bool cancelled;
    };
    World& world_;
    std::vector<Call> calls_;
};

}  // namespace fps
