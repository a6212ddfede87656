#include "kits/ads/AdEventWorker.h"

namespace fps {

AdEventWorker::AdEventWorker() : thread_([this] { run(); }) {}

AdEventWorker::~AdEventWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdEventWorker::post(double due, std::function<void()> event) {
    {
        std::lock_guard lock(mutex_);
        queue_.push(Entry{due, posted_++, std::move(event)});
    }
    wake_.notify_all();
}

void AdEventWorker::advance(double now) {
    {
        std::lock_guard lock(mutex_);
        if (now <= now_) return;
        now_ = now;
        if (queue_.empty() || queue_.top().due > now_) return;
    }
    wake_.notify_all();
}

size_t AdEventWorker::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool AdEventWorker::settled() const {
    std::lock_guard lock(mutex_);
    return !running_ && (queue_.empty() || queue_.top().due > now_);
}

void AdEventWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (!queue_.empty() && queue_.top().due <= now_); });
        if (stop_) return;
        auto event = std::move(const_cast<Entry&>(queue_.top()).event);
        queue_.pop();
        running_ = true;
        // The event runs unlocked: it may post the next one (a reload) itself.
        lock.unlock();
        event();
        lock.lock();
        running_ = false;
    }
}

}  // namespace fps
