/*
 * Joins C++20 coroutines to the routine scheduler through a shared RoutineState. Creating the
 * coroutine makes the state, each co_await records there what is awaited and when it is due, and
 * the end or an escaped exception marks it finished. A TimedRoutine destroys its frame unless
 * release has given it away.
 */
#include "platform/TimedRoutine.h"

#include "platform/Component.h"
#include "platform/RoutineScheduler.h"
#include "platform/World.h"

namespace fps {

TimedRoutine TimedRoutine::promise_type::get_return_object() {
    state = std::make_shared<RoutineState>();
    auto h = Handle::from_promise(*this);
    state->coro = h;
    return TimedRoutine(h);
}

// Suspending here keeps the frame alive after the last step, so whoever holds the handle must
// destroy it.
std::suspend_always TimedRoutine::promise_type::final_suspend() noexcept {
    if (state) state->finished = true;
    return {};
}

// Nothing is rethrown: the exception stops here, and the coroutine goes on to final_suspend.
void TimedRoutine::promise_type::unhandled_exception() {
    if (!state) return;
    state->finished = true;
    if (Component* owner = state->owner.get())
        owner->world().log().error(owner->describe() + ": a timed routine ended with an exception");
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
    auto s = state_.lock();
    if (!s) return;
    if (s->scheduler) s->scheduler->stop(*s);
    else s->stopRequested = true;
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopRequested;
}

void WaitAwaiter::await_suspend(TimedRoutine::Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    s.wait = kind;
    s.due = 0.0;
    if (!s.clock) return;  // not started by a scheduler: nothing will resume it
    const Time& t = *s.clock;
    s.waitFrame = t.frameCount;
    // NaN fails the comparison too and becomes 0. With t.time at 10.0, waitScaled(6) is due at
    // 16.0.
    const double wait = seconds > 0.0 ? seconds : 0.0;
    switch (kind) {
        case WaitKind::Scaled: s.due = t.time + wait; break;
        case WaitKind::Real: s.due = t.realtimeSinceStartup + wait; break;
        default: break;
    }
}

}  // namespace fps
