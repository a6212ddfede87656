#include "platform/TimedRoutine.h"

#include "platform/Component.h"
#include "platform/World.h"

namespace fps {

TimedRoutine TimedRoutine::promise_type::get_return_object() {
    state = std::make_shared<RoutineState>();
    auto h = Handle::from_promise(*this);
    state->coro = h;
    return TimedRoutine(h);
}

std::suspend_always TimedRoutine::promise_type::final_suspend() noexcept {
    if (state) state->finished = true;
    return {};
}

void TimedRoutine::promise_type::unhandled_exception() {
    if (state) state->finished = true;
    if (World* w = World::current()) w->log().error("a timed routine ended with an exception");
}

TimedRoutine& TimedRoutine::operator=(TimedRoutine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

TimedRoutine::~TimedRoutine() {
    if (handle_) handle_.destroy();
}

void RoutineHandle::stop() {
    if (auto s = state_.lock()) s->stopRequested = true;
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopRequested;
}

void WaitAwaiter::await_suspend(TimedRoutine::Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    World* w = World::current();
    s.wait = kind;
    s.waitFrame = w ? w->time().frameCount : 0;
    if (!w) return;
    switch (kind) {
        case WaitKind::Scaled: s.due = w->time().time + seconds; break;
        case WaitKind::Real: s.due = w->time().realtimeSinceStartup + seconds; break;
        default: s.due = 0.0; break;
    }
}

}  // namespace fps
