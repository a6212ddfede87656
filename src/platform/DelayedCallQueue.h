#pragma once
// Delayed calls of a component's own reflected operations by name, in scaled time (frame step 5).
// A strict queue ordered by due time: each due call is taken off just before it runs, so a call
// cancelled by an earlier one of the same frame never runs, and a frame touches only due calls.
#include <cstdint>
#include <string>
#include <unordered_map>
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
        bool repeat = false;
    };
    struct Entry {
        double due;
        std::uint64_t order;  ///< ties go to the call made first
        std::uint32_t slot;
        std::uint64_t id;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };

    bool valid(const Entry& e) const { return slots_[e.slot].id == e.id; }
    void enqueue(std::uint32_t slot);
    /// Frees a call; `queued` when its entry is still in a queue (it goes stale there).
    void release(std::uint32_t slot, bool queued);
    void compactIfStale();

    World& world_;
    std::vector<Call> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Entry> heap_;   ///< calls that may fire this frame, a min-heap on (due, order)
    std::vector<Entry> fresh_;  ///< calls made or re-armed since the last fireDue began
    std::unordered_map<const Component*, std::vector<std::uint32_t>> byOwner_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    size_t live_ = 0;
    size_t stale_ = 0;  ///< entries in heap_ or fresh_ whose call was cancelled
};

}  // namespace fps
