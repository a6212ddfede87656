#pragma once
// Keeps every pending timed routine and resumes those whose wait has ended (frame step 5). Waits
// are kept by kind: next-frame waits in a list, scaled and real waits each on a timer wheel of
// their clock, so a frame touches only the routines that are due.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/TimedRoutine.h"
#include "platform/TimerWheel.h"

namespace fps {

class World;
class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine up to its first wait and keeps it if it is still going.
    RoutineHandle start(Component& owner, TimedRoutine routine);
    /// Resumes every routine whose wait has ended: next-frame waits, then scaled waits, then real
    /// waits, each in due order. Waits begun in this frame (routines started meanwhile too) wait
    /// for a later one.
    void resumeDue();
    /// Ends the routines of one component (its object was deactivated or destroyed).
    void stopOwnedBy(const Component& owner);
    /// Ends one routine; its frame is freed at once unless it is the one running.
    void stop(RoutineState& s);
    /// Routines still going.
    size_t pending() const { return live_; }
    void clear();

private:
    using StatePtr = std::shared_ptr<RoutineState>;
    using Wheel = TimerWheel<StatePtr>;

    /// Resumes once; returns false when the routine is over (and frees it).
    bool resume(const StatePtr& s);
    /// Resumes a routine taken off a queue, or puts it back if its wait began in this frame.
    void resumeOrKeep(StatePtr s);
    /// Puts a suspended routine where its wait kind keeps it.
    void place(StatePtr s);
    void resumeFrom(Wheel& wheel, double now);
    /// Frees the frame and forgets the routine.
    void finish(RoutineState& s);
    void compactIfStale();

    World& world_;
    std::vector<StatePtr> nextFrame_;  ///< waiting for the next frame
    std::vector<StatePtr> batch_;      ///< the next-frame waits being resumed now
    Wheel scaled_;                     ///< on game time
    Wheel real_;                       ///< on real time
    std::vector<Wheel::Item> due_;     ///< taken off a wheel, being resumed
    long frame_ = 0;                   ///< the frame being resumed
    std::unordered_map<const Component*, std::vector<RoutineState*>> byOwner_;
    size_t live_ = 0;
    size_t stale_ = 0;  ///< queue entries of routines stopped while they waited
    bool resuming_ = false;
};

}  // namespace fps
