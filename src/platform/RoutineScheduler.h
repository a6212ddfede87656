#pragma once
// Keeps every pending timed routine and resumes those whose wait has ended (frame step 5).
#include <memory>
#include <vector>

#include "platform/TimedRoutine.h"

namespace fps {

class World;
class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    /// Runs the routine up to its first wait and keeps it if it is still going.
    RoutineHandle start(Component& owner, TimedRoutine routine);
    /// Resumes every routine whose wait has ended; routines started meanwhile wait their turn.
    void resumeDue();
    /// Ends the routines of one component (its object was deactivated or destroyed).
    void stopOwnedBy(const Component& owner);
    size_t pending() const { return routines_.size(); }
    void clear();

private:
    bool due(const RoutineState& s) const;
    /// Resumes once; returns false when the routine is over (and frees it).
    bool resume(const std::shared_ptr<RoutineState>& s);

    World& world_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<RoutineState>> started_;  ///< started during resumeDue
    bool resuming_ = false;
};

}  // namespace fps
