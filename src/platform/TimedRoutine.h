#pragma once
// Timed routines as C++20 coroutines, written as a component's steps:
//   TimedRoutine Boot() { co_await waitScaled(6); loadScene("MM"); }
// startRoutine() runs one up to its first wait; the world resumes it when the wait has ended.
#include <coroutine>
#include <cstdint>
#include <memory>

#include "platform/Handle.h"

namespace fps {

class Component;
class RoutineScheduler;
struct Time;

enum class WaitKind : std::uint8_t { None, Frame, Scaled, Real };

struct RoutineState;

/// The coroutine type of a routine. Move-only; hand it to Component::startRoutine.
class TimedRoutine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        TimedRoutine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    explicit TimedRoutine(Handle h) : handle_(h) {}
    TimedRoutine(TimedRoutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    TimedRoutine& operator=(TimedRoutine&& o) noexcept;
    ~TimedRoutine();

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return bool(handle_); }

private:
    Handle handle_;
};

/// Book-keeping shared by the scheduler, the owner and any RoutineHandle.
struct RoutineState {
    TimedRoutine::Handle coro;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    const Time* clock = nullptr;  ///< the owner's world's, taken when the routine starts
    RoutineScheduler* scheduler = nullptr;  ///< while the routine is going
    std::uint32_t ownerSlot = 0;            ///< position in the scheduler's list for the owner
    WaitKind wait = WaitKind::None;
    double due = 0.0;
    long waitFrame = 0;  ///< frame in which the current wait began: it never ends in that frame
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

/// Stoppable handle to a running routine; empty handles are harmless to stop.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    /// Ends the routine before its next step (its frame is freed at once). Safe from inside the
    /// routine itself.
    void stop();
    bool running() const;

private:
    std::weak_ptr<RoutineState> state_;
};

/// Awaitable waits; the owner's world supplies the clocks. A negative or NaN wait is a wait of 0.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitScaled(double seconds) { return {WaitKind::Scaled, seconds}; }
inline WaitAwaiter waitReal(double seconds) { return {WaitKind::Real, seconds}; }
inline WaitAwaiter nextFrame() { return {WaitKind::Frame, 0.0}; }

}  // namespace fps
