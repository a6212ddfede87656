#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/World.h"

namespace fps {

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
    auto drop = [](RoutineState& s) {
        if (s.coro && !s.running) {
            s.coro.destroy();
            s.coro = {};
        }
        s.finished = true;
        s.scheduler = nullptr;
    };
    for (auto* list : {&nextFrame_, &batch_})
        for (auto& s : *list) drop(*s);
    for (auto& t : due_) drop(*t.value);
    for (Wheel* wheel : {&scaled_, &real_}) wheel->forEach([&](StatePtr& s) { drop(*s); });
    nextFrame_.clear();
    batch_.clear();
    due_.clear();
    scaled_.clear();
    real_.clear();
    byOwner_.clear();
    live_ = 0;
    stale_ = 0;
}

RoutineHandle RoutineScheduler::start(Component& owner, TimedRoutine routine) {
    if (!routine.valid()) return {};
    TimedRoutine::Handle h = routine.release();
    StatePtr s = h.promise().state;
    s->owner.reset(&owner);
    s->ownerKey = &owner;
    s->clock = &world_.time();
    s->scheduler = this;
    auto& mine = byOwner_[&owner];
    s->ownerSlot = std::uint32_t(mine.size());
    mine.push_back(s.get());
    ++live_;
    RoutineHandle handle(s);
    if (resume(s)) place(std::move(s));
    return handle;
}

bool RoutineScheduler::resume(const StatePtr& s) {
    if (!s->stopRequested && s->owner) {
        s->running = true;
        s->coro.resume();
        s->running = false;
    }
    if (s->finished || s->stopRequested || !s->owner) {
        finish(*s);
        return false;
    }
    return true;
}

void RoutineScheduler::finish(RoutineState& s) {
    if (s.coro) {
        s.coro.destroy();
        s.coro = {};
    }
    if (s.scheduler != this) return;  // already forgotten
    s.finished = true;
    s.scheduler = nullptr;
    // Swap-remove from the owner's list; the state that moves takes the freed position.
    auto it = byOwner_.find(s.ownerKey);
    if (it != byOwner_.end()) {
        auto& mine = it->second;
        RoutineState* last = mine.back();
        mine[s.ownerSlot] = last;
        last->ownerSlot = s.ownerSlot;
        mine.pop_back();
        if (mine.empty()) byOwner_.erase(it);
    }
    --live_;
}

void RoutineScheduler::stop(RoutineState& s) {
    if (s.scheduler != this) return;
    s.stopRequested = true;
    if (s.running) return;  // freed once it has suspended
    // Not running, so it waits in a queue; its entry goes stale there.
    finish(s);
    ++stale_;
    if (!resuming_) compactIfStale();
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    std::vector<RoutineState*> mine = it->second;  // stop() edits the list
    for (RoutineState* s : mine) stop(*s);
}

void RoutineScheduler::place(StatePtr s) {
    const double due = s->due;  // before s is moved from
    switch (s->wait) {
        case WaitKind::Scaled: scaled_.add(due, std::move(s)); break;
        case WaitKind::Real: real_.add(due, std::move(s)); break;
        default: nextFrame_.push_back(std::move(s)); break;
    }
}

void RoutineScheduler::resumeOrKeep(StatePtr s) {
    if (s->finished) {
        --stale_;
        return;
    }
    // A wait never ends in the frame that began it (a wait of 0 begun before this step, say).
    if (s->waitFrame >= frame_) place(std::move(s));
    else if (resume(s)) place(std::move(s));
}

void RoutineScheduler::resumeFrom(Wheel& wheel, double now) {
    wheel.takeDue(now + Time::kEpsilon, due_);
    for (auto& item : due_) resumeOrKeep(std::move(item.value));
    due_.clear();
}

void RoutineScheduler::resumeDue() {
    const Time& t = world_.time();
    frame_ = t.frameCount;
    resuming_ = true;
    // Routines that wait for the next frame from here on join the emptied list.
    batch_.swap(nextFrame_);
    for (StatePtr& s : batch_) resumeOrKeep(std::move(s));
    batch_.clear();
    resumeFrom(scaled_, t.time);
    resumeFrom(real_, t.realtimeSinceStartup);
    resuming_ = false;
    compactIfStale();
}

void RoutineScheduler::compactIfStale() {
    // Routines stopped while waiting leave entries behind; sweep them once they outnumber the rest.
    if (stale_ < 64 || stale_ < live_) return;
    auto gone = [](const StatePtr& s) { return s->finished; };
    nextFrame_.erase(std::remove_if(nextFrame_.begin(), nextFrame_.end(), gone), nextFrame_.end());
    for (Wheel* wheel : {&scaled_, &real_}) wheel->removeIf(gone);
    stale_ = 0;
}

}  // namespace fps
