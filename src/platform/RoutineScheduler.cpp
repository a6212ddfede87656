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
    for (auto* list : {&fresh_, &nextFrame_, &batch_})
        for (auto& s : *list) drop(*s);
    for (auto& t : due_) drop(*t.value);
    for (Wheel* wheel : {&scaled_, &real_}) wheel->forEach([&](StatePtr& s) { drop(*s); });
    fresh_.clear();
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
    s->scheduler = this;
    auto& mine = byOwner_[&owner];
    s->ownerSlot = std::uint32_t(mine.size());
    mine.push_back(s.get());
    ++live_;
    RoutineHandle handle(s);
    if (resume(s)) fresh_.push_back(std::move(s));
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

void RoutineScheduler::resumeFrom(Wheel& wheel, double now) {
    wheel.takeDue(now + Time::kEpsilon, due_);
    for (auto& item : due_) {
        if (item.value->finished) {
            --stale_;
            continue;
        }
        if (resume(item.value)) fresh_.push_back(std::move(item.value));
    }
    due_.clear();
}

void RoutineScheduler::resumeDue() {
    const Time& t = world_.time();
    resuming_ = true;
    // Waits begun before this frame take their place; those begun in it (a wait never ends in the
    // frame that began it) stay for the next.
    size_t kept = 0;
    for (size_t i = 0; i < fresh_.size(); ++i) {
        StatePtr& s = fresh_[i];
        if (s->finished) --stale_;
        else if (s->waitFrame < t.frameCount) place(std::move(s));
        else if (kept != i) fresh_[kept++] = std::move(s);
        else ++kept;
    }
    fresh_.resize(kept);

    batch_.swap(nextFrame_);
    for (StatePtr& s : batch_) {
        if (s->finished) {
            --stale_;
            continue;
        }
        if (resume(s)) fresh_.push_back(std::move(s));
    }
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
    for (auto* list : {&fresh_, &nextFrame_}) list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    for (Wheel* wheel : {&scaled_, &real_}) wheel->removeIf(gone);
    stale_ = 0;
}

}  // namespace fps
