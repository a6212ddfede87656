#pragma once
// The thread an ad network raises its events on. The main thread posts an event with the time it is
// due on the engine's real-time clock and hands the clock over once a frame; it never waits.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace fps {

class AdEventWorker {
public:
    AdEventWorker();
    ~AdEventWorker();
    AdEventWorker(const AdEventWorker&) = delete;
    AdEventWorker& operator=(const AdEventWorker&) = delete;

    /// Raises the event on the worker once the clock reaches due.
    void post(double due, std::function<void()> event);
    /// The main thread's clock (seconds of real time since start); wakes the worker if it changed.
    void advance(double now);
    /// Events posted and not raised yet.
    size_t pending() const;
    /// Nothing due is waiting or running (tests wait for it; the game never does).
    bool settled() const;

private:
    struct Entry {
        double due;
        unsigned long order;
        std::function<void()> event;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
    double now_ = 0.0;
    unsigned long posted_ = 0;
    bool stop_ = false;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace fps
