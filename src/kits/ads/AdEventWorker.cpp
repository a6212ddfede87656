/*
 * Runs posted events on one thread of its own, picking the soonest due first but not waiting for
 * the due time. The mutex guards the queue and the stop and running flags; one condition variable
 * wakes the thread for work or shutdown, the other tells waiters that nothing is queued or
 * running.
 */
#include "kits/ads/AdEventWorker.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

namespace {
std::atomic<std::uint64_t> nextRequest{1};
thread_local AdEventStamp current;
}  // namespace

AdEventStamp AdEventWorker::stamp(double due) { return AdEventStamp{due, nextRequest.fetch_add(1, std::memory_order_relaxed)}; }

const AdEventStamp& AdEventWorker::raising() { return current; }

double AdEventWorker::minLatency(const Time& clock) {
    // At 60 Hz two frames are about 0.033 s, so 0.05 applies; at 30 Hz they are about 0.067 s and
    // win.
    return std::max(kMinLatencySeconds, 2.0 * double(clock.unscaledDeltaTime));
}

AdEventWorker::AdEventWorker() : thread_([this] { run(); }) {}

AdEventWorker::~AdEventWorker() {
    {
        std::lock_guard lock(mutex_);
        // Events still queued are dropped, since the loop checks this flag before taking one; a
        // running event is finished first, as join waits for it.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdEventWorker::post(AdEventStamp stamp, std::function<void()> event) {
    {
        std::lock_guard lock(mutex_);
        queue_.push(Entry{stamp, std::move(event)});
    }
    wake_.notify_one();
}

size_t AdEventWorker::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool AdEventWorker::settled() const {
    std::lock_guard lock(mutex_);
    return !running_ && queue_.empty();
}

bool AdEventWorker::waitUntilSettled(double maxSeconds) {
    std::unique_lock lock(mutex_);
    return settled_.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                             [this] { return !running_ && queue_.empty(); });
}

void AdEventWorker::catchUp(World& world) {
    if (world.scenes().loadPacing() != SceneManager::LoadPacing::CountedFrames) return;
    if (waitUntilSettled(kCatchUpSeconds) || gaveUpLogged_) return;
    gaveUpLogged_ = true;
    world.log().warning("ads: a network's worker did not raise its events within 2 s; the run goes on without "
                        "them (said once)");
}

void AdEventWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        // top() gives a const reference, so the cast allows a move instead of a copy. The stamp is
        // plain numbers and survives the move, which keeps the heap order valid for pop().
        Entry entry = std::move(const_cast<Entry&>(queue_.top()));
        queue_.pop();
        // Set before unlocking, or a waiter could see an empty queue and report settled while the
        // event still runs.
        running_ = true;
        // The event runs unlocked: the main thread may post meanwhile.
        lock.unlock();
        current = entry.stamp;
        entry.event();
        current = AdEventStamp{};
        entry = Entry{};  // what the event holds is let go off the lock as well
        lock.lock();
        running_ = false;
        if (queue_.empty()) settled_.notify_all();
    }
}

}  // namespace fps
