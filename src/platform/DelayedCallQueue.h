#pragma once
// Delayed calls of a component's own reflected operations by name, in scaled time (frame step 5).
// A strict queue ordered by due time: each call has an identity, due calls are taken off in due
// order and a call's cancellation is checked just before it runs, so a call cancelled by an earlier
// one of the same frame never runs. Pending calls wait on a timer wheel: a frame touches only due
// calls.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Handle.h"
#include "platform/TimerWheel.h"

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
    /// Fires due calls in due order (ties in the order they were made); a repeating call fires at
    /// most once per frame, and nothing made during a frame fires before the next.
    void fireDue();
    /// Calls still pending.
    size_t size() const { return live_; }
    void clear();

private:
    struct Call {
        std::uint64_t id = 0;  ///< 0 for a free slot; queue entries name the id they were made for
        Ref<Component> target;
        const Component* owner = nullptr;  ///< identity for cancel, even once the target is gone
        std::string operation;
        double due = 0.0;
        double interval = 0.0;
        long madeInFrame = 0;  ///< scheduled (or last fired) in this frame: not due before the next
        std::uint32_t ownerPos = 0;  ///< where this slot stands in its owner's list: freed without a search
        bool repeat = false;
    };
    /// Names one call; stale once the call is cancelled (its slot then holds another id, or none).
    struct Entry {
        std::uint32_t slot;
        std::uint64_t id;
    };
    using Wheel = TimerWheel<Entry>;

    bool valid(const Entry& e) const { return slots_[e.slot].id == e.id; }
    void enqueue(std::uint32_t slot);
    /// Frees a call in constant time; `queued` when its entry is still in a queue (it goes stale there).
    void release(std::uint32_t slot, bool queued);
    void compactIfStale();

    World& world_;
    std::vector<Call> slots_;
    std::vector<std::uint32_t> freeSlots_;
    Wheel waiting_;                 ///< calls made before this frame, on game time
    std::vector<Entry> fresh_;      ///< calls made or re-armed since the last fireDue began
    std::vector<Wheel::Item> due_;  ///< taken off the wheel, being fired
    std::unordered_map<const Component*, std::vector<std::uint32_t>> byOwner_;
    std::uint64_t nextId_ = 1;
    size_t live_ = 0;
    size_t stale_ = 0;  ///< entries whose call was cancelled
    bool firing_ = false;
};

}  // namespace fps
