#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/World.h"

namespace fps {

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
    for (auto& s : routines_)
        if (s->coro && !s->running) { s->coro.destroy(); s->coro = {}; }
    for (auto& s : started_)
        if (s->coro && !s->running) { s->coro.destroy(); s->coro = {}; }
    routines_.clear();
    started_.clear();
}

RoutineHandle RoutineScheduler::start(Component& owner, TimedRoutine routine) {
    if (!routine.valid()) return {};
    TimedRoutine::Handle h = routine.release();
    std::shared_ptr<RoutineState> s = h.promise().state;
    s->owner.reset(&owner);
    RoutineHandle handle(s);
    if (!resume(s)) return handle;
    (resuming_ ? started_ : routines_).push_back(std::move(s));
    return handle;
}

bool RoutineScheduler::resume(const std::shared_ptr<RoutineState>& s) {
    if (!s->stopRequested && s->owner) {
        World* previous = World::current();
        world_.makeCurrent();
        s->running = true;
        s->coro.resume();
        s->running = false;
        if (previous) previous->makeCurrent();
    }
    if (s->finished || s->stopRequested || !s->owner) {
        s->finished = true;
        if (s->coro) { s->coro.destroy(); s->coro = {}; }
        return false;
    }
    return true;
}

bool RoutineScheduler::due(const RoutineState& s) const {
    const Time& t = world_.time();
    if (t.frameCount <= s.waitFrame) return false;  // a wait never ends in the frame that began it
    switch (s.wait) {
        case WaitKind::Scaled: return t.time + Time::kEpsilon >= s.due;
        case WaitKind::Real: return t.realtimeSinceStartup + Time::kEpsilon >= s.due;
        default: return true;
    }
}

void RoutineScheduler::resumeDue() {
    resuming_ = true;
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];
        bool alive = true;
        if (s->stopRequested || !s->owner || s->finished) {
            s->finished = true;
            if (s->coro && !s->running) { s->coro.destroy(); s->coro = {}; }
            alive = false;
        } else if (due(*s)) {
            alive = resume(s);
        }
        if (alive) {
            if (kept != i) routines_[kept] = std::move(routines_[i]);
            ++kept;
        }
    }
    routines_.resize(kept);
    resuming_ = false;
    for (auto& s : started_) routines_.push_back(std::move(s));
    started_.clear();
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
    // Only mark: the routine may be the one running right now; it is freed once it has suspended.
    auto mark = [&](std::vector<std::shared_ptr<RoutineState>>& list) {
        for (auto& s : list)
            if (s->owner.get() == &owner) s->stopRequested = true;
    };
    mark(routines_);
    mark(started_);
}

}  // namespace fps
