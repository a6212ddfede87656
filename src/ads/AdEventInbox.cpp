/*
 * Keeps stamped events under a mutex until they fall due, while an atomic soonest due time lets
 * idle() answer without the lock. push() lowers that time, take() moves due events out in order
 * and recomputes it, and close() resets it to infinity. After close(), push() drops what arrives.
 */
#include "ads/AdEventInbox.h"

#include <algorithm>
#include <limits>

namespace fps {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
}

AdEventInbox::AdEventInbox() : earliest_(kNever) {}

void AdEventInbox::push(const AdEventStamp& stamp, AdEvent event) {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    events_.push_back(Stamped{stamp, std::move(event)});
    if (stamp.due < earliest_.load(std::memory_order_relaxed)) earliest_.store(stamp.due, std::memory_order_release);
}

void AdEventInbox::take(double now, std::vector<AdEvent>& out) {
    out.clear();
    if (idle(now)) return;
    std::lock_guard lock(mutex_);
    auto isDue = [now](const Stamped& e) { return e.stamp.due <= now; };
    auto due = std::stable_partition(events_.begin(), events_.end(), isDue);
    due_.clear();
    std::move(events_.begin(), due, std::back_inserter(due_));
    events_.erase(events_.begin(), due);
    std::sort(due_.begin(), due_.end(), [](const Stamped& a, const Stamped& b) { return a.stamp.before(b.stamp); });
    for (Stamped& e : due_) out.push_back(std::move(e.event));
    due_.clear();
    // With dues 1, 3 and 5 and now at 3, the first two leave and earliest_ becomes 5.
    double earliest = kNever;
    for (const Stamped& e : events_) earliest = std::min(earliest, e.stamp.due);
    earliest_.store(earliest, std::memory_order_release);
}

void AdEventInbox::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    events_.clear();
    earliest_.store(kNever, std::memory_order_release);
}

}  // namespace fps
