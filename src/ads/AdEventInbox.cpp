#include "ads/AdEventInbox.h"

namespace fps {

void AdEventInbox::push(AdEvent event) {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    events_.push_back(std::move(event));
    waiting_.store(true, std::memory_order_release);
}

void AdEventInbox::take(std::vector<AdEvent>& out) {
    out.clear();
    if (!waiting_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex_);
    out.swap(events_);
    waiting_.store(false, std::memory_order_release);
}

void AdEventInbox::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    events_.clear();
    waiting_.store(false, std::memory_order_release);
}

}  // namespace fps
