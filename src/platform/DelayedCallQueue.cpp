#include "platform/DelayedCallQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/Component.h"
#include "platform/World.h"

namespace fps {

namespace {
/// Negative and NaN delays mean "as soon as possible"; a NaN due time would break the heap order.
double sane(double seconds) { return seconds > 0.0 ? seconds : 0.0; }
}  // namespace

void DelayedCallQueue::schedule(Component& target, const std::string& operation, double delay,
                                double interval, bool repeat) {
    const Time& t = world_.time();
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = std::uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Call& c = slots_[slot];
    c.id = nextId_++;
    c.target.reset(&target);
    c.owner = &target;
    c.operation = operation;
    c.due = t.time + sane(delay);
    c.interval = sane(interval);
    c.madeInFrame = t.frameCount;
    c.repeat = repeat;
    std::vector<std::uint32_t>& mine = byOwner_[&target];
    c.ownerPos = std::uint32_t(mine.size());
    mine.push_back(slot);
    ++live_;
    enqueue(slot);
}

void DelayedCallQueue::enqueue(std::uint32_t slot) {
    fresh_.push_back(Entry{slot, slots_[slot].id});
}

void DelayedCallQueue::release(std::uint32_t slot, bool queued) {
    Call& c = slots_[slot];
    // A component with thousands of calls pays no search per call fired: the slot knows its place,
    // and the last one moves into it. cancelAll has taken the whole list away already.
    auto it = byOwner_.find(c.owner);
    if (it != byOwner_.end()) {
        auto& mine = it->second;
        if (c.ownerPos < mine.size() && mine[c.ownerPos] == slot) {
            const std::uint32_t moved = mine.back();
            mine[c.ownerPos] = moved;
            slots_[moved].ownerPos = c.ownerPos;
            mine.pop_back();
        }
    }
    c.id = 0;
    c.target.reset();
    c.owner = nullptr;
    freeSlots_.push_back(slot);
    --live_;
    if (queued) ++stale_;
}

void DelayedCallQueue::cancel(const Component& target, const std::string& operation) {
    auto it = byOwner_.find(&target);
    if (it == byOwner_.end()) return;
    std::vector<std::uint32_t> doomed;
    for (std::uint32_t s : it->second)
        if (slots_[s].operation == operation) doomed.push_back(s);
    for (std::uint32_t s : doomed) release(s, true);
    if (!firing_) compactIfStale();
}

void DelayedCallQueue::cancelAll(const Component& target) {
    auto it = byOwner_.find(&target);
    if (it == byOwner_.end()) return;
    std::vector<std::uint32_t> doomed;
    doomed.swap(it->second);
    byOwner_.erase(it);
    for (std::uint32_t s : doomed) release(s, true);
    if (!firing_) compactIfStale();
}

bool DelayedCallQueue::pending(const Component& target, const std::string& operation) const {
    auto it = byOwner_.find(&target);
    if (it == byOwner_.end()) return false;
    for (std::uint32_t s : it->second)
        if (slots_[s].operation == operation && slots_[s].target) return true;
    return false;
}

void DelayedCallQueue::compactIfStale() {
    // Cancelled calls leave their entries behind; sweep them once they outnumber the live ones.
    if (stale_ < 64 || stale_ < live_) return;
    auto gone = [this](const Entry& e) { return !valid(e); };
    waiting_.removeIf(gone);
    fresh_.erase(std::remove_if(fresh_.begin(), fresh_.end(), gone), fresh_.end());
    stale_ = 0;
}

void DelayedCallQueue::fireDue() {
    const Time& t = world_.time();
    const long frame = t.frameCount;
    firing_ = true;
    // Calls made before this frame join the wheel; those made during it wait for the next one.
    size_t kept = 0;
    for (const Entry& e : fresh_) {
        if (!valid(e)) --stale_;
        else if (slots_[e.slot].madeInFrame < frame) waiting_.add(slots_[e.slot].due, e);
        else fresh_[kept++] = e;
    }
    fresh_.resize(kept);

    waiting_.takeDue(t.time + Time::kEpsilon, due_);
    for (const Wheel::Item& item : due_) {
        const Entry e = item.value;
        if (!valid(e)) {  // cancelled, perhaps by an earlier call of this frame
            --stale_;
            continue;
        }
        Call& c = slots_[e.slot];
        Ref<Component> target = c.target;
        if (!target) {
            release(e.slot, false);
            continue;
        }
        std::string operation;
        if (c.repeat) {
            // Never pile up: a repeat shorter than a frame runs once per frame.
            c.due = std::max(c.due + c.interval, t.time);
            c.madeInFrame = frame;
            operation = c.operation;
            enqueue(e.slot);
        } else {
            operation = std::move(c.operation);
            release(e.slot, false);
        }
        // Off the queue (or re-armed) before it runs: it may schedule, cancel or destroy freely.
        world_.callOperation(*target, operation);
    }
    due_.clear();
    firing_ = false;
    compactIfStale();
}

void DelayedCallQueue::clear() {
    slots_.clear();
    freeSlots_.clear();
    waiting_.clear();
    fresh_.clear();
    due_.clear();
    byOwner_.clear();
    live_ = 0;
    stale_ = 0;
}

}  // namespace fps
