#pragma once
// The leaderboard provider's stand-in, an engine service. A board asks on the main thread; a worker
// makes the records; the main thread hands the answer over once `latencyFrames` frames have passed, but only for the latest request and only while the asking component is
// live (a board closed or refreshed in the meantime gets nothing from the older request).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "kits/leaderboard/LeaderboardEntry.h"
#include "kits/leaderboard/LeaderboardTuning.h"
#include "platform/EngineService.h"
#include "platform/Handle.h"

namespace fps {

class Component;

class LeaderboardProvider : public EngineService {
public:
    using Delivery = std::function<void(LeaderboardAnswer)>;

    LeaderboardProvider(LeaderboardTuning tuning, std::uint64_t seed);
    ~LeaderboardProvider() override;
    LeaderboardProvider(const LeaderboardProvider&) = delete;
    LeaderboardProvider& operator=(const LeaderboardProvider&) = delete;

    /// Main thread. Supersedes any request still waiting; returns the request's number.
    int request(Ref<Component> receiver, LeaderboardQuery query, Delivery deliver);
    /// Main thread: drops the waiting request, if any.
    void cancel();

    const LeaderboardTuning& tuning() const { return tuning_; }
    int requests() const { return requests_; }
    int deliveries() const { return deliveries_; }
    bool waiting() const { return current_.ticket != 0; }

    void onFrame(World& world, float dt) override;

private:
    struct Current {
        int ticket = 0;
        Ref<Component> receiver;
        Delivery deliver;
        bool fails = false;
        int framesLeft = 0;
    };
    struct Job {
        int ticket;
        std::uint64_t seed;
        LeaderboardQuery query;
    };
    void run();

    LeaderboardTuning tuning_;
    std::uint64_t seed_;
    std::mt19937_64 random_;
    std::thread::id mainThread_;
    int requests_ = 0;
    int deliveries_ = 0;
    Current current_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable madeReady_;
    std::deque<Job> jobs_;
    std::map<int, std::vector<LeaderboardEntry>> made_;
    bool stop_ = false;
    // Last: the worker stops first, so it never outlives what it touches.
    std::thread worker_;
};

}  // namespace fps
