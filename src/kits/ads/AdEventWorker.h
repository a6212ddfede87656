#pragma once
// The thread an ad network raises its events on. Each event carries its stamp: the time it is due
// on the engine's real-time clock (fixed on the main thread when the request is made) and the
// request's place in line. The worker raises events as soon as it gets to them; whoever receives
// them acts on one only once the engine clock has reached its due time, so what a frame sees does
// not depend on how the threads were scheduled, as long as the worker got there first. In play the
// main thread never waits for it (a starved worker's event is acted on when it arrives); runs on
// counted frames, which take next to no real time, let the worker catch up at the end of a frame.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace fps {

class World;
struct Time;

struct AdEventStamp {
    double due = 0.0;
    std::uint64_t order = 0;  ///< request order, across every network of the process
    /// Sooner due first; the same due in request order.
    bool before(const AdEventStamp& other) const { return due != other.due ? due < other.due : order < other.order; }
};

class AdEventWorker {
public:
    /// The shortest delay of any event: three frames at 60 Hz, and never under two frames, so an
    /// event is raised before the frame it is due in, whenever in a frame it was asked for.
    static constexpr double kMinLatencySeconds = 0.05;
    static double minLatency(const Time& clock);

    AdEventWorker();
    ~AdEventWorker();
    AdEventWorker(const AdEventWorker&) = delete;
    AdEventWorker& operator=(const AdEventWorker&) = delete;

    /// A stamp due at `due`, next in request order (main thread).
    static AdEventStamp stamp(double due);
    /// The stamp of the event the calling thread is raising; due 0 on any other thread (an event
    /// raised from outside a worker is due at once).
    static const AdEventStamp& raising();

    /// Raises the event on the worker, soonest due first.
    void post(AdEventStamp stamp, std::function<void()> event);
    /// Events posted and not raised yet.
    size_t pending() const;
    /// Nothing is waiting or running.
    bool settled() const;
    /// Blocks until settled, at most `maxSeconds` of wall time; false when it gave up.
    bool waitUntilSettled(double maxSeconds);
    /// End of a frame: on counted frames (headless, tests, screenshots) waits until settled, so
    /// every event is in before it can be due; in real-time play returns at once.
    void catchUp(World& world);
    /// A counted-frame run's wait for a worker: long enough for any scheduler, short enough that a
    /// stuck event cannot hang a run.
    static constexpr double kCatchUpSeconds = 2.0;

private:
    struct Entry {
        AdEventStamp stamp;
        std::function<void()> event;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return b.stamp.before(a.stamp); }
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
    bool stop_ = false;
    bool running_ = false;
    bool gaveUpLogged_ = false;  // main thread
    std::thread thread_;
};

}  // namespace fps
