#include "kits/leaderboard/LeaderboardProvider.h"

#include <cassert>

#include "kits/leaderboard/LeaderboardPopulation.h"
#include "platform/Component.h"

namespace fps {

LeaderboardProvider::LeaderboardProvider(LeaderboardTuning tuning, std::uint64_t seed)
    : tuning_(tuning), seed_(seed), random_(seed ^ 0x6c656164ull), mainThread_(std::this_thread::get_id()),
      worker_([this] { run(); }) {}

LeaderboardProvider::~LeaderboardProvider() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

int LeaderboardProvider::request(Ref<Component> receiver, LeaderboardQuery query, Delivery deliver) {
    assert(std::this_thread::get_id() == mainThread_);
    const int ticket = ++requests_;
    // The failure is drawn here, on the main thread, so the sequence does not depend on the worker.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const bool fails = unit(random_) < tuning_.failureRate;
    current_ = Current{ticket, std::move(receiver), std::move(deliver), fails, tuning_.latencyFrames};
    {
        std::lock_guard lock(mutex_);
        made_.clear();  // answers to older requests are never delivered
        jobs_.push_back(Job{ticket, seed_ + std::uint64_t(ticket) * 0x9e3779b97f4a7c15ull, std::move(query)});
    }
    wake_.notify_one();
    return ticket;
}

void LeaderboardProvider::cancel() { current_ = Current{}; }

void LeaderboardProvider::onFrame(World&, float) {
    if (!current_.ticket) return;
    if (current_.framesLeft > 0) {
        --current_.framesLeft;
        return;
    }
    LeaderboardAnswer answer;
    {
        // Due: the worker's part is small, and waiting for it here keeps a seeded run's delivery
        // frame independent of how the threads were scheduled.
        std::unique_lock lock(mutex_);
        const int ticket = current_.ticket;
        madeReady_.wait(lock, [&] { return made_.count(ticket) != 0; });
        auto it = made_.find(ticket);
        if (!current_.fails) {
            answer.ok = true;
            answer.entries = std::move(it->second);
        }
        made_.erase(it);
    }
    Current done = std::move(current_);
    current_ = Current{};
    if (!done.receiver) return;  // the board went away before its answer came
    ++deliveries_;
    done.deliver(std::move(answer));
}

void LeaderboardProvider::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        std::vector<LeaderboardEntry> entries = makeLeaderboardPopulation(job.seed, tuning_.population, job.query);
        lock.lock();
        // Only the latest request's answer is kept; an older one finished late is dropped.
        if (jobs_.empty()) made_[job.ticket] = std::move(entries);
        madeReady_.notify_all();
    }
}

}  // namespace fps
